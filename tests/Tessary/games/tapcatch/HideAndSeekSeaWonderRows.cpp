// The scene quizzes played through the whole program: hide and seek with monkeys behind mushrooms
// and with gnomes behind trees (the set "set_2"), a wrong tap on each road.

#include <algorithm>
#include <string>
#include <vector>

#include "../ScreenPixels.h"
#include "OneHarnessPerProcess.h"
#include "PlayThrough.h"
#include "TapCatchRows.h"
#include "TapCatchSteps.h"
#include "WhatShows.h"
#include "2d/Node.h"
#include "framework/QuizData.h"
#include "framework/QuizManager.h"
#include "games/tapcatch/HideAndSeekQuiz.h"
#include "services/Navigator.h"

namespace curiola::games {

namespace {

const char* const kFamily = "tapcatch";
// Stars come from the play's time on the wall clock, which a headless run on a loaded machine
// cannot promise: the rows ask for at least one.
constexpr int kLeastStars = 1;

QvApp::Quiz::HideAndSeekQuiz* hideAndSeek(GameSession& s) {
    return dynamic_cast<QvApp::Quiz::HideAndSeekQuiz*>(s.currentQuiz());
}

// The hiding places of the scene (mushrooms or trees), by their node names "<kind>_<index>".
std::vector<cocos2d::Node*> hidingPlaces(GameSession& s) {
    std::vector<cocos2d::Node*> places;
    for (int i = 0; i < 30; ++i) {
        for (const char* kind : {"mushroom_", "tree_"}) {
            if (auto* node = s.find(kind + std::to_string(i))) places.push_back(node);
        }
    }
    return places;
}

// Whether the node shows at its middle: the screen there changes when it is taken away.
bool showsAtItsMiddle(GameSession& s, cocos2d::Node* node, const std::string& shot) {
    const cocos2d::Vec2 pixel = ScreenPixels::pixelOf(GameSession::centreOf(node));
    ScreenPixels with, without;
    if (!with.capture(s, kFamily, shot)) return false;
    node->setVisible(false);
    const bool captured = without.capture(s, kFamily, shot + "_without");
    node->setVisible(true);
    if (!captured) return false;
    const int x = static_cast<int>(pixel.x), y = static_cast<int>(pixel.y);
    return ScreenPixels::distance(with.at(x, y), without.at(x, y)) > 30;
}

// The rows of the window where a node shows: those of its box that change when it is taken away (a
// part hidden behind another node changes none).
struct Drawn {
    int pixels = 0;
    int top = -1, bottom = -1;
    std::vector<int> rows;  // the row of every pixel that shows it
};

Drawn drawnRows(GameSession& s, cocos2d::Node* node, const std::string& shot) {
    Drawn out;
    if (!node || !node->isVisible()) return out;
    ScreenPixels with, without;
    if (!with.capture(s, kFamily, shot)) return out;
    node->setVisible(false);
    const bool taken = without.capture(s, kFamily, shot + "_without");
    node->setVisible(true);
    if (!taken) return out;
    const cocos2d::Rect box = screenBox(node);
    const cocos2d::Vec2 a = ScreenPixels::pixelOf(cocos2d::Vec2(box.getMinX(), box.getMaxY()));
    const cocos2d::Vec2 z = ScreenPixels::pixelOf(cocos2d::Vec2(box.getMaxX(), box.getMinY()));
    for (int y = static_cast<int>(a.y) - 1; y <= static_cast<int>(z.y) + 1; ++y) {
        for (int x = static_cast<int>(a.x) - 1; x <= static_cast<int>(z.x) + 1; ++x) {
            if (ScreenPixels::distance(with.at(x, y), without.at(x, y)) <= 30) continue;
            ++out.pixels;
            out.top = out.top < 0 ? y : std::min(out.top, y);
            out.bottom = std::max(out.bottom, y);
            out.rows.push_back(y);
        }
    }
    return out;
}

// The hiding place in front of a hidden seeker.
cocos2d::Node* placeOf(GameSession& s, cocos2d::Node* seeker) {
    for (auto* place : hidingPlaces(s))
        if (place->getBoundingBox().containsPoint(seeker->getPosition())) return place;
    return nullptr;
}

// What is left of a found seeker's hiding place, once it has changed: nothing, or the place as tall
// as it stood, or what stays behind the seeker below its head. Never a little place perched over the
// seeker's head. "" when so, else what is wrong.
std::string leftOverTheSeeker(GameSession& s, cocos2d::Node* place, const Drawn& standing, cocos2d::Node* seeker,
                              const std::string& shot) {
    const Drawn left = drawnRows(s, place, shot + "_place");
    if (left.pixels == 0) return "";
    const int stood = standing.bottom - standing.top;
    if (stood > 0 && left.bottom - left.top >= stood * 8 / 10) return "";
    const Drawn found = drawnRows(s, seeker, shot + "_seeker");
    if (found.pixels == 0) return "the found seeker does not show";
    const int head = found.top - static_cast<int>(ScreenPixels::pixelsPerPoint());
    const auto above = std::count_if(left.rows.begin(), left.rows.end(), [&](int y) { return y < head; });
    if (above <= 20) return "";
    return "a shrunken place (" + std::to_string(left.bottom - left.top) + " of " + std::to_string(stood) +
           " rows tall) shows " + std::to_string(above) + " pixels over the found seeker's head";
}

// Waits for the seekers to hide, then taps the place in front of each one; a found seeker comes
// out in front of its hiding place, so the child sees whom it found, and its place stays as it stood
// or goes.
void findEverySeeker(GameSession& s) {
    auto* quiz = hideAndSeek(s);
    ASSERT_NE(quiz, nullptr);
    s.skipWaiting(2.5f);  // they run to their hiding places
    const int seekers = quiz->getSeekerCount();
    ASSERT_GE(seekers, 1);
    ASSERT_LE(seekers, 4);
    for (int k = 0; k < seekers; ++k) {
        auto* seeker = s.find("hideSeeker_" + std::to_string(k));
        ASSERT_NE(seeker, nullptr) << k;
        auto* place = placeOf(s, seeker);
        ASSERT_NE(place, nullptr) << "seeker " << k << " hides behind no place";
        const std::string shot = "HideAndSeekQuiz_place_" + std::to_string(k);
        const Drawn standing = drawnRows(s, place, shot + "_standing");
        s.tapAt(seeker->getParent()->convertToWorldSpace(seeker->getPosition()));
        s.step(2);
        EXPECT_EQ(quiz->getFoundCount(), k + 1);
        // Looked at over a few frames: on a busy machine the found seeker was sometimes not yet in
        // front half a second after the tap (seen only with many tests running at once).
        EXPECT_TRUE(s.skipWaitingUntil(
            [&] { return showsAtItsMiddle(s, seeker, "HideAndSeekQuiz_found_" + std::to_string(k)); }, 3.0f))
            << "found seeker " << k << " stays hidden behind its place";
        s.skipWaiting(2.0f);  // the place has changed
        EXPECT_EQ(leftOverTheSeeker(s, place, standing, seeker, shot), "") << "seeker " << k;
    }
    expectEveryAnswerStored(s, "HideAndSeekQuiz", seekers);
}

// A tap on a place nobody hides behind.
cocos2d::Node* emptyPlace(GameSession& s) {
    for (auto* place : hidingPlaces(s)) {
        bool hides = false;
        for (int k = 0; k < 5; ++k) {
            auto* seeker = s.find("hideSeeker_" + std::to_string(k));
            if (seeker && place->getBoundingBox().containsPoint(seeker->getPosition())) hides = true;
        }
        if (!hides) return place;
    }
    return nullptr;
}

void tapAnEmptyHidingPlace(GameSession& s) {
    s.skipWaiting(2.5f);
    auto* place = emptyPlace(s);
    ASSERT_NE(place, nullptr);
    s.tapNode(place);
}

// One road: a wrong tap gives its feedback (a monkey's hint, or a cross gnome) that goes again,
// then every seeker is found and the score keeps the wrong attempt.
void playHideAndSeekRoad(const char* setId, const char* feedback) {
    GameSession s("");
    ASSERT_TRUE(s.started());
    ASSERT_TRUE(openWithOnlySet(s, "HideAndSeekQuiz", setId));
    tapAnEmptyHidingPlace(s);
    s.step(3);
    EXPECT_EQ(hideAndSeek(s)->getWrongAttempts(), 1);
    auto* sign = s.find(feedback);
    EXPECT_NE(sign, nullptr) << feedback << " is made";
    if (sign) {
        // Shown, not behind a hiding place: its picture is on the screen (a cross fills a quarter of its box).
        const Drawn shown = drawnRows(s, sign, std::string("HideAndSeekQuiz_miss_") + setId);
        const cocos2d::Rect box = screenBox(sign);
        const float boxPixels = box.size.width * box.size.height * ScreenPixels::pixelsPerPoint() *
                                ScreenPixels::pixelsPerPoint();
        EXPECT_GT(shown.pixels, 0.15f * boxPixels) << feedback << " hardly shows: " << shown.pixels << " of "
                                                  << boxPixels << " pixels of its box";
    }
    s.screenshot(kFamily, std::string("HideAndSeekQuiz_") + setId);
    s.skipWaiting(2.0f);
    EXPECT_EQ(s.find(feedback), nullptr) << feedback << " goes when its effect ends";
    findEverySeeker(s);
    ASSERT_TRUE(s.waitForStoredScore("HideAndSeekQuiz"));
    EXPECT_EQ(s.storedScore("HideAndSeekQuiz")->wrongAttempts, 1);
}

}  // namespace

TEST(HideAndSeekQuizRoads, MonkeysBehindMushroomsGiveAHint) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    playHideAndSeekRoad("set_1", "monkeyHint");
}

TEST(HideAndSeekQuizRoads, GnomesBehindTreesShowACrossGnome) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    playHideAndSeekRoad("set_2", "crossGnome");
}

// The gnomes' road as the child sees it. A gnome behind its tree shows nothing of itself (no robe
// under the crown gives the place away). Found, its tree goes and the gnome dances on the grass
// where the tree stood: its feet where the tree's foot was, not up in the air where the crown was.
TEST(HideAndSeekQuizRoads, AHiddenGnomeShowsNothingAndAFoundOneStandsWhereItsTreeStood) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    GameSession s("");
    ASSERT_TRUE(s.started());
    ASSERT_TRUE(openWithOnlySet(s, "HideAndSeekQuiz", "set_2"));
    s.skipWaiting(2.5f);  // they run to their hiding places
    auto* quiz = hideAndSeek(s);
    ASSERT_NE(quiz, nullptr);
    const float point = ScreenPixels::pixelsPerPoint();
    for (int k = 0; k < quiz->getSeekerCount(); ++k) {
        SCOPED_TRACE(k);
        const std::string name = "HideAndSeekQuiz_gnome_" + std::to_string(k);
        auto* gnome = s.find("hideSeeker_" + std::to_string(k));
        ASSERT_NE(gnome, nullptr);
        const tapcatch::WhatShows hidden = tapcatch::whatShows(s, gnome, kFamily, name + "_hidden");
        ASSERT_TRUE(hidden.captured);
        EXPECT_LT(hidden.pixels, 20) << "the hiding gnome shows beside its tree";

        cocos2d::Node* tree = nullptr;
        for (auto* place : hidingPlaces(s))
            if (place->getBoundingBox().containsPoint(gnome->getPosition())) tree = place;
        ASSERT_NE(tree, nullptr);
        const tapcatch::WhatShows standing = tapcatch::whatShows(s, tree, kFamily, name + "_tree");
        ASSERT_GT(standing.pixels, 0);
        ASSERT_TRUE(s.tapNode(tree));
        s.step(2);  // found, the gnome steps in front of its tree and starts its dance on its feet
        const tapcatch::WhatShows found = tapcatch::whatShows(s, gnome, kFamily, name + "_found");
        ASSERT_GT(found.pixels, 0) << "the found gnome does not show";
        EXPECT_NEAR(found.lowestRow, standing.lowestRow, 6 * point) << "the gnome's feet are not where its tree stood";
        // Under its feet, with the tree gone, the meadow and not the sky.
        const int column = (found.leftmost + found.rightmost) / 2;
        const cocos2d::Color4B ground = standing.without.at(column, found.lowestRow + static_cast<int>(3 * point));
        EXPECT_GT(ground.g, ground.b + 20) << "the gnome stands in the sky";
        s.skipWaiting(1.0f);
    }
}

// A tap on a tree nobody hides behind tells the child "not here": what shows there looks nothing
// like the gnome it looks for, or the child sees a gnome, is told that is wrong, and then finds the
// same gnome right behind another tree.
TEST(HideAndSeekQuizRoads, AnEmptyTreeShowsNoGnome) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    GameSession s("");
    ASSERT_TRUE(s.started());
    ASSERT_TRUE(openWithOnlySet(s, "HideAndSeekQuiz", "set_2"));
    tapAnEmptyHidingPlace(s);
    s.step(3);
    const tapcatch::WhatShows miss = tapcatch::whatShows(s, s.find("crossGnome"), kFamily, "HideAndSeekQuiz_miss");
    ASSERT_TRUE(miss.captured);
    ASSERT_GT(miss.pixels, 0) << "a miss shows nothing";

    auto* gnome = s.find("hideSeeker_0");
    ASSERT_NE(gnome, nullptr);
    s.tapAt(gnome->getParent()->convertToWorldSpace(gnome->getPosition()));
    s.step(2);
    const tapcatch::WhatShows found = tapcatch::whatShows(s, gnome, kFamily, "HideAndSeekQuiz_found_gnome");
    ASSERT_TRUE(found.captured);
    ASSERT_GT(found.pixels, 0) << "the found gnome does not show";
    EXPECT_LT(tapcatch::coloursAlike(miss, found), 0.5) << "the empty tree shows the gnome looked for";
}

TEST(HideAndSeekRules, NoMoreSeekersThanTheSceneHolds) {
    struct Row {
        int drawn, candidates, hide;
    } rows[] = {{4, 5, 4}, {4, 2, 2}, {1, 1, 1}, {3, 0, 0}};
    for (const Row& r : rows)
        EXPECT_EQ(QvApp::Quiz::HideAndSeekQuiz::seekerCountFor(r.drawn, r.candidates), r.hide) << r.drawn;
}

// Taps every sea animal in turn, each once the last one has reached the home wall.
void sendEveryAnimalHome(GameSession& s) {
    ASSERT_NE(s.waitForNode("seaAnimal"), nullptr);
    const auto animals = s.findAll("seaAnimal");
    ASSERT_EQ(animals.size(), 3u) << "one animal per slot of the scene";
    for (auto* animal : animals) {
        s.tapNode(animal);
        s.skipWaiting(1.0f);
    }
    expectEveryAnswerStored(s, "SeaWonderQuiz", static_cast<int>(animals.size()));
}

std::vector<QuizPlay> hideAndSeekSeaWonderRows() {
    return {QuizPlay("HideAndSeekQuiz", kFamily, findEverySeeker, kLeastStars),
                                           QuizPlay("SeaWonderQuiz", kFamily, sendEveryAnimalHome, kLeastStars)};
}
INSTANTIATE_TEST_SUITE_P(TapCatchScenes, QuizWrongAnswerTest,
                         ::testing::Values(QuizWrongAnswer("HideAndSeekQuiz", kFamily, tapAnEmptyHidingPlace, "")),
                         rowName<QuizWrongAnswer>);

}  // namespace curiola::games
