#pragma once

#include <map>
#include <string>
#include <vector>

#include "math/Vec2.h"

namespace QvApp {
namespace Schema {

// One placement of a picture in a composed scene (json/realworld/scenes.json).
class RealWorldSceneObjectSchema {
public:
    std::string id;  // "rws<scene>_<name>", also the node selector in the scene sprite
    std::string objectId;
    std::string kindName;
    std::string imagePath;
    std::string audioId;
    cocos2d::Vec2 position;  // centre, design points, y up
    float width = 0.0f;
    float height = 0.0f;
    float scale = 1.0f;
    float rotation = 0.0f;
    int zIndex = 0;
    int opacity = 255;
    std::string tintColor;
    bool mirror = false;
    std::string solutionMark;
    std::map<std::string, std::string> properties;
};

class RealWorldSceneSchema {
public:
    std::string id;
    std::string backgroundImage;
    float width = 0.0f;
    float height = 0.0f;
    std::string rhymeAudio;
    std::string rhymeDuration;
    std::vector<RealWorldSceneObjectSchema*> objects;
};

}  // namespace Schema
}  // namespace QvApp
