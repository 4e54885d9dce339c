// The number names and place value quizzes played through the whole program as a child plays
// them, each reading its answer from the screen: the numeral on the flower and the words on the
// cards, the digits on the platform. Each digit on the platform wears the colour of its rod's
// beads, and every bead of a kind shows that one colour, on its way and on its rod.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "LinePictures.h"
#include "NumberPictures.h"
#include "NumbersRows.h"
#include "ScreenPixels.h"
#include "2d/Node.h"
#include "dom/DomUtils.h"
#include "games/numbers/NumberNamesQuiz.h"
#include "games/numbers/NumberNamesV2Quiz.h"
#include "games/numbers/TensAndOnesQuiz.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "schema/RealWorldObjectSchema.h"

namespace curiola::games {

namespace {

// Entry i holds the word for i + 1, so the list covers one to twenty in order. The words stay in
// lower case because numberNamed lowers its input before comparing, and because the catalogue's
// label is compared with them letter for letter.
const char* const kNumberWords[] = {"one",     "two",     "three",     "four",     "five",    "six",     "seven",
                                    "eight",   "nine",    "ten",       "eleven",   "twelve",  "thirteen", "fourteen",
                                    "fifteen", "sixteen", "seventeen", "eighteen", "nineteen", "twenty"};

// The number a word names (any case); -1 for another word.
int numberNamed(std::string word) {
    // The parameter is a copy, so lowering it leaves the caller's text alone. The lambda takes
    // unsigned char because tolower is undefined for a negative char.
    std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::tolower(c); });
    // The bound must match the length of kNumberWords. "Seven" becomes "seven", matches entry 6
    // and gives 7.
    for (int i = 0; i < 20; ++i)
        if (word == kNumberWords[i]) return i + 1;
    return -1;
}

// What one reading of the screen found. The number stays -1 when no numeral could be read, and a
// card pointer stays null when no card took that role, so callers assert the pointer they need
// before using it. The words keep the case shown on the cards.
struct NamesShown {
    int number = -1;
    cocos2d::Node* right = nullptr;
    cocos2d::Node* wrong = nullptr;
    std::vector<std::string> words;
};

// The flower's numeral and the card that names it.
NamesShown namesShown(GameSession& s) {
    // The checks here are EXPECT, since the ASSERT macros return without a value and so cannot
    // stand in a function that returns one. A failed reading is recorded and still handed back.
    NamesShown shown;
    shown.number = numberShownBy(s.find("numberFlower"));
    EXPECT_GE(shown.number, 1) << "the flower shows a numeral";
    const auto cards = s.findAll("numberCard");
    EXPECT_EQ(cards.size(), 2u) << "two cards";
    for (auto* card : cards) {
        // The conditional chooses which pointer receives the card. A word outside one to twenty
        // reads as -1 and so counts as wrong beside a readable numeral. If both cards named the
        // number, the second would replace the first in right, and wrong would stay null and fail
        // the check below.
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
        // Each text node is followed up through its parents until the card is met, so the word may
        // sit at any depth inside it. Once word is set the inner condition stops the climb, and
        // the first match is kept.
        for (cocos2d::Node* n : s.findAll("pLabel"))
            for (cocos2d::Node* p = n->getParent(); p && !word; p = p->getParent())
                if (p == card) word = n;
        ASSERT_NE(word, nullptr) << "a word on the card";
        const cocos2d::Rect frame = QvApp::Common::DomUtils::getWorldBoundingBox(card);
        const cocos2d::Rect ink = QvApp::Common::DomUtils::getWorldBoundingBox(word);
        // A card 200 wide needs its word 10 + 4 = 14 in from an edge.
        const float clear = frame.size.width / 20 + 4.0f;
        EXPECT_GE(ink.getMinX(), frame.getMinX() + clear) << "\"" << textShownBy(card) << "\" clear of its card's left border";
        EXPECT_LE(ink.getMaxX(), frame.getMaxX() - clear) << "\"" << textShownBy(card) << "\" clear of its card's right border";
        EXPECT_LE(ink.getMaxY(), frame.getMaxY() - clear) << "\"" << textShownBy(card) << "\" clear of its card's top border";
    }
}

void dragTheButterflyOntoTheName(GameSession& s) {
    ASSERT_NE(dynamic_cast<QvApp::Quiz::NumberNamesQuiz*>(s.currentQuiz()), nullptr);
    // The target comes from the screen and not from the quiz object, so the same play fits
    // whichever set and number come up.
    const NamesShown shown = namesShown(s);
    ASSERT_NE(shown.right, nullptr);
    expectEveryWordInsideItsCard(s);
    cocos2d::Node* butterfly = s.find("butterfly");
    ASSERT_NE(butterfly, nullptr);
    s.screenshot(kNumbersFamily, "NumberNamesQuiz_cards");
    ASSERT_TRUE(s.dragNode(butterfly, GameSession::centreOf(shown.right)));
    s.skipWaiting(0.6f);
    // The card's centre is read again after the wait, so the butterfly is compared with where the
    // card stands now. With the centre at x 300 and a width of 120, the butterfly must rest at
    // 360, give or take 3.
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
    // Home has to be noted before the first drag, since it is the reference for the flight back.
    const cocos2d::Vec2 home = GameSession::centreOf(butterfly);
    ASSERT_TRUE(s.dragNode(butterfly, GameSession::centreOf(shown.wrong)));
    s.skipWaiting(1.0f);
    EXPECT_LT(GameSession::centreOf(butterfly).distance(home), 2.0f) << "the butterfly flies home";
    EXPECT_EQ(s.currentQuiz()->getWrongAttempts(), 1);
    // A tap presses and releases without a move, so this is a drop at home, off the matching card,
    // and takes the count from 1 to 2.
    ASSERT_TRUE(s.tapNode(butterfly));
    s.skipWaiting(1.0f);
    EXPECT_EQ(s.currentQuiz()->getWrongAttempts(), 2) << "a release where it lies is a drop too";
}

void tapTheCardThatNamesTheNumber(GameSession& s) {
    ASSERT_NE(dynamic_cast<QvApp::Quiz::NumberNamesV2Quiz*>(s.currentQuiz()), nullptr);
    const NamesShown shown = namesShown(s);
    ASSERT_NE(shown.right, nullptr);
    // numberNamed ignores case, so finding the right card proves nothing about capitals; they need
    // this check of their own.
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
    // The store is one shared instance, so a quiz that capitalised a label in place would change
    // it for later users too. For 7 the card shows "Seven" while the entry must still read
    // kNumberWords[6], "seven".
    EXPECT_EQ(object->label, kNumberWords[shown.number - 1]);
}

void tapTheOtherCard(GameSession& s) {
    const NamesShown shown = namesShown(s);
    ASSERT_NE(shown.wrong, nullptr);
    ASSERT_TRUE(s.tapNode(shown.wrong));
    s.step(3);
    // The same node is tapped again, so the card must outlive the first wrong tap and still take
    // touches.
    ASSERT_TRUE(s.tapNode(shown.wrong));
    s.step(3);
    EXPECT_EQ(s.currentQuiz()->getWrongAttempts(), 2) << "every wrong tap counts; the card stays tappable";
}

struct PlaceValueShown {
    int tens = -1;
    int ones = -1;
};

PlaceValueShown placeValueShown(GameSession& s) {
    // A digit that cannot be found or read gives -1, which fails the range checks below; the bead
    // loops then run zero times for that kind.
    PlaceValueShown shown{numberShownBy(s.find("tensDigit")), numberShownBy(s.find("onesDigit"))};
    EXPECT_GE(shown.tens, 1);
    EXPECT_LE(shown.tens, 9);
    EXPECT_GE(shown.ones, 1) << "no number ends in 0";
    EXPECT_LE(shown.ones, 9);
    EXPECT_LT(GameSession::centreOf(s.find("tensDigit")).x, GameSession::centreOf(s.find("onesDigit")).x)
        << "tens on the left";
    return shown;
}

// The hue (0 to 360 degrees) of what a node shows on screen: the mean of its strongly coloured
// pixels (its white rims and the platform's brown left out); -1 when it shows none.
float hueShownBy(const ScreenPixels& frame, cocos2d::Node* node) {
    const cocos2d::Rect world = QvApp::Common::DomUtils::getWorldBoundingBox(node);
    // World y grows upwards and pixel rows grow downwards, so the box's top left corner gives the
    // starting pixel and its bottom right corner the end.
    const cocos2d::Vec2 a = ScreenPixels::pixelOf(cocos2d::Vec2(world.getMinX(), world.getMaxY()));
    const cocos2d::Vec2 b = ScreenPixels::pixelOf(cocos2d::Vec2(world.getMaxX(), world.getMinY()));
    double r = 0, g = 0, bl = 0;
    int n = 0;
    for (int y = static_cast<int>(a.y); y < static_cast<int>(b.y); ++y)
        for (int x = static_cast<int>(a.x); x < static_cast<int>(b.x); ++x) {
            const cocos2d::Color4B c = frame.at(x, y);
            // The spread between the strongest and weakest channel measures colour: white (255,
            // 255, 255) has 0 and is skipped, while (200, 80, 40) has 160 and counts.
            if (std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) < 100) continue;
            r += c.r, g += c.g, bl += c.b, ++n;
        }
    // Returning here also keeps the means below from dividing by zero.
    if (n == 0) return -1;
    // Colours are averaged before the hue is taken, because hues wrap: the plain mean of 350 and
    // 10 degrees would be 180, the opposite colour.
    r /= n, g /= n, bl /= n;
    const double hi = std::max({r, g, bl}), lo = std::min({r, g, bl});
    // The strongest channel picks the third of the colour circle. A mean of (200, 80, 40) gives 60
    // * 40 / 160 = 15 degrees; (200, 40, 80) gives -15, which the next line turns into 345.
    double hue = hi == r ? 60 * (g - bl) / (hi - lo) : hi == g ? 60 * (2 + (bl - r) / (hi - lo)) : 60 * (4 + (r - g) / (hi - lo));
    return static_cast<float>(hue < 0 ? hue + 360 : hue);
}

// The shorter way round the circle: 350 and 10 differ by 340 directly, but by 20 across zero.
float huesApart(float a, float b) {
    const float d = std::fabs(a - b);
    return std::min(d, 360 - d);
}

// The digit of each kind and every bead of that kind show one colour, and the two kinds differ.
void expectEachKindInOneColour(GameSession& s, const std::string& moment, int tens, int ones) {
    // One capture serves all the readings, so digits and beads are compared at the same moment.
    ScreenPixels frame;
    ASSERT_TRUE(frame.capture(s, kNumbersFamily, "TensAndOnesQuiz_" + moment));
    float digitHue[2] = {-1, -1};
    for (int k = 0; k < 2; ++k) {
        const std::string kind = k == 0 ? "tens" : "ones";
        digitHue[k] = hueShownBy(frame, s.find(kind + "Digit"));
        ASSERT_GE(digitHue[k], 0) << "the " << kind << " digit shows a colour";
        for (int i = 0; i < (k == 0 ? tens : ones); ++i) {
            cocos2d::Node* bead = s.find(kind + "_bead_" + std::to_string(i));
            // A bead with no node, or with its centre left of the screen, has no pixels to judge
            // and is passed over.
            if (!bead || GameSession::centreOf(bead).x < 0) continue;  // waiting off the screen
            const float beadHue = hueShownBy(frame, bead);
            EXPECT_LT(huesApart(beadHue, digitHue[k]), 25.0f)
                << moment << ": " << kind << " bead " << i << " (hue " << beadHue << ") wears the colour of the "
                << kind << " digit (hue " << digitHue[k] << ")";
        }
    }
    // The two limits work together: a bead within 25 degrees of one digit cannot also be within 25
    // of the other when the digits are more than 60 apart.
    EXPECT_GT(huesApart(digitHue[0], digitHue[1]), 60.0f) << "tens and ones differ in colour";
}

void putTheBeadsOnTheRods(GameSession& s) {
    ASSERT_NE(dynamic_cast<QvApp::Quiz::TensAndOnesQuiz*>(s.currentQuiz()), nullptr);
    const PlaceValueShown shown = placeValueShown(s);
    s.screenshot(kNumbersFamily, "TensAndOnesQuiz_rods");
    expectEachKindInOneColour(s, "first_beads", shown.tens, shown.ones);
    // The first pair's type is written out so that the list has a type the second entry can
    // convert to. Tens go first, which the colour check after their loop relies on.
    for (const auto& [kind, count] : {std::pair<std::string, int>{"tens", shown.tens}, {"ones", shown.ones}}) {
        cocos2d::Node* rod = s.find(kind + "Rod");
        ASSERT_NE(rod, nullptr);
        for (int i = 0; i < count; ++i) {
            // Each bead is looked up just before its drag, so one that appears only after earlier
            // drops is still found.
            cocos2d::Node* bead = s.find(kind + "_bead_" + std::to_string(i));
            ASSERT_NE(bead, nullptr) << kind << " bead " << i;
            ASSERT_TRUE(s.dragNode(bead, GameSession::centreOf(rod))) << kind << " bead " << i;
            s.skipWaiting(0.6f);
            // The rod's box and the bead's position are each in their parent's coordinates, so
            // this holds only while both share the same space.
            EXPECT_TRUE(rod->getBoundingBox().containsPoint(bead->getPosition())) << kind << " bead " << i << " is on its rod";
        }
        // Beads count from 0: with 4 tens, tens_bead_0 to tens_bead_3 exist and tens_bead_4 must
        // not.
        EXPECT_EQ(s.find(kind + "_bead_" + std::to_string(count)), nullptr) << "no further " << kind << " bead";
        if (kind == "tens") expectEachKindInOneColour(s, "tens_on_their_rod", shown.tens, shown.ones);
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
    // The second drop lands 40 past the rod's right edge at half its height, so it misses the rod
    // without touching a wrong one. Each of the two drops adds one wrong attempt.
    ASSERT_TRUE(s.dragNode(bead, cocos2d::Vec2(rod.getMaxX() + 40, rod.getMidY())));
    s.skipWaiting(1.0f);
    EXPECT_LT(GameSession::centreOf(bead).distance(home), 2.0f) << "back from beside the tens rod";
    EXPECT_EQ(s.currentQuiz()->getWrongAttempts(), 2);
}

}  // namespace

// The seeded rows name the sets set_1 to set_4 and reuse the play of the plain row, which works
// for each because it reads its answer from the screen.
std::vector<QuizPlay> numberNamesTensAndOnesRows() {
    return {QuizPlay("NumberNamesQuiz", kNumbersFamily, dragTheButterflyOntoTheName, kNumbersLeastStars),
            seededSetRow("NumberNamesQuiz", "set_1", 4, dragTheButterflyOntoTheName),
            seededSetRow("NumberNamesQuiz", "set_2", 1, dragTheButterflyOntoTheName),
            seededSetRow("NumberNamesQuiz", "set_3", 2, dragTheButterflyOntoTheName),
            seededSetRow("NumberNamesQuiz", "set_4", 3, dragTheButterflyOntoTheName),
            QuizPlay("NumberNamesV2Quiz", kNumbersFamily, tapTheCardThatNamesTheNumber, kNumbersLeastStars),
            QuizPlay("TensAndOnesQuiz", kNumbersFamily, putTheBeadsOnTheRods, kNumbersLeastStars)};
}

// Each of these plays ends with two wrong attempts. The prefix must differ from other
// instantiations of the same suite, as it becomes part of the test names.
INSTANTIATE_TEST_SUITE_P(
    NumbersNamesAndPlay, QuizWrongAnswerTest,
    ::testing::Values(QuizWrongAnswer("NumberNamesQuiz", kNumbersFamily, dropTheButterflyOnTheOtherCard, "negative_ding_3"),
                      QuizWrongAnswer("NumberNamesV2Quiz", kNumbersFamily, tapTheOtherCard, "negative_ding_3"),
                      QuizWrongAnswer("TensAndOnesQuiz", kNumbersFamily, dropATensBeadOnTheOnesRod, "negative_ding_3")),
    rowName<QuizWrongAnswer>);

}  // namespace curiola::games
