// The word and rhyme quizzes played through the whole program: the word of the picture tapped, both
// rhymes found, the pictures whose names carry the ending loaded on the truck; their wrong answers.

#include <string>
#include <vector>

#include "LiteracyRows.h"
#include "WordPlay.h"
#include "2d/Node.h"
#include "framework/AttributeBasedQuizLayer.h"
#include "schema/AttributeSpriteSchema.h"
#include "utils/Utilities.h"

namespace curiola::games {

namespace {

using namespace words;
using QvApp::Quiz::AttributeBasedQuizLayer;

const char* const kFamily = "literacy";

void tapTheWordOfThePicture(GameSession& s) {
    const auto right = answers(s, {"wordButton"}, true);
    ASSERT_EQ(right.size(), 1u);
    tapEach(s, right, 0.5f);
}

void tapAWrongWord(GameSession& s) {
    const auto wrong = answers(s, {"wordButton"}, false);
    ASSERT_FALSE(wrong.empty());
    s.tapNode(wrong.front());
}

void findBothRhymes(GameSession& s) {
    const auto right = answers(s, {"rhymeOption"}, true);
    ASSERT_EQ(right.size(), 2u) << "two buttons rhyme with the card";
    tapEach(s, right, 1.0f);
}

// The card itself: a wrong attempt that says the card's word, with no wrong sound.
void tapTheRhymeCard(GameSession& s) {
    cocos2d::Node* card = s.find("rhymeCard");
    ASSERT_NE(card, nullptr);
    s.tapNode(card);
    auto* record = AttributeBasedQuizLayer::getSchema(card);
    ASSERT_NE(record, nullptr);
    s.step();
    EXPECT_TRUE(s.soundAskedFor("rhyming_" + QvApp::Common::Utilities::getCanonicalName("rhyming", record->uri)))
        << "the card says its word";
    EXPECT_FALSE(s.soundAskedFor("negative_ding_3"));
}

// The pictures whose names carry the ending go into the truck's containers (any free one).
void loadTheTruck(GameSession& s) {
    s.skipWaiting(2.5f);  // the truck drives in
    std::vector<cocos2d::Node*> accepted;
    std::vector<cocos2d::Node*> containers;
    auto* quiz = dynamic_cast<AttributeBasedQuizLayer*>(s.currentQuiz());
    ASSERT_NE(quiz, nullptr);
    for (cocos2d::Node* n : quiz->sprites) {
        auto* record = AttributeBasedQuizLayer::getSchema(n);
        if (record && record->isDraggable && pegOf(n) == "pegholekey") accepted.push_back(n);
    }
    for (cocos2d::Node* h : quiz->holes) containers.push_back(h);
    ASSERT_GE(accepted.size(), 2u);
    ASSERT_GE(containers.size(), accepted.size()) << "one container per accepted picture";
    for (size_t i = 0; i < accepted.size(); ++i) {
        s.dragNode(accepted[i], GameSession::centreOf(containers[i]));
        s.skipWaiting(1.0f);
    }
    s.skipWaiting(5.0f);  // the truck starts and drives off
}

}  // namespace

std::vector<QuizPlay> helloPhoneticsRhymingObjectsWordRecognitionRows() {
    return {seeded(QuizPlay("HelloPhoneticsQuiz", kFamily, tapTheWordOfThePicture)),
            seeded(QuizPlay("RhymingObjectsQuiz", kFamily, findBothRhymes)),
            seeded(QuizPlay("WordRecognitionQuiz", kFamily, loadTheTruck))};
}

INSTANTIATE_TEST_SUITE_P(WordQuizzes, QuizWrongAnswerTest,
                         ::testing::Values(seeded(QuizWrongAnswer("HelloPhoneticsQuiz", kFamily, tapAWrongWord,
                                                                  "negative_ding_3")),
                                           seeded(QuizWrongAnswer("RhymingObjectsQuiz", kFamily, tapTheRhymeCard, ""))),
                         rowName<QuizWrongAnswer>);

}  // namespace curiola::games
