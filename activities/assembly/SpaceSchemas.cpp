/*
 * Turns JSON arrays into lists of owned records. A load function passes its parser to request,
 * which has the data controller read the file and hand over the dictionary; the parser then walks
 * the array through forEachEntry. Only the spaceship list is checked for use as a whole, while
 * planets and messages are returned as read. Failures reach the caller as an empty list or a null
 * pointer, and no list is kept here between calls.
 */
#include "assembly/SpaceSchemas.h"

#include <map>

#include "base/Log.h"
#include "data/CSJsonDictionary.h"
#include "data/DataController.h"

namespace QvApp {
namespace Playfold {

const char* const kSpaceshipPartsFile = "json/activities/space_activity/space_activity_spaceship_assembly_meta.json";
const char* const kSolarPlanetsFile = "json/activities/space_activity/space_activity_solar_planets_metadata.json";
const char* const kWelcomeMessagesFile = "json/activities/space_activity/spaceactivity_solar_planets_welcome_message.json";
const char* const kSunObjectId = "solar_star_sun";

namespace {

using Services::CSJsonDictionary;

// Calls `read` with each object of the array `key`, in order.
template <class Read>
void forEachEntry(const CSJsonDictionary& dict, const char* key, Read read) {
    const int n = dict.getArrayItemCount(key);
    for (int i = 0; i < n; ++i) {
        // Each entry is owned here and freed at the end of its turn, so `read` must copy what it
        // wants to keep. Null entries are skipped, which can make the result shorter than the
        // array.
        std::unique_ptr<CSJsonDictionary> entry(dict.getSubItemFromArray(key, i));
        if (entry) read(*entry);
    }
}

// The parser's list for the file, or an empty list when the file is missing or not JSON (the data
// controller has logged it).
template <class List, List (*Parse)(const CSJsonDictionary&)>
List request(const std::string& path) {
    Services::Query query(path);
    // The result travels through a void*, so the type allocated in the callback and the type in
    // the cast must both be List. Parse is a template argument, which lets the lambda do without
    // captures.
    auto* parsed = static_cast<List*>(Services::DataController::getInstance()->Request(
        &query, [](CSJsonDictionary& dict) -> void* { return new List(Parse(dict)); }));
    List out;
    // Moving the list out hands over its records, so the delete below frees just the emptied
    // container. Deleting null does nothing.
    if (parsed) out = std::move(*parsed);
    delete parsed;
    return out;
}

}  // namespace

SpaceshipParts parseSpaceshipPartsSchema(const CSJsonDictionary& dict) {
    SpaceshipParts parts;
    forEachEntry(dict, "objectList", [&](const CSJsonDictionary& d) {
        auto p = std::make_unique<SpaceshipPartSchema>();
        p->objectId = d.getItemStringValue("objectId");
        p->name = d.getItemStringValue("name");
        p->imageUri = d.getItemStringValue("imageUri");
        p->selector = d.getItemStringValue("selector");
        // An entry without this key counts as a loose part, not as an outline.
        p->isRefSprite = d.getItemBoolvalue("isRefSprite", false);
        p->zIndex = d.getItemIntValue("zIndex", 5);
        parts.push_back(std::move(p));
    });
    return parts;
}

// Taken by value because a list of unique_ptr cannot be copied: the caller gives the list up and
// gets it back only if it passes.
SpaceshipParts usableSpaceshipParts(SpaceshipParts parts) {
    int outlines = 0;
    std::map<std::string, int> outlinesBySelector;
    for (const auto& p : parts)
        if (p->isRefSprite) {
            ++outlines;
            ++outlinesBySelector[p->selector];
        }
    // Eight entries with four outlines leave 4 loose parts and pass; nine entries with four
    // outlines leave 5 and are rejected.
    const int loose = static_cast<int>(parts.size()) - outlines;
    if (loose != kSpaceshipPartCount || outlines != kSpaceshipPartCount) {
        cocos2d::log("SpaceshipAssemblyLayer: the spaceship metadata lists %d parts and %d outlines, not %d of each",
                     loose, outlines, kSpaceshipPartCount);
        return {};
    }
    for (const auto& p : parts)
        if (!p->isRefSprite && outlinesBySelector[p->selector] == 0) {
            cocos2d::log("SpaceshipAssemblyLayer: the part \"%s\" has no outline of its selector \"%s\"", p->objectId.c_str(),
                         p->selector.c_str());
            return {};
        }
    return parts;
}

// A file that could not be read arrives at the check as an empty list, so it is also logged as 0
// parts and 0 outlines.
SpaceshipParts loadSpaceshipParts(const std::string& path) {
    return usableSpaceshipParts(request<SpaceshipParts, parseSpaceshipPartsSchema>(path));
}

PlanetPositions parsePlanetPositionsSchema(const CSJsonDictionary& dict) {
    PlanetPositions planets;
    // Entries are taken as they stand, without a check of their number, type or duplicates; a
    // missing coordinate becomes 0.
    forEachEntry(dict, "objectList", [&](const CSJsonDictionary& d) {
        auto p = std::make_unique<PlanetPositionSchema>();
        p->objectId = d.getItemStringValue("objectId");
        p->name = d.getItemStringValue("name");
        p->imageUri = d.getItemStringValue("imageUri");
        p->x = d.getItemIntValue("x", 0);
        p->y = d.getItemIntValue("y", 0);
        p->type = d.getItemStringValue("type");
        planets.push_back(std::move(p));
    });
    return planets;
}

PlanetPositions loadPlanetPositions(const std::string& path) { return request<PlanetPositions, parsePlanetPositionsSchema>(path); }

WelcomeMessages parseWelcomeMessagesSchema(const CSJsonDictionary& dict) {
    WelcomeMessages messages;
    // The array is under "data" here, not under "objectList" as in the other two files.
    forEachEntry(dict, "data", [&](const CSJsonDictionary& d) {
        auto m = std::make_unique<PlanetWelcomeMessageSchema>();
        m->planetId = d.getItemStringValue("planetId");
        m->message = d.getItemStringValue("message");
        m->audioId = d.getItemStringValue("audioId");
        messages.push_back(std::move(m));
    });
    return messages;
}

WelcomeMessages loadWelcomeMessages(const std::string& path) { return request<WelcomeMessages, parseWelcomeMessagesSchema>(path); }

std::unique_ptr<PlanetWelcomeMessageSchema> findWelcomeMessage(const std::string& planetId, const std::string& path) {
    // The whole file is requested on each call. The match is moved out of the temporary list,
    // which needs an explicit std::move because `m` is a reference, and the other records are
    // freed with the list. Among duplicates the first wins.
    for (auto& m : loadWelcomeMessages(path))
        if (m->planetId == planetId) return std::move(m);
    cocos2d::log("GameplayManager: no welcome message for the planet \"%s\"", planetId.c_str());
    return nullptr;
}

}  // namespace Playfold
}  // namespace QvApp
