// The seasonal scenes played through the whole program: the festive scene's lights and cookies,
// its three roads (lights, counted taps, shapes), the hand that shows a waiting child what to tap in
// each, its carols in turn and a carol that stops with it.

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "OneHarnessPerProcess.h"
#include "PlayThrough.h"
#include "TapCatchRows.h"
#include "TapCatchSteps.h"
#include "../ScreenPixels.h"
#include "WhatShows.h"
#include "2d/Node.h"
#include "base/Director.h"
#include "base/EventCustom.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerCustom.h"
#include "framework/QuizData.h"
#include "framework/QuizManager.h"
#include "games/tapcatch/ChristmasTreeDecorationQuiz.h"
#include "games/tapcatch/HalloweenQuiz.h"
#include "games/tapcatch/ThemesInteractionQuiz.h"
#include "2d/Sprite.h"
#include "renderer/Texture2D.h"
#include "controls/DraggableSprites.h"
#include "controls/LayoutHelper.h"
#include "framework/QuizBaseLayer.h"
#include "dom/DomUtils.h"
#include "resources/AudioManager.h"
#include "services/Navigator.h"

namespace curiola::games {

namespace {

const char* const kFamily = "tapcatch";
// Stars come from the play's time on the wall clock, which a headless run on a loaded machine
// cannot promise: the rows ask for at least one.
constexpr int kLeastStars = 1;

// Every light ("type1") and cookie ("type2") tapped once; `afterTap` sees each tap's thing and its
// place in the window before the tap, and the number of taps so far.
void lightUpAndWatch(GameSession& s, const std::function<void(const cocos2d::Rect&, int)>& afterTap) {
    ASSERT_NE(s.waitForNode("type1"), nullptr);
    auto things = s.findAll("type1");
    const auto cookies = s.findAll("type2");
    EXPECT_EQ(things.size(), 6u);
    EXPECT_EQ(cookies.size(), 3u);
    things.insert(things.end(), cookies.begin(), cookies.end());
    int taps = 0;
    for (auto* node : things) {
        const cocos2d::Rect place = screenBox(node);
        s.tapNode(node);
        s.wait(0.2f);
        if (afterTap) afterTap(place, ++taps);
    }
}

void lightUpTheScene(GameSession& s) { lightUpAndWatch(s, {}); }

}  // namespace

// In a "number" set every tap is counted aloud and in sight, lights and cookies alike: the count
// stays at what was counted; the score is stored.
TEST(ThemesInteractionQuizRoads, CountedTaps) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    GameSession s("");
    ASSERT_TRUE(s.started());
    ASSERT_TRUE(keepOnlySet("ThemesInteractionQuiz", "festive_numbers"));
    ASSERT_TRUE(openQuizFromHome(s, "ThemesInteractionQuiz"));
    s.clearSounds();
    lightUpAndWatch(s, [&s](const cocos2d::Rect& place, int n) {
        tapcatch::expectCountShownAt(s, n, place, kFamily, "ThemesInteractionQuiz_count_" + std::to_string(n));
    });
    for (int n = 1; n <= 9; ++n) EXPECT_TRUE(s.soundAskedFor("number_" + std::to_string(n))) << n;
    ASSERT_TRUE(s.waitForStoredScore("ThemesInteractionQuiz"));
}

// In a "shape" set the lights show catalogue shapes and the cookies make a monkey laugh. A shape
// lit keeps its own colours: its middle shows the colours it showed unlit.
TEST(ThemesInteractionQuizRoads, ShapeLights) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    GameSession s("");
    ASSERT_TRUE(s.started());
    ASSERT_TRUE(keepOnlySet("ThemesInteractionQuiz", "festive_shapes"));
    ASSERT_TRUE(openQuizFromHome(s, "ThemesInteractionQuiz"));
    s.clearSounds();
    ASSERT_NE(s.waitForNode("type1"), nullptr);
    std::vector<cocos2d::Rect> shapes;
    for (auto* shape : s.findAll("type1")) shapes.push_back(screenBox(shape));
    ScreenPixels unlit;
    ASSERT_TRUE(unlit.capture(s, kFamily, "ThemesInteractionQuiz_shapes_unlit"));
    // Seen once every light is on, before the last cookie ends the round.
    ScreenPixels lit;
    lightUpAndWatch(s, [&](const cocos2d::Rect&, int n) {
        if (n == static_cast<int>(shapes.size())) {
            EXPECT_TRUE(lit.capture(s, kFamily, "ThemesInteractionQuiz_shapes_lit"));
        }
    });
    // A pixel's share of each of red, green and blue: its hue and greyness, whatever its brightness.
    const auto mix = [](const cocos2d::Color4B& c) {
        const float sum = std::max(1.0f, static_cast<float>(c.r + c.g + c.b));
        return cocos2d::Vec3(c.r / sum, c.g / sum, c.b / sum);
    };
    for (const cocos2d::Rect& box : shapes) {
        // A 7 x 7 grid over the shape's middle; a snowflake may fall over a few of its points. Unlit,
        // the shape stands plainly darker than lit, and lit it shows the colours it had.
        int brighter = 0, sameHue = 0;
        for (int i = 0; i < 7; ++i)
            for (int j = 0; j < 7; ++j) {
                const cocos2d::Vec2 p = ScreenPixels::pixelOf(cocos2d::Vec2(box.getMinX() + (0.35f + 0.05f * i) * box.size.width,
                                                                            box.getMinY() + (0.35f + 0.05f * j) * box.size.height));
                const int x = static_cast<int>(std::lround(p.x)), y = static_cast<int>(std::lround(p.y));
                const cocos2d::Color4B before = unlit.at(x, y), after = lit.at(x, y);
                brighter += ScreenPixels::luminance(after) > ScreenPixels::luminance(before) &&
                                    ScreenPixels::contrast(before, after) >= 1.5f
                                ? 1
                                : 0;
                const cocos2d::Vec3 m = mix(before) - mix(after);
                sameHue += std::abs(m.x) + std::abs(m.y) + std::abs(m.z) <= 0.1f ? 1 : 0;
            }
        EXPECT_GE(brighter, 35) << "the shape at (" << box.getMidX() << ", " << box.getMidY()
                                << ") looks as bright unlit as lit (" << brighter << " of 49 points brighter lit)";
        EXPECT_GE(sameHue, 35) << "the shape at (" << box.getMidX() << ", " << box.getMidY()
                               << ") changed its colours when lit (" << sameHue << " of 49 points alike)";
    }
    s.screenshot(kFamily, "ThemesInteractionQuiz_shapes");
    EXPECT_GE(s.findAll("lightGlow").size(), 12u) << "two glows per shape light";
    EXPECT_TRUE(s.soundAskedFor("effect_monkey_laugh"));
    ASSERT_TRUE(s.waitForStoredScore("ThemesInteractionQuiz"));
}

// No words show what to tap, in any set: when the child waits, a hand drawn over the scene and
// whole in the window taps a light still off, and once every light is on, a cookie still asleep.
// The child taps only where the hand's finger rests, and that alone plays the scene to its end.
class ThemesInteractionQuizHand : public ::testing::TestWithParam<const char*> {};

TEST_P(ThemesInteractionQuizHand, TheChildWhoWaitsIsShownWhatToTap) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    GameSession s("");
    ASSERT_TRUE(s.started());
    ASSERT_TRUE(keepOnlySet("ThemesInteractionQuiz", GetParam()));
    ASSERT_TRUE(openQuizFromHome(s, "ThemesInteractionQuiz"));
    ASSERT_NE(s.waitForNode("type1"), nullptr);
    std::vector<cocos2d::Node*> lights = s.findAll("type1"), cookies = s.findAll("type2");
    ASSERT_FALSE(lights.empty());
    ASSERT_FALSE(cookies.empty());
    while (!lights.empty() || !cookies.empty()) {
        std::vector<cocos2d::Node*>& waiting = lights.empty() ? cookies : lights;
        const std::string what = lights.empty() ? "the cookies" : "the lights";
        cocos2d::Vec2 tip;
        cocos2d::Node* thing = thingTheHandShows(s, "tapHintHand", waiting, what + " still to tap", 5.0f, nullptr, &tip);
        ASSERT_NE(thing, nullptr);
        const auto pointedAt = std::find(waiting.begin(), waiting.end(), thing);
        if (lights.empty() && cookies.size() == 3)  // every light on, the cookies asleep
            s.screenshot(kFamily, std::string("ThemesInteractionQuiz_hand_") + GetParam());
        ASSERT_TRUE(s.tapAt(tip, *pointedAt));
        s.wait(0.2f);
        EXPECT_EQ(s.find("tapHintHand"), nullptr) << "the hand goes when the child taps";
        waiting.erase(pointedAt);
    }
    ASSERT_TRUE(s.waitForStoredScore("ThemesInteractionQuiz"));
}

INSTANTIATE_TEST_SUITE_P(ThemesInteractionQuizRoads, ThemesInteractionQuizHand,
                         ::testing::Values("festive_lights", "festive_numbers", "festive_shapes"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// No quiz music under the scene: its own carol, a different one per play in turn, and the carol
// stops when the child goes home.
TEST(ThemesInteractionQuizMusic, ThreePlaysGiveTheThreeCarolsInTurnAndHomeStopsThem) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    GameSession s("");
    ASSERT_TRUE(s.started());
    auto* audio = QvApp::Services::AudioManager::getInstance();
    std::vector<std::string> carols;
    for (int play = 0; play < 3; ++play) {
        ASSERT_TRUE(openQuizFromHome(s, "ThemesInteractionQuiz")) << play;
        EXPECT_FALSE(s.soundAskedFor("background_quiz")) << "no quiz music under the scene";
        carols.push_back(audio->getCurrentMusic());
        ASSERT_TRUE(s.pressHome());
        ASSERT_TRUE(s.waitUntil([&] { return s.currentQuizName().empty(); }, 3.0f));
        s.step(3);
        EXPECT_NE(audio->getCurrentMusic(), carols.back()) << "the carol stops with the scene";
    }
    ASSERT_EQ(carols.size(), 3u);
    // The first play in a process takes the first carol, each later play the next one.
    for (int i = 0; i < 3; ++i) {
        const std::string want = "common/music/christmas/" + QvApp::Quiz::ThemesInteractionQuiz::carolFor(i) + ".mp3";
        EXPECT_NE(carols[static_cast<size_t>(i)].find(want), std::string::npos) << carols[static_cast<size_t>(i)];
    }
    EXPECT_NE(carols[0], carols[1]);
    EXPECT_NE(carols[1], carols[2]);
}

// Free play on the Christmas tree: a tree is chosen, a decoration let go on the sky beside the
// tree's tip goes back to the board, a decoration of every tab dragged onto it stays there (a fresh
// copy waits at home), a star dragged to the tree top or tapped lights the tree top; the quiz never
// completes, and home or next takes the child out with no score.
void decorateTheTree(GameSession& s) {
    auto* quiz = dynamic_cast<QvApp::Quiz::ChristmasTreeDecorationQuiz*>(s.currentQuiz());
    ASSERT_NE(quiz, nullptr);
    ASSERT_TRUE(s.tapNode("christmas_tree_2"));
    EXPECT_EQ(quiz->getChosenTree(), "christmas_tree_2");
    ASSERT_TRUE(s.tapNode("christmas_tree_3")) << "the other trees are still there, fading";
    EXPECT_EQ(quiz->getChosenTree(), "christmas_tree_2") << "a second tree tap does nothing";
    s.skipWaiting(3.0f);
    EXPECT_EQ(s.find("christmas_tree_3"), nullptr) << "a faded tree is gone";
    auto* tree = s.waitForNode("decorativeChristmasTree");
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(quiz->getTopStar(), nullptr);
    EXPECT_EQ(quiz->getTopStar()->getOpacity(), 50) << "the tree-top star waits faint";

    int placed = 0;
    for (const char* tab : {"ball", "candy", "socks"}) {
        ASSERT_TRUE(s.tapNode(std::string("button_") + tab)) << tab;
        s.step(2);
        auto* holder = s.find("objectDiv");
        ASSERT_NE(holder, nullptr) << tab;
        QvApp::Controls::RespawnableDraggableSprite* piece = nullptr;
        for (auto* child : holder->getChildren()) {
            if ((piece = dynamic_cast<QvApp::Controls::RespawnableDraggableSprite*>(child))) break;
        }
        ASSERT_NE(piece, nullptr) << tab;
        if (placed == 0) {
            // Let go on the sky beside the tip, inside the tree's box but off its branches: it goes back.
            const cocos2d::Rect box = screenBox(tree);
            const cocos2d::Vec2 home = piece->getPosition();
            s.dragNode(piece, cocos2d::Vec2(box.getMinX() + 0.2f * box.size.width, box.getMaxY() - 0.1f * box.size.height), 10);
            s.step(30);
            EXPECT_FALSE(piece->matched) << tab << ": a decoration let go on the sky does not stay";
            EXPECT_EQ(piece->getLastSpawn(), nullptr) << tab;
            EXPECT_EQ(piece->getParent(), holder) << tab << ": it is back on the board";
            EXPECT_LT(piece->getPosition().distance(home), 1.0f) << tab << ": it is back at its place on the board";
        }
        s.dragNode(piece, GameSession::centreOf(tree), 10);
        s.step(3);
        EXPECT_TRUE(piece->matched) << tab << ": the decoration stays on the tree";
        EXPECT_NE(piece->getLastSpawn(), nullptr) << tab << ": a fresh copy waits at home";
        placed += piece->matched ? 1 : 0;
        if (placed == 2) s.screenshot(kFamily, "ChristmasTreeDecorationQuiz");
    }
    ASSERT_TRUE(s.tapNode("button_stars"));
    s.step(2);
    // A star is dragged as the decorations are: let go on the sky it crowns nothing, let go on the
    // faint star at the tree top it crowns the tree.
    auto* star = s.waitForNode("christmas_star_2");
    ASSERT_NE(star, nullptr);
    const cocos2d::Vec2 top = GameSession::centreOf(quiz->getTopStar());
    const cocos2d::Rect treeBox = screenBox(tree);
    ASSERT_TRUE(s.dragNode(star, cocos2d::Vec2(treeBox.getMinX() + 0.1f * treeBox.size.width, top.y), 12));
    s.step(3);
    EXPECT_EQ(quiz->getTopStar()->getOpacity(), 50) << "a star let go on the sky does not crown the tree";
    ASSERT_TRUE(s.dragNode(star, top, 12));
    s.step(3);
    EXPECT_EQ(quiz->getTopStar()->getOpacity(), 255) << "a star dragged to the tree top crowns the tree";
    EXPECT_NE(quiz->getTopStar()->getTexture()->getPath().find("christmas_star_2"), std::string::npos);
    ASSERT_TRUE(s.tapNode("christmas_star_4"));
    EXPECT_EQ(quiz->getTopStar()->getOpacity(), 255);
    EXPECT_NE(quiz->getTopStar()->getTexture()->getPath().find("christmas_star_4"), std::string::npos);
}

// The decorations the child hung on the tree stay there: a ball and a candy dragged onto two places
// of the tree, then the tabs switched back and forth (each switch refills the board); what is drawn at
// both places is still the decoration, not the bare tree.
void decorationsStayAcrossTabs(GameSession& s) {
    ASSERT_TRUE(s.tapNode("christmas_tree_1"));
    s.skipWaiting(3.0f);
    auto* tree = s.waitForNode("decorativeChristmasTree");
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(s.waitForNode("objectDiv"), nullptr);
    const cocos2d::Rect box = screenBox(tree);
    // Two places on the branches, left and right of the trunk's line, well inside the tree's outline.
    const cocos2d::Vec2 places[] = {cocos2d::Vec2(box.getMinX() + 0.34f * box.size.width, box.getMinY() + 0.4f * box.size.height),
                                    cocos2d::Vec2(box.getMinX() + 0.66f * box.size.width, box.getMinY() + 0.4f * box.size.height)};
    ScreenPixels bare;
    ASSERT_TRUE(bare.capture(s, kFamily, "ChristmasTreeDecorationQuiz_bare"));

    const char* tabs[] = {"ball", "candy"};
    for (int k = 0; k < 2; ++k) {
        ASSERT_TRUE(s.tapNode(std::string("button_") + tabs[k])) << tabs[k];
        s.step(2);
        auto* holder = s.find("objectDiv");
        ASSERT_NE(holder, nullptr) << tabs[k];
        ASSERT_FALSE(holder->getChildren().empty()) << tabs[k];
        ASSERT_TRUE(s.dragNode(holder->getChildren().front(), places[k], 10)) << tabs[k];
        s.step(3);
    }
    ScreenPixels hung;
    ASSERT_TRUE(hung.capture(s, kFamily, "ChristmasTreeDecorationQuiz_hung"));
    for (const char* tab : {"socks", "ball", "stars", "candy", "ball"}) {
        ASSERT_TRUE(s.tapNode(std::string("button_") + tab)) << tab;
        s.step(3);
    }
    ScreenPixels later;
    ASSERT_TRUE(later.capture(s, kFamily, "ChristmasTreeDecorationQuiz_tabsSwitched"));

    // A square of pixels around each place: the decoration changed most of it from the bare tree,
    // and after the tab switches it still shows as it did.
    const int half = std::max(2, static_cast<int>(4.0f * ScreenPixels::pixelsPerPoint()));
    for (int k = 0; k < 2; ++k) {
        const cocos2d::Vec2 px = ScreenPixels::pixelOf(places[k]);
        int decorated = 0, kept = 0, all = 0;
        for (int y = static_cast<int>(px.y) - half; y <= static_cast<int>(px.y) + half; ++y)
            for (int x = static_cast<int>(px.x) - half; x <= static_cast<int>(px.x) + half; ++x) {
                ++all;
                decorated += ScreenPixels::distance(bare.at(x, y), hung.at(x, y)) > 60 ? 1 : 0;
                kept += ScreenPixels::distance(hung.at(x, y), later.at(x, y)) <= 30 ? 1 : 0;
            }
        EXPECT_GT(decorated, all / 2) << tabs[k] << ": the decoration shows where it was dropped";
        EXPECT_GT(kept, all * 9 / 10) << tabs[k] << ": the decoration is still on the tree after the tabs were switched";
    }
}

// Halloween: a hand tapping an orange pumpkin when the child waits, the eight orange pumpkins into
// the basket (a green one first: a cross and a "nope"),
// a face carved (a hand taps a face, then the OK button, when the child waits), a hand showing a
// face into its box when the child waits, six faces dragged into their boxes and, for "set2", the
// faces of each box counted (a hand taps the box to open, then a face still to count, when the
// child waits):
// the box to open swings, a box lets out as many faces as the child sorted into it, and a box given
// none is passed over.
void playHalloween(GameSession& s) {
    auto* quiz = dynamic_cast<QvApp::Quiz::HalloweenQuiz*>(s.currentQuiz());
    ASSERT_NE(quiz, nullptr);
    const cocos2d::Rect window(cocos2d::Director::getInstance()->getVisibleOrigin(),
                               cocos2d::Director::getInstance()->getVisibleSize());
    const auto wholeInWindow = [&window](cocos2d::Node* node) {
        const cocos2d::Rect box = screenBox(node);
        return window.containsPoint(box.origin) && window.containsPoint(cocos2d::Vec2(box.getMaxX(), box.getMaxY()));
    };
    // No words say what to tap: when the child waits, a hand (named `handName`) drawn over the scene
    // and whole in the window taps one of `things`, the one returned (null when none shows).
    const auto tappedByHand = [&](const std::string& handName, const std::vector<cocos2d::Node*>& things, const std::string& what) {
        return thingTheHandShows(s, handName, things, what);
    };
    std::vector<cocos2d::Node*> oranges;
    for (int n = 1; n <= 30; ++n)
        if (cocos2d::Node* pumpkin = s.find("orangePumpkin_" + std::to_string(n))) oranges.push_back(pumpkin);
    // Every pumpkin, orange or green, hangs from a vine by its stem: a vine runs across the top of
    // its picture, not one pumpkin floats on the bare wall.
    {
        const std::vector<cocos2d::Node*> vines = s.findAll("vine");
        std::vector<cocos2d::Node*> pumpkins = oranges;
        for (int n = 1; n <= 30; ++n)
            if (cocos2d::Node* green = s.find("greenPumpkin_" + std::to_string(n))) pumpkins.push_back(green);
        for (cocos2d::Node* pumpkin : pumpkins) {
            const cocos2d::Rect p = screenBox(pumpkin);
            const bool hangs = std::any_of(vines.begin(), vines.end(), [&](cocos2d::Node* vine) {
                const cocos2d::Rect v = screenBox(vine);
                return v.getMinX() <= p.getMidX() && p.getMidX() <= v.getMaxX() && v.getMinY() <= p.getMaxY() &&
                       p.getMaxY() - 0.25f * p.size.height <= v.getMaxY() && v.getMidY() >= p.getMidY();
            });
            EXPECT_TRUE(hangs) << GameSession::describe(pumpkin) << " hangs from no vine";
        }
    }
    ASSERT_NE(tappedByHand("pickingHintHand", oranges, "the orange pumpkins"), nullptr);
    for (int n = 1; n <= 30; ++n) {
        if (s.find("greenPumpkin_" + std::to_string(n))) {
            s.clearSounds();
            ASSERT_TRUE(s.tapNode("greenPumpkin_" + std::to_string(n)));
            EXPECT_NE(s.find("halloweenCross"), nullptr);
            EXPECT_TRUE(s.soundAskedFor("voice_nope"));
            break;
        }
    }
    for (int n = 1; n <= 30; ++n) {
        const std::string name = "orangePumpkin_" + std::to_string(n);
        if (!s.find(name)) continue;
        ASSERT_TRUE(s.tapNode(name));
        s.wait(0.1f);
    }
    EXPECT_EQ(s.find("pickingHintHand"), nullptr) << "the hand goes when the child taps";
    EXPECT_EQ(quiz->getPumpkinsInBasket(), 8);
    // The picked pumpkins are seen in the basket, heaped over its rim: each one shows a good part of
    // itself over the basket, none is lost behind its front.
    s.wait(1.0f);
    {
        cocos2d::Node* basket = s.find("basketFront");
        ASSERT_NE(basket, nullptr);
        const cocos2d::Rect b = screenBox(basket);
        const float point = ScreenPixels::pixelsPerPoint();
        for (cocos2d::Node* pumpkin : oranges) {
            const cocos2d::Rect p = screenBox(pumpkin);
            EXPECT_TRUE(p.getMidX() > b.getMinX() && p.getMidX() < b.getMaxX() && p.getMidY() > b.getMinY() && p.getMinY() < b.getMaxY())
                << GameSession::describe(pumpkin) << " did not land in the basket";
            const tapcatch::WhatShows seen = tapcatch::whatShows(s, pumpkin, "tapcatch", "HalloweenQuiz_basket");
            EXPECT_GT(seen.pixels, 0.3f * p.size.width * p.size.height * point * point)
                << GameSession::describe(pumpkin) << " is hidden in the basket: " << seen.pixels << " pixels of it show";
        }
    }
    s.skipWaiting(2.5f);
    EXPECT_EQ(s.find("halloweenCross"), nullptr) << "a cross goes once it has faded";
    ASSERT_NE(s.waitForNode("face_2"), nullptr);
    s.skipWaiting(4.5f);  // the pumpkin and the spider come down
    // The brooms lean in the corner beside the home button, not under it.
    ASSERT_FALSE(s.findAll("broom").empty());
    ASSERT_NE(s.find("homeButton"), nullptr);
    for (cocos2d::Node* broom : s.findAll("broom"))
        EXPECT_FALSE(screenBox(broom).intersectsRect(screenBox(s.find("homeButton")))) << "a broom lies under the home button";
    EXPECT_NE(
        tappedByHand("carvingHintHand", {s.find("face_1"), s.find("face_2"), s.find("face_3")}, "the faces to carve"),
        nullptr);
    ASSERT_TRUE(s.tapNode("face_2"));
    EXPECT_EQ(s.find("carvingHintHand"), nullptr) << "the hand goes when the child taps";
    s.screenshot("tapcatch", "HalloweenQuiz_" + quiz->getSetId());
    ASSERT_NE(s.waitForNode("okButton", 1.0f), nullptr);
    EXPECT_EQ(tappedByHand("carvingHintHand", {s.find("okButton")}, "the carved pumpkin's OK button"),
              s.find("okButton"));
    ASSERT_TRUE(s.tapNode("okButton"));
    s.skipWaiting(7.5f);
    // No words say what to do with the boxes: when the child leaves the faces be, a hand drawn over
    // the scene shows a face and then goes with it into the box that carries that face.
    ASSERT_NE(s.waitForNode("pumpkinBox_3", 2.0f), nullptr);
    cocos2d::Node* hand = nullptr;
    ASSERT_TRUE(s.skipWaitingUntil([&] { return (hand = s.find("sortingHintHand")) != nullptr; }, 5.0f))
        << "the faces wait by their boxes with nothing to show the child what to do";
    const auto fingertip = [&] { return hand->getParent()->convertToWorldSpace(hand->getPosition()); };
    int shown = 0;
    for (int kind = 1; kind <= 3 && !shown; ++kind)
        for (auto* face : s.findAll("sortingFace_" + std::to_string(kind)))
            if (screenBox(face).containsPoint(fingertip())) {
                shown = kind;
                EXPECT_TRUE(s.drawnAbove(hand, face)) << "the hand shows over the face it points at";
            }
    ASSERT_NE(shown, 0) << "the hand points at a face to sort";
    EXPECT_TRUE(hand->isVisible() && hand->getOpacity() > 0);
    EXPECT_TRUE(wholeInWindow(hand)) << "the whole hand shows inside the window";
    s.skipWaiting(1.6f);
    EXPECT_TRUE(screenBox(s.find("pumpkinBox_" + std::to_string(shown))).containsPoint(fingertip()))
        << "the hand takes face " << shown << " to its own box";
    int sorted[4] = {0, 0, 0, 0};
    for (int kind = 1; kind <= 3; ++kind) {
        auto* box = s.waitForNode("pumpkinBox_" + std::to_string(kind), 2.0f);
        ASSERT_NE(box, nullptr) << kind;
        for (auto* face : s.findAll("sortingFace_" + std::to_string(kind))) {
            s.dragNode(face, GameSession::centreOf(box), 10);
            s.step(2);
            ++sorted[kind];
        }
    }
    EXPECT_EQ(sorted[1] + sorted[2] + sorted[3], 6);
    EXPECT_EQ(quiz->getFacesLeftToSort(), 0);
    if (quiz->getSetId() != "set2") return;
    s.skipWaiting(3.0f);  // the boxes slide onto the table
    // The box to open first swings where the child sees it; the others stand still. Its top corner's
    // sway over a second and a half, as drawn.
    const int first = quiz->getCurrentBoxNumber();
    std::map<int, std::pair<float, float>> sway;
    for (int frame = 0; frame < 90; ++frame) {
        for (int box = 1; box <= 3; ++box) {
            auto* node = s.find("pumpkinBox_" + std::to_string(box));
            ASSERT_NE(node, nullptr) << box;
            const float x = node->convertToWorldSpace(cocos2d::Vec2(0, node->getContentSize().height)).x;
            auto it = sway.emplace(box, std::make_pair(x, x)).first;
            it->second = {std::min(it->second.first, x), std::max(it->second.second, x)};
        }
        s.step();
    }
    for (const auto& [box, range] : sway) {
        if (box == first)
            EXPECT_GE(range.second - range.first, 6.0f) << "box " << box << " to open first swings for the child to see";
        else
            EXPECT_LT(range.second - range.first, 0.5f) << "box " << box << " waits its turn standing still";
    }
    ASSERT_TRUE(s.tapNode("pumpkinBox_2"));
    EXPECT_EQ(quiz->getFacesToCount(), 0) << "box 2 waits for box 1";
    for (int box = 1; box <= 3; ++box) {
        if (sorted[box] == 0) continue;
        ASSERT_EQ(quiz->getCurrentBoxNumber(), box);
        cocos2d::Node* toOpen = s.find("pumpkinBox_" + std::to_string(box));
        ASSERT_NE(toOpen, nullptr);
        ASSERT_EQ(tappedByHand("countingHintHand", {toOpen}, "box " + std::to_string(box) + " to open"), toOpen);
        if (box == first) s.screenshot(kFamily, "HalloweenQuiz_boxHand");
        ASSERT_TRUE(s.tapNode(toOpen));
        EXPECT_EQ(s.find("countingHintHand"), nullptr) << "the hand goes when the child taps";
        s.step(2);
        // Opened, the box stands level and still while its faces wait to be counted.
        auto* opened = s.find("pumpkinBox_" + std::to_string(box));
        ASSERT_NE(opened, nullptr);
        const cocos2d::Size size = opened->getContentSize();
        for (int frame = 0; frame < 45; ++frame) {
            const cocos2d::Vec2 left = opened->convertToWorldSpace(cocos2d::Vec2(0, size.height));
            const cocos2d::Vec2 right = opened->convertToWorldSpace(cocos2d::Vec2(size.width, size.height));
            ASSERT_NEAR(left.y, right.y, 0.5f) << "box " << box << " still swings, opened, " << frame << " frames on";
            s.step();
        }
        const std::string name = "pumpkin_face_" + std::to_string(box);
        std::vector<cocos2d::Node*> out;
        for (auto* face : s.findAll(name))
            if (QvApp::Common::DomUtils::getSelector(face) == name)
                out.push_back(face);  // the box carries the name too
        EXPECT_NE(tappedByHand("countingHintHand", out, "the faces out of box " + std::to_string(box)), nullptr);
        int counted = 0;
        s.clearSounds();
        for (auto* face : out) {
            s.tapNode(face);
            s.step();
            ++counted;
        }
        EXPECT_EQ(counted, sorted[box]) << "box " << box << " lets out the faces sorted into it";
        EXPECT_EQ(counted, quiz->getFacesToCount());
        EXPECT_TRUE(s.soundAskedFor("number_" + std::to_string(counted)));
        // A box counted to its end stands level on the table.
        if (auto* done = s.find("pumpkinBox_" + std::to_string(box))) {
            const cocos2d::Vec2 left = done->convertToWorldSpace(cocos2d::Vec2(0, size.height));
            const cocos2d::Vec2 right = done->convertToWorldSpace(cocos2d::Vec2(size.width, size.height));
            EXPECT_NEAR(left.y, right.y, 0.5f) << "box " << box << " stands level once counted";
        }
        const auto grid = quiz->getCountingFaceGrid();
        ASSERT_NE(grid, nullptr);
        EXPECT_GE(grid->rect.getMinX(), s.currentQuiz()->getQuizAreaOrigin().x) << "the counting grid stands in the quiz area";
        s.skipWaiting(1.6f);
    }
}

// One road; `renameTo` gives the kept set another id. Another page's listener of the match event
// is still there when the quiz has removed its own.
void playHalloweenRoad(const char* setId, const char* renameTo = nullptr) {
    GameSession s("");
    ASSERT_TRUE(s.started());
    ASSERT_TRUE(keepOnlySet("HalloweenQuiz", setId));
    if (renameTo) QvApp::Quiz::QuizManager::getInstance()->getQuizData("HalloweenQuiz")->sets.front()->id = renameTo;
    int heard = 0;
    auto* dispatcher = cocos2d::Director::getInstance()->getEventDispatcher();
    auto* other = cocos2d::EventListenerCustom::create(QvApp::Controls::CommonDraggableSprite::PegMatchedEvent,
                                                       [&heard](cocos2d::EventCustom*) { ++heard; });
    dispatcher->addEventListenerWithFixedPriority(other, 1);
    ASSERT_TRUE(openQuizFromHome(s, "HalloweenQuiz"));
    playHalloween(s);
    EXPECT_EQ(heard, 6) << "every match reached the other listener too";
    dispatcher->dispatchCustomEvent(QvApp::Controls::CommonDraggableSprite::PegMatchedEvent, nullptr);
    EXPECT_EQ(heard, 7) << "the quiz removed only its own listener";
    dispatcher->removeEventListener(other);
    ASSERT_TRUE(s.waitForStoredScore("HalloweenQuiz"));
    EXPECT_EQ(s.storedScore("HalloweenQuiz")->wrongAttempts, 0);
}

TEST(HalloweenQuizRoads, Set1EndsAfterSorting) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    playHalloweenRoad("set1");
}

TEST(HalloweenQuizRoads, ASetWithoutACountingStepEndsAfterSorting) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    playHalloweenRoad("set1", "set3");
}

TEST(HalloweenQuizRoads, Set2CountsTheFacesOfEveryBox) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    playHalloweenRoad("set2");
}

std::vector<QuizPlay> christmasTreeDecorationHalloweenThemesInteractionRows() {
    QuizPlay byHome = leftByButton("ChristmasTreeDecorationQuiz", kFamily, decorateTheTree, Ending::FreePlayLeftByHome);
    QuizPlay byNext = leftByButton("ChristmasTreeDecorationQuiz", kFamily, decorateTheTree, Ending::FreePlayLeftByNext);
    QuizPlay tabs = leftByButton("ChristmasTreeDecorationQuiz", kFamily, decorationsStayAcrossTabs, Ending::FreePlayLeftByHome);
    tabs.name = "ChristmasTreeDecorationQuiz_tabs";
    byHome.settle = byNext.settle = tabs.settle = 0.5f;
    return {byHome, byNext, tabs, QuizPlay("ThemesInteractionQuiz", kFamily, lightUpTheScene, kLeastStars),
                                           QuizPlay("HalloweenQuiz", kFamily, playHalloween, kLeastStars)};
}

}  // namespace curiola::games
