// The aquarium sums and the before-and-after train played through the whole program as a child plays
// them, each reading its answer from the screen: the fish in the aquariums, the red number on the
// train and the numbers on the tiles.

#include <string>
#include <utility>
#include <vector>

#include "LinePictures.h"
#include "NumberPictures.h"
#include "NumbersRows.h"
#include "2d/Node.h"
#include "2d/ParticleSystem.h"
#include "dom/DomUtils.h"
#include "games/numbers/AquariumNumberAddQuiz.h"
#include "games/numbers/BeforeAfterNumberQuiz.h"

namespace curiola::games {

namespace {

// The back wall of a small aquarium, its water, found by its picture.
cocos2d::Node* backWall(GameSession& s, const std::string& side) {
    std::vector<cocos2d::Node*> all{s.currentQuiz()};
    for (size_t i = 0; i < all.size(); ++i)
        for (cocos2d::Node* child : all[i]->getChildren()) all.push_back(child);
    const std::string end = "rws141_" + side + "_small_aquarium_backside.png";
    for (cocos2d::Node* n : all) {
        const std::string picture = pictureOf(n);
        if (picture.size() >= end.size() && picture.compare(picture.size() - end.size(), end.size(), end) == 0) return n;
    }
    return nullptr;
}

// Every fish swims in its aquarium's water, clear of the glass round its sides and bottom (a
// sixteenth of the tank's height), so that none sits on the rim.
void expectEveryFishInItsWater(GameSession& s) {
    for (const std::string side : {"left", "right"}) {
        cocos2d::Node* wall = backWall(s, side);
        ASSERT_NE(wall, nullptr) << "the " << side << " aquarium";
        const cocos2d::Rect tank = QvApp::Common::DomUtils::getWorldBoundingBox(wall);
        const float glass = tank.size.height / 16;
        for (cocos2d::Node* fish : s.findAll(side + "Fish")) {
            const cocos2d::Rect f = QvApp::Common::DomUtils::getWorldBoundingBox(fish);
            EXPECT_GE(f.getMinX(), tank.getMinX() + glass) << "a " << side << " fish on the tank's left glass";
            EXPECT_LE(f.getMaxX(), tank.getMaxX() - glass) << "a " << side << " fish on the tank's right glass";
            EXPECT_GE(f.getMinY(), tank.getMinY() + glass) << "a " << side << " fish on the tank's bottom";
            EXPECT_LE(f.getMaxY(), tank.getMaxY()) << "a " << side << " fish above the tank";
        }
    }
}

void tapEveryFish(GameSession& s) {
    auto* quiz = dynamic_cast<QvApp::Quiz::AquariumNumberAddQuiz*>(s.currentQuiz());
    ASSERT_NE(quiz, nullptr);
    const auto left = s.findAll("leftFish");
    const auto right = s.findAll("rightFish");
    expectEveryFishInItsWater(s);
    EXPECT_EQ(numberShownBy(s.find("rws141_aquarium_left_number_bg_figure")), static_cast<int>(left.size()));
    EXPECT_EQ(numberShownBy(s.find("rws141_aquarium_right_number_bg_figure")), static_cast<int>(right.size()));
    EXPECT_EQ(numberShownBy(s.find("rws141_aquarium_large_number_bg_figure")), static_cast<int>(left.size() + right.size()));
    s.screenshot(kNumbersFamily, "AquariumNumberAddQuiz_sum");
    std::vector<cocos2d::Node*> fish = left;
    fish.insert(fish.end(), right.begin(), right.end());
    for (size_t i = 0; i < fish.size(); ++i) {
        s.clearSounds();
        ASSERT_TRUE(s.tapNode(fish[i])) << "fish " << i;
        s.step(2);
        EXPECT_TRUE(s.soundAskedFor("number_" + std::to_string(i + 1))) << "the running count";
    }
}

struct TrainShown {
    cocos2d::Node* beforeTile = nullptr;
    cocos2d::Node* afterTile = nullptr;
    cocos2d::Node* beforeMark = nullptr;
    cocos2d::Node* afterMark = nullptr;
};

TrainShown trainShown(GameSession& s) {
    TrainShown shown;
    const int middle = numberShownBy(s.find("middleNumber"));
    EXPECT_GE(middle, 2);
    EXPECT_LE(middle, 8);
    for (auto* tile : s.findAll("numberTile")) {
        const int n = numberShownBy(tile);
        if (n == middle - 1) shown.beforeTile = tile;
        if (n == middle + 1) shown.afterTile = tile;
    }
    auto marks = s.findAll("questionMark");
    EXPECT_EQ(marks.size(), 2u);
    if (marks.size() == 2) {
        if (GameSession::centreOf(marks[0]).x > GameSession::centreOf(marks[1]).x) std::swap(marks[0], marks[1]);
        shown.beforeMark = marks[0];
        shown.afterMark = marks[1];
    }
    EXPECT_TRUE(shown.beforeTile && shown.afterTile) << "the tiles offer both missing numbers";
    return shown;
}

// The waggon that carries a question mark.
cocos2d::Node* waggonOf(GameSession& s, cocos2d::Node* mark) {
    const cocos2d::Vec2 at = GameSession::centreOf(mark);
    for (int i = 1; i <= 3; ++i) {
        cocos2d::Node* waggon = s.find("rws140_train_waggon_" + std::to_string(i));
        if (waggon && QvApp::Common::DomUtils::getWorldBoundingBox(waggon).containsPoint(at)) return waggon;
    }
    return nullptr;
}

// Where on the train a finger lets a number go.
enum class DropOn { QuestionMark, WaggonMiddle, WaggonCorner };

// The point to drop on: the question mark's centre, or a point of its waggon clear of the drawn
// question mark (the middle of the waggon below it, or near its upper left corner).
cocos2d::Vec2 dropPoint(GameSession& s, cocos2d::Node* mark, DropOn where) {
    if (where == DropOn::QuestionMark) return GameSession::centreOf(mark);
    cocos2d::Node* waggon = waggonOf(s, mark);
    EXPECT_NE(waggon, nullptr) << "a waggon carries the question mark";
    if (!waggon) return GameSession::centreOf(mark);
    const cocos2d::Rect w = QvApp::Common::DomUtils::getWorldBoundingBox(waggon);
    const cocos2d::Vec2 p = where == DropOn::WaggonMiddle
                                ? cocos2d::Vec2(w.getMidX(), w.getMinY() + 0.3f * w.size.height)
                                : cocos2d::Vec2(w.getMinX() + 0.1f * w.size.width, w.getMaxY() - 0.12f * w.size.height);
    EXPECT_FALSE(QvApp::Common::DomUtils::getWorldBoundingBox(mark).containsPoint(p))
        << "the drop point lies on the waggon, off the question mark";
    return p;
}

// Every animal riding in a waggon shows the most of itself over the waggon's side.
void expectAnimalsLookOverTheSides(GameSession& s) {
    for (int i = 1; i <= 3; ++i) {
        cocos2d::Node* waggon = s.find("rws140_train_waggon_" + std::to_string(i));
        ASSERT_NE(waggon, nullptr);
        const float side = QvApp::Common::DomUtils::getWorldBoundingBox(waggon).getMaxY();
        for (cocos2d::Node* rider : waggon->getChildren()) {
            if (pictureOf(rider).find("/animal") == std::string::npos) continue;
            const cocos2d::Rect r = QvApp::Common::DomUtils::getWorldBoundingBox(rider);
            EXPECT_GE(r.getMaxY() - side, 0.6f * r.size.height)
                << pictureOf(rider) << " in waggon " << i << " hides behind the waggon's side";
        }
    }
}

// Whether a sparkle still shows anywhere in the scene.
bool sparkleShows(GameSession& s) {
    std::vector<cocos2d::Node*> all{s.currentQuiz()};
    for (size_t i = 0; i < all.size(); ++i) {
        if (auto* p = dynamic_cast<cocos2d::ParticleSystem*>(all[i]); p && p->isVisible() && p->getParticleCount() > 0)
            return true;
        for (cocos2d::Node* child : all[i]->getChildren()) all.push_back(child);
    }
    return false;
}

// Both missing numbers dragged onto the train where `before` and `after` say; a number let go on the
// sky first goes back and counts nothing. Each number taken stays where its question mark was; the
// train leaves with no sparkle left behind in the air.
void putTheMissingNumbersOn(GameSession& s, DropOn before, DropOn after) {
    auto* quiz = dynamic_cast<QvApp::Quiz::BeforeAfterNumberQuiz*>(s.currentQuiz());
    ASSERT_NE(quiz, nullptr);
    const TrainShown shown = trainShown(s);
    ASSERT_TRUE(shown.beforeTile && shown.afterTile && shown.beforeMark && shown.afterMark);
    s.screenshot(kNumbersFamily, "BeforeAfterNumberQuiz_train");
    expectAnimalsLookOverTheSides(s);

    const cocos2d::Vec2 home = GameSession::centreOf(shown.beforeTile);
    const cocos2d::Vec2 sky(GameSession::centreOf(shown.beforeMark).x, home.y + 0.4f * (home.y - GameSession::centreOf(shown.beforeMark).y));
    ASSERT_TRUE(s.dragNode(shown.beforeTile, sky));
    s.skipWaiting(1.0f);
    EXPECT_LT(GameSession::centreOf(shown.beforeTile).distance(home), 2.0f) << "a number let go on the sky goes back";
    EXPECT_EQ(quiz->getWrongAttempts(), 0) << "a number let go away from the train is no mistake";

    const std::vector<std::pair<cocos2d::Node*, cocos2d::Node*>> drops{{shown.beforeTile, shown.beforeMark},
                                                                       {shown.afterTile, shown.afterMark}};
    for (size_t i = 0; i < drops.size(); ++i) {
        const auto [tile, mark] = drops[i];
        const cocos2d::Vec2 markAt = GameSession::centreOf(mark);
        ASSERT_TRUE(s.dragNode(tile, dropPoint(s, mark, i == 0 ? before : after)));
        s.skipWaiting(0.6f);
        EXPECT_LT(GameSession::centreOf(tile).distance(markAt), 2.0f) << "number " << i << " is taken by its waggon";
        EXPECT_EQ(quiz->getWrongAttempts(), 0) << "number " << i << " dropped on its waggon";
        EXPECT_EQ(quiz->isDeparting(), i == 1) << "the train leaves once both numbers are in";
    }
    EXPECT_NE(s.find("engineSmoke"), nullptr) << "the engine smokes";
    s.skipWaiting(2.0f);
    EXPECT_FALSE(sparkleShows(s)) << "a sparkle hangs in the air as the train drives off";
}

void putTheMissingNumbersOnTheTrain(GameSession& s) {
    putTheMissingNumbersOn(s, DropOn::QuestionMark, DropOn::QuestionMark);
}
void putTheMissingNumbersOnTheWaggons(GameSession& s) {
    putTheMissingNumbersOn(s, DropOn::WaggonMiddle, DropOn::WaggonCorner);
}
void putTheMissingNumbersOnTheWaggonsCornerFirst(GameSession& s) {
    putTheMissingNumbersOn(s, DropOn::WaggonCorner, DropOn::WaggonMiddle);
}

QuizPlay trainRow(const std::string& name, Step solve) {
    QuizPlay row("BeforeAfterNumberQuiz", kNumbersFamily, std::move(solve), kNumbersLeastStars);
    row.name = name;
    return row;
}

// The number before dropped on the question mark after it, or on the waggon that carries that
// question mark, goes back to its frame as one mistake.
void dropTheNumberBeforeOn(GameSession& s, DropOn where) {
    const TrainShown shown = trainShown(s);
    ASSERT_TRUE(shown.beforeTile && shown.afterMark);
    const cocos2d::Vec2 home = GameSession::centreOf(shown.beforeTile);
    ASSERT_TRUE(s.dragNode(shown.beforeTile, dropPoint(s, shown.afterMark, where)));
    s.skipWaiting(1.0f);
    EXPECT_LT(GameSession::centreOf(shown.beforeTile).distance(home), 2.0f) << "the tile goes back";
    EXPECT_EQ(s.currentQuiz()->getWrongAttempts(), 1);
}

QuizWrongAnswer wrongTrainDrop(const std::string& name, DropOn where) {
    QuizWrongAnswer row("BeforeAfterNumberQuiz", kNumbersFamily, [where](GameSession& s) { dropTheNumberBeforeOn(s, where); },
                        "negative_ding_3");
    row.name = name;
    return row;
}

}  // namespace

std::vector<QuizPlay> aquariumNumberAddBeforeAfterNumberRows() {
    return {QuizPlay("AquariumNumberAddQuiz", kNumbersFamily, tapEveryFish, kNumbersLeastStars),
            seededSetRow("AquariumNumberAddQuiz", "set_1", 4, tapEveryFish),
            seededSetRow("AquariumNumberAddQuiz", "set_2", 1, tapEveryFish),
            seededSetRow("AquariumNumberAddQuiz", "set_3", 3, tapEveryFish),
            QuizPlay("BeforeAfterNumberQuiz", kNumbersFamily, putTheMissingNumbersOnTheTrain, kNumbersLeastStars),
            trainRow("BeforeAfterNumberQuiz_on_the_waggons", putTheMissingNumbersOnTheWaggons),
            trainRow("BeforeAfterNumberQuiz_on_the_waggons_corner_first", putTheMissingNumbersOnTheWaggonsCornerFirst)};
}

INSTANTIATE_TEST_SUITE_P(
    NumbersNamesAndPlay, QuizWrongAnswerTest,
    ::testing::Values(wrongTrainDrop("BeforeAfterNumberQuiz", DropOn::QuestionMark),
                      wrongTrainDrop("BeforeAfterNumberQuiz_on_the_waggon", DropOn::WaggonMiddle)),
    rowName<QuizWrongAnswer>);

}  // namespace curiola::games
