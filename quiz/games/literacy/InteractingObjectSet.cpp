#include "games/literacy/InteractingObjectSet.h"

#include "games/literacy/TracingReaderSupport.h"

namespace QvApp {
namespace Quiz {

using Services::CSJsonDictionary;

namespace {

InteractingObject readObject(const CSJsonDictionary& d) {
    InteractingObject object;
    object.objectId = d.getItemStringValue("objectId");
    object.imageUri = d.getItemStringValue("imageUri");
    object.name = d.getItemStringValue("name");
    object.w = static_cast<float>(d.getItemDoubleValue("w", 0.0));
    object.h = static_cast<float>(d.getItemDoubleValue("h", 0.0));
    object.audioSrc1 = d.getItemStringValue("audioSrc1");
    object.audioSrc2 = d.getItemStringValue("audioSrc2");
    object.audioSrc3 = d.getItemStringValue("audioSrc3");
    object.frameCount = d.getItemIntValue("frameCount", 1);
    const int frames = d.getArrayItemCount("frameList");
    for (int i = 0; i < frames; ++i) object.frameList.push_back(d.getSubStringFromArray("frameList", i));
    return object;
}

}  // namespace

void* parseInteractingObjects(CSJsonDictionary& root) {
    auto* set = new InteractingObjectSet();
    set->name = root.getItemStringValue("name");
    set->type = root.getItemStringValue("type");
    set->suffix = root.getItemStringValue("suffix");
    TracingReaders::forEachEntry(root, "objectList", "parseInteractingObjects",
                                 [&](const CSJsonDictionary& e) { set->objectList.push_back(readObject(e)); });
    return set;
}

std::unique_ptr<InteractingObjectSet> loadInteractingObjects(const std::string& path) {
    return TracingReaders::request<InteractingObjectSet>(path, &parseInteractingObjects);
}

}  // namespace Quiz
}  // namespace QvApp
