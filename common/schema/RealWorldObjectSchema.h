#pragma once

#include <map>
#include <string>

namespace QvApp {
namespace Schema {

// One catalogue object (json/realworld/objects.json). Shared by every caller; changes persist
// for the run.
class RealWorldObjectSchema {
public:
    RealWorldObjectSchema() = default;
    RealWorldObjectSchema(const RealWorldObjectSchema&) = default;
    RealWorldObjectSchema& operator=(const RealWorldObjectSchema&) = default;

    std::string id;
    std::string name;  // canonical name, "<kind>_<word>"
    std::string kind;
    std::string imagePath;  // file path or "potsprite://" URI
    float width = 0.0f;
    float height = 0.0f;
    std::string audioId;
    std::string audioId1;
    std::string audioId2;
    std::string letter;
    std::string alphabet;
    std::string endAlphabet;
    std::string letterSoundId;
    std::string rhymeGroup;
    std::string colorName;
    std::string colorCode;
    std::string colorValue;
    std::string value;
    std::string label;
    std::string wordId;
    std::string habitat;
    std::string category;
    std::string shapeKey;
    std::string backgroundKey;
    int frameCount = 1;
    std::string framePattern;
    float x = 0.0f;
    float y = 0.0f;
    std::map<std::string, std::string> properties;
};

}  // namespace Schema
}  // namespace QvApp
