// The numbers quizzes of names, place value, counting throws, aquarium sums and the before-and-after
// train, played through the whole program as a child plays them. Each row reads its answer from the
// screen: the numeral on the flower and the words on the cards, the digits on the platform, the
// balls on the court, the fish in the aquariums, the red number on the train and the numbers on the
// tiles.

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "NumberPictures.h"
#include "NumbersRows.h"
#include "OneHarnessPerProcess.h"
#include "2d/Label.h"
#include "2d/Node.h"
#include "2d/Sprite.h"
#include "utils/Utilities.h"
#include "games/numbers/AquariumNumberAddQuiz.h"
#include "games/numbers/BeforeAfterNumberQuiz.h"
#include "games/numbers/NumberNamesQuiz.h"
#include "games/numbers/NumberNamesV2Quiz.h"
#include "games/numbers/NumberPlayQuiz.h"
#include "games/numbers/NumberPlayV2Quiz.h"
#include "games/numbers/TensAndOnesQuiz.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "renderer/Texture2D.h"
#include "schema/RealWorldObjectSchema.h"

namespace curiola::games {

namespace {

// Index i holds the word for i + 1, so the order matters: numberNamed turns an index into a
// number, and the catalogue check reads number - 1. The search loop there has its own bound of 20,
// which must change together with this list.
const char* const kNumberWords[] = {"one",     "two",     "three",     "four",     "five",    "six",     "seven",
                                    "eight",   "nine",    "ten",       "eleven",   "twelve",  "thirteen", "fourteen",
                                    "fifteen", "sixteen", "seventeen", "eighteen", "nineteen", "twenty"};

// The number a node shows: its own number picture or the first one inside it; -1 when none.
int numberShownBy(cocos2d::Node* node) {
    if (!node) return -1;
    const std::string own = pictureOf(node);
    // A picture under "/numbers/" settles the answer for this node, and its children are not
    // searched. Without one, the children are tried depth first in their list order, so a backing
    // picture from another folder does not hide the numeral drawn inside it.
    if (own.find("/numbers/") != std::string::npos) return numberInPicture(own);
    for (auto* child : node->getChildren()) {
        const int inner = numberShownBy(child);
        if (inner >= 0) return inner;
    }
    return -1;
}

// The first text written inside a node; empty when none.
std::string textShownBy(cocos2d::Node* node) {
    if (auto* label = dynamic_cast<cocos2d::Label*>(node)) return label->getString();
    // A null node fails the label cast above and then loops over an empty list, so it yields "".
    // Labels with empty text are passed over, and the search moves on to the next child.
    for (auto* child : node ? node->getChildren() : std::vector<cocos2d::Node*>{}) {
        const std::string inner = textShownBy(child);
        if (!inner.empty()) return inner;
    }
    return "";
}

// The number a word names (any case); -1 for another word.
int numberNamed(std::string word) {
    // Lower-casing first lets one word list serve cards that write "seven" and cards that write
    // "Seven". The lambda takes unsigned char because std::tolower is undefined for negative char
    // values.
    std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::tolower(c); });
    for (int i = 0; i < 20; ++i)
        if (word == kNumberWords[i]) return i + 1;
    return -1;
}

// What the two card quizzes show at one moment. The pointers are borrowed from the scene and stay
// null when no card fits, so callers assert the one they need before using it.
struct NamesShown {
    int number = -1;
    cocos2d::Node* right = nullptr;
    cocos2d::Node* wrong = nullptr;
    std::vector<std::string> words;
};

// The flower's numeral and the card that names it.
NamesShown namesShown(GameSession& s) {
    // Only EXPECT checks can be used here, because gtest's ASSERT macros need a function returning
    // void. A failed check is recorded and the partly filled struct is still returned, which is
    // why callers check the pointers again.
    NamesShown shown;
    shown.number = numberShownBy(s.find("numberFlower"));
    EXPECT_GE(shown.number, 1) << "the flower shows a numeral";
    const auto cards = s.findAll("numberCard");
    EXPECT_EQ(cards.size(), 2u) << "two cards";
    for (auto* card : cards) {
        // The conditional in the next statement chooses which field receives the card. With 7 on
        // the flower and cards "Seven" and "Four", the first goes to right and the second to
        // wrong. If neither names 7, both are written to wrong in turn and right stays null.
        shown.words.push_back(textShownBy(card));
        (numberNamed(shown.words.back()) == shown.number ? shown.right : shown.wrong) = card;
    }
    EXPECT_NE(shown.right, nullptr) << "one card names " << shown.number;
    EXPECT_NE(shown.wrong, nullptr) << "the other card names another number";
    return shown;
}

// Drags the butterfly onto the card that namesShown matched to the numeral, then checks where it
// comes to rest, that the number's sound was asked for and that no wrong attempt was counted. The
// cast at the top makes sure the intended quiz is open before anything is read from it.
void dragTheButterflyOntoTheName(GameSession& s) {
    ASSERT_NE(dynamic_cast<QvApp::Quiz::NumberNamesQuiz*>(s.currentQuiz()), nullptr);
    const NamesShown shown = namesShown(s);
    ASSERT_NE(shown.right, nullptr);
    cocos2d::Node* butterfly = s.find("butterfly");
    ASSERT_NE(butterfly, nullptr);
    s.screenshot(kNumbersFamily, "NumberNamesQuiz_cards");
    ASSERT_TRUE(s.dragNode(butterfly, GameSession::centreOf(shown.right)));
    // The resting place is measured only after this wait, since the butterfly is still moving to
    // the card's edge when the drag ends.
    s.skipWaiting(0.6f);
    const cocos2d::Vec2 card = GameSession::centreOf(shown.right);
    // The target is the card's centre plus half its width: a centre at 300 and a width of 120 put
    // the butterfly at 360, give or take 3. Only x is checked, so its height on the card is left
    // open.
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
    // Home is recorded before the first drag, as the later distance check needs the starting point
    // and not where the butterfly was dropped.
    const cocos2d::Vec2 home = GameSession::centreOf(butterfly);
    ASSERT_TRUE(s.dragNode(butterfly, GameSession::centreOf(shown.wrong)));
    s.skipWaiting(1.0f);
    EXPECT_LT(GameSession::centreOf(butterfly).distance(home), 2.0f) << "the butterfly flies home";
    EXPECT_EQ(s.currentQuiz()->getWrongAttempts(), 1);
    // A tap presses and releases without moving, so the butterfly is let go at home, off the
    // matching card. This brings the count from 1 to 2.
    ASSERT_TRUE(s.tapNode(butterfly));
    s.skipWaiting(1.0f);
    EXPECT_EQ(s.currentQuiz()->getWrongAttempts(), 2) << "a release where it lies is a drop too";
}

// Solves the tapping form of the names quiz: the matching card is tapped and the butterfly only
// has to be present. It also checks that both cards are capitalised, while the catalogue's label
// for the same number stays in lower case.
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
    // The comparison is exact, so a capital written back into the shared object would fail here.
    // Number 7 is looked up as "number_names_set1_7" and compared with index 6, "seven".
    EXPECT_EQ(object->label, kNumberWords[shown.number - 1]);
}

// Taps the same wrong card twice with a few frames between. The total is compared with 2 only at
// the end, so a card that stopped responding after its first tap would leave it at 1 and fail.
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
    // Both digits are read from their pictures, so a missing digit or one without a number picture
    // arrives as -1 and fails the lower bound. The checks keep both digits in 1 to 9, which gives
    // each rod at least one bead to receive.
    PlaceValueShown shown{numberShownBy(s.find("tensDigit")), numberShownBy(s.find("onesDigit"))};
    EXPECT_GE(shown.tens, 1);
    EXPECT_LE(shown.tens, 9);
    EXPECT_GE(shown.ones, 1) << "no number ends in 0";
    EXPECT_LE(shown.ones, 9);
    EXPECT_LT(GameSession::centreOf(s.find("tensDigit")).x, GameSession::centreOf(s.find("onesDigit")).x)
        << "tens on the left";
    return shown;
}

// Fills the tens rod completely and then the ones rod, taking the bead counts from the digits
// shown. For 32 that means three tens beads and two ones beads, five drags in all, with no wrong
// attempt.
void putTheBeadsOnTheRods(GameSession& s) {
    ASSERT_NE(dynamic_cast<QvApp::Quiz::TensAndOnesQuiz*>(s.currentQuiz()), nullptr);
    const PlaceValueShown shown = placeValueShown(s);
    s.screenshot(kNumbersFamily, "TensAndOnesQuiz_rods");
    for (const auto& [kind, count] : {std::pair<std::string, int>{"tens", shown.tens}, {"ones", shown.ones}}) {
        cocos2d::Node* rod = s.find(kind + "Rod");
        ASSERT_NE(rod, nullptr);
        for (int i = 0; i < count; ++i) {
            // Beads are numbered from 0 and looked up one at a time, just before each is dragged.
            // A bead may wait off the screen for its turn, so the preceding one has to be dropped
            // and settled first.
            cocos2d::Node* bead = s.find(kind + "_bead_" + std::to_string(i));
            ASSERT_NE(bead, nullptr) << kind << " bead " << i;
            ASSERT_TRUE(s.dragNode(bead, GameSession::centreOf(rod))) << kind << " bead " << i;
            s.skipWaiting(0.6f);
            // A bounding box is given in the coordinates of the rod's parent and a position in
            // those of the bead's parent, so this test holds only while the two parents share one
            // coordinate space.
            EXPECT_TRUE(rod->getBoundingBox().containsPoint(bead->getPosition())) << kind << " bead " << i << " is on its rod";
        }
        // With a digit of 3 the beads are 0, 1 and 2, so finding a bead numbered 3 would mean that
        // more were laid out than the digit asks for.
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
    // The bead must be home again before the second drag, because the same bead is used for both
    // misses and both are measured against the same home.
    s.skipWaiting(1.0f);
    EXPECT_LT(GameSession::centreOf(bead).distance(home), 2.0f) << "back from the ones rod";
    const cocos2d::Rect rod = tensRod->getBoundingBox();
    // The second miss lands 40 past the rod's right edge at its middle height, so it is off the
    // rod only sideways. Together with the drop on the ones rod it makes the two wrong attempts
    // expected below.
    ASSERT_TRUE(s.dragNode(bead, cocos2d::Vec2(rod.getMaxX() + 40, rod.getMidY())));
    s.skipWaiting(1.0f);
    EXPECT_LT(GameSession::centreOf(bead).distance(home), 2.0f) << "back from beside the tens rod";
    EXPECT_EQ(s.currentQuiz()->getWrongAttempts(), 2);
}

// The balls on the court, by their picture.
std::vector<cocos2d::Node*> ballsOnTheCourt(GameSession& s) {
    std::vector<cocos2d::Node*> balls;
    // Balls are named by bare digits, "0" to "8", which other nodes may carry too, so the picture
    // path decides what counts as a ball. The result follows the order of the names, not the
    // positions on the court.
    for (int i = 0; i < 9; ++i)
        for (auto* node : s.findAll(std::to_string(i)))
            if (pictureOf(node).find("basket_ball") != std::string::npos) balls.push_back(node);
    return balls;
}

// Taps the balls two frames apart, waits once for all of them to land, and then compares the lit
// score cells with the number of balls. The list is taken before the first tap, so the expected
// total does not depend on what flying balls do to the scene.
void throwEveryBall(GameSession& s) {
    auto* quiz = dynamic_cast<QvApp::Quiz::NumberPlayQuiz*>(s.currentQuiz());
    ASSERT_NE(quiz, nullptr);
    const auto balls = ballsOnTheCourt(s);
    ASSERT_GE(balls.size(), 1u);
    ASSERT_LE(balls.size(), 9u);
    s.screenshot(kNumbersFamily, "NumberPlayQuiz_court");
    // Quick taps: several balls fly at once, each lighting its own cell.
    for (auto* ball : balls) {
        ASSERT_TRUE(s.tapNode(ball));
        s.step(2);
    }
    s.skipWaiting(1.0f);
    // There are ten cells for at most nine balls, so at least one must stay unlit. With 4 balls,
    // cells 1 to 4 must have the lit colour and cells 5 to 10 must not, which catches both a
    // missed throw and one counted twice.
    for (size_t n = 1; n <= 10; ++n) {
        cocos2d::Node* cell = s.find("scoreRect_" + std::to_string(n));
        ASSERT_NE(cell, nullptr) << n;
        const bool lit = cell->getColor() == cocos2d::Color3B(238, 28, 36);
        EXPECT_EQ(lit, n <= balls.size()) << "cell " << n;
    }
    // Sounds are not cleared between throws, so this shows that the final count was asked for at
    // some point, not that it came last.
    EXPECT_TRUE(s.soundAskedFor("number_" + std::to_string(balls.size())));
}

// Unlike throwEveryBall, this waits after each throw so that a ball can land before the next tap.
// The label must read "0" at the start and the number of balls at the end; the values in between
// are not checked.
void throwEveryBallAndCount(GameSession& s) {
    ASSERT_NE(dynamic_cast<QvApp::Quiz::NumberPlayV2Quiz*>(s.currentQuiz()), nullptr);
    const auto balls = ballsOnTheCourt(s);
    ASSERT_GE(balls.size(), 1u);
    cocos2d::Node* value = s.find("pointsLabel");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(textShownBy(value), "0");
    s.screenshot(kNumbersFamily, "NumberPlayV2Quiz_court");
    for (auto* ball : balls) {
        ASSERT_TRUE(s.tapNode(ball));
        s.skipWaiting(0.7f);
    }
    EXPECT_EQ(textShownBy(value), std::to_string(balls.size())) << "the score counts every throw";
}

// Checks the sum shown against the fish themselves, then taps them all, left aquarium first. With
// 3 fish on the left and 2 on the right the signs must read 3, 2 and 5, and the count runs on
// across both: the first fish on the right is number 4.
void tapEveryFish(GameSession& s) {
    auto* quiz = dynamic_cast<QvApp::Quiz::AquariumNumberAddQuiz*>(s.currentQuiz());
    ASSERT_NE(quiz, nullptr);
    const auto left = s.findAll("leftFish");
    const auto right = s.findAll("rightFish");
    EXPECT_EQ(numberShownBy(s.find("rws141_aquarium_left_number_bg_figure")), static_cast<int>(left.size()));
    EXPECT_EQ(numberShownBy(s.find("rws141_aquarium_right_number_bg_figure")), static_cast<int>(right.size()));
    EXPECT_EQ(numberShownBy(s.find("rws141_aquarium_large_number_bg_figure")), static_cast<int>(left.size() + right.size()));
    s.screenshot(kNumbersFamily, "AquariumNumberAddQuiz_sum");
    std::vector<cocos2d::Node*> fish = left;
    fish.insert(fish.end(), right.begin(), right.end());
    for (size_t i = 0; i < fish.size(); ++i) {
        // Clearing before each tap means the number heard has to come from this fish; otherwise a
        // sound left from an earlier tap could satisfy the check.
        s.clearSounds();
        ASSERT_TRUE(s.tapNode(fish[i])) << "fish " << i;
        s.step(2);
        EXPECT_TRUE(s.soundAskedFor("number_" + std::to_string(i + 1))) << "the running count";
    }
}

// The tiles and marks needed to complete the train. Each pointer is borrowed from the scene and
// stays null when its node is not found, so the steps assert those they use.
struct TrainShown {
    cocos2d::Node* beforeTile = nullptr;
    cocos2d::Node* afterTile = nullptr;
    cocos2d::Node* beforeMark = nullptr;
    cocos2d::Node* afterMark = nullptr;
};

TrainShown trainShown(GameSession& s) {
    TrainShown shown;
    const int middle = numberShownBy(s.find("middleNumber"));
    // A middle number from 2 to 8 keeps both neighbours within 1 to 9.
    EXPECT_GE(middle, 2);
    EXPECT_LE(middle, 8);
    for (auto* tile : s.findAll("numberTile")) {
        const int n = numberShownBy(tile);
        // With 5 on the train, the tile showing 4 goes before it and the tile showing 6 after it.
        // Tiles with other numbers are ignored, and if two tiles showed the same neighbour the
        // later one would be kept.
        if (n == middle - 1) shown.beforeTile = tile;
        if (n == middle + 1) shown.afterTile = tile;
    }
    auto marks = s.findAll("questionMark");
    EXPECT_EQ(marks.size(), 2u);
    // Both marks have the same name, so only their x tells them apart: the left one is before the
    // number and the right one after. The size check guards the indexing, and with any other count
    // the marks stay null.
    if (marks.size() == 2) {
        if (GameSession::centreOf(marks[0]).x > GameSession::centreOf(marks[1]).x) std::swap(marks[0], marks[1]);
        shown.beforeMark = marks[0];
        shown.afterMark = marks[1];
    }
    EXPECT_TRUE(shown.beforeTile && shown.afterTile) << "the tiles offer both missing numbers";
    return shown;
}

// Places the number before and then the number after, looking at the departure state in between.
// The train must hold still after the first and leave only after the second, so completing just
// one side cannot end the round.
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
    // The tile is a correct answer for the other mark, so this shows that each mark accepts its
    // own number and not just either of the two missing ones.
    const TrainShown shown = trainShown(s);
    ASSERT_TRUE(shown.beforeTile && shown.afterMark);
    const cocos2d::Vec2 home = GameSession::centreOf(shown.beforeTile);
    ASSERT_TRUE(s.dragNode(shown.beforeTile, GameSession::centreOf(shown.afterMark)));
    s.skipWaiting(1.0f);
    EXPECT_LT(GameSession::centreOf(shown.beforeTile).distance(home), 2.0f) << "the tile goes back";
    EXPECT_EQ(s.currentQuiz()->getWrongAttempts(), 1);
}

}  // namespace

// Pairs each quiz name with the step that solves it. The step casts the open quiz to its own class
// first, so a name paired with the wrong step fails at once.
std::vector<QuizPlay> namesAndPlayRows() {
    return {QuizPlay("NumberNamesQuiz", kNumbersFamily, dragTheButterflyOntoTheName, kNumbersLeastStars),
            QuizPlay("NumberNamesV2Quiz", kNumbersFamily, tapTheCardThatNamesTheNumber, kNumbersLeastStars),
            QuizPlay("TensAndOnesQuiz", kNumbersFamily, putTheBeadsOnTheRods, kNumbersLeastStars),
            QuizPlay("NumberPlayQuiz", kNumbersFamily, throwEveryBall, kNumbersLeastStars),
            QuizPlay("NumberPlayV2Quiz", kNumbersFamily, throwEveryBallAndCount, kNumbersLeastStars),
            QuizPlay("AquariumNumberAddQuiz", kNumbersFamily, tapEveryFish, kNumbersLeastStars),
            QuizPlay("BeforeAfterNumberQuiz", kNumbersFamily, putTheMissingNumbersOnTheTrain, kNumbersLeastStars)};
}

// Four of the seven quizzes have a wrong-answer row. In the ball and aquarium steps each ball or
// fish is there to be tapped, and those steps have no wrong piece to choose.
INSTANTIATE_TEST_SUITE_P(
    NumbersNamesAndPlay, QuizWrongAnswerTest,
    ::testing::Values(QuizWrongAnswer("NumberNamesQuiz", kNumbersFamily, dropTheButterflyOnTheOtherCard, "negative_ding_3"),
                      QuizWrongAnswer("NumberNamesV2Quiz", kNumbersFamily, tapTheOtherCard, "negative_ding_3"),
                      QuizWrongAnswer("TensAndOnesQuiz", kNumbersFamily, dropATensBeadOnTheOnesRod, "negative_ding_3"),
                      QuizWrongAnswer("BeforeAfterNumberQuiz", kNumbersFamily, dropTheNumberBeforeOnTheMarkAfter,
                                      "negative_ding_3")),
    rowName<QuizWrongAnswer>);

namespace {

// What a child must touch in each quiz: every node of these names that shows.
struct PiecesToReach {
    std::string quizName;
    // Node names, not nodes: one name may match several pieces, and a name that matches none is
    // passed over as long as another one shows.
    std::vector<std::string> pieces;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter, so a
// failure names the quiz instead of dumping the struct's bytes.
void PrintTo(const PiecesToReach& row, std::ostream* os) { *os << row.quizName; }

class NumbersOnANarrowScreen : public ::testing::TestWithParam<PiecesToReach> {};

}  // namespace

// On a 4:3 screen (1024 x 768) the quiz area is a quarter narrower and the scenes are cut at both
// sides: every piece still shows whole enough to touch, clear of the home, next and hint buttons.
TEST_P(NumbersOnANarrowScreen, EveryPieceTheChildTouchesIsInReach) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    const PiecesToReach& row = GetParam();
    // Seeded as the rows are: the number of balls to throw is drawn, and may be one.
    QvApp::Common::Utilities::setRandomSeed(kRowSeed);
    GameSession s(quizLink(row.quizName), 1024, 768);
    ASSERT_TRUE(s.started());
    ASSERT_TRUE(s.waitUntil([&] { return s.currentQuizName() == row.quizName; }, 5.0f));
    s.wait(1.0f);
    s.screenshot(kNumbersFamily, row.quizName + "_4by3");
    int reached = 0;
    for (const std::string& name : row.pieces)
        for (cocos2d::Node* piece : s.findAll(name)) {
            // Parked pieces are skipped before they are counted, so they neither fail the reach
            // check nor help to satisfy the minimum below.
            if (GameSession::centreOf(piece).x < -1000) continue;  // a bead waiting off the screen for its turn
            ++reached;
            // An empty string means that the piece can be reached at its centre; any other text
            // appears in the failure message.
            EXPECT_EQ(s.unreachable(piece, GameSession::centreOf(piece)), "") << name;
        }
    // Without this, a misspelt name or an empty scene would run the loops zero times and the test
    // would pass having checked nothing.
    EXPECT_GE(reached, 1) << "no piece to touch shows";
}

// The ball rows list nine names because the number of balls varies; names not in use simply find
// nothing. The quiz name doubles as the test name, so it must be unique here and made only of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Numbers, NumbersOnANarrowScreen,
    ::testing::Values(PiecesToReach{"NumberNamesQuiz", {"butterfly", "numberCard"}},
                      PiecesToReach{"NumberNamesV2Quiz", {"numberCard"}},
                      PiecesToReach{"TensAndOnesQuiz", {"tens_bead_0", "ones_bead_0", "tensRod", "onesRod"}},
                      PiecesToReach{"NumberPlayQuiz", {"0", "1", "2", "3", "4", "5", "6", "7", "8"}},
                      PiecesToReach{"NumberPlayV2Quiz", {"0", "1", "2", "3", "4", "5", "6", "7", "8"}},
                      PiecesToReach{"AquariumNumberAddQuiz", {"leftFish", "rightFish"}},
                      PiecesToReach{"BeforeAfterNumberQuiz", {"numberTile", "questionMark"}}),
    [](const ::testing::TestParamInfo<PiecesToReach>& info) { return info.param.quizName; });

}  // namespace curiola::games
