// The activity page's rows: the car selection and the car race opened by the page link, played by
// taps as a child plays them: the carousel's arrows and a tapped car, lane taps, a race dodging
// everything to the winner's cup and its replay, and a race left alone until the tank runs dry; and
// for every car the race takes, the car on its lane and everything on the road inside the window,
// the lanes read from the road's picture, also after crashes and taps at any moment.

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "PagePlay.h"
#include "../runners/RunnerPlay.h"

#include "2d/Node.h"
#include "2d/Sprite.h"
#include "Playfold/ActivityPage.h"
#include "Playfold/CarRace.h"
#include "Playfold/PianoActivityLayerV1.h"
#include "base/Director.h"
#include "dom/DomUtils.h"
#include "platform/Image.h"
#include "renderer/Texture2D.h"
#include "services/Navigator.h"

namespace curiola::games {

using QvApp::Playfold::CarRacingActivityLayerV1;

QuizPlay pagePlay(const std::string& rowName, const std::string& name, const std::string& paramKey, const std::string& paramValue,
                  Step solve, Step endState, uint32_t seed) {
    const std::string link = QvApp::Playfold::activityPageUri(name, paramKey, paramValue);
    // activityPlay opens "appprotocol://page?id=" + the key: the page's part of the link.
    const std::string prefix = "appprotocol://page?id=";
    QuizPlay row = activityPlay(link.substr(prefix.size()), "activity_page", std::move(solve), std::move(endState), seed);
    row.name = rowName;
    return row;
}

bool showing(GameSession& s, const std::string& selector) {
    cocos2d::Node* node = s.find(selector);
    if (!node) return false;
    for (cocos2d::Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

namespace {

const char* const kGroup = "activity_page";

CarRacingActivityLayerV1* race(GameSession& s) { return dynamic_cast<CarRacingActivityLayerV1*>(s.find("CarRacingActivityLayerV1")); }

// The car standing on the carousel's platform (the middle of the window), or "".
std::string carOnThePlatform(GameSession& s) {
    const cocos2d::Size win = cocos2d::Director::getInstance()->getWinSize();
    for (const std::string& type : QvApp::Playfold::CarSelectionActivityLayerV1::carouselTypes()) {
        cocos2d::Node* car = s.find("car_" + type);
        if (car && std::fabs(GameSession::centreOf(car).x - win.width / 2) < 2.0f) return type;
    }
    return "";
}

// The car's two wheels stand apart under the ends of its body, not bunched under its middle.
void expectWheelsUnderTheEnds(GameSession& s, const std::string& type) {
    cocos2d::Node* car = s.find("car_" + type);
    ASSERT_NE(car, nullptr) << type;
    std::vector<cocos2d::Rect> parts;
    for (cocos2d::Node* child : car->getChildren()) parts.push_back(screenBox(child));
    ASSERT_GE(parts.size(), 3u) << type << ": a body and two wheels";
    std::sort(parts.begin(), parts.end(), [](const cocos2d::Rect& a, const cocos2d::Rect& b) { return a.size.width > b.size.width; });
    const cocos2d::Rect body = parts[0];
    const float apart = std::fabs(parts[1].getMidX() - parts[2].getMidX());
    EXPECT_GE(apart, 0.5f * body.size.width) << type << "'s wheels are bunched under the middle of its body";
    for (size_t i = 1; i <= 2; ++i)
        EXPECT_TRUE(parts[i].getMidX() > body.getMinX() && parts[i].getMidX() < body.getMaxX()) << type << "'s wheel is off its body";
}

void turnTheCarousel(GameSession& s) {
    ASSERT_NE(s.waitForNode("car_bluecar"), nullptr);
    EXPECT_EQ(carOnThePlatform(s), "bluecar");
    for (const std::string& type : QvApp::Playfold::CarSelectionActivityLayerV1::carouselTypes()) expectWheelsUnderTheEnds(s, type);
    EXPECT_TRUE(s.screenshot(kGroup, "CarSelection_open"));
    ASSERT_TRUE(s.tapNode("carouselBack"));
    s.skipWaiting(1.2f);
    EXPECT_EQ(carOnThePlatform(s), "bluecar") << "back at the first car does nothing";
    // Back pressed while the red car slides in under the back arrow: the arrow takes the press, and
    // each car goes where the last press sends it (the blue car back on the platform, the red one
    // out of sight), not to a spot between.
    ASSERT_TRUE(s.tapNode("carouselNext"));
    s.wait(0.55f);
    ASSERT_TRUE(screenBox(s.find("car_redcar")).intersectsRect(screenBox(s.find("carouselBack")))) << "the red car is under the arrow";
    ASSERT_TRUE(s.tapNode("carouselBack"));
    s.skipWaiting(1.2f);
    EXPECT_EQ(race(s), nullptr) << "the press was the arrow's, not the car's";
    EXPECT_EQ(carOnThePlatform(s), "bluecar");
    EXPECT_LT(screenBox(s.find("car_redcar")).getMaxX(), 0.0f) << "the red car waits out of sight on the left";
    for (const char* expected : {"redcar", "texi", "mustangblack", "mustanggreen", "mustanggreen"}) {
        ASSERT_TRUE(s.tapNode("carouselNext"));
        s.skipWaiting(1.2f);
        EXPECT_EQ(carOnThePlatform(s), expected) << "next brings the following car; at the last it does nothing";
    }
    ASSERT_TRUE(s.tapNode("carouselBack"));
    s.skipWaiting(1.2f);
    EXPECT_EQ(carOnThePlatform(s), "mustangblack");
}

// The car on the platform is tapped: the race starts with it.
Step raceTheChosenCar() {
    return [](GameSession& s) {
        ASSERT_TRUE(s.tapNode("car_mustangblack"));
        ASSERT_TRUE(s.waitUntil([&] { return race(s) != nullptr; }, 3.0f)) << "a tapped car starts the race";
        EXPECT_EQ(race(s)->getCarType(), "mustangblack");
        EXPECT_EQ(QvApp::Services::Navigator::getCurrentUri(), QvApp::Playfold::CarSelectionActivityLayerV1::getGameUri("mustangblack"));
    };
}

// Time passes at the race's own step (every frame a road object moves), without drawing.
void runUndrawn(GameSession& s, int frames) {
    auto* director = cocos2d::Director::getInstance();
    director->setDrawingSkipped(true);
    s.step(frames);
    director->setDrawingSkipped(false);
}

float carY(GameSession& s) { return GameSession::centreOf(s.find("racingCar")).y; }

// Lane taps: none before the start; then each tap moves the car to the other lane and back.
void tapTheLanes(GameSession& s) {
    ASSERT_NE(s.waitForNode("racingCar"), nullptr);
    s.wait(0.2f);
    ASSERT_TRUE(tapAnywhere(s));
    s.wait(0.7f);
    CarRacingActivityLayerV1* layer = race(s);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getCarLane(), 0) << "a tap before the start does nothing";
    s.skipWaiting(1.0f);
    const float ground = carY(s);
    ASSERT_TRUE(tapAnywhere(s));
    s.wait(0.5f);
    EXPECT_EQ(layer->getCarLane(), 1);
    EXPECT_GT(carY(s), ground + 10) << "the car moves up a lane";
    EXPECT_TRUE(s.screenshot(kGroup, "CarRace_upperLane"));
    ASSERT_TRUE(tapAnywhere(s));
    s.wait(0.5f);
    EXPECT_EQ(layer->getCarLane(), 0);
    EXPECT_NEAR(carY(s), ground, 1.0f);
}

// The lowest drawn point of a node and what it carries (a car's wheels), on the screen.
float lowestPoint(cocos2d::Node* node) {
    float lowest = screenBox(node).getMinY();
    for (cocos2d::Node* part : node->getChildren())
        if (part->isVisible()) lowest = std::min(lowest, screenBox(part).getMinY());
    return lowest;
}

// The next road object ahead within `reach` window points of the car's nose, in its lane or in the
// other one: in the car's lane when it reaches down to about where the car's wheels run.
cocos2d::Node* comingAt(GameSession& s, float reach, bool myLane) {
    cocos2d::Node* car = s.find("racingCar");
    const cocos2d::Rect mine = car->getBoundingBox();
    for (cocos2d::Node* node : QvApp::Common::DomUtils::querySelectorAll(car->getParent(), "gameobject")) {
        const cocos2d::Rect box = node->getBoundingBox();
        const float gap = box.getMinX() - mine.getMaxX();
        const bool inMyLane = std::fabs(lowestPoint(node) - lowestPoint(car)) < mine.size.height * 0.6f;
        if (gap > 0 && gap < reach && inMyLane == myLane) return node;
    }
    return nullptr;
}

// Plays the race at its own step (a road object moves every frame) without drawing, tapping to
// the other lane whenever `wanted` says the object coming there is worth it (or the one coming in
// this lane is not), until `done`. Returns the taps.
int steer(GameSession& s, const std::function<bool(const std::string&)>& wanted, const std::function<bool()>& done, int frames) {
    int taps = 0;
    for (int frame = 0; frame < frames && !done(); frame += 2) {
        cocos2d::Node* mine = comingAt(s, 110.0f, true);
        cocos2d::Node* other = comingAt(s, 110.0f, false);
        const bool move = (mine && !wanted(CarRacingActivityLayerV1::objectTypeOf(mine))) ||
                          (!mine && other && wanted(CarRacingActivityLayerV1::objectTypeOf(other)));
        if (move) {
            if (!tapAnywhere(s)) return taps;
            ++taps;
            runUndrawn(s, 25);  // the lane change takes 0.4 s
        }
        runUndrawn(s, 2);
    }
    return taps;
}

// How far the road's lane marks have gone left since the first look, as seen on the window.
struct RoadMarks {
    float moved = 0, last = 0;
    bool seen = false;
    void look(GameSession& s) {
        cocos2d::Node* strip = s.find("road");
        if (!strip || strip->getChildren().empty()) return;
        float rowWidth = 0;
        for (cocos2d::Node* tile : strip->getChildren()) rowWidth += screenBox(tile).size.width;
        const float x = screenBox(strip->getChildren()[0]).getMinX();
        if (seen) {
            float step = last - x;
            if (step < -0.5f * rowWidth) step += rowWidth;  // the tile went round to the row's end
            moved += step;
        }
        seen = true;
        last = x;
    }
};

// How far the road's lane marks and the finish line lying on the road have gone left since the
// line came, as seen on the window at each look.
struct RoadUnderTheLine {
    RoadMarks marks;
    float line = 0, lastLine = 0;
    bool seen = false;
    void look(GameSession& s) {
        cocos2d::Node* finish = s.find("finishLine");
        if (!finish) return;
        marks.look(s);
        const float lineX = screenBox(finish).getMinX();
        if (seen) line += lastLine - lineX;
        seen = true;
        lastLine = lineX;
    }
    float road() const { return marks.moved; }
};

// Dodges everything to the finish: the winner's cup with a full tank; taps after it do nothing.
// The finish line rides the road: the lane marks under it go as far as it does.
void dodgeToTheFinish(GameSession& s) {
    tapTheLanes(s);
    CarRacingActivityLayerV1* layer = race(s);
    RoadUnderTheLine moved;
    const int taps = steer(s, [](const std::string&) { return false; },
                           [&] {
                               moved.look(s);
                               return s.find("winnerCup") || s.find("runnerUpCup");
                           },
                           125 * 60);
    EXPECT_GT(taps, 5);
    EXPECT_GT(moved.line, 300.0f) << "the finish line comes in over more than a second";
    EXPECT_NEAR(moved.road(), moved.line, 10.0f) << "the road moves as far as the finish line lying on it";
    ASSERT_TRUE(s.skipWaitingUntil([&] { return s.find("winnerCup") != nullptr; }, 5.0f)) << "the finish line brings the cup";
    EXPECT_EQ(layer->getFuel(), 100) << "nothing was hit";
    EXPECT_EQ(layer->fuelEmptyEndings(), 0);
    s.skipWaiting(0.6f);
    EXPECT_TRUE(s.screenshot(kGroup, "CarRace_winner"));
    const int laneBefore = layer->getCarLane();
    ASSERT_TRUE(tapAnywhere(s));
    s.step(30);
    EXPECT_EQ(layer->getCarLane(), laneBefore) << "taps after the end do nothing";
}

bool isPothole(const std::string& type) { return type == "mudhole" || type == "waterhole"; }

// Frames of `seconds` each for `frames` frames, the road looked at after each.
void runFramesOf(GameSession& s, float seconds, int frames, RoadMarks& road) {
    auto* director = cocos2d::Director::getInstance();
    director->setFixedDeltaTime(seconds);
    director->setDrawingSkipped(true);
    for (int i = 0; i < frames; ++i) {
        s.step();
        road.look(s);
    }
    director->setDrawingSkipped(false);
    director->setFixedDeltaTime(1.0f / 60.0f);
}

// The road objects in play that lie wholly in the window, by where they are on it.
std::vector<std::pair<cocos2d::Node*, float>> objectsInView(GameSession& s) {
    const cocos2d::Size win = cocos2d::Director::getInstance()->getWinSize();
    std::vector<std::pair<cocos2d::Node*, float>> out;
    for (cocos2d::Node* node : s.findAll("gameobject")) {
        const cocos2d::Rect box = screenBox(node);
        if (box.getMinX() >= 0 && box.getMaxX() <= win.width) out.emplace_back(node, box.getMinX());
    }
    return out;
}

// A race on a busy device, thirty frames a second: what lies on the road (a pothole, coins, a
// fuel can) goes left as far as the lane marks under it over a second, and a road car drives at
// the same pace as it does at sixty frames a second.
void slowFramesKeepToTheRoad(GameSession& s) {
    ASSERT_NE(s.waitForNode("racingCar"), nullptr);
    s.skipWaiting(1.5f);
    auto potholeInView = [&] {
        for (const auto& [node, x] : objectsInView(s))
            if (isPothole(CarRacingActivityLayerV1::objectTypeOf(node)) && x > screenBox(s.find("racingCar")).getMaxX() + 20) return true;
        return false;
    };
    steer(s, [](const std::string&) { return false; }, potholeInView, 60 * 60);
    ASSERT_TRUE(potholeInView()) << "a pothole comes within the first minute";

    const auto before = objectsInView(s);
    RoadMarks road;
    road.look(s);
    runFramesOf(s, 1.0f / 30.0f, 30, road);
    ASSERT_GT(road.moved, 200.0f) << "the road moves over the second";
    bool potholeSeen = false;
    std::vector<std::pair<cocos2d::Node*, float>> cars;  // each road car and how far it went
    for (const auto& [node, x] : before) {
        const std::string type = CarRacingActivityLayerV1::objectTypeOf(node);
        const auto after = objectsInView(s);
        const auto it = std::find_if(after.begin(), after.end(), [&](const auto& a) { return a.first == node; });
        if (it == after.end()) continue;  // hit on the way, or gone out of view
        const float moved = x - it->second;
        if (type == "vehicle") {
            cars.emplace_back(node, moved);
            continue;
        }
        potholeSeen = potholeSeen || isPothole(type);
        EXPECT_NEAR(moved, road.moved, 8.0f) << "a " << type << " goes as far as the road it lies on";
    }
    EXPECT_TRUE(potholeSeen);
    // The cars of that second, over one more second of quick frames.
    RoadMarks quick;
    const auto start = objectsInView(s);
    runFramesOf(s, 1.0f / 60.0f, 60, quick);
    const auto end = objectsInView(s);
    for (const auto& [node, slow] : cars) {
        const auto a = std::find_if(start.begin(), start.end(), [&](const auto& o) { return o.first == node; });
        const auto b = std::find_if(end.begin(), end.end(), [&](const auto& o) { return o.first == node; });
        if (a == start.end() || b == end.end()) continue;
        EXPECT_NEAR(slow, a->second - b->second, 8.0f) << "a road car drives at one pace whatever the frame rate";
    }
    EXPECT_TRUE(s.screenshot(kGroup, "CarRace_slowFrames"));
}

// ---- the road as drawn

// The road's two lanes on the screen, read from the road's picture: its kerbs (the light rows along
// its bottom and top edges) and its yellow centre line between them, found down a column through a
// dash of the line. Each lane is the asphalt between a kerb and the line, bottom to top.
struct Lanes {
    float lowerFrom = 0, lowerTo = 0, upperFrom = 0, upperTo = 0;
    bool found = false;
};

Lanes lanesOf(GameSession& s) {
    Lanes lanes;
    cocos2d::Node* strip = s.find("road");
    auto* tile = strip && !strip->getChildren().empty() ? dynamic_cast<cocos2d::Sprite*>(strip->getChildren()[0]) : nullptr;
    if (!tile || !tile->getTexture()) return lanes;
    cocos2d::Image picture;
    if (!picture.initWithImageFile(tile->getTexture()->getPath()) || picture.getBytesPerPixel() < 3) return lanes;
    const int w = picture.getWidth(), h = picture.getHeight(), bpp = picture.getBytesPerPixel();
    auto at = [&](int x, int y) { return picture.getData() + (static_cast<size_t>(y) * w + x) * bpp; };
    auto kerb = [&](int x, int y) { const unsigned char* p = at(x, y); return p[0] > 170 && p[1] > 170 && p[2] > 170; };
    auto line = [&](int x, int y) { const unsigned char* p = at(x, y); return p[0] > 200 && p[1] > 170 && p[2] < 130; };
    for (int step = 1; step < 20 && !lanes.found; ++step) {
        const int x = w * step / 20;
        int top = 0, bottom = h - 1;  // rows from the picture's top
        while (top < h && kerb(x, top)) ++top;
        while (bottom >= 0 && kerb(x, bottom)) --bottom;
        int lineTop = top;
        while (lineTop <= bottom && !line(x, lineTop)) ++lineTop;
        int lineBottom = lineTop;
        while (lineBottom <= bottom && line(x, lineBottom)) ++lineBottom;
        if (lineTop > bottom || top == 0 || bottom == h - 1) continue;
        // A row's top edge on the screen: the rows are laid top down over the tile's height.
        auto screenY = [&](int row) { return tile->convertToWorldSpace(cocos2d::Vec2(0, tile->getContentSize().height * (1.0f - float(row) / h))).y; };
        lanes.lowerFrom = screenY(bottom + 1);
        lanes.lowerTo = screenY(lineBottom);
        lanes.upperFrom = screenY(lineTop);
        lanes.upperTo = screenY(top);
        lanes.found = true;
    }
    return lanes;
}

// What cuts a thing on the road by the window's bottom or top edge ("" when it shows whole from its
// lowest point to its highest).
std::string cutByTheWindow(cocos2d::Node* node) {
    const float foot = lowestPoint(node);
    float top = screenBox(node).getMaxY();
    for (cocos2d::Node* part : node->getChildren()) top = std::max(top, screenBox(part).getMaxY());
    const cocos2d::Vec2 origin = cocos2d::Director::getInstance()->getVisibleOrigin();
    const cocos2d::Size visible = cocos2d::Director::getInstance()->getVisibleSize();
    std::ostringstream why;
    if (foot < origin.y - 0.5f || top > origin.y + visible.height + 0.5f)
        why << "cut by the window's edge (" << foot << " to " << top << ", the window " << origin.y << " to " << origin.y + visible.height << ")";
    return why.str();
}

// What is wrong with where a thing on the road stands ("" when nothing): its lowest point (a car's
// wheels, a coin's or a fuel can's foot) lies on one lane's asphalt, a few points clear of the kerb
// and the centre line; a pothole lies wholly on one lane; and it shows whole from its top to its
// bottom in the window.
std::string offTheRoad(cocos2d::Node* node, const Lanes& lanes, bool pothole) {
    constexpr float kClear = 3.0f;
    const cocos2d::Rect box = screenBox(node);
    const float foot = lowestPoint(node);
    std::ostringstream why;
    why << cutByTheWindow(node);
    const bool lower = foot >= lanes.lowerFrom + kClear && foot <= lanes.lowerTo - kClear;
    const bool upper = foot >= lanes.upperFrom + kClear && foot <= lanes.upperTo - kClear;
    if (!lower && !upper)
        why << "stands at " << foot << ", off both lanes (" << lanes.lowerFrom << " to " << lanes.lowerTo << ", " << lanes.upperFrom << " to "
            << lanes.upperTo << ")";
    else if (pothole && box.getMaxY() > (lower ? lanes.lowerTo : lanes.upperTo))
        why << "lies over the " << (lower ? "centre line" : "kerb") << " (its top at " << box.getMaxY() << ")";
    return why.str();
}

// The race ended, the child races again by the replay button; false when no new race starts.
bool raceAgain(GameSession& s) {
    return s.skipWaitingUntil([&] { return showing(s, "replayButton"); }, 10.0f) && s.tapNode("replayButton") &&
           s.skipWaitingUntil([&] { return race(s) && !s.find("playLeft"); }, 3.0f);
}

// How high the child's car stands in each lane (its body's bottom on the screen; the turning wheels'
// boxes vary), as seen when it first stood there.
using LaneLines = std::array<float, 2>;

// What is wrong with where the child's car stands in `lane` once it has come to rest ("" when
// nothing): its wheels on that lane's asphalt, the car as high as it first stood there, and whole
// in the window.
std::string offItsLane(GameSession& s, const Lanes& lanes, const LaneLines& lines, int lane) {
    cocos2d::Node* car = s.find("racingCar");
    std::string wrong = offTheRoad(car, lanes, false);
    const float bottom = screenBox(car).getMinY();
    if (wrong.empty() && std::fabs(bottom - lines[lane]) > 1.5f)
        wrong = "its body's bottom at " + std::to_string(bottom) + ", not where it stood in lane " + std::to_string(lane) + " at first, " +
                std::to_string(lines[lane]);
    return wrong;
}

// Crashes and taps at any moment, each race played to its end: the car seeks the road cars coming
// in the other lane, and taps come besides at odd moments (from the lower lane a double tap, up and
// straight back down while the car is still on its way) and a few frames into each crash's
// knock-back, and the last just before the cup comes. At every frame the car shows whole in the
// window; once a lane change and a crash's rocking are over, and when the cup shows, its wheels run
// on its lane.
void crashAndTap(GameSession& s, const std::string& carType, const Lanes& lanes, const LaneLines& lines) {
    const int pauses[] = {90, 150, 60, 200};  // frames between the odd taps
    const int doubles[] = {2, 5, 9, 14};      // frames between a double tap's two taps
    int crashes = 0, odd = 0, untilOdd = pauses[0], secondTap = 0;
    for (int racing = 0; racing < 2 && crashes < 4; ++racing) {
        if (race(s)->isEnded()) {
            ASSERT_TRUE(raceAgain(s)) << carType << " races again";
        }
        s.skipWaiting(1.6f);  // the car drops onto the road and the race starts
        CarRacingActivityLayerV1* layer = race(s);
        cocos2d::Node* car = s.find("racingCar");
        int lane = layer->getCarLane(), knockTap = 0, still = 0;  // still: frames since the car last set off
        int lastTap = -1;  // frames to a tap just before the cup, once the finish line shows
        for (int frame = 0; frame < 130 * 60 && !layer->isEnded(); ++frame) {
            if (layer->getCarLane() != lane) {  // a crash knocked the car over
                lane = layer->getCarLane();
                still = 0;
                knockTap = 4 + 7 * (crashes++ % 3);
            }
            bool tap = false;
            if (knockTap > 0 && --knockTap == 0) {
                tap = true;
            } else if (lastTap > 0 && --lastTap == 0) {
                tap = true;
            } else if (secondTap > 0 && --secondTap == 0) {
                tap = true;
            } else if (--untilOdd <= 0) {
                tap = true;
                if (lane == 0) secondTap = doubles[odd % 4];
                untilOdd = pauses[++odd % 4];
            } else if (still > 25) {
                cocos2d::Node* other = comingAt(s, 110.0f, false);
                tap = other && CarRacingActivityLayerV1::objectTypeOf(other) == "vehicle";
            }
            if (lastTap < 0 && s.find("finishLine")) lastTap = 126;
            if (tap) {
                ASSERT_TRUE(tapAnywhere(s));
                lane = layer->getCarLane();
                still = 0;
            }
            runUndrawn(s, 1);
            ++still;
            std::string wrong = cutByTheWindow(car);
            if (wrong.empty() && still > 40) wrong = offItsLane(s, lanes, lines, lane);
            ASSERT_TRUE(wrong.empty()) << "the " << carType << " after " << crashes << " crashes and " << odd << " odd taps: " << wrong;
        }
        ASSERT_TRUE(layer->isEnded()) << "the race ends";
        s.skipWaiting(1.0f);
        const std::string wrong = offItsLane(s, lanes, lines, layer->getCarLane());
        EXPECT_TRUE(wrong.empty()) << "the " << carType << " under the cup, after " << crashes << " crashes: " << wrong;
    }
    EXPECT_TRUE(s.screenshot(kGroup, "CarRace_" + carType + "_afterCrashes"));
    EXPECT_GE(crashes, 4) << "the " << carType << " crashes into a few road cars";
}

// The car of `carType` on its lane and everything on the road inside the window: the car drops onto
// the lower lane, its wheels on the asphalt clear of the kerb and the centre line; a tap takes it to
// the upper lane, as clear of the line and the far kerb, and a tap brings it back. Then the race is
// played, dodging, until a road car, a pothole and a coin row have come (three races at most): each thing on the road, once
// wholly in from the right, stands or lies on a lane and shows whole in the window. Last, crashes
// and taps at any moment leave the car on its lanes, whole in the window.
Step carOnItsLane(const std::string& carType) {
    return [carType](GameSession& s) {
        ASSERT_NE(s.waitForNode("racingCar"), nullptr);
        EXPECT_EQ(race(s)->getCarType(), carType);
        s.skipWaiting(1.6f);
        const Lanes lanes = lanesOf(s);
        ASSERT_TRUE(lanes.found) << "no kerbs and centre line on the road's picture";
        cocos2d::Node* car = s.find("racingCar");
        LaneLines lines{};
        for (int lane : {0, 1, 0}) {
            if (lane != race(s)->getCarLane()) {
                ASSERT_TRUE(tapAnywhere(s));
                s.skipWaiting(1.2f);  // the lane change, and its smoke gone
            }
            ASSERT_EQ(race(s)->getCarLane(), lane);
            const std::string wrong = offTheRoad(car, lanes, false);
            EXPECT_TRUE(wrong.empty()) << carType << " in lane " << lane << ": " << wrong;
            const float foot = lowestPoint(car);
            EXPECT_TRUE(lane == 0 ? foot < lanes.lowerTo : foot > lanes.upperFrom) << carType << " is not in lane " << lane;
            lines[lane] = screenBox(car).getMinY();
            if (lane == 1) {
                EXPECT_TRUE(s.screenshot(kGroup, "CarRace_" + carType + "_upperLane"));
            }
        }
        std::set<cocos2d::Node*> looked;
        std::set<std::string> kinds;
        const cocos2d::Size win = cocos2d::Director::getInstance()->getWinSize();
        auto lookAtTheRoad = [&] {
            for (cocos2d::Node* node : s.findAll("gameobject")) {
                const cocos2d::Rect box = screenBox(node);
                if (looked.count(node) || box.getMaxX() > win.width || box.getMinX() < 0) continue;
                looked.insert(node);
                const std::string type = CarRacingActivityLayerV1::objectTypeOf(node);
                kinds.insert(isPothole(type) ? "pothole" : type);
                const std::string wrong = offTheRoad(node, lanes, isPothole(type));
                EXPECT_TRUE(wrong.empty()) << "a " << type << " on the road of the " << carType << ": " << wrong;
            }
            return kinds.count("vehicle") && kinds.count("pothole") && kinds.count("coin");
        };
        // A pothole is one deal in five or so, every 3 to 5 s, and a race ends at its finish or when
        // the tank runs dry: a race may end before one came. The child races again (the replay
        // button), up to three races, the car picking up its fuel on the way.
        for (int racing = 0; racing < 3 && !lookAtTheRoad(); ++racing) {
            if (racing > 0 && !raceAgain(s)) break;
            steer(s, [](const std::string& type) { return type == "fuelcan"; }, lookAtTheRoad, 180 * 60);
        }
        for (const char* kind : {"vehicle", "pothole", "coin"}) EXPECT_TRUE(kinds.count(kind)) << "no " << kind << " came in three races";
        crashAndTap(s, carType, lanes, lines);
    };
}

// The picture a car's body is drawn with: its widest part (wider than a wheel or a puff of smoke).
std::string bodyPicture(cocos2d::Node* car) {
    cocos2d::Sprite* body = nullptr;
    for (cocos2d::Node* part : car->getChildren()) {
        auto* sprite = dynamic_cast<cocos2d::Sprite*>(part);
        if (sprite && sprite->getTexture() && (!body || sprite->getContentSize().width > body->getContentSize().width)) body = sprite;
    }
    return body ? body->getTexture()->getPath() : std::string();
}

// What a road object shows the child: a road car by its body's picture, anything else by its kind.
std::string looksLike(cocos2d::Node* node) {
    const std::string type = CarRacingActivityLayerV1::objectTypeOf(node);
    return type == "vehicle" ? bodyPicture(node) : type;
}

// The race of `carType` left to run to its end, the road looked at every step of the wait: no road
// car comes drawn as the child's own car (a twin that crashes into it leaves the child not knowing
// which car is its own), the other models do come, and no obstacle comes twice running (coins
// between do not count; a fuel can between may be either the spare or an obstacle).
Step noTwinOnTheRoad(const std::string& carType) {
    return [carType](GameSession& s) {
        ASSERT_NE(s.waitForNode("racingCar"), nullptr);
        CarRacingActivityLayerV1* layer = race(s);
        ASSERT_NE(layer, nullptr);
        const std::string mine = bodyPicture(s.find("racingCar"));
        ASSERT_FALSE(mine.empty());
        std::map<cocos2d::Node*, float> onTheRoad;  // where each object was at the last look
        std::set<std::string> models;
        std::string previous;
        int twins = 0;
        const bool ended = s.skipWaitingUntil(
            [&] {
                std::map<cocos2d::Node*, float> now;
                for (cocos2d::Node* node : s.findAll("gameobject")) {
                    const float x = node->getPositionX();
                    now[node] = x;
                    const auto before = onTheRoad.find(node);
                    if (before != onTheRoad.end() && x <= before->second) continue;  // seen already
                    const std::string looks = looksLike(node);
                    if (looks == "coin") continue;
                    if (CarRacingActivityLayerV1::objectTypeOf(node) == "vehicle") {
                        models.insert(looks);
                        if (looks == mine && twins++ == 0) ADD_FAILURE() << "the " << carType << " meets a road car drawn as itself (" << looks << ")";
                    }
                    EXPECT_TRUE(looks == "fuelcan" || looks != previous) << "the " << carType << "'s road deals " << looks << " twice running";
                    previous = looks;
                }
                onTheRoad = std::move(now);
                return layer->isEnded();
            },
            130.0f);
        EXPECT_TRUE(ended) << "the race ends within its two minutes";
        EXPECT_EQ(twins, 0) << "road cars of the " << carType << "'s own model";
        EXPECT_GE(models.size(), 4u) << "the " << carType << " meets few of the other models";
    };
}

Step replayKeepsTheCar(const std::string& carType) {
    return [carType](GameSession& s) {
        EXPECT_TRUE(s.skipWaitingUntil([&] { return showing(s, "replayButton"); }, 8.0f)) << "the replay button after the fireworks";
        cocos2d::Node* cup = s.find("winnerCup");
        if (!cup) cup = s.find("runnerUpCup");
        ASSERT_NE(cup, nullptr);
        EXPECT_FALSE(screenBox(s.find("replayButton")).intersectsRect(screenBox(cup))) << "the replay button covers the cup";
        race(s)->setName("playLeft");
        ASSERT_TRUE(s.tapNode("replayButton"));
        ASSERT_TRUE(s.skipWaitingUntil([&] { return race(s) && !s.find("playLeft"); }, 3.0f)) << "replay builds a fresh race";
        EXPECT_EQ(race(s)->getCarType(), carType);
        EXPECT_EQ(race(s)->getFuel(), 100);
    };
}

// A link with no car type races the blue car. The child takes everything but the fuel cans: coins,
// crashes and potholes, until the tank runs dry: the runner-up's cup, the empty ending found once.
void runDry(GameSession& s) {
    ASSERT_NE(s.waitForNode("racingCar"), nullptr);
    CarRacingActivityLayerV1* layer = race(s);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getCarType(), "bluecar") << "a link without a car type races the blue car";
    s.skipWaiting(1.5f);
    int lowest = 100;
    steer(s, [](const std::string& type) { return type != "fuelcan"; },
          [&] {
              lowest = std::min(lowest, layer->getFuel());
              return layer->isEnded();
          },
          125 * 60);
    EXPECT_GT(layer->getCoinCount(), 0) << "coins picked on the way";
    ASSERT_NE(s.find("runnerUpCup"), nullptr) << "an empty tank ends the race";
    EXPECT_EQ(lowest, 0) << "the tank never reads below empty";
    EXPECT_EQ(layer->getFuel(), 0);
    EXPECT_EQ(layer->fuelEmptyEndings(), 1) << "the empty tank ends the race once";
    EXPECT_EQ(s.find("finishLine"), nullptr);
    EXPECT_EQ(s.findAll("fuelSegment").size(), 0u) << "the meter shows no segment";
    s.skipWaiting(0.6f);
    EXPECT_TRUE(s.screenshot(kGroup, "CarRace_runDry"));
}

Step leftByBack(const std::string& layerName) {
    return [layerName](GameSession& s) {
        ASSERT_TRUE(s.tapNode("activityNavigationBack"));
        EXPECT_TRUE(s.skipWaitingUntil([&] { return s.find(layerName) == nullptr; }, 3.0f)) << "back leaves";
    };
}


// ---- the piano

QvApp::Playfold::PianoActivityLayerV1* piano(GameSession& s) {
    return dynamic_cast<QvApp::Playfold::PianoActivityLayerV1*>(s.find("PianoActivityLayerV1"));
}

const char* const kNotes[] = {"do", "re", "mi", "fa", "sol", "la", "ti", "doo"};

// Every key sounds its note.
void playTheKeys(GameSession& s, const std::string& soundFormat) {
    for (int n = 1; n <= 8; ++n) {
        s.clearSounds();
        ASSERT_TRUE(s.tapNode("key_" + std::to_string(n)));
        const std::string sound = soundFormat + kNotes[n - 1];
        EXPECT_TRUE(s.soundAskedFor(sound)) << "key " << n << " sounds " << sound;
    }
}

// Opens another instrument by its button: the page comes again with that type.
void switchTo(GameSession& s, const std::string& type) {
    piano(s)->setName("playLeft");
    ASSERT_TRUE(s.tapNode("instrument_" + type));
    ASSERT_TRUE(s.waitUntil([&] { return piano(s) && !s.find("playLeft"); }, 3.0f));
    EXPECT_EQ(piano(s)->getInstrumentType(), type);
}

void playThePiano(GameSession& s) {
    ASSERT_NE(s.waitForNode("key_1"), nullptr);
    auto* layer = piano(s);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getInstrumentType(), "piano");
    EXPECT_EQ(layer->getRhymeSceneIds().size(), 9u) << "the nine rhymes are in the rotation";
    EXPECT_TRUE(s.screenshot(kGroup, "Piano_open"));
    for (const char* speaker : {"speakerLeft", "speakerRight"}) {
        ASSERT_NE(s.find(speaker), nullptr);
        EXPECT_FALSE(screenBox(s.find(speaker)).intersectsRect(screenBox(s.find("activityNavigationBack"))))
            << "the back button covers the " << speaker;
    }
    playTheKeys(s, "piano_4_");
    for (const char* animal : {"tiger", "horse", "elephant", "goat", "hen", "cat", "dog"}) {
        s.clearSounds();
        ASSERT_TRUE(s.tapNode(std::string("animal_") + animal));
        EXPECT_TRUE(s.soundAskedFor(std::string("sound_") + animal + "_v2"));
    }
    EXPECT_EQ(s.find("animal_sheep"), nullptr) << "seven animal buttons";

    // Rhymes: play and resume do nothing before the first; then play, pause, resume, a new one.
    ASSERT_TRUE(s.tapNode("playButton"));
    EXPECT_FALSE(layer->isPlayingRhyme());
    ASSERT_TRUE(s.tapNode("rhymesButton"));
    EXPECT_TRUE(layer->isPlayingRhyme());
    const std::string first = layer->getCurrentRhymeId();
    EXPECT_FALSE(first.empty());
    s.skipWaiting(2.05f);
    EXPECT_EQ(layer->getElapsedSeconds(), 2.0f);
    ASSERT_TRUE(s.tapNode("pauseButton"));
    EXPECT_FALSE(layer->isPlayingRhyme());
    s.skipWaiting(3.0f);
    EXPECT_EQ(layer->getElapsedSeconds(), 2.0f) << "a paused rhyme's clock stands";
    ASSERT_TRUE(s.tapNode("playButton"));
    EXPECT_TRUE(layer->isPlayingRhyme());
    s.skipWaiting(1.05f);
    EXPECT_EQ(layer->getElapsedSeconds(), 3.0f);
    ASSERT_TRUE(s.tapNode("rhymesButton"));
    EXPECT_EQ(layer->getElapsedSeconds(), 0.0f) << "a new rhyme is counted from its start";
    const float length = layer->getRhymeDuration();
    ASSERT_GT(length, 0.0f);
    s.skipWaiting(length + 1.05f);
    EXPECT_FALSE(layer->isPlayingRhyme()) << "the rhyme ends after its length";
    s.skipWaiting(2.1f);
    EXPECT_TRUE(layer->isPlayingRhyme()) << "the next rhyme comes 2 s later";

    switchTo(s, "xylo");
    EXPECT_EQ(s.find("animal_tiger"), nullptr) << "the animals come with the piano only";
    playTheKeys(s, "xylophone_");
    EXPECT_TRUE(s.screenshot(kGroup, "Piano_xylo"));
    switchTo(s, "drums");
    for (const char* piece : {"drum_sound_1", "drum_sound_2", "drum_sound_3", "drum_sound_4", "drum_sound_5", "disk_sound_1", "disk_sound_2"}) {
        s.clearSounds();
        ASSERT_TRUE(s.tapNode(piece));
        EXPECT_TRUE(s.soundAskedFor(piece));
    }
    EXPECT_TRUE(s.screenshot(kGroup, "Piano_drums"));
}

void pianoLeftHome(GameSession& s) {
    ASSERT_TRUE(s.tapNode("activityNavigationBack"));
    EXPECT_TRUE(s.waitUntil([&] { return piano(s) == nullptr; }, 3.0f));
    EXPECT_EQ(QvApp::Services::Navigator::getCurrentUri(), QvApp::Services::Navigator::getHomeUri()) << "the piano's button goes home";
}

QuizPlay smallWindow(QuizPlay row) {
    row.windowWidth = 456;
    row.windowHeight = 256;
    return row;
}

// The race starts 1.2 s after the page opens: its rows begin at once.
QuizPlay raceRow(QuizPlay row) {
    row.settle = 0.0f;
    return smallWindow(std::move(row));
}

}  // namespace

std::vector<QuizPlay> pageRows() {
    using QvApp::Playfold::kCarRacingActivityName;
    using QvApp::Playfold::kCarSelectionActivityName;
    using QvApp::Playfold::kPianoActivityName;
    std::vector<QuizPlay> rows = {
        smallWindow(pagePlay("PianoActivityLayerV1", kPianoActivityName, "instrumentType", "piano", playThePiano, pianoLeftHome)),
        pagePlay("CarSelectionActivityLayerV1", kCarSelectionActivityName, "", "", turnTheCarousel, raceTheChosenCar()),
        raceRow(pagePlay("CarRacingActivityLayerV1", kCarRacingActivityName, "carType", "texi", dodgeToTheFinish, replayKeepsTheCar("texi"), 3)),
        raceRow(pagePlay("CarRacingActivityLayerV1_fuelEmpty", kCarRacingActivityName, "", "", runDry, leftByBack("CarRacingActivityLayerV1"), 3)),
        raceRow(pagePlay("CarRacingActivityLayerV1_slowFrames", kCarRacingActivityName, "carType", "redcar", slowFramesKeepToTheRoad,
                         leftByBack("CarRacingActivityLayerV1"), 3)),
    };
    // Every car the race takes, those of the carousel and the police car of the link.
    std::vector<std::string> types = QvApp::Playfold::CarSelectionActivityLayerV1::carouselTypes();
    types.push_back("policecar");
    for (const std::string& type : types)
        rows.push_back(raceRow(pagePlay("CarRacingActivityLayerV1_onTheRoad_" + type, kCarRacingActivityName, "carType", type, carOnItsLane(type),
                                        leftByBack("CarRacingActivityLayerV1"), 3)));
    // The traffic of every car the race takes, dealt from a few seeds.
    for (const std::string& type : CarRacingActivityLayerV1::carTypes())
        for (uint32_t seed : {1u, 2u})
            rows.push_back(raceRow(pagePlay("CarRacingActivityLayerV1_noTwin_" + type + "_" + std::to_string(seed), kCarRacingActivityName, "carType",
                                            type, noTwinOnTheRoad(type), leftByBack("CarRacingActivityLayerV1"), seed)));
    return rows;
}

}  // namespace curiola::games
