#pragma once

#include <string>
#include <vector>

namespace QvApp {
namespace Schema {

// Data of one home-page tile.
class SmallTileTemplateV2Schema {
public:
    std::string id;
    std::string titleId;
    std::string uri;
    std::string image;
    std::string templateName;  // "smallTileTemplateV2" = quiz tile, else promotion
    std::string bannerImage;
    std::string quizName;
    std::string titleImage;
};

// A component handed to a template: its template name and its data.
class IUIComponentData {
public:
    virtual ~IUIComponentData() = default;
    std::string templateName;
    void* data = nullptr;  // not owned
};

// A home strip: its look and where its tiles come from.
class HomeClusterSchema {
public:
    std::string title;
    std::string type;  // factory key of the strip
    std::string name;
    std::string color;
    std::string requestUri;
};

// A skill group of tiles.
class TileGroupSchema {
public:
    std::string skill;
    std::vector<IUIComponentData*> components;
};

// Tiles of a home strip: the flat list, then the groups. Owns everything it lists.
class TileDataSchema {
public:
    ~TileDataSchema();
    std::vector<IUIComponentData*> components;
    std::vector<TileGroupSchema*> groups;
};

// Parents' corner (json/parents/parentscorner_V2_<platform>.json).
class ParentsControlItemSchema {
public:
    std::string name, title, captionId1, captionId2, image, uri, selectedImage;
};

class ParentsControlSectionSchema {
public:
    ~ParentsControlSectionSchema();
    std::string name;
    std::vector<ParentsControlItemSchema*> items;
};

class ParentsControlSchema {
public:
    ~ParentsControlSchema();
    std::vector<ParentsControlSectionSchema*> sections;
    std::vector<std::string> excludedTitleIds;
};

}  // namespace Schema
}  // namespace QvApp
