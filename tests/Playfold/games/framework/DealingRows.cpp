// The activities' rows of the dealing table (DealingTable.h): the letters, cars and ships whose loose
// parts are dealt to shuffled places beside the picture, and the road crossing's random strips,
// dealt from many seeds.

#include <algorithm>
#include <string>
#include <vector>

#include "DealingTable.h"
#include "../assembly/AssemblyPlay.h"
#include "2d/Node.h"
#include "dom/DomUtils.h"
#include "math/Rect.h"
#include "math/Vec2.h"

namespace curiola::games {

namespace {

// Some loose parts are out beside the picture, each on a place of its own inside the window, and
// every part, out or waiting, has its shadow on the picture to be dropped on.
std::string everyPartHasItsShadow(GameSession& s) {
    const std::vector<cocos2d::Node*> parts = nodesWithSelectorPrefix(s, "peg_");
    if (parts.empty()) return "no loose parts";
    std::vector<cocos2d::Vec2> out;
    for (cocos2d::Node* part : parts) {
        const std::string selector = QvApp::Common::DomUtils::getSelector(part);
        const std::string shadowName = selector.substr(4);
        cocos2d::Node* shadow = nullptr;
        for (cocos2d::Node* n : s.findAll(shadowName))
            if (n != part) shadow = n;
        if (!shadow) return "the part " + selector + " has no shadow";
        if (!showsInTheWindow(shadow)) return "the shadow of " + selector + " is not on show";
        // A part snaps onto a shadow of its picture's name that it covers by half: a shadow with
        // no picture can take no part.
        const cocos2d::Rect shadowBox = screenBox(shadow);
        if (shadow->getName().empty() || shadowBox.size.width < 1 || shadowBox.size.height < 1)
            return "the shadow of " + selector + " has no picture to take the part";
        if (!showsInTheWindow(part)) continue;  // waiting for a later round
        const cocos2d::Rect partBox = screenBox(part);
        const float w = std::min(partBox.getMaxX(), shadowBox.getMaxX()) - std::max(partBox.getMinX(), shadowBox.getMinX());
        const float h = std::min(partBox.getMaxY(), shadowBox.getMaxY()) - std::max(partBox.getMinY(), shadowBox.getMinY());
        if (w > 0 && h > 0 && w * h > 0.5f * shadowBox.size.width * shadowBox.size.height)
            return "the part " + selector + " is dealt onto its own shadow";
        const cocos2d::Vec2 at = GameSession::centreOf(part);
        for (const cocos2d::Vec2& other : out)
            if (other.distance(at) < 1.0f) return "two parts dealt onto one place, " + selector + " among them";
        out.push_back(at);
    }
    if (out.empty()) return "no part is out to be placed";
    return "";
}

// The road crossing's animal starts on a strip that carries no traffic: no road or rail whose
// vehicle can run into it stands level with it before the child has tapped once.
std::string animalStartsClearOfTheTraffic(GameSession& s) {
    cocos2d::Node* animal = s.find("character");
    if (!animal) return "no animal";
    const cocos2d::Rect at = screenBox(animal);
    for (cocos2d::Node* vehicle : s.findAll("vehicle")) {
        const cocos2d::Rect lane = screenBox(vehicle);  // the band the vehicle drives along
        if (lane.getMinY() < at.getMaxY() && lane.getMaxY() > at.getMinY())
            return "the animal starts in a lane of traffic (a vehicle at y " +
                   std::to_string(static_cast<int>(GameSession::centreOf(vehicle).y)) + ", the animal's feet at " +
                   std::to_string(static_cast<int>(at.getMinY())) + ")";
    }
    return "";
}

std::vector<DealRow> activityDealRows() {
    auto row = [](const char* key, const char* ready) {
        return DealRow{std::string(key).substr(std::string("Playfold.").size()), nodeLink(key), ready, everyPartHasItsShadow, 24};
    };
    const char* const roadCrossing = "Playfold.RoadCrossingActivityLayer";
    return {row(kLetters, "letterParent"), row(kCars, "vehicleParent"), row(kShips, "vehicleParent"),
            DealRow{"RoadCrossingActivityLayer", nodeLink(roadCrossing), "roadCrossingScoreboard", animalStartsClearOfTheTraffic, 40}};
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Activities, DealingTable, ::testing::ValuesIn(activityDealRows()), dealRowName);

}  // namespace curiola::games
