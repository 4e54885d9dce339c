#pragma once

// One pass of a text through the readers of the assembly activities' data files: a vehicle, ship
// or letter set file (each as its activity reads it), the letters' object file, and the space
// activity's spaceship parts, planets and welcome messages. Returns an empty
// string when every rule holds (or the text is not JSON, which the data controller refuses before
// any reader runs), else the rule that broke. Shared by the libFuzzer target and the corpus replay.

#include <algorithm>
#include <memory>
#include <string>

#include <map>

#include "assembly/AssemblySchemas.h"
#include "assembly/SpaceSchemas.h"
#include "data/CSJsonDictionary.h"

namespace curiola::fuzz {

// The space activity's three readers on the same root.
inline std::string exerciseSpaceReaders(const QvApp::Services::CSJsonDictionary& root) {
    using namespace QvApp::Playfold;
    const size_t entries = static_cast<size_t>(std::max(0, root.getArrayItemCount("objectList")));
    SpaceshipParts parts = parseSpaceshipPartsSchema(root);
    if (parts.size() > entries) return "more spaceship parts than entries";
    const SpaceshipParts usable = usableSpaceshipParts(std::move(parts));
    if (!usable.empty()) {
        int loose = 0, outlines = 0;
        std::map<std::string, int> outlineSelectors;
        for (const auto& p : usable) {
            if (p->isRefSprite) {
                ++outlines;
                ++outlineSelectors[p->selector];
            } else {
                ++loose;
            }
        }
        if (loose != kSpaceshipPartCount || outlines != kSpaceshipPartCount) return "a usable ship without four parts and four outlines";
        for (const auto& p : usable)
            if (!p->isRefSprite && outlineSelectors[p->selector] == 0) return "a usable ship part without its outline";
    }
    if (parsePlanetPositionsSchema(root).size() > entries) return "more planets than entries";
    if (parseWelcomeMessagesSchema(root).size() > static_cast<size_t>(std::max(0, root.getArrayItemCount("data"))))
        return "more welcome messages than entries";
    return "";
}

inline std::string exerciseAssemblyReaders(const std::string& text) {
    using namespace QvApp::Playfold;
    QvApp::Services::CSJsonDictionary root;
    if (!root.initWithDescription(text)) return "";
    AssemblyReadOptions car;
    car.xAdjustment = 7;
    AssemblyReadOptions ship;
    ship.readFlag = false;
    ship.forcedDropAudioFile = "activities/ships_activity/drop.mp3";
    AssemblyReadOptions letter;
    letter.readTypeAndDropSound = false;
    const int entries = root.getArrayItemCount("partsList");
    for (const AssemblyReadOptions* options : {&car, &ship, &letter}) {
        std::unique_ptr<AssemblySetSchema> set = parseAssemblySet(root, *options);
        if (!set) return "parseAssemblySet returned null";
        if (set->partsList.size() > static_cast<size_t>(entries)) return "more parts than entries";
        for (const AssemblyPartSchema& part : set->partsList) {
            if (!options->forcedDropAudioFile.empty() && part.dropAudioFile != options->forcedDropAudioFile)
                return "a ship part without the ship drop sound";
            if (!options->readTypeAndDropSound && !part.type.empty()) return "a letter part with a type";
        }
        if (!options->readFlag && !set->flag.empty()) return "a ship with a flag";
    }
    std::unique_ptr<AlphabetObjectSetSchema> objects = parseAlphabetObjectSet(root);
    if (!objects) return "parseAlphabetObjectSet returned null";
    if (objects->objectList.size() > static_cast<size_t>(root.getArrayItemCount("objectList")))
        return "more objects than entries";
    for (const auto& object : objects->objectList)
        if (objects->find(object->objectId)->objectId != object->objectId) return "find answers another id";
    return exerciseSpaceReaders(root);
}

}  // namespace curiola::fuzz
