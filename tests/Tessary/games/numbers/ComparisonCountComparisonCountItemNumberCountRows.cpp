// The counting quizzes played through the whole program: every object of the asked kind tapped in
// the composed scene (CountItem), every copy tapped (NumberCountQuiz), the two groups compared with
// the greater, equal or less button (CountComparisonQuiz), the bubble with more or fewer fish tapped
// (ComparisonQuiz), and the big fish turns its head (its eye) to the bubble it swallows; the n-th
// count shows and says n; a tap on another kind, a wrong button or the other bubble is a wrong answer.

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "2d/Node.h"
#include "2d/Sprite.h"
#include "NumbersRows.h"
#include "OneHarnessPerProcess.h"
#include "ScreenPixels.h"
#include "dom/DomUtils.h"
#include "framework/QuizData.h"
#include "games/numbers/ComparisonQuiz.h"
#include "games/numbers/CountComparisonQuiz.h"
#include "games/numbers/CountItemQuizLayer.h"
#include "games/numbers/NumberCountQuiz.h"
#include "realworld/RealWorldSceneStore.h"
#include "renderer/Texture2D.h"
#include "schema/RealWorldSceneSchema.h"
#include "services/Navigator.h"
#include "utils/Utilities.h"

namespace curiola::games {

namespace {

using QvApp::Quiz::CountItemQuizLayer;
using QvApp::Quiz::NumberCountQuiz;

// What the child is asked to count in the play's scene (the hint bubble shows one of them).
struct CountingScene {
    std::vector<std::string> toCount;      // placements of the asked kind, in scene order
    std::vector<std::string> distractors;  // small placements of other kinds
    std::vector<std::string> scenery;      // placements too large to tap
};

CountingScene sceneOfThePlay(GameSession& s) {
    CountingScene scene;
    auto* quiz = dynamic_cast<CountItemQuizLayer*>(s.currentQuiz());
    if (!quiz) return scene;
    const auto data = quiz->requestQuizData(CountItemQuizLayer::QuizFileName);
    if (!data) return scene;
    for (const auto& set : data->sets) {
        if (set->id != quiz->getCurrentSetId()) continue;
        auto* composed = QvApp::RealWorld::RealWorldSceneStore::getInstance()->getScene(set->objectSrc);
        if (!composed) return scene;
        const cocos2d::Size area = quiz->getQuizAreaSize();
        for (auto* placement : composed->objects) {
            bool excluded = false;
            for (const auto& entry : set->sceneExclusionList) excluded = excluded || entry.objectId == placement->id;
            if (excluded) continue;
            if (placement->id.find(set->customKey1) != std::string::npos)
                scene.toCount.push_back(placement->id);
            else if (placement->height > area.height / 2 || placement->width > area.width / 3)
                scene.scenery.push_back(placement->id);
            else
                scene.distractors.push_back(placement->id);
        }
    }
    return scene;
}

// Taps every object of the asked kind; each shows its count in a circle and says it.
void countEveryAskedObject(GameSession& s) {
    auto* quiz = dynamic_cast<CountItemQuizLayer*>(s.currentQuiz());
    ASSERT_NE(quiz, nullptr) << "CountItem opens the counting quiz";
    const CountingScene scene = sceneOfThePlay(s);
    ASSERT_GE(scene.toCount.size(), 2u) << quiz->getCurrentSetId();
    ASSERT_NE(quiz->getHintBubble(), nullptr) << "the hint bubble shows what to count";
    int n = 0;
    for (const std::string& id : scene.toCount) {
        cocos2d::Node* object = s.find(id);
        ASSERT_NE(object, nullptr) << id;
        s.clearSounds();
        ASSERT_TRUE(s.tapNode(object)) << id;
        s.step(2);
        ++n;
        EXPECT_EQ(quiz->getCountedItems(), n) << id;
        EXPECT_TRUE(s.soundAskedFor("number_" + std::to_string(n))) << "the " << n << "th count is said";
        EXPECT_NE(object->getChildByName("countCircle"), nullptr) << id << " shows its count";
        if (n == 2) s.screenshot(kNumbersFamily, "CountItem_counting");
        // The counted object does not count again.
        if (n == 1 && scene.toCount.size() > 1) {
            s.tapNode(object);
            s.step(2);
            EXPECT_EQ(quiz->getCountedItems(), 1) << "a counted object counts once";
            EXPECT_EQ(quiz->getWrongAttempts(), 0);
        }
    }
}

// Taps every copy; the n-th tap shows number n and says it.
void countEveryCopy(GameSession& s) {
    auto* quiz = dynamic_cast<NumberCountQuiz*>(s.currentQuiz());
    ASSERT_NE(quiz, nullptr) << "NumberCountQuiz opens the tap-and-count quiz";
    const auto copies = s.findAll("countCopy");
    ASSERT_EQ(static_cast<int>(copies.size()), quiz->getObjectCount());
    ASSERT_GE(copies.size(), 2u);
    ASSERT_LE(copies.size(), 20u);
    int n = 0;
    for (auto* copy : copies) {
        s.clearSounds();
        ASSERT_TRUE(s.tapNode(copy));
        s.step(2);
        ++n;
        EXPECT_EQ(quiz->getCountedObjects(), n);
        EXPECT_TRUE(s.soundAskedFor("number_" + std::to_string(n))) << "the " << n << "th count is said";
        EXPECT_NE(copy->getChildByName("countBadge"), nullptr) << "copy " << n << " shows its number";
        if (n == 2) s.screenshot(kNumbersFamily, "NumberCountQuiz_counting");
    }
}

// Ducks, fish and cars to count stand on the ground the picture draws (water for the ducks and
// the fish), not in its sky: beside every copy's foot the background is the ground's colour, as at
// the window's foot below it. Each row's seed deals one of those sets (the quiz's first opening
// orders its sets).
struct CountGround {
    uint32_t seed;
    const char* set;
};
void PrintTo(const CountGround& row, std::ostream* os) { *os << row.set; }
class NumberCountGround : public ::testing::TestWithParam<CountGround> {};

TEST_P(NumberCountGround, WhatIsCountedStandsOnTheGround) {
    QvApp::Common::Utilities::setRandomSeed(GetParam().seed);
    GameSession s(quizLink("NumberCountQuiz"));
    ASSERT_TRUE(s.waitUntil([&] { return s.currentQuizName() == "NumberCountQuiz"; }));
    ASSERT_EQ(s.currentQuiz()->getCurrentSetId(), GetParam().set) << "the seed deals another set";
    s.wait(1.0f);
    ScreenPixels screen;
    ASSERT_TRUE(screen.capture(s, kNumbersFamily, std::string("NumberCountQuiz_ground_") + GetParam().set));
    for (cocos2d::Node* copy : s.findAll("countCopy")) {
        const cocos2d::Rect box = screenBox(copy);
        for (float x : {box.getMinX() - 3.0f, box.getMaxX() + 3.0f}) {
            const cocos2d::Vec2 foot = ScreenPixels::pixelOf(cocos2d::Vec2(x, box.getMinY() + 2.0f));
            const cocos2d::Vec2 ground = ScreenPixels::pixelOf(cocos2d::Vec2(x, 2.0f));
            const cocos2d::Color4B a = screen.at(static_cast<int>(foot.x), static_cast<int>(foot.y));
            const cocos2d::Color4B b = screen.at(static_cast<int>(ground.x), static_cast<int>(ground.y));
            EXPECT_LT(ScreenPixels::distance(a, b), 40)
                << "the copy at (" << box.getMidX() << ", " << box.getMidY() << ") stands in the sky";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sets, NumberCountGround,
                         ::testing::Values(CountGround{4, "set_1"}, CountGround{2, "set_3"}, CountGround{3, "set_4"}),
                         [](const ::testing::TestParamInfo<CountGround>& info) { return std::string(info.param.set); });

// The button a child picks from the two groups it sees: greater, equal or less (left against right).
std::string comparisonButton(GameSession& s) {
    const size_t left = s.findAll("leftGroupPicture").size(), right = s.findAll("rightGroupPicture").size();
    EXPECT_GE(left, 4u);
    EXPECT_LE(left, 8u);
    EXPECT_GE(right, 4u);
    EXPECT_LE(right, 8u);
    const char* kind = left > right ? "greater" : left < right ? "less" : "equal";
    return std::string("symbols_math_button_set0_") + kind;
}

// No picture to count is cut by the sky line: beside each picture (just clear of its box, left and
// right) the background at its top row is the background at its foot, sky or ground.
void expectNoPictureCutByTheHorizon(GameSession& s) {
    ScreenPixels screen;
    ASSERT_TRUE(screen.capture(s, kNumbersFamily, "CountComparisonQuiz_groups"));
    std::vector<cocos2d::Node*> pictures = s.findAll("leftGroupPicture");
    for (cocos2d::Node* n : s.findAll("rightGroupPicture")) pictures.push_back(n);
    ASSERT_GE(pictures.size(), 8u) << "two groups of four to eight";
    for (cocos2d::Node* picture : pictures) {
        const cocos2d::Rect box = screenBox(picture);
        for (float x : {box.getMinX() - 3.0f, box.getMaxX() + 3.0f}) {
            const cocos2d::Vec2 top = ScreenPixels::pixelOf(cocos2d::Vec2(x, box.getMaxY() - 2.0f));
            const cocos2d::Vec2 foot = ScreenPixels::pixelOf(cocos2d::Vec2(x, box.getMinY() + 2.0f));
            const cocos2d::Color4B above = screen.at(static_cast<int>(top.x), static_cast<int>(top.y));
            const cocos2d::Color4B below = screen.at(static_cast<int>(foot.x), static_cast<int>(foot.y));
            EXPECT_LT(ScreenPixels::distance(above, below), 24)
                << "the picture at (" << box.getMidX() << ", " << box.getMidY() << ") stands across the sky line: ("
                << int(above.r) << ", " << int(above.g) << ", " << int(above.b) << ") beside its top, (" << int(below.r)
                << ", " << int(below.g) << ", " << int(below.b) << ") beside its foot";
        }
    }
}

void tapHowTheGroupsCompare(GameSession& s) {
    ASSERT_NE(dynamic_cast<QvApp::Quiz::CountComparisonQuiz*>(s.currentQuiz()), nullptr);
    const std::string button = comparisonButton(s);
    expectNoPictureCutByTheHorizon(s);
    ASSERT_TRUE(s.tapNode(button));
}

void tapAWrongComparison(GameSession& s) {
    const std::string right = comparisonButton(s);
    for (const char* kind : {"greater", "equal", "less"}) {
        const std::string button = std::string("symbols_math_button_set0_") + kind;
        if (button == right) continue;
        ASSERT_TRUE(s.tapNode(button));
        return;
    }
}

void tapAnObjectOfAnotherKind(GameSession& s) {
    const CountingScene scene = sceneOfThePlay(s);
    ASSERT_FALSE(scene.distractors.empty());
    ASSERT_TRUE(s.tapNode(scene.distractors.front()));
}

// The fish a bubble shows: the pictures inside it other than the bubble itself (tag 60).
int fishIn(cocos2d::Node* node) {
    int n = 0;
    for (auto* child : node->getChildren()) {
        auto* sprite = dynamic_cast<cocos2d::Sprite*>(child);
        if (sprite && sprite->getTag() != 60 && sprite->getTexture() &&
            sprite->getTexture()->getPath().find("fish") != std::string::npos)
            ++n;
        n += fishIn(child);
    }
    return n;
}

// The bubble the question asks for, read from the fish the two bubbles show.
cocos2d::Node* bubbleAskedFor(GameSession& s, bool askedForTheOther) {
    auto* quiz = dynamic_cast<QvApp::Quiz::ComparisonQuiz*>(s.currentQuiz());
    EXPECT_NE(quiz, nullptr) << "ComparisonQuiz opens the big-fish quiz";
    cocos2d::Node* left = s.find("leftBubble");
    cocos2d::Node* right = s.find("rightBubble");
    EXPECT_NE(s.find("bigFish"), nullptr) << "the big fish shows";
    if (!quiz || !left || !right) return nullptr;
    const int l = fishIn(left), r = fishIn(right);
    EXPECT_GE(l, 1);
    EXPECT_LE(l, 6);
    EXPECT_GE(r, 1);
    EXPECT_LE(r, 6);
    EXPECT_NE(l, r) << "the two bubbles never hold as many fish";
    const bool more = quiz->getComparisonType() == "greater";
    const bool leftAnswers = more ? l > r : l < r;
    return leftAnswers != askedForTheOther ? left : right;
}

// The side of the big fish its eye is on, as the screen shows it: -1 left, 1 right, 0 when no eye
// (near-black pixels) shows.
int sideOfTheEye(GameSession& s, cocos2d::Node* fish) {
    ScreenPixels frame;
    if (!frame.capture(s, kNumbersFamily, "ComparisonQuiz_swallowing")) return 0;
    const cocos2d::Rect box = QvApp::Common::DomUtils::getWorldBoundingBox(fish);
    const cocos2d::Vec2 a = ScreenPixels::pixelOf(cocos2d::Vec2(box.getMinX(), box.getMaxY()));
    const cocos2d::Vec2 b = ScreenPixels::pixelOf(cocos2d::Vec2(box.getMaxX(), box.getMinY()));
    double sum = 0;
    int n = 0;
    for (int y = static_cast<int>(a.y); y < static_cast<int>(b.y); ++y)
        for (int x = static_cast<int>(a.x); x < static_cast<int>(b.x); ++x) {
            const cocos2d::Color4B c = frame.at(x, y);
            if (c.r < 60 && c.g < 60 && c.b < 60) sum += x, ++n;
        }
    if (n == 0) return 0;
    return sum / n < (a.x + b.x) / 2 ? -1 : 1;
}

void tapTheBubbleAskedFor(GameSession& s) {
    cocos2d::Node* bubble = bubbleAskedFor(s, false);
    ASSERT_NE(bubble, nullptr);
    s.screenshot(kNumbersFamily, "ComparisonQuiz_bubbles");
    cocos2d::Node* fish = s.find("bigFish");
    ASSERT_NE(fish, nullptr);
    const int bubbleSide = GameSession::centreOf(bubble).x < GameSession::centreOf(fish).x ? -1 : 1;
    ASSERT_TRUE(s.tapNode(bubble));
    s.wait(0.2f);
    EXPECT_EQ(sideOfTheEye(s, fish), bubbleSide) << "the big fish faces the bubble it swallows";
    s.skipWaiting(2.0f);
    EXPECT_EQ(s.currentQuiz() ? s.currentQuiz()->getWrongAttempts() : 0, 0);
}

void tapTheOtherBubble(GameSession& s) {
    cocos2d::Node* bubble = bubbleAskedFor(s, true);
    ASSERT_NE(bubble, nullptr);
    ASSERT_TRUE(s.tapNode(bubble));
}

}  // namespace

std::vector<QuizPlay> comparisonCountComparisonCountItemNumberCountRows() {
    return {QuizPlay("ComparisonQuiz", kNumbersFamily, tapTheBubbleAskedFor, kNumbersLeastStars),
            QuizPlay("CountComparisonQuiz", kNumbersFamily, tapHowTheGroupsCompare, kNumbersLeastStars),
            QuizPlay("CountItem", kNumbersFamily, countEveryAskedObject, kNumbersLeastStars),
            QuizPlay("NumberCountQuiz", kNumbersFamily, countEveryCopy, kNumbersLeastStars)};
}

INSTANTIATE_TEST_SUITE_P(
    NumbersCounting, QuizWrongAnswerTest,
    ::testing::Values(QuizWrongAnswer("CountItem", kNumbersFamily, tapAnObjectOfAnotherKind, "negative_ding_3"),
                      QuizWrongAnswer("CountComparisonQuiz", kNumbersFamily, tapAWrongComparison, "negative_ding_3"),
                      QuizWrongAnswer("ComparisonQuiz", kNumbersFamily, tapTheOtherBubble, "negative_ding_3")),
    rowName<QuizWrongAnswer>);

}  // namespace curiola::games
