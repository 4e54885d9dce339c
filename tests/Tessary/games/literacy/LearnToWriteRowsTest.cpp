// The letter tracing quiz (LearnToWrite) and its training and test pages played through the whole
// program: their rows in the tracing tables, and what their buttons and squares do on the way.

#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "../ScreenPixels.h"
#include "LiteracyRows.h"
#include "TracingTables.h"
#include "WrittenCharacters.h"
#include "controls/ColorPicker.h"
#include "controls/TraceableSprite.h"
#include "controls/div.h"
#include "dom/DomUtils.h"
#include "framework/QuizController.h"
#include "framework/QuizData.h"
#include "framework/QuizManager.h"
#include "games/literacy/LearnToWrite.h"
#include "games/literacy/LearnToWriteTest.h"
#include "games/literacy/LearnToWriteTrain.h"
#include "games/literacy/TracingLaunchSet.h"
#include "utils/Url.h"
#include "utils/Utilities.h"

namespace curiola::games {

namespace {

using QvApp::Common::DomUtils;

const char* const kFamily = "literacy";

// The training square stays red before a stroke, turns green once training has a stroke, stays green.
void trainOnTheCharacter(GameSession& s) {
    auto* square = dynamic_cast<QvApp::Controls::div*>(s.waitForNode("trainingSquare"));
    ASSERT_NE(square, nullptr);
    ASSERT_TRUE(s.tapNode("trainingSquare"));
    EXPECT_EQ(square->getColor(), cocos2d::Color3B(255, 0, 0)) << "no stroke yet";
    strokeDownTheMiddle(s);  // the page keeps whichever stroke the child draws on its character
    ASSERT_TRUE(s.tapNode("trainingSquare"));
    EXPECT_EQ(square->getColor(), cocos2d::Color3B(0, 255, 0));
    ASSERT_TRUE(s.tapNode("trainingSquare"));
    EXPECT_EQ(square->getColor(), cocos2d::Color3B(0, 255, 0)) << "stays green";
}

// Every press of the result square asks the sprite for its coefficient again.
void testTheCharacter(GameSession& s) {
    auto* page = dynamic_cast<QvApp::Quiz::LearnToWriteTest*>(s.currentQuiz());
    ASSERT_NE(page, nullptr);
    strokeDownTheMiddle(s);  // the page shows any character of its set and takes no trace
    ASSERT_TRUE(s.tapNode("resultSquare"));
    ASSERT_TRUE(s.tapNode("resultSquare"));
    EXPECT_EQ(page->getResultRequests(), 2);
}

QuizPlay page(const std::string& quiz, Step use, bool home) {
    return leftByButton(quiz, kFamily, std::move(use), home ? Ending::PageLeftByHome : Ending::PageLeftBySkip);
}

// Its stars come from the time the play took on the wall clock, which a headless run under load
// cannot promise: the row asks for at least one.
const QuizPlay kLearnToWrite = traced("LearnToWrite", kFamily, traceTheCharacter);

}  // namespace

INSTANTIATE_TEST_SUITE_P(Literacy, TracingWrongTrace, ::testing::Values(kLearnToWrite), rowName<QuizPlay>);
// The capital A without its bar; the small letters whose bowl lies against their stem, the bowl
// alone gone round twice (the b's bowl without the stem written first; the a's stem shares the
// bowl's side and has but a short foot of its own); the cursive a written as a child writes it, its
// bowl and then its stem.
INSTANTIATE_TEST_SUITE_P(Literacy, TracingHalfWritten,
                         ::testing::Values(HalfWritten{"LearnToWrite"},
                                           goneRound("LearnToWrite", 2, -1, "tracing_small_alphabets_a", "small_alphabets"),
                                           goneRound("LearnToWrite", 0, -1, "tracing_small_alphabets_a", "small_alphabets"),
                                           goneRound("LearnToWrite", 2, 0, "tracing_small_alphabets_b", "small_alphabets", 1),
                                           goneRound("LearnToWrite", 2, -1, "tracing_small_alphabets_d", "small_alphabets", 3),
                                           goneRound("LearnToWrite", 2, -1, "tracing_small_alphabets_g", "small_alphabets", 6),
                                           goneRound("LearnToWrite", 2, -1, "tracing_small_alphabets_q", "small_alphabets", 16),
                                           goneRound("LearnToWrite", 0, -1, "tracing_cursive_alphabets_a", "cursive_alphabets")),
                         halfWrittenName);

// The cursive letters written in one go: the a (bowl first, or begun at the top of its stem), the d,
// the e, the o and the n; the a's joined stroke that runs off the letter is wiped.
INSTANTIATE_TEST_SUITE_P(
    Literacy, TracingJoinedUp,
    ::testing::Values(
        JoinedUp("LearnToWrite", "a_bowl_first", "cursive_alphabets", 0, "tracing_cursive_alphabets_a",
                 &curiola::test::kCursiveAJoined),
        JoinedUp("LearnToWrite", "a_from_the_top", "cursive_alphabets", 0, "tracing_cursive_alphabets_a",
                 &curiola::test::kCursiveAFromTheTop),
        JoinedUp("LearnToWrite", "d", "cursive_alphabets", 3, "tracing_cursive_alphabets_d",
                 &curiola::test::kCursiveDJoined),
        JoinedUp("LearnToWrite", "e", "cursive_alphabets", 4, "tracing_cursive_alphabets_e",
                 &curiola::test::kCursiveEJoined),
        JoinedUp("LearnToWrite", "o", "cursive_alphabets", 14, "tracing_cursive_alphabets_o",
                 &curiola::test::kCursiveOJoined),
        JoinedUp("LearnToWrite", "n", "cursive_alphabets", 13, "tracing_cursive_alphabets_n",
                 &curiola::test::kCursiveNJoined),
        JoinedUp("LearnToWrite", "a_off_the_letter", "cursive_alphabets", 0, "tracing_cursive_alphabets_a",
                 &curiola::test::kCursiveAOffTheLetter, false)),
    joinedUpName);

std::vector<QuizPlay> learnToWriteRows() {
    return {kLearnToWrite, page("LearnToWriteTrain", trainOnTheCharacter, true),
            page("LearnToWriteTrain", trainOnTheCharacter, false), page("LearnToWriteTest", testTheCharacter, true),
            page("LearnToWriteTest", testTheCharacter, false)};
}

// The first play shows the first character with six crayons and a palette colour picked; the
// buttons end the play through the skip event and the controller loads the quiz again with the
// class's cursor moved.
TEST(LearnToWriteGame, ButtonsReloadTheQuizWithTheMovedCursor) {
    GameSession s(quizLink("LearnToWrite"));
    ASSERT_TRUE(openTracingQuiz(s, "LearnToWrite", 1.0f));
    EXPECT_EQ(tracedCharacter(s), "tracing_capital_alphabets_a") << "the first play shows the first character";
    EXPECT_EQ(s.findAll("menuItem").size(), 6u) << "six crayons";
    auto* picker = QvApp::Controls::ColorPicker::getInstance();
    EXPECT_NE(picker->getColorIndexFromColor4B(picker->getColor()), "") << "a palette colour is picked";

    struct Press {
        const char* button;
        const char* shows;
        const char* why;
    } presses[] = {{"previousCharacter", "tracing_capital_alphabets_z", "previous on character 0: the last one"},
                   {"nextCharacter", "tracing_capital_alphabets_a", "next on the last: the first"},
                   {"numbers", "tracing_numbers_0", "a set button starts that set at its first character"},
                   {"nextCharacter", "tracing_numbers_1", "next within the set"}};
    for (const Press& p : presses) {
        s.currentQuiz()->setName("playLeft");  // the next play may take the same address
        ASSERT_TRUE(s.tapNode(p.button)) << p.button;
        ASSERT_TRUE(s.waitUntil([&] { return s.currentQuiz() && !s.find("playLeft"); }, 3.0f)) << p.button;
        s.wait(1.0f);  // touches come on after the intro
        EXPECT_EQ(tracedCharacter(s), p.shows) << p.why;
    }
    EXPECT_FALSE(s.storedScore("LearnToWrite").has_value()) << "the buttons store no result";
}

// With no crayon picked yet, the child's trace and the accepted letter show in one colour, the
// quiz's fall-back yellow: the letter does not turn white, as if rubbed out, once it is accepted.
TEST(LearnToWriteGame, TheAcceptedLetterKeepsTheColourItWasTracedIn) {
    QvApp::Controls::ColorPicker::getInstance()->resetColor();  // as the program starts: nothing picked
    GameSession s(quizLink("LearnToWrite"));
    ASSERT_TRUE(openTracingQuiz(s, "LearnToWrite", 1.0f));
    auto* sprite = tracingSprite(s);
    ASSERT_NE(sprite, nullptr);
    const auto strokes = curiola::test::writtenStrokesInWorld(sprite, 8.0f);
    ASSERT_EQ(strokes.size(), 3u) << "the capital A";
    // A point the finger passed on the first leg, a third of the way down.
    const cocos2d::Vec2 pixel = ScreenPixels::pixelOf(strokes[0][strokes[0].size() / 3]);
    const int x = static_cast<int>(pixel.x), y = static_cast<int>(pixel.y);

    ASSERT_TRUE(s.tracePath(strokes[0], 1));
    s.step();
    ScreenPixels traced;
    ASSERT_TRUE(traced.capture(s, kFamily, "LearnToWrite_first_leg"));
    for (size_t i = 1; i < strokes.size(); ++i) {
        ASSERT_TRUE(s.tracePath(strokes[i], 1));
        s.step();
    }
    ASSERT_FALSE(sprite->isDrawing) << "the letter is accepted";
    s.step();
    ScreenPixels accepted;
    ASSERT_TRUE(accepted.capture(s, kFamily, "LearnToWrite_accepted"));

    const cocos2d::Color4B yellow = QvApp::Common::Utilities::parseHexColor4B(QvApp::Controls::ColorPicker::YELLOW);
    const cocos2d::Color4B trace = traced.at(x, y), letter = accepted.at(x, y);
    auto rgb = [](const cocos2d::Color4B& c) {
        return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
    };
    EXPECT_LE(ScreenPixels::distance(trace, yellow), 60) << "the trace: " << rgb(trace);
    EXPECT_LE(ScreenPixels::distance(letter, trace), 60) << "the accepted letter: " << rgb(letter);
}

// A doodle across the capital B from its top left (a triangle and a cross, twice over) is not taken
// for the letter by the letter tracing quiz nor by its crayon-board variant; the B written then is.
class DoodleAcrossTheB : public ::testing::TestWithParam<std::string> {};
constexpr uint32_t kDoodleSeed = 4;  // the finger's wobble, the same on every run

TEST_P(DoodleAcrossTheB, IsNotTheLetter) {
    const std::string quizName = GetParam();
    GameSession s(quizLink(quizName));
    ASSERT_TRUE(openTracingQuiz(s, quizName, 1.0f));
    s.currentQuiz()->setName("playLeft");
    ASSERT_TRUE(s.tapNode("nextCharacter"));
    ASSERT_TRUE(s.waitUntil([&] { return s.currentQuiz() && !s.find("playLeft"); }, 3.0f));
    s.wait(1.0f);  // touches come on after the intro
    ASSERT_EQ(tracedCharacter(s), "tracing_capital_alphabets_b");
    auto* sprite = tracingSprite(s);
    ASSERT_NE(sprite, nullptr);

    // As a finger draws it: a point every 4 points of the picture, each up to 4 points off the line.
    std::mt19937 finger(kDoodleSeed);
    std::uniform_real_distribution<float> wobble(-4.0f, 4.0f);
    curiola::test::Strokes drawn;
    for (int round = 0; round < 2; ++round)
        for (const auto& line : curiola::test::triangleAndCross(52, 38, 98, 113)) {
            curiola::test::Polyline points{line.front()};
            for (size_t i = 1; i < line.size(); ++i) {
                const int steps = static_cast<int>(std::ceil(line[i - 1].distance(line[i]) / 4.0f));
                for (int k = 1; k <= steps; ++k)
                    points.push_back(line[i - 1].lerp(line[i], static_cast<float>(k) / static_cast<float>(steps)) +
                                     cocos2d::Vec2(wobble(finger), wobble(finger)));
            }
            drawn.push_back(points);
        }
    for (const auto& line : curiola::test::strokesInWorld(sprite, drawn, 8.0f)) {
        ASSERT_TRUE(s.tracePath(line, 1));
        s.step();
    }
    EXPECT_FALSE(s.waitForStoredScore(quizName, 1, 8.0f)) << "the doodle is not the B";
    traceTheCharacter(s);
    EXPECT_TRUE(s.waitForStoredScore(quizName)) << "the B written is";
}

INSTANTIATE_TEST_SUITE_P(Literacy, DoodleAcrossTheB, ::testing::Values("LearnToWrite", "LearnToWriteV2"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// Play after play (skip reloads the page), the training page shows the next character: its cursor
// is its own, while the set follows the launch's set index, which each skip moves on.
TEST(LearnToWriteGame, TrainingPageShowsTheCharactersInOrder) {
    GameSession s(quizLink("LearnToWriteTrain"));
    ASSERT_TRUE(openTracingQuiz(s, "LearnToWriteTrain", 1.0f));
    EXPECT_EQ(QvApp::Quiz::LearnToWriteTrain::cursor().characterCursor, 1) << "the first play shows character 0";
    std::vector<std::string> shown{tracedCharacter(s)};
    for (int play = 2; play <= 3; ++play) {
        s.currentQuiz()->setName("playLeft");
        ASSERT_NE(waitForLateNode(s, "nextButton"), nullptr);
        ASSERT_TRUE(s.tapNode("nextButton"));
        ASSERT_TRUE(s.waitUntil([&] { return s.currentQuiz() && !s.find("playLeft"); }, 3.0f));
        shown.push_back(tracedCharacter(s));
        EXPECT_EQ(QvApp::Quiz::LearnToWriteTrain::cursor().characterCursor, play);
    }
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_NE(shown[1], shown[0]);
    EXPECT_NE(shown[2], shown[1]);
}

namespace {

// LearnToWrite taking the launch's "q1_set" first, as the crayon-board, number and word tracing
// quizzes do with the family's launch rule: the link's set shows in the letters it draws.
class LaunchSetLearnToWrite : public QvApp::Quiz::LearnToWrite {
public:
    static QvApp::Quiz::QuizBaseLayer* make() {
        auto* quiz = new LaunchSetLearnToWrite();
        if (!quiz->cocos2d::LayerColor::init()) {
            delete quiz;
            return nullptr;
        }
        quiz->autorelease();
        return quiz;
    }
    QvApp::Schema::AttributeQuizSchema* getData() override {
        auto* data = QvApp::Quiz::QuizManager::getInstance()->getQuizData("LearnToWrite");
        if (data && getLaunchInfo())
            QvApp::Quiz::Tracing::applyLaunchSet(cursor(), *getLaunchInfo(), static_cast<int>(data->sets.size()),
                                                 "LearnToWrite");
        return LearnToWrite::getData();
    }
};

}  // namespace

// A link names the set a tracing quiz opens in ("&q1_set=3", the numbers): the value reaches the
// launch record of the quiz the link opens, and the quiz opens in that set.
TEST(LearnToWriteGame, ALinkWithASetOpensTheQuizInThatSet) {
    QvApp::Quiz::QuizController::setQuizLayerCreator([](const std::string& name) -> QvApp::Quiz::QuizBaseLayer* {
        return name == "LearnToWrite" ? LaunchSetLearnToWrite::make() : nullptr;
    });
    struct Uninstall {
        ~Uninstall() { QvApp::Quiz::QuizController::setQuizLayerCreator(nullptr); }
    } uninstall;

    GameSession s(quizLink("LearnToWrite") + "&q1_set=3");
    ASSERT_TRUE(openTracingQuiz(s, "LearnToWrite", 1.0f));
    ASSERT_NE(dynamic_cast<LaunchSetLearnToWrite*>(s.currentQuiz()), nullptr);
    EXPECT_EQ(s.currentQuiz()->getLaunchInfo()->linkSet, "3");
    EXPECT_EQ(QvApp::Quiz::LearnToWrite::cursor().currentSetIndex, 3);
    EXPECT_EQ(tracedCharacter(s), "tracing_numbers_0") << "the first character of the set the link names";

    // The reload after a button keeps the button's effect: the link's set is not taken again.
    s.currentQuiz()->setName("playLeft");
    ASSERT_TRUE(s.tapNode("capital_alphabets"));
    ASSERT_TRUE(s.waitUntil([&] { return s.currentQuiz() && !s.find("playLeft"); }, 3.0f));
    s.wait(1.0f);
    EXPECT_EQ(tracedCharacter(s), "tracing_capital_alphabets_a");
}

}  // namespace curiola::games
