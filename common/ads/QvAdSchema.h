#pragma once

#include <string>

#include "common/ads/AdsManager.h"

namespace QvApp {
namespace Common {

// An ad placement named by its id (the payload of a page's "game loaded" event): the id and, when
// the id is configured, its configuration.
class QvAdSchema {
public:
    explicit QvAdSchema(const std::string& id) : adId(id), config(AdsManager::getInstance()->getAdConfig(id)) {}
    std::string adId;
    AdsCoreSchema* config = nullptr;  // owned by AdsManager; null when the id is not configured
};

}  // namespace Common
}  // namespace QvApp
