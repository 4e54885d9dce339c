#pragma once
// The three data files of the space activity: the spaceship's parts and outlines, the bodies of the
// solar system shown for the choice of a destination, and the welcome message of each planet.

#include <memory>
#include <string>
#include <vector>

namespace QvApp {
namespace Services {
class CSJsonDictionary;
}

namespace Playfold {

extern const char* const kSpaceshipPartsFile;
extern const char* const kSolarPlanetsFile;
extern const char* const kWelcomeMessagesFile;
extern const char* const kSunObjectId;  // "solar_star_sun": shown, never a destination

// One part (isRefSprite false) or one outline (isRefSprite true) of the spaceship; a part fits the
// outlines of its own "selector".
struct SpaceshipPartSchema {
    std::string objectId, name, imageUri, selector;
    int zIndex = 5;
    bool isRefSprite = false;
};

struct PlanetPositionSchema {
    std::string objectId, name, imageUri, type;
    int x = 0, y = 0;
};

struct PlanetWelcomeMessageSchema {
    std::string planetId, message, audioId;
};

using SpaceshipParts = std::vector<std::unique_ptr<SpaceshipPartSchema>>;
using PlanetPositions = std::vector<std::unique_ptr<PlanetPositionSchema>>;
using WelcomeMessages = std::vector<std::unique_ptr<PlanetWelcomeMessageSchema>>;

// The ship is built from exactly this many parts, each onto one outline.
constexpr int kSpaceshipPartCount = 4;

// Every entry of "objectList", in file order (missing keys take their defaults).
SpaceshipParts parseSpaceshipPartsSchema(const Services::CSJsonDictionary& dict);
// The parts when they make a ship: four parts and four outlines, every part with an outline of its
// selector. Otherwise empty, with a log line saying what is wrong.
SpaceshipParts usableSpaceshipParts(SpaceshipParts parts);
// The part file read and checked as above; empty (logged) when missing, malformed or unusable.
SpaceshipParts loadSpaceshipParts(const std::string& path = kSpaceshipPartsFile);

PlanetPositions parsePlanetPositionsSchema(const Services::CSJsonDictionary& dict);
PlanetPositions loadPlanetPositions(const std::string& path = kSolarPlanetsFile);

WelcomeMessages parseWelcomeMessagesSchema(const Services::CSJsonDictionary& dict);
WelcomeMessages loadWelcomeMessages(const std::string& path = kWelcomeMessagesFile);
// A copy of the first record for the planet, or null (logged) when the file or the record is missing.
std::unique_ptr<PlanetWelcomeMessageSchema> findWelcomeMessage(const std::string& planetId,
                                                               const std::string& path = kWelcomeMessagesFile);

}  // namespace Playfold
}  // namespace QvApp
