#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "schema/PageSchemas.h"

namespace QvApp {
namespace Page {

// The page file's panel: its clusters in file order (common's HomeClusterSchema records).
struct HomePanelSchema {
    std::string name;  // always ""
    std::vector<std::unique_ptr<Schema::HomeClusterSchema>> clusters;
};

// The home page file "json/pages/<page id>.json".
struct HomePageSchema {
    std::string id;
    std::string title;
    std::string bgAudio;
    std::unique_ptr<HomePanelSchema> panel;
};

// What the panel hands the home tiles view block: one "ClusterWrapperTemplate" component per
// cluster, in cluster order, and the panel's properties ("layout" -> "HomePageLayerPanelView").
// The components (and the cluster copies they point to) belong to whoever built this record.
struct HomePanelViewData {
    std::vector<Schema::IUIComponentData*> components;
    std::vector<Schema::IUIComponentData*> secondary;  // unused, left empty
    std::map<std::string, std::string> properties;
};

}  // namespace Page
}  // namespace QvApp
