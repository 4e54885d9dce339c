// The number names and place value quizzes played through the whole program as a child plays
// them, each reading its answer from the screen: the numeral on the flower and the words on the
// cards, the digits on the platform.

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "LinePictures.h"
#include "NumberPictures.h"
#include "NumbersRows.h"
#include "2d/Node.h"
#include "dom/DomUtils.h"
#include "games/numbers/NumberNamesQuiz.h"
#include "games/numbers/NumberNamesV2Quiz.h"
#include "games/numbers/TensAndOnesQuiz.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "schema/RealWorldObjectSchema.h"

namespace curiola::games {

namespace {

const char* const kNumberWords[] = {"one",     "two",     "three",     "four",     "five",    "six",     "seven",
                                    "eight",   "nine",    "ten",       "eleven",   "twelve",  "thirteen", "fourteen",
                                    "fifteen", "sixteen", "seventeen", "eighteen", "nineteen", "twenty"};

// The number a word names (any case); -1 for another word.
int numberNamed(std::string word) {
    std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::tolower(c); });
    for (int i = 0; i < 20; ++i)
        if (word == kNumberWords[i]) return i + 1;
    return -1;
}

struct NamesShown {
    int number = -1;
    cocos2d::Node* right = nullptr;
    cocos2d::Node* wrong = nullptr;
    std::vector<std::string> words;
};

// The flower's numeral and the card that names it.
NamesShown namesShown(GameSession& s) {
    NamesShown shown;
    shown.number = numberShownBy(s.find("numberFlower"));
    EXPECT_GE(shown.number, 1) << "the flower shows a numeral";
    const auto cards = s.findAll("numberCard");
    EXPECT_EQ(cards.size(), 2u) << "two cards";
    for (auto* card : cards) {
        shown.words.push_back(textShownBy(card));
        (numberNamed(shown.words.back()) == shown.number ? shown.right : shown.wrong) = card;
    }
    EXPECT_NE(shown.right, nullptr) << "one card names " << shown.number;
    EXPECT_NE(shown.wrong, nullptr) << "the other card names another number";
    return shown;
}

// Every word sits inside its card, clear of the card's border (a twentieth of its width) by a margin.
void expectEveryWordInsideItsCard(GameSession& s) {
    for (cocos2d::Node* card : s.findAll("numberCard")) {
        cocos2d::Node* word = nullptr;
        for (cocos2d::Node* n : s.findAll("pLabel"))
            for (cocos2d::Node* p = n->getParent(); p && !word; p = p->getParent())
                if (p == card) word = n;
        ASSERT_NE(word, nullptr) << "a word on the card";
        const cocos2d::Rect frame = QvApp::Common::DomUtils::getWorldBoundingBox(card);
        const cocos2d::Rect ink = QvApp::Common::DomUtils::getWorldBoundingBox(word);
        const float clear = frame.size.width / 20 + 4.0f;
        EXPECT_GE(ink.getMinX(), frame.getMinX() + clear) << "\"" << textShownBy(card) << "\" clear of its card's left border";
        EXPECT_LE(ink.getMaxX(), frame.getMaxX() - clear) << "\"" << textShownBy(card) << "\" clear of its card's right border";
        EXPECT_LE(ink.getMaxY(), frame.getMaxY() - clear) << "\"" << textShownBy(card) << "\" clear of its card's top border";
    }
}

void dragTheButterflyOntoTheName(GameSession& s) {
    ASSERT_NE(dynamic_cast<QvApp::Quiz::NumberNamesQuiz*>(s.currentQuiz()), nullptr);
    const NamesShown shown = namesShown(s);
    ASSERT_NE(shown.right, nullptr);
    expectEveryWordInsideItsCard(s);
    cocos2d::Node* butterfly = s.find("butterfly");
    ASSERT_NE(butterfly, nullptr);
    s.screenshot(kNumbersFamily, "NumberNamesQuiz_cards");
    ASSERT_TRUE(s.dragNode(butterfly, GameSession::centreOf(shown.right)));
    s.skipWaiting(0.6f);
    const cocos2d::Vec2 card = GameSession::centreOf(shown.right);
    EXPECT_NEAR(GameSession::centreOf(butterfly).x, card.x + shown.right->getBoundingBox().size.width / 2, 3.0f)
        << "the butterfly settles at the card's right edge";
    EXPECT_TRUE(s.soundAskedFor("number_" + std::to_string(shown.number)));
    EXPECT_EQ(s.currentQuiz()->getWrongAttempts(), 0);
}

// The butterfly dropped on the other card, and released where it lies, goes home each time with a
// wrong attempt: the drop test accepts only the matching card.
void dropTheButterflyOnTheOtherCard(GameSession& s) {
    const NamesShown shown = namesShown(s);
    ASSERT_NE(shown.wrong, nullptr);
    cocos2d::Node* butterfly = s.find("butterfly");
    ASSERT_NE(butterfly, nullptr);
    const cocos2d::Vec2 home = GameSession::centreOf(butterfly);
    ASSERT_TRUE(s.dragNode(butterfly, GameSession::centreOf(shown.wrong)));
    s.skipWaiting(1.0f);
    EXPECT_LT(GameSession::centreOf(butterfly).distance(home), 2.0f) << "the butterfly flies home";
    EXPECT_EQ(s.currentQuiz()->getWrongAttempts(), 1);
    ASSERT_TRUE(s.tapNode(butterfly));
    s.skipWaiting(1.0f);
    EXPECT_EQ(s.currentQuiz()->getWrongAttempts(), 2) << "a release where it lies is a drop too";
}

void tapTheCardThatNamesTheNumber(GameSession& s) {
    ASSERT_NE(dynamic_cast<QvApp::Quiz::NumberNamesV2Quiz*>(s.currentQuiz()), nullptr);
    const NamesShown shown = namesShown(s);
    ASSERT_NE(shown.right, nullptr);
    for (const std::string& word : shown.words)
        EXPECT_TRUE(!word.empty() && std::isupper(static_cast<unsigned char>(word[0]))) << "capitalised: " << word;
    cocos2d::Node* butterfly = s.find(QvApp::Quiz::NumberNamesV2Quiz::butterflyObjectId);
    ASSERT_NE(butterfly, nullptr);
    s.screenshot(kNumbersFamily, "NumberNamesV2Quiz_cards");
    ASSERT_TRUE(s.tapNode(shown.right));
    s.skipWaiting(0.3f);
    EXPECT_TRUE(s.soundAskedFor("number_" + std::to_string(shown.number)));
    EXPECT_EQ(s.currentQuiz()->getWrongAttempts(), 0);
    // The catalogue keeps its own word for the quizzes that follow.
    auto* object = QvApp::RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getObject(
        "number_names_set1_" + std::to_string(shown.number));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->label, kNumberWords[shown.number - 1]);
}

void tapTheOtherCard(GameSession& s) {
    const NamesShown shown = namesShown(s);
    ASSERT_NE(shown.wrong, nullptr);
    ASSERT_TRUE(s.tapNode(shown.wrong));
    s.step(3);
    ASSERT_TRUE(s.tapNode(shown.wrong));
    s.step(3);
    EXPECT_EQ(s.currentQuiz()->getWrongAttempts(), 2) << "every wrong tap counts; the card stays tappable";
}

struct PlaceValueShown {
    int tens = -1;
    int ones = -1;
};

PlaceValueShown placeValueShown(GameSession& s) {
    PlaceValueShown shown{numberShownBy(s.find("tensDigit")), numberShownBy(s.find("onesDigit"))};
    EXPECT_GE(shown.tens, 1);
    EXPECT_LE(shown.tens, 9);
    EXPECT_GE(shown.ones, 1) << "no number ends in 0";
    EXPECT_LE(shown.ones, 9);
    EXPECT_LT(GameSession::centreOf(s.find("tensDigit")).x, GameSession::centreOf(s.find("onesDigit")).x)
        << "tens on the left";
    return shown;
}

void putTheBeadsOnTheRods(GameSession& s) {
    ASSERT_NE(dynamic_cast<QvApp::Quiz::TensAndOnesQuiz*>(s.currentQuiz()), nullptr);
    const PlaceValueShown shown = placeValueShown(s);
    s.screenshot(kNumbersFamily, "TensAndOnesQuiz_rods");
    for (const auto& [kind, count] : {std::pair<std::string, int>{"tens", shown.tens}, {"ones", shown.ones}}) {
        cocos2d::Node* rod = s.find(kind + "Rod");
        ASSERT_NE(rod, nullptr);
        for (int i = 0; i < count; ++i) {
            cocos2d::Node* bead = s.find(kind + "_bead_" + std::to_string(i));
            ASSERT_NE(bead, nullptr) << kind << " bead " << i;
            ASSERT_TRUE(s.dragNode(bead, GameSession::centreOf(rod))) << kind << " bead " << i;
            s.skipWaiting(0.6f);
            EXPECT_TRUE(rod->getBoundingBox().containsPoint(bead->getPosition())) << kind << " bead " << i << " is on its rod";
        }
        EXPECT_EQ(s.find(kind + "_bead_" + std::to_string(count)), nullptr) << "no further " << kind << " bead";
    }
    EXPECT_EQ(s.currentQuiz()->getWrongAttempts(), 0);
}

// A tens bead dropped on the ones rod, or beside its own rod, goes back to its place each time.
void dropATensBeadOnTheOnesRod(GameSession& s) {
    cocos2d::Node* bead = s.find("tens_bead_0");
    cocos2d::Node* onesRod = s.find("onesRod");
    cocos2d::Node* tensRod = s.find("tensRod");
    ASSERT_TRUE(bead && onesRod && tensRod);
    const cocos2d::Vec2 home = GameSession::centreOf(bead);
    ASSERT_TRUE(s.dragNode(bead, GameSession::centreOf(onesRod)));
    s.skipWaiting(1.0f);
    EXPECT_LT(GameSession::centreOf(bead).distance(home), 2.0f) << "back from the ones rod";
    const cocos2d::Rect rod = tensRod->getBoundingBox();
    ASSERT_TRUE(s.dragNode(bead, cocos2d::Vec2(rod.getMaxX() + 40, rod.getMidY())));
    s.skipWaiting(1.0f);
    EXPECT_LT(GameSession::centreOf(bead).distance(home), 2.0f) << "back from beside the tens rod";
    EXPECT_EQ(s.currentQuiz()->getWrongAttempts(), 2);
}

}  // namespace

std::vector<QuizPlay> numberNamesTensAndOnesRows() {
    return {QuizPlay("NumberNamesQuiz", kNumbersFamily, dragTheButterflyOntoTheName, kNumbersLeastStars),
            seededSetRow("NumberNamesQuiz", "set_1", 4, dragTheButterflyOntoTheName),
            seededSetRow("NumberNamesQuiz", "set_2", 1, dragTheButterflyOntoTheName),
            seededSetRow("NumberNamesQuiz", "set_3", 2, dragTheButterflyOntoTheName),
            seededSetRow("NumberNamesQuiz", "set_4", 3, dragTheButterflyOntoTheName),
            QuizPlay("NumberNamesV2Quiz", kNumbersFamily, tapTheCardThatNamesTheNumber, kNumbersLeastStars),
            QuizPlay("TensAndOnesQuiz", kNumbersFamily, putTheBeadsOnTheRods, kNumbersLeastStars)};
}

INSTANTIATE_TEST_SUITE_P(
    NumbersNamesAndPlay, QuizWrongAnswerTest,
    ::testing::Values(QuizWrongAnswer("NumberNamesQuiz", kNumbersFamily, dropTheButterflyOnTheOtherCard, "negative_ding_3"),
                      QuizWrongAnswer("NumberNamesV2Quiz", kNumbersFamily, tapTheOtherCard, "negative_ding_3"),
                      QuizWrongAnswer("TensAndOnesQuiz", kNumbersFamily, dropATensBeadOnTheOnesRod, "negative_ding_3")),
    rowName<QuizWrongAnswer>);

}  // namespace curiola::games
