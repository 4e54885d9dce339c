#pragma once

// The robot object file of the build-the-robot quiz, "json/objectMeta/robot_object_<set id>.json":
// the robots to choose from, each with its picture, the name of its hand pictures, the number of
// hand frames and its shaped holes.

#include <string>
#include <vector>

namespace QvApp {
namespace Services {
class CSJsonDictionary;
}

namespace Quiz {

struct RobotHole {
    std::string shape;
    float x = 0.0f;  // offset from the robot's position
    float y = 0.0f;
};

struct RobotRecord {
    std::string objectId;
    std::string imageUri;
    std::string name;  // names the hand pictures
    float w = 0.0f;
    float h = 0.0f;
    int handFrames = 1;
    std::vector<RobotHole> holes;
};

struct RobotObjectData {
    std::string name;
    std::string type;
    std::string suffix;
    std::vector<RobotRecord> robots;

    static std::string pathForSet(const std::string& setId) { return "json/objectMeta/robot_object_" + setId + ".json"; }
};

// The parser DataController takes: a new RobotObjectData (the caller deletes it). Missing keys
// read as their defaults; an element that is not an object is skipped.
void* parseRobotObjectData(Services::CSJsonDictionary& root);

}  // namespace Quiz
}  // namespace QvApp
