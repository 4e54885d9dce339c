#pragma once

// The crayon-board tracing quiz's interacting objects
// ("json/objectMeta/tracing_interacting_objects_set1.json"): for some characters, a picture that
// grows out of the traced character while three audio clips play.

#include <memory>
#include <string>
#include <vector>

namespace QvApp {
namespace Services {
class CSJsonDictionary;
}

namespace Quiz {

struct InteractingObject {
    std::string objectId;  // the name of the character it belongs to
    std::string imageUri;
    std::string name;
    float w = 0.0f;
    float h = 0.0f;
    std::string audioSrc1;  // audio ids, played in this order
    std::string audioSrc2;
    std::string audioSrc3;
    int frameCount = 1;
    std::vector<std::string> frameList;
};

struct InteractingObjectSet {
    std::string name;
    std::string type;
    std::string suffix;
    std::vector<InteractingObject> objectList;
};

// The parser callback: a new InteractingObjectSet (never null; the caller owns it). Missing keys
// take their defaults; entries of "objectList" that are not objects are skipped with a log line.
void* parseInteractingObjects(Services::CSJsonDictionary& root);

// The file at `path` through the data controller with parseInteractingObjects; null (with a log
// line) when the file is missing or is not JSON.
std::unique_ptr<InteractingObjectSet> loadInteractingObjects(const std::string& path);

}  // namespace Quiz
}  // namespace QvApp
