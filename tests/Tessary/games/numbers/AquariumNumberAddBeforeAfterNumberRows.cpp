// The aquarium sums and the before-and-after train played through the whole program as a child plays
// them, each reading its answer from the screen: the fish in the aquariums, the red number on the
// train and the numbers on the tiles.

#include <string>
#include <vector>

#include "LinePictures.h"
#include "NumberPictures.h"
#include "NumbersRows.h"
#include "2d/Node.h"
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

void putTheMissingNumbersOnTheTrain(GameSession& s) {
    auto* quiz = dynamic_cast<QvApp::Quiz::BeforeAfterNumberQuiz*>(s.currentQuiz());
    ASSERT_NE(quiz, nullptr);
    const TrainShown shown = trainShown(s);
    ASSERT_TRUE(shown.beforeTile && shown.afterTile && shown.beforeMark && shown.afterMark);
    s.screenshot(kNumbersFamily, "BeforeAfterNumberQuiz_train");
    ASSERT_TRUE(s.dragNode(shown.beforeTile, GameSession::centreOf(shown.beforeMark)));
    s.skipWaiting(0.6f);
    EXPECT_FALSE(quiz->isDeparting()) << "one number placed: the train waits";
    ASSERT_TRUE(s.dragNode(shown.afterTile, GameSession::centreOf(shown.afterMark)));
    s.skipWaiting(0.6f);
    EXPECT_TRUE(quiz->isDeparting());
    EXPECT_NE(s.find("engineSmoke"), nullptr) << "the engine smokes";
    EXPECT_EQ(s.currentQuiz()->getWrongAttempts(), 0);
}

// The number before dropped on the question mark after it goes back to its frame.
void dropTheNumberBeforeOnTheMarkAfter(GameSession& s) {
    const TrainShown shown = trainShown(s);
    ASSERT_TRUE(shown.beforeTile && shown.afterMark);
    const cocos2d::Vec2 home = GameSession::centreOf(shown.beforeTile);
    ASSERT_TRUE(s.dragNode(shown.beforeTile, GameSession::centreOf(shown.afterMark)));
    s.skipWaiting(1.0f);
    EXPECT_LT(GameSession::centreOf(shown.beforeTile).distance(home), 2.0f) << "the tile goes back";
    EXPECT_EQ(s.currentQuiz()->getWrongAttempts(), 1);
}

}  // namespace

std::vector<QuizPlay> aquariumNumberAddBeforeAfterNumberRows() {
    return {QuizPlay("AquariumNumberAddQuiz", kNumbersFamily, tapEveryFish, kNumbersLeastStars),
            seededSetRow("AquariumNumberAddQuiz", "set_1", 4, tapEveryFish),
            seededSetRow("AquariumNumberAddQuiz", "set_2", 1, tapEveryFish),
            seededSetRow("AquariumNumberAddQuiz", "set_3", 3, tapEveryFish),
            QuizPlay("BeforeAfterNumberQuiz", kNumbersFamily, putTheMissingNumbersOnTheTrain, kNumbersLeastStars)};
}

INSTANTIATE_TEST_SUITE_P(
    NumbersNamesAndPlay, QuizWrongAnswerTest,
    ::testing::Values(QuizWrongAnswer("BeforeAfterNumberQuiz", kNumbersFamily, dropTheNumberBeforeOnTheMarkAfter,
                                      "negative_ding_3")),
    rowName<QuizWrongAnswer>);

}  // namespace curiola::games
