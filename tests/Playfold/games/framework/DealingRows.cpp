// The activities' rows of the dealing table (DealingTable.h): the letters, cars and ships whose loose
// parts are dealt to shuffled places beside the picture, the road crossing's random strips, and the
// runners' random launches, dealt from many seeds.

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "DealingTable.h"
#include "../assembly/AssemblyPlay.h"
#include "../runners/RunnerPlay.h"
#include "2d/Node.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "renderer/Texture2D.h"
#include "base/Director.h"
#include "dom/DomUtils.h"
#include "math/Rect.h"
#include "math/Vec2.h"

namespace curiola::games {

namespace {

// How long a runner may leave the child with nothing to dodge.
constexpr float kMostSecondsBetweenObstacles = 10.0f;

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

// Moves the game on by `seconds` in one undrawn frame: the child only watches.
void watchUnseen(GameSession& s, float seconds) {
    auto* director = cocos2d::Director::getInstance();
    const float frame = director->getFixedDeltaTime();
    director->setFixedDeltaTime(seconds);
    director->setDrawingSkipped(true);
    s.step();
    director->setDrawingSkipped(false);
    director->setFixedDeltaTime(frame);
}

// Something to dodge comes at the runner within `most` seconds of the one before, from the child's
// first tap (as the hand asks: nothing comes before it) until the game is over (or `seconds` have
// gone by) while the child touches it no more. An obstacle (a node whose selector starts with one of
// `obstacles`) comes when it moves into the window from outside it; one standing still there, or
// moving outside it, does not. None sets off from inside the window: a tree that springs up in the
// middle of the forest is no tree coming. Looked at every tenth of a second.
DealCheck obstaclesKeepComing(std::vector<std::string> obstacles, float most, float seconds) {
    return [obstacles, most, seconds](GameSession& s) -> std::string {
        auto* director = cocos2d::Director::getInstance();
        const cocos2d::Rect window(director->getVisibleOrigin(), director->getVisibleSize());
        std::map<cocos2d::Node*, cocos2d::Vec2> seenAt;
        std::set<cocos2d::Node*> outside;  // out of the window at the last look
        std::set<cocos2d::Node*> resting;  // in the window, standing still, at the last look
        std::string sprang;                // the first obstacle seen setting off inside the window
        std::set<cocos2d::Node*> coming;
        float t = 0;
        float last = 0;
        float longest = 0;
        float longestFrom = 0;
        int came = 0;
        const float look = 0.1f;
        tapAsTheHandAsks(s);
        for (; t < seconds && !s.find("replayButton"); t += look) {
            std::set<cocos2d::Node*> now;
            std::function<void(cocos2d::Node*)> walk = [&](cocos2d::Node* n) {
                for (cocos2d::Node* child : n->getChildren()) {
                    walk(child);
                    const std::string selector = QvApp::Common::DomUtils::getSelector(child);
                    bool obstacle = false;
                    for (const std::string& prefix : obstacles) obstacle = obstacle || selector.rfind(prefix, 0) == 0;
                    if (!obstacle) continue;
                    bool shown = true;
                    for (cocos2d::Node* up = child; up; up = up->getParent()) shown = shown && up->isVisible();
                    const cocos2d::Vec2 at = GameSession::centreOf(child);
                    const auto before = seenAt.find(child);
                    const bool inside = shown && screenBox(child).intersectsRect(window);
                    const bool cameIn = outside.count(child) || coming.count(child);
                    const bool moved = before != seenAt.end() && before->second.distance(at) > 0.5f;
                    if (inside && cameIn && moved) now.insert(child);
                    if (inside && moved && resting.count(child) && sprang.empty()) {
                        std::ostringstream out;
                        out << selector << " set off from inside the window at (" << std::lround(before->second.x) << ", "
                            << std::lround(before->second.y) << ") after " << std::lround(t) << " s of play";
                        sprang = out.str();
                    }
                    if (inside && !moved)
                        resting.insert(child);
                    else
                        resting.erase(child);
                    if (inside)
                        outside.erase(child);
                    else
                        outside.insert(child);
                    seenAt[child] = at;
                }
            };
            walk(director->getRunningScene());
            for (cocos2d::Node* n : now) {
                if (coming.count(n)) continue;
                if (t - last > longest) {
                    longest = t - last;
                    longestFrom = last;
                }
                last = t;
                ++came;
            }
            coming = now;
            watchUnseen(s, look);
        }
        if (t - last > longest) {
            longest = t - last;
            longestFrom = last;
        }
        if (!sprang.empty()) return sprang;
        if (longest <= most) return "";
        std::ostringstream out;
        out << "nothing to dodge came for " << std::lround(longest) << " s (from " << std::lround(longestFrom) << " s of play; "
            << came << " came in " << std::lround(t) << " s)";
        return out.str();
    };
}

// The fox jumps, after the first tap the hand asks for, as a child who waits for the beehive or the
// stone to come near: a tap when it is 150 to 190 pixels of a 1366 x 768 window in front of the fox
// (centre to centre; one distance a seed). Each of these jumps clears what it jumps over; a life
// goes only where the fox's drawn picture touches the beehive's or the stone's; and a fox whose
// picture sits on one (the child waits too long) loses a life. Looked at every thirtieth of a second.
DealCheck foxJumpsInGoodTime() {
    auto deal = std::make_shared<int>(0);
    return [deal](GameSession& s) -> std::string {
        const float pixels = 150.0f + 10.0f * static_cast<float>((*deal)++ % 5);
        const float ahead = pixels * cocos2d::Director::getInstance()->getVisibleSize().height / 768.0f;
        HitWatch watch;
        watch.runner = "runner";
        watch.obstacles = {"hurdle"};
        watch.slots = 7;
        std::set<cocos2d::Node*> jumpedFor;
        std::map<cocos2d::Node*, float> touchingSince;
        std::vector<std::string> faults;
        int jumps = 0;
        int missed = 0;  // jumps over an obstacle that took a life all the same
        const float look = 1.0f / 30;
        float t = 0;
        tapAsTheHandAsks(s);  // nothing comes before it; its jump is over nothing
        for (; t < 30.0f && !s.find("replayButton"); t += look) {
            cocos2d::Node* fox = s.find("runner");
            if (!fox) return "the fox is gone";
            const int hitsBefore = watch.hits;
            watch.look(s, t);
            const bool hit = watch.hits > hitsBefore;
            const float home = GameSession::centreOf(fox).x;
            bool tap = false;
            bool anySpent = false;
            for (cocos2d::Node* obstacle : s.findAll("hurdle")) anySpent = anySpent || obstacle->getTag() == 987;
            for (cocos2d::Node* obstacle : s.findAll("hurdle")) {
                const float gap = GameSession::centreOf(obstacle).x - home;
                if (gap > ahead) jumpedFor.erase(obstacle);  // back at its start, or not near yet
                if (obstacle->getTag() == 789 && gap > 0 && gap <= ahead && !jumpedFor.count(obstacle)) {
                    jumpedFor.insert(obstacle);
                    tap = true;
                }
                if (hit && jumpedFor.count(obstacle) && gap > -120) ++missed;
                // A picture sitting on the beehive or the stone (solidly drawn pixels on both) takes a
                // life within a tenth of a second, unless an obstacle has hurt in its pass already.
                if (obstacle->getTag() == 789 && !anySpent && drawnPicturesOverlap(fox, obstacle, 200)) {
                    touchingSince.emplace(obstacle, t);
                    if (t - touchingSince[obstacle] > 0.12f && !hit) {
                        faults.push_back("the fox's picture lay on the " + std::string(obstacle->getName().empty() ? "stone" : obstacle->getName()) +
                                         " for " + std::to_string(std::lround(1000 * (t - touchingSince[obstacle]))) + " ms and no life went");
                        touchingSince[obstacle] = 1e9f;  // once for this touch
                    }
                } else {
                    touchingSince.erase(obstacle);
                }
            }
            if (tap) {
                if (!tapAnywhere(s)) return "a tap found no free spot";
                ++jumps;
                continue;
            }
            watchUnseen(s, look);
        }
        faults.insert(faults.end(), watch.faults.begin(), watch.faults.end());
        if (jumps < 4) faults.push_back("only " + std::to_string(jumps) + " jumps in " + std::to_string(std::lround(t)) + " s");
        if (missed > 0)
            faults.push_back(std::to_string(missed) + " of " + std::to_string(jumps) + " jumps made with the obstacle " + std::to_string(std::lround(pixels)) +
                             " pixels ahead lost a life");
        std::string all;
        for (const std::string& f : faults) all += (all.empty() ? "" : "; ") + f;
        return all;
    };
}

// Any runner played by a child whose timing is off (the lead a tap is made with scaled by 0.5 to
// 1.5, one scale a seed): the near misses and near clears it makes lose a life only
// where the runner's drawn picture touches an obstacle's.
DealCheck livesGoOnlyWherePicturesTouch(const char* key, std::vector<std::string> obstacles, int slots) {
    auto deal = std::make_shared<int>(0);
    const std::string nodeKey = key;
    return [deal, nodeKey, obstacles, slots](GameSession& s) -> std::string {
        const float scale = 0.5f + 0.25f * static_cast<float>((*deal)++ % 5);
        RunnerPlayRule rule = runnerRule(nodeKey);
        rule.lead *= scale;
        if (rule.bonusLead >= 0) rule.bonusLead *= scale;
        HitWatch watch;
        watch.runner = rule.runner;
        watch.obstacles = obstacles;
        watch.slots = slots;
        playRunner(s, rule, 25.0f, [&] {
            watch.look(s);
            return s.find("replayButton") != nullptr;
        });
        std::string all;
        for (const std::string& f : watch.faults) all += (all.empty() ? "" : "; ") + f;
        return all;
    };
}

// A jumping runner played frame by frame, after the first tap the hand asks for (nothing comes
// before it), by a child who taps late, in time or early (the lead of a tap scaled by 0.7 to 1.75,
// one scale a deal), its obstacles named by the selector prefix. An obstacle whose drawn picture met
// the runner's by no more than a sliver (under 2 points deep) over its whole pass was seen cleared:
// it costs no heart. By the last of the `deals`, every kind of obstacle dealt
// (each picture) has come by.
DealCheck heartsGoWhereSeen(const char* key, std::string prefix, int deals) {
    auto deal = std::make_shared<int>(0);
    auto dealt = std::make_shared<std::set<std::string>>();
    auto met = std::make_shared<std::set<std::string>>();
    const std::string nodeKey = key;
    return [deal, dealt, met, deals, nodeKey, prefix](GameSession& s) -> std::string {
        const RunnerPlayRule rule = runnerRule(nodeKey);
        const float lead = rule.lead * (0.7f + 0.15f * static_cast<float>((*deal)++ % 8));
        auto pictureOf = [](cocos2d::Node* n) {
            auto* sprite = dynamic_cast<cocos2d::Sprite*>(n);
            const std::string path = sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : "";
            return path.substr(path.rfind('/') + 1);
        };
        struct Pass {
            float x;
            float deepest = 0;
            int tag = 789;
            bool hurt = false;
            bool tapped = false;
        };
        std::map<cocos2d::Node*, Pass> passes;
        std::vector<std::string> faults;
        const float frame = 1.0f / 60;
        float t = 0;
        tapAsTheHandAsks(s);
        auto judge = [&](cocos2d::Node* obstacle, const Pass& pass) {
            if (pass.hurt && pass.deepest < 2.0f) {
                std::ostringstream out;
                out << "a heart went to the " << pictureOf(obstacle) << " at " << std::lround(t) << " s, its picture meeting the runner's "
                    << pass.deepest << " points deep at most";
                faults.push_back(out.str());
            }
        };
        for (; t < 40.0f && !s.find("replayButton"); t += frame) {
            cocos2d::Node* runner = s.find("runner");
            if (!runner) return "no runner";
            const float home = GameSession::centreOf(runner).x;
            bool tap = false;
            for (cocos2d::Node* obstacle : nodesWithSelectorPrefix(s, prefix)) {
                if (obstacle->getTag() != 789 && obstacle->getTag() != 987) continue;
                dealt->insert(pictureOf(obstacle));
                const float x = GameSession::centreOf(obstacle).x;
                auto [it, fresh] = passes.try_emplace(obstacle, Pass{x});
                Pass& pass = it->second;
                if (!fresh && x > pass.x + 50) {  // back at its start: a new pass
                    judge(obstacle, pass);
                    pass = Pass{x};
                }
                const float speed = (pass.x - x) / frame;
                if (speed > 0 && x > home && (x - home) / speed <= lead && !pass.tapped && rule.landed(s)) tap = pass.tapped = true;
                if (x < home) met->insert(pictureOf(obstacle));
                pass.x = x;
                pass.deepest = std::max(pass.deepest, drawnOverlapDepth(runner, obstacle));
                if (obstacle->getTag() == 987 && pass.tag != 987) pass.hurt = true;
                pass.tag = obstacle->getTag();
            }
            if (tap) {
                if (!tapAnywhere(s)) return "a tap found no free spot";
                t += frame;
                continue;
            }
            watchUnseen(s, frame);
        }
        for (const auto& [obstacle, pass] : passes) judge(obstacle, pass);
        if (*deal == deals)
            for (const std::string& kind : *dealt)
                if (!met->count(kind)) faults.push_back("no " + kind + " came by in any deal");
        std::string all;
        for (const std::string& f : faults) all += (all.empty() ? "" : "; ") + f;
        return all;
    };
}

std::vector<DealRow> activityDealRows() {
    auto row = [](const char* key, const char* ready) {
        return DealRow{std::string(key).substr(std::string("Playfold.").size()), nodeLink(key), ready, everyPartHasItsShadow, 24};
    };
    const char* const roadCrossing = "Playfold.RoadCrossingActivityLayer";
    // Each runner left alone after the first tap the hand asks for, from seeds 1..8: what comes at the
    // runner keeps coming until the game is over (a long gap is a game that cannot end by play).
    auto runner = [](const char* key, const char* ready, std::vector<std::string> obstacles) {
        DealRow r{std::string(key).substr(std::string("Playfold.").size()) + "_obstacles", nodeLink(key), ready,
                  obstaclesKeepComing(std::move(obstacles), kMostSecondsBetweenObstacles, 60.0f), 8};
        r.settle = 0.0f;
        return r;
    };
    auto hits = [](const char* key, const char* ready, const std::string& suffix, DealCheck check, int deals) {
        DealRow r{std::string(key).substr(std::string("Playfold.").size()) + suffix, nodeLink(key), ready, std::move(check), deals};
        r.settle = 0.0f;
        return r;
    };
    return {row(kLetters, "letterParent"), row(kCars, "vehicleParent"), row(kShips, "vehicleParent"),
            hits(kRunnerFox, "RunnerFoxScoreboard", "_jumps", foxJumpsInGoodTime(), 5),
            hits(kGrassHopper, "GrassHopperScoreboard", "_hits", livesGoOnlyWherePicturesTouch(kGrassHopper, {"hurdle_"}, 5), 5),
            hits(kRunnerFox, "RunnerFoxScoreboard", "_hits", livesGoOnlyWherePicturesTouch(kRunnerFox, {"hurdle"}, 7), 5),
            hits(kHurdleJump, "HurdleJumpScoreboard", "_hits", livesGoOnlyWherePicturesTouch(kHurdleJump, {"hurdle_"}, 7), 5),
            hits(kRushLanes, "RushLanesScoreboard", "_hits", livesGoOnlyWherePicturesTouch(kRushLanes, {"hurdle_"}, 7), 5),
            hits(kRunnerFox, "RunnerFoxScoreboard", "_seenHits", heartsGoWhereSeen(kRunnerFox, "hurdle", 16), 16),
            hits(kHurdleJump, "HurdleJumpScoreboard", "_seenHits", heartsGoWhereSeen(kHurdleJump, "hurdle_", 16), 16),
            hits(kHelicopter, "Bg", "_hits", livesGoOnlyWherePicturesTouch(kHelicopter, {"hurdle_"}, 5), 5),
            DealRow{"RoadCrossingActivityLayer", nodeLink(roadCrossing), "roadCrossingScoreboard", animalStartsClearOfTheTraffic, 40},
            runner(kGrassHopper, "GrassHopperScoreboard", {"hurdle_"}),
            runner(kRunnerFox, "RunnerFoxScoreboard", {"hurdle_"}),
            runner(kHurdleJump, "HurdleJumpScoreboard", {"hurdle_"}),
            runner(kRushLanes, "RushLanesScoreboard", {"hurdle_"}),
            runner(kHelicopter, "Bg", {"hurdle_"}),
            runner(kNail, "NailScoreboard", {"bugs", "worms"})};
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Activities, DealingTable, ::testing::ValuesIn(activityDealRows()), dealRowName);

}  // namespace curiola::games
