/*
 * Fills plain records from JSON. A load function gives the data controller a path and a parser,
 * the parser returns a newly made record as a raw pointer, and the load function takes ownership
 * of it again. The parse functions can also be called directly on a dictionary and share no state.
 * Only the options of an assembly set travel through a thread-local pointer, which is set for the
 * length of one request. List entries that come back null are skipped, so an index in a record's
 * list need not equal the index in the file.
 */
#include "assembly/AssemblySchemas.h"

#include "base/Log.h"
#include "data/CSJsonDictionary.h"
#include "data/DataController.h"

namespace QvApp {
namespace Playfold {

namespace {

using Services::CSJsonDictionary;

// Keeps the order of the file. A count of 0 gives an empty list, which is how a part without
// frames or animations looks to its users.
std::vector<std::string> stringList(const CSJsonDictionary& dict, const std::string& key) {
    std::vector<std::string> out;
    const int n = dict.getArrayItemCount(key);
    for (int i = 0; i < n; ++i) out.push_back(dict.getSubStringFromArray(key, i));
    return out;
}

AssemblyPartSchema readPart(const CSJsonDictionary& d, const AssemblyReadOptions& options) {
    AssemblyPartSchema p;
    p.objectId = d.getItemStringValue("objectId");
    p.imageUri = d.getItemStringValue("imageUri");
    p.name = d.getItemStringValue("name");
    if (options.readTypeAndDropSound) {
        p.type = d.getItemStringValue("type");
        p.dropAudioFile = d.getItemStringValue("dropAudioFile");
    }
    // Comes after the optional read so that a forced sound wins over the one in the file. With
    // readTypeAndDropSound off it is the only source of a drop sound.
    if (!options.forcedDropAudioFile.empty()) p.dropAudioFile = options.forcedDropAudioFile;
    p.w = d.getItemFloatValue("w", 0);
    p.h = d.getItemFloatValue("h", 0);
    // A shadow and its loose part are built from the same record, so one shift serves both: x 100
    // with an adjustment of 40 becomes 140. A missing x is shifted as well, from 0 to 40.
    p.x = d.getItemFloatValue("x", 0) + options.xAdjustment;
    p.y = d.getItemFloatValue("y", 0);
    p.zorder = d.getItemIntValue("zorder", 1);
    p.isShadow = d.getItemBoolvalue("isShadow", false);
    p.flipX = d.getItemBoolvalue("flipX", false);
    p.flipY = d.getItemBoolvalue("flipY", false);
    p.frames = stringList(d, "frames");
    p.rotateBy = d.getItemFloatValue("rotateBy", 0);
    p.frameInterval = d.getItemFloatValue("frameInterval", 0.2f);
    p.rotationAngle = d.getItemFloatValue("rotationAngle", 0);
    p.bounceX = d.getItemFloatValue("bounceX", 0);
    p.bounceY = d.getItemFloatValue("bounceY", 0);
    p.animationType = stringList(d, "animationType");
    return p;
}

// The cast from void* is unchecked: Record has to be the very type whose pointer the parser
// released. The unique_ptr becomes the owner, and a null answer gives an empty one.
template <class Record>
std::unique_ptr<Record> request(const std::string& path, Services::JsonParser parser) {
    Services::Query query(path);
    return std::unique_ptr<Record>(static_cast<Record*>(Services::DataController::getInstance()->Request(&query, parser)));
}

}  // namespace

std::unique_ptr<AssemblySetSchema> parseAssemblySet(const CSJsonDictionary& dict, const AssemblyReadOptions& options) {
    auto set = std::make_unique<AssemblySetSchema>();
    set->name = dict.getItemStringValue("name");
    set->type = dict.getItemStringValue("type");
    set->suffix = dict.getItemStringValue("suffix");
    set->background = dict.getItemStringValue("background");
    set->finishSoundEffect = dict.getItemStringValue("finishSoundEffect");
    if (options.readFlag) {
        set->flag = dict.getItemStringValue("flag");
        // Shifted like the parts, so the flag keeps its distance from the picture.
        set->flagX = dict.getItemFloatValue("flagX", 0) + options.xAdjustment;
        set->flagY = dict.getItemFloatValue("flagY", 0);
    }
    const int n = dict.getArrayItemCount("partsList");
    for (int i = 0; i < n; ++i) {
        std::unique_ptr<CSJsonDictionary> part(dict.getSubItemFromArray("partsList", i));
        if (part) set->partsList.push_back(readPart(*part, options));
    }
    return set;
}

std::unique_ptr<AssemblySetSchema> loadAssemblySet(const std::string& path, const AssemblyReadOptions& options) {
    // The parser is a plain function: the options of this call reach it through a slot of this thread.
    static thread_local const AssemblyReadOptions* current = nullptr;
    // Has to be set before the request, since the parser dereferences it; this relies on the
    // parser running inside Request on the calling thread.
    current = &options;
    // Captures nothing, because a static needs no capture, and so can pass as a plain function.
    // release() hands the record over to request().
    auto set = request<AssemblySetSchema>(path, [](CSJsonDictionary& dict) -> void* {
        return parseAssemblySet(dict, *current).release();
    });
    // The options belong to the caller, so the pointer to them must not outlast this call.
    current = nullptr;
    if (!set) cocos2d::log("loadAssemblySet: no set at \"%s\"", path.c_str());
    return set;
}

// Compares ids exactly, in list order. The result still belongs to the set and is valid only as
// long as the set lives.
const AlphabetObjectSchema* AlphabetObjectSetSchema::find(const std::string& objectId) const {
    for (const auto& object : objectList)
        if (object && object->objectId == objectId) return object.get();
    return nullptr;
}

std::unique_ptr<AlphabetObjectSetSchema> parseAlphabetObjectSet(const CSJsonDictionary& dict) {
    auto set = std::make_unique<AlphabetObjectSetSchema>();
    set->name = dict.getItemStringValue("name");
    set->type = dict.getItemStringValue("type");
    set->suffix = dict.getItemStringValue("suffix");
    const int n = dict.getArrayItemCount("objectList");
    for (int i = 0; i < n; ++i) {
        std::unique_ptr<CSJsonDictionary> d(dict.getSubItemFromArray("objectList", i));
        if (!d) continue;
        auto o = std::make_unique<AlphabetObjectSchema>();
        o->objectId = d->getItemStringValue("objectId");
        o->imageUri = d->getItemStringValue("imageUri");
        o->name = d->getItemStringValue("name");
        o->audioSrc1 = d->getItemStringValue("audioSrc1");
        o->audioSrc2 = d->getItemStringValue("audioSrc2");
        o->audioSrc3 = d->getItemStringValue("audioSrc3");
        o->w = d->getItemFloatValue("w", 0);
        o->h = d->getItemFloatValue("h", 0);
        // Read on its own and not compared with the length of frameList.
        o->frameCount = d->getItemIntValue("frameCount", 1);
        o->frameList = stringList(*d, "frameList");
        set->objectList.push_back(std::move(o));
    }
    return set;
}

std::unique_ptr<AlphabetObjectSetSchema> loadAlphabetObjectSet(const std::string& path) {
    auto set = request<AlphabetObjectSetSchema>(
        path, [](CSJsonDictionary& dict) -> void* { return parseAlphabetObjectSet(dict).release(); });
    if (!set) cocos2d::log("loadAlphabetObjectSet: no object file at \"%s\"", path.c_str());
    return set;
}

}  // namespace Playfold
}  // namespace QvApp
