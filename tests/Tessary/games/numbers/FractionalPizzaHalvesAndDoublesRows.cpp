// Halves and doubles played through the whole program (HalvesAndDoublesQuiz), once per shipped
// set: the row reads "half" or "double" and the number in the question, counts the spots on the
// wings (for a half, the two wings together show the number asked), drags a spot into every free
// outline as a finger does, and hears the caption ("the half of 8 is 4"). A half takes its spots
// from the left wing, from the right wing or from both in turn (the spots look alike: any half of
// them will do), and the other half stays on the ladybird. A spot dropped on an outline that
// already holds one is a miss and goes home. The pizza (FractionalPizzaQuiz), once
// per shipped set: the row reads the fraction beside the monster (1/4 or 1/2), drags that many
// slices into the monster's mouth as a hand shows a waiting child, hears each counted and sees it eaten; the monster chews a slice
// before its share is eaten with its mouth open, still hungry, never closed in a smile as if done;
// the fraction itself takes no tap.

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "LinePictures.h"
#include "base/Director.h"
#include "platform/Image.h"
#include "NumbersRows.h"
#include "games/numbers/FractionalPizzaQuiz.h"
#include "games/numbers/HalvesAndDoublesQuiz.h"

namespace curiola::games {

namespace {

using QvApp::Quiz::HalvesAndDoublesQuiz;

const char* const kHalvesSets[] = {"half_even", "double"};
constexpr int kHalvesSetCount = static_cast<int>(sizeof(kHalvesSets) / sizeof(kHalvesSets[0]));

// The number in the question ("... the 8 spots ...").
int numberInQuestion(const std::string& question) {
    for (size_t i = 0; i < question.size(); ++i)
        if (std::isdigit(static_cast<unsigned char>(question[i]))) return std::stoi(question.substr(i));
    return -1;
}

// Which of a half's wings the spots are taken from (a double's spots all lie in the big area).
enum class Wings { Left, Right, Both };

// The spots to drag, one for each outline: a double's big spots; a half's from the wings asked.
std::vector<cocos2d::Node*> spotsToTake(GameSession& s, bool half, Wings wings) {
    const auto left = s.findAll("spot");
    if (!half || wings == Wings::Left) return left;
    const auto right = s.findAll("rightWingSpot");
    if (wings == Wings::Right) return right;
    std::vector<cocos2d::Node*> both;
    for (size_t i = 0; i < left.size(); ++i) both.push_back(i % 2 == 0 ? right[i] : left[i]);
    return both;
}

Step placeEverySpot(int set, Wings wings = Wings::Left) {
    return [set, wings](GameSession& s) {
        auto* quiz = dynamic_cast<HalvesAndDoublesQuiz*>(s.currentQuiz());
        ASSERT_NE(quiz, nullptr);
        EXPECT_EQ(quiz->getCurrentSetId(), kHalvesSets[set]) << "the link's set plays";
        const std::string question = questionShown(quiz->getQuestionBar());
        const bool half = question.find("half") != std::string::npos;
        EXPECT_EQ(half, std::string(kHalvesSets[set]).find("half") == 0) << question;
        const int number = numberInQuestion(question);
        ASSERT_GT(number, 0) << question;
        const int perWing = half ? number / 2 : number;
        if (half) {
            EXPECT_EQ(2 * perWing, number) << "the two wings together show the number asked: " << question;
        }
        EXPECT_EQ(static_cast<int>(s.findAll("rightWingSpot").size()), perWing) << "the right wing's spots";
        ASSERT_EQ(static_cast<int>(s.findAll("spot").size()), perWing);
        const auto spots = spotsToTake(s, half, wings);
        auto outlines = s.findAll("outline");
        ASSERT_EQ(outlines.size(), spots.size()) << "one outline for every spot to move";
        s.skipWaiting(3.5f);  // the hand's lesson
        for (size_t i = 0; i < spots.size(); ++i) {
            s.clearSounds();
            ASSERT_TRUE(s.dragNode(spots[i], GameSession::centreOf(outlines[i])));
            s.wait(0.8f);
            EXPECT_LT(GameSession::centreOf(spots[i]).distance(GameSession::centreOf(outlines[i])), 3.0f)
                << "the spot sits in its outline";
            if (i == 0) s.screenshot(kNumbersFamily, std::string("HalvesAndDoublesQuiz_") + kHalvesSets[set]);
        }
        if (half) {
            int staying = 0;
            for (const char* wing : {"spot", "rightWingSpot"})
                for (auto* spot : s.findAll(wing))
                    for (const char* part : {"quizchrome_set1_ladybug_leftpart", "quizchrome_set1_ladybug_rightpart"})
                        if (s.find(part)->getBoundingBox().containsPoint(GameSession::centreOf(spot))) ++staying;
            EXPECT_EQ(staying, perWing) << "half of the spots stay on the ladybird";
        }
        const int result = half ? perWing : 2 * perWing;
        EXPECT_TRUE(s.soundAskedFor(std::string("caption_great_the_") + (half ? "half" : "double") + "_of_" +
                                    std::to_string(number) + "_is_" + std::to_string(result)))
            << "the caption says the result";
        s.skipWaiting(2.6f);
    };
}

// A spot dropped on an outline that already holds one: a miss, and the spot goes home.
void dropASpotOnAFilledOutline(GameSession& s) {
    const auto spots = s.findAll("spot");
    const auto outlines = s.findAll("outline");
    ASSERT_GE(spots.size(), 2u);
    s.skipWaiting(3.5f);
    ASSERT_TRUE(s.dragNode(spots[0], GameSession::centreOf(outlines[0])));
    s.wait(0.8f);
    const cocos2d::Vec2 home = GameSession::centreOf(spots[1]);
    ASSERT_TRUE(s.dragNode(spots[1], GameSession::centreOf(outlines[0])));
    s.wait(0.8f);
    EXPECT_LT(GameSession::centreOf(spots[1]).distance(home), 3.0f) << "the spot goes home";
    EXPECT_EQ(s.currentQuiz()->getCorrectAttempts(), 1);
}

const char* const kPizzaSets[] = {"quarter", "half", "quarter_2"};

// The slices the fraction beside the monster asks for: 1 of 4 or 1 of 2, read from its pictures.
int slicesAskedFor(GameSession& s) {
    const auto parts = byX(s.findAll("fraction"));
    if (parts.size() != 3u) return -1;
    const int top = lineNumberIn(linePicture(parts[0]));
    const int bottom = lineNumberIn(linePicture(parts[2]));
    return top == 1 && (bottom == 4 || bottom == 2) ? 4 / bottom : -1;
}

// Whether the monster shows its mouth open: the middle of its mouth (0.42 of its picture's height
// from the top) is the dark red of its open mouth, not the green face of a closed smile.
bool mouthOpen(cocos2d::Node* monster) {
    static std::map<std::string, bool> open;  // by picture
    const std::string path = linePicture(monster);
    if (path.empty()) return false;
    auto known = open.find(path);
    if (known != open.end()) return known->second;
    cocos2d::Image picture;
    bool red = false;
    if (picture.initWithImageFile(path) && picture.getBytesPerPixel() == 4) {
        const int w = picture.getWidth(), h = picture.getHeight();
        const unsigned char* p = picture.getData() + (static_cast<size_t>(0.42f * h) * w + w / 2) * 4;
        red = p[0] > p[1] + 40;
    }
    return open[path] = red;
}

Step feedTheMonster(int set) {
    return [set](GameSession& s) {
        auto* quiz = dynamic_cast<QvApp::Quiz::FractionalPizzaQuiz*>(s.currentQuiz());
        ASSERT_NE(quiz, nullptr);
        EXPECT_EQ(quiz->getCurrentSetId(), kPizzaSets[set]) << "the link's set plays";
        const int wanted = slicesAskedFor(s);
        ASSERT_GT(wanted, 0) << "the fraction reads 1/4 or 1/2";
        const auto slices = s.findAll("slice");
        ASSERT_EQ(slices.size(), 4u) << "a pizza of four slices";
        cocos2d::Node* monster = s.find("monster");
        ASSERT_NE(monster, nullptr);
        std::vector<cocos2d::Node*> left = slices;
        for (int i = 0; i < wanted; ++i) {
            // Only the question says what to do: when the child waits, a hand drawn over the scene
            // and whole in the window rests on a slice and takes it to the monster's mouth. The
            // child does just that.
            // A hand already on its way (the child waited while the monster chewed) is let finish.
            ASSERT_TRUE(s.skipWaitingUntil([&] { return s.find("dragHintHand") == nullptr; }, 5.0f));
            cocos2d::Node* hand = nullptr;
            cocos2d::Vec2 from;
            cocos2d::Node* slice = thingTheHandShows(s, "dragHintHand", left, "the slices still on the plate", 5.0f, &hand, &from);
            ASSERT_NE(slice, nullptr);
            const auto shown = std::find(left.begin(), left.end(), slice);
            const auto fingertip = [&] { return fingertipOf(hand); };
            s.skipWaiting(1.6f);
            const cocos2d::Vec2 to = fingertip();
            ASSERT_TRUE(screenBox(monster).containsPoint(to)) << "the hand takes the slice to the monster";
            if (i == 0) s.screenshot(kNumbersFamily, std::string("FractionalPizzaQuiz_hand_") + kPizzaSets[set]);
            s.clearSounds();
            ASSERT_TRUE(s.dragFromTo(from, to, 8, *shown));
            EXPECT_EQ(s.find("dragHintHand"), nullptr) << "the hand goes at the child's touch";
            left.erase(shown);
            s.wait(0.9f);
            EXPECT_TRUE(s.soundAskedFor("number_" + std::to_string(i + 1))) << "the slice is counted";
            if (i == 0) s.screenshot(kNumbersFamily, std::string("FractionalPizzaQuiz_") + kPizzaSets[set]);
            if (i + 1 < wanted) {
                // The slice is chewed; the monster waits for the next one with its mouth open.
                for (float t = 0; t < 3.5f; t += 0.1f) {
                    ASSERT_TRUE(mouthOpen(monster)) << t + 0.9f << " s after slice " << i + 1 << " of " << wanted
                                                    << " the monster smiles with its mouth closed, as if its share were eaten";
                    s.wait(0.1f);
                }
            }
        }
        EXPECT_EQ(quiz->eatenCount(), wanted);
    };
}

void tapTheFractionThenDropASliceAway(GameSession& s) {
    for (auto* part : s.findAll("fraction")) ASSERT_TRUE(s.tapAt(GameSession::centreOf(part)));
    s.step(2);
    EXPECT_EQ(s.currentQuiz()->getWrongAttempts(), 0) << "the fraction is to read, not to tap";
    EXPECT_FALSE(s.soundAskedFor("negative_ding_3"));
    const auto slices = s.findAll("slice");
    ASSERT_FALSE(slices.empty());
    const cocos2d::Vec2 home = GameSession::centreOf(slices.front());
    ASSERT_TRUE(s.dragNode(slices.front(), home + cocos2d::Vec2(60, -40)));
    s.wait(0.8f);
    EXPECT_LT(GameSession::centreOf(slices.front()).distance(home), 3.0f) << "the slice goes home";
    EXPECT_EQ(s.currentQuiz()->getCorrectAttempts(), 0);
}

}  // namespace

std::vector<QuizPlay> fractionalPizzaHalvesAndDoublesRows() {
    std::vector<QuizPlay> rows;
    for (int set = 0; set < kHalvesSetCount; ++set)
        rows.push_back(linkedSetRow("HalvesAndDoublesQuiz", set, kHalvesSets[set], placeEverySpot(set)));
    rows.push_back(linkedSetRow("HalvesAndDoublesQuiz", 0, "half_even_right_wing", placeEverySpot(0, Wings::Right)));
    rows.push_back(linkedSetRow("HalvesAndDoublesQuiz", 0, "half_even_both_wings", placeEverySpot(0, Wings::Both)));
    for (int set = 0; set < 3; ++set)
        rows.push_back(linkedSetRow("FractionalPizzaQuiz", set, kPizzaSets[set], feedTheMonster(set)));
    return rows;
}

INSTANTIATE_TEST_SUITE_P(NumbersFractions, QuizWrongAnswerTest,
                         ::testing::Values(QuizWrongAnswer("HalvesAndDoublesQuiz", kNumbersFamily,
                                                           dropASpotOnAFilledOutline, "negative_ding_3"),
                                           QuizWrongAnswer("FractionalPizzaQuiz", kNumbersFamily,
                                                           tapTheFractionThenDropASliceAway, "")),
                         rowName<QuizWrongAnswer>);

}  // namespace curiola::games
