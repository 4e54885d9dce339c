// Striking out shapes played through the whole program (CutItOffQuiz): the row reads the sum under
// the board as a child does (the shape after the minus sign is the kind to strike), strikes every
// board shape of that kind, each counted aloud, and sees the "?" turn into the shapes left. A shape
// of the other kind is the wrong answer.

#include <algorithm>
#include <string>
#include <vector>

#include "NumbersRows.h"
#include "2d/Sprite.h"
#include "games/numbers/CutItOffQuiz.h"
#include "renderer/Texture2D.h"

namespace curiola::games {

namespace {

using QvApp::Quiz::CutItOffQuiz;

// The shape a picture shows: the last word of its file name (".../circle.png", "..._circle.png").
std::string shapeShown(cocos2d::Node* node) {
    auto* sprite = dynamic_cast<cocos2d::Sprite*>(node);
    if (!sprite || !sprite->getTexture()) return "";
    const std::string& path = sprite->getTexture()->getPath();
    const auto slash = path.rfind('/');
    std::string stem = path.substr(slash == std::string::npos ? 0 : slash + 1);
    stem = stem.substr(0, stem.rfind('.'));
    const auto underscore = stem.rfind('_');
    return underscore == std::string::npos ? stem : stem.substr(underscore + 1);
}

// The kind the sum takes away: the shape right of the minus sign.
std::string kindToStrike(GameSession& s) {
    cocos2d::Node* minus = s.find("subtraction");
    EXPECT_NE(minus, nullptr) << "the sum shows a minus sign";
    if (!minus) return "";
    const float x = GameSession::centreOf(minus).x;
    cocos2d::Node* next = nullptr;
    for (auto* shape : s.findAll("equationShape")) {
        const float sx = GameSession::centreOf(shape).x;
        if (sx > x && (!next || sx < GameSession::centreOf(next).x)) next = shape;
    }
    return next ? shapeShown(next) : "";
}

void strikeOutEveryShapeOfTheKind(GameSession& s) {
    auto* quiz = dynamic_cast<CutItOffQuiz*>(s.currentQuiz());
    ASSERT_NE(quiz, nullptr);
    const std::string kind = kindToStrike(s);
    ASSERT_FALSE(kind.empty());
    const auto shapes = s.findAll("boardShape");
    ASSERT_EQ(static_cast<int>(shapes.size()), quiz->getTotalCount());
    int struck = 0;
    for (auto* shape : shapes) {
        if (shapeShown(shape) != kind) continue;
        s.clearSounds();
        ASSERT_TRUE(s.tapNode(shape)) << kind;
        s.step(2);
        ++struck;
        EXPECT_TRUE(s.soundAskedFor("number_" + std::to_string(struck))) << "the " << struck << "th strike is said";
        EXPECT_NE(shape->getChildByName("strikeMark"), nullptr) << "a struck shape shows its mark";
        if (struck == 1) s.screenshot(kNumbersFamily, "CutItOffQuiz_striking");
    }
    EXPECT_EQ(struck, quiz->getStrikeCount()) << "the board holds as many " << kind << "s as the sum takes away";
    s.step(2);
    auto* mark = s.find("question_mark");
    ASSERT_NE(mark, nullptr);
    EXPECT_FALSE(mark->isVisible()) << "the question mark gives way to the answer";
    EXPECT_NE(s.find("answerNumber"), nullptr);
    s.screenshot(kNumbersFamily, "CutItOffQuiz_answered");
}

void tapAShapeToKeep(GameSession& s) {
    const std::string kind = kindToStrike(s);
    for (auto* shape : s.findAll("boardShape")) {
        if (shapeShown(shape) == kind) continue;
        ASSERT_TRUE(s.tapNode(shape));
        s.step(2);
        EXPECT_EQ(shape->getChildByName("strikeMark"), nullptr) << "a shape to keep is not struck";
        return;
    }
    FAIL() << "no shape to keep";
}

}  // namespace

std::vector<QuizPlay> cutItOffRows() {
    return {QuizPlay("CutItOffQuiz", kNumbersFamily, strikeOutEveryShapeOfTheKind, kNumbersLeastStars)};
}

INSTANTIATE_TEST_SUITE_P(NumbersShapes, QuizWrongAnswerTest,
                         ::testing::Values(QuizWrongAnswer("CutItOffQuiz", kNumbersFamily, tapAShapeToKeep, "negative_ding_3")),
                         rowName<QuizWrongAnswer>);

}  // namespace curiola::games
