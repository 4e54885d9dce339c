// The balance, shark, colour-ball and hungry-frog quizzes played through the whole program.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "../PlayThrough.h"
#include "../ScreenPixels.h"
#include "TapCatchRows.h"
#include "TapCatchPlay.h"
#include "TapCatchSteps.h"
#include "cocos2d.h"
#include "framework/AttributeBasedQuizLayer.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "dom/DomUtils.h"
#include "services/Navigator.h"
#include "utils/Utilities.h"

namespace curiola::games {

namespace {

const char* const kFamily = "tapcatch";

// Drags copies from the strip into the pan that is still a pending answer until it is full.
void balanceThePans(GameSession& s) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        auto* quiz = tapcatch::attributeQuiz(s);
        if (!quiz || quiz->pendingSolutions.empty()) return;
        cocos2d::Node* pan = nullptr;
        for (cocos2d::Node* hole : quiz->holes)
            if (tapcatch::isPending(s, hole)) pan = hole;
        if (!pan) return;
        cocos2d::Node* copy = nullptr;
        for (cocos2d::Node* node : s.findAll("balance_weight")) {
            auto* sprite = dynamic_cast<QvApp::Quiz::AttributeQuizBaseSprite*>(node);
            if (sprite && sprite->draggable) {
                copy = node;
                break;
            }
        }
        ASSERT_NE(copy, nullptr) << "a copy waits in the strip";
        s.dragNode(copy, GameSession::centreOf(pan));
        s.wait(0.8f);
    }
}

// Taps every pending answer among the nodes with the selector, one by one; the stored score holds
// each of them.
void tapEveryAnswer(GameSession& s, const char* selector, float pause) {
    auto* quiz = tapcatch::attributeQuiz(s);
    ASSERT_NE(quiz, nullptr);
    const std::string name = s.currentQuizName();
    const int answers = static_cast<int>(quiz->pendingSolutions.size());
    ASSERT_TRUE(tapcatch::tapPendingAnswers(s, selector, pause));
    expectEveryAnswerStored(s, name, answers);
}

void feedEveryCopy(GameSession& s) { tapEveryAnswer(s, "shark_food", 0.8f); }
void tapTheMatchingBalls(GameSession& s) { tapEveryAnswer(s, "color_ball", 0.4f); }
void catchTheBugs(GameSession& s) { tapEveryAnswer(s, "frog_bug", 0.4f); }

// The bugs hang in the sky: after ten seconds of a child looking, every one still shows whole in the
// window, none half off an edge. Then they are caught.
void watchThenCatchTheBugs(GameSession& s) {
    ASSERT_NE(s.waitForNode("frog_bug"), nullptr);
    s.step(600);
    const cocos2d::Vec2 o = cocos2d::Director::getInstance()->getVisibleOrigin();
    const cocos2d::Size v = cocos2d::Director::getInstance()->getVisibleSize();
    for (cocos2d::Node* bug : s.findAll("frog_bug")) {
        const cocos2d::Rect box = screenBox(bug);
        EXPECT_TRUE(box.getMinX() >= o.x && box.getMaxX() <= o.x + v.width)
            << GameSession::describe(bug) << " has drifted to x " << box.getMinX() << ".." << box.getMaxX();
    }
    catchTheBugs(s);
}

// Stars come from the time the play took on the wall clock, which a headless run under load cannot
// promise: the rows ask for at least one.
QuizPlay row(const char* quiz, Step solve) { return QuizPlay(quiz, kFamily, std::move(solve), 1); }

}  // namespace

std::vector<QuizPlay> balanceColorBallsFeedTheSharkHungryFrogRows() {
    return {row("BalanceQuiz", balanceThePans), row("FeedTheSharkQuiz", feedEveryCopy),
                                           row("ColorBallsQuiz", tapTheMatchingBalls), row("HungryFrogQuiz", watchThenCatchTheBugs),
                                           row("HungryFrogV2Quiz", watchThenCatchTheBugs), row("HungryFrogV3Quiz", catchTheBugs)};
}

namespace {

// A clickable ball that is neither an answer nor the example.
void tapAWrongBall(GameSession& s) {
    auto* quiz = tapcatch::attributeQuiz(s);
    ASSERT_NE(quiz, nullptr);
    for (cocos2d::Node* ball : s.findAll("color_ball")) {
        cocos2d::Vec2 p;
        if (!tapcatch::isPending(s, ball) && tapcatch::clearPointOn(s, ball, &p)) {
            s.tapAt(p, ball);
            return;
        }
    }
    FAIL() << "no wrong ball";
}

// A copy dropped on the fuller pan goes home and counts a wrong answer.
void dropOnTheFullerPan(GameSession& s) {
    auto* quiz = tapcatch::attributeQuiz(s);
    ASSERT_NE(quiz, nullptr);
    cocos2d::Node* fuller = nullptr;
    for (cocos2d::Node* hole : quiz->holes)
        if (!tapcatch::isPending(s, hole)) fuller = hole;
    ASSERT_NE(fuller, nullptr);
    cocos2d::Node* copy = s.find("balance_weight");
    ASSERT_NE(copy, nullptr);
    const cocos2d::Vec2 home = GameSession::centreOf(copy);
    s.dragNode(copy, GameSession::centreOf(fuller));
    s.wait(0.5f);
    EXPECT_LT(GameSession::centreOf(copy).distance(home), 2.0f) << "the copy went home";
}

QuizWrongAnswer wrong(const char* quiz, Step answer, const char* sound) { return QuizWrongAnswer(quiz, kFamily, std::move(answer), sound); }

// Taps a pending answer now; the node tapped, or null.
cocos2d::Node* tapAnAnswer(GameSession& s, const char* selector, cocos2d::Node* except = nullptr) {
    for (cocos2d::Node* node : s.findAll(selector)) {
        cocos2d::Vec2 p;
        if (node != except && tapcatch::isPending(s, node) && tapcatch::clearPointOn(s, node, &p)) {
            s.tapAt(p, node);
            return node;
        }
    }
    return nullptr;
}

// A second answer tapped while the first one's animation runs is dropped: it stays pending and
// counts nothing; tapped again afterwards, it counts.
void secondTapDuringTheAnimationIsDropped(GameSession& s, const char* selector, float animation) {
    auto* quiz = tapcatch::attributeQuiz(s);
    ASSERT_NE(quiz, nullptr);
    cocos2d::Node* first = tapAnAnswer(s, selector);
    ASSERT_NE(first, nullptr);
    cocos2d::Node* second = tapAnAnswer(s, selector, first);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(tapcatch::isPending(s, second)) << "the second tap is dropped";
    EXPECT_EQ(quiz->getCorrectAttempts(), 0) << "nothing counts before the animation ends";
    s.wait(animation);
    EXPECT_EQ(quiz->getCorrectAttempts(), 1);
    EXPECT_EQ(quiz->getWrongAttempts(), 0);
    EXPECT_TRUE(tapcatch::isPending(s, second));
    cocos2d::Vec2 p;
    ASSERT_TRUE(tapcatch::clearPointOn(s, second, &p));
    s.tapAt(p, second);
    s.wait(animation);
    EXPECT_FALSE(tapcatch::isPending(s, second));
    EXPECT_EQ(quiz->getCorrectAttempts(), 2);
}

bool openQuiz(GameSession& s, const char* name) {
    if (!s.waitUntil([&] { return s.currentQuizName() == name; }, 5.0f)) return false;
    s.wait(1.0f);
    return true;
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Scenes, QuizWrongAnswerTest,
                         ::testing::Values(wrong("ColorBallsQuiz", tapAWrongBall, "negative_ding_3"),
                                           wrong("BalanceQuiz", dropOnTheFullerPan, "negative_ding_3")),
                         rowName<QuizWrongAnswer>);

TEST(FeedTheSharkGame, ATapDuringAFeedIsDropped) {
    GameSession s(quizLink("FeedTheSharkQuiz"));
    ASSERT_TRUE(openQuiz(s, "FeedTheSharkQuiz"));
    secondTapDuringTheAnimationIsDropped(s, "shark_food", 0.7f);
}

// The food drifts left for a while, as a child watches. A copy that leaves on the left goes out of
// the window whole before it comes back, whole, on the right: it never vanishes, or appears, in
// sight. Copies never overlap (a tap on one feeds only that one), and a copy in the window and clear
// of the buttons at its edges is never covered where a finger would tap it.
TEST(FeedTheSharkGame, DriftingFoodGoesRoundWholeAndStaysWithinReach) {
    // One set a run, the same in every run, as the play-through rows have it.
    QvApp::Common::Utilities::setRandomSeed(kRowSeed);
    GameSession s(quizLink("FeedTheSharkQuiz"));
    ASSERT_TRUE(openQuiz(s, "FeedTheSharkQuiz"));
    auto* quiz = tapcatch::attributeQuiz(s);
    ASSERT_NE(quiz, nullptr);
    const cocos2d::Vec2 o = cocos2d::Director::getInstance()->getVisibleOrigin();
    const cocos2d::Size v = cocos2d::Director::getInstance()->getVisibleSize();
    std::vector<cocos2d::Rect> buttons;
    for (const char* id : {"homeButton", "nextButton", "hintButton"})
        if (cocos2d::Node* button = s.find(id)) buttons.push_back(screenBox(button));
    const std::vector<cocos2d::Node*> copies(quiz->pendingSolutions.begin(), quiz->pendingSolutions.end());
    ASSERT_GE(copies.size(), 3u);
    std::vector<cocos2d::Rect> before(copies.size());
    int comebacks = 0;
    for (int look = 0; look <= 300; ++look) {
        if (look > 0) s.skipWaiting(0.4f);  // four frames: the child only watches
        for (size_t i = 0; i < copies.size(); ++i) {
            const cocos2d::Rect box = screenBox(copies[i]);
            // A copy swings as it drifts, its box a few points wider at one moment than at another.
            if (look > 0 && box.getMidX() > before[i].getMidX() + 50) {
                ++comebacks;
                EXPECT_LE(before[i].getMaxX(), o.x + 3)
                    << GameSession::describe(copies[i]) << " vanishes at x " << before[i].getMinX() << ".."
                    << before[i].getMaxX() << ", in the window, after " << look << " looks";
                EXPECT_GE(box.getMinX(), o.x + v.width - 3)
                    << GameSession::describe(copies[i]) << " comes back at x " << box.getMinX() << ".." << box.getMaxX()
                    << ", in the window, after " << look << " looks";
            }
            before[i] = box;
            bool clear = box.getMinX() >= o.x && box.getMaxX() <= o.x + v.width;
            for (const cocos2d::Rect& button : buttons) clear = clear && !button.intersectsRect(box);
            if (clear) {
                const std::string why = s.unreachable(copies[i], GameSession::centreOf(copies[i]));
                EXPECT_TRUE(why.empty()) << why << " after " << look << " looks";
            }
        }
        for (size_t i = 0; i < copies.size(); ++i)
            for (size_t j = i + 1; j < copies.size(); ++j)
                EXPECT_FALSE(screenBox(copies[i]).intersectsRect(screenBox(copies[j])))
                    << "two copies overlap after " << look << " looks";
    }
    EXPECT_GE(comebacks, 1) << "no copy went round in the time watched";
    EXPECT_TRUE(s.screenshot(kFamily, "FeedTheSharkQuiz_drifted"));
}

TEST(HungryFrogGame, ATapDuringACatchIsDropped) {
    GameSession s(quizLink("HungryFrogV2Quiz"));
    ASSERT_TRUE(openQuiz(s, "HungryFrogV2Quiz"));
    secondTapDuringTheAnimationIsDropped(s, "frog_bug", 0.3f);
}

// In the pond a tap during a catch is dropped too, and after the last catch the tadpoles wriggle
// for 2 s before the quiz ends.
TEST(HungryFrogGame, PondCompletionWaitsForTheTadpoles) {
    GameSession s(quizLink("HungryFrogV3Quiz"));
    ASSERT_TRUE(openQuiz(s, "HungryFrogV3Quiz"));
    secondTapDuringTheAnimationIsDropped(s, "frog_bug", 0.3f);
    ASSERT_TRUE(tapcatch::tapPendingAnswers(s, "frog_bug", 0.3f));
    ASSERT_NE(s.find("rws190_tadpole_1"), nullptr);
    ASSERT_NE(s.find("rws190_tadpole_3"), nullptr);
    s.wait(1.5f);
    EXPECT_FALSE(s.storedScore("HungryFrogV3Quiz").has_value()) << "the tadpoles still wriggle";
    EXPECT_TRUE(s.waitForStoredScore("HungryFrogV3Quiz", 1, 3.0f));
}

// The bugs drift at their own speeds and fly over one another: a tap where two overlap feeds the
// frog the one on top only, and the one under it stays to be caught.
TEST(HungryFrogGame, OneTapTakesOnlyTheTopBug) {
    QvApp::Common::Utilities::setRandomSeed(kRowSeed);
    GameSession s(quizLink("HungryFrogV3Quiz"));
    ASSERT_TRUE(openQuiz(s, "HungryFrogV3Quiz"));
    auto* quiz = tapcatch::attributeQuiz(s);
    ASSERT_NE(quiz, nullptr);
    cocos2d::Node* top = nullptr;
    cocos2d::Node* under = nullptr;
    cocos2d::Vec2 p;
    auto findOverlap = [&] {
        const auto bugs = s.findAll("frog_bug");
        for (cocos2d::Node* a : bugs)
            for (cocos2d::Node* b : bugs) {
                if (a == b || !tapcatch::isPending(s, a) || !tapcatch::isPending(s, b)) continue;
                const cocos2d::Rect ra = tapcatch::screenBox(a), rb = tapcatch::screenBox(b);
                const float x0 = std::max(ra.getMinX(), rb.getMinX()), x1 = std::min(ra.getMaxX(), rb.getMaxX());
                const float y0 = std::max(ra.getMinY(), rb.getMinY()), y1 = std::min(ra.getMaxY(), rb.getMaxY());
                const cocos2d::Vec2 mid((x0 + x1) / 2, (y0 + y1) / 2);
                if (x1 - x0 < 8 || y1 - y0 < 8 || !s.unreachable(a, mid).empty()) continue;
                top = a;
                under = b;
                p = mid;
                return true;
            }
        return false;
    };
    // The child watches until two bugs fly over one another.
    for (int i = 0; i < 240 && !findOverlap(); ++i) s.wait(0.25f);
    ASSERT_NE(top, nullptr) << "no two bugs met in a minute";
    const size_t before = quiz->pendingSolutions.size();
    s.tapAt(p, top);
    s.wait(0.5f);
    EXPECT_FALSE(tapcatch::isPending(s, top)) << "the bug on top is eaten";
    EXPECT_TRUE(tapcatch::isPending(s, under)) << "the bug under it stays";
    EXPECT_EQ(quiz->pendingSolutions.size(), before - 1);
    EXPECT_EQ(quiz->getCorrectAttempts(), 1);
}

// The example ball is shown selected, its word in the ball's middle, and is neither right
// nor wrong when tapped.
TEST(ColorBallsGame, TheExampleBallIsSilent) {
    GameSession s(quizLink("ColorBallsQuiz"));
    ASSERT_TRUE(openQuiz(s, "ColorBallsQuiz"));
    cocos2d::Node* example = s.find("color_ball_example");
    ASSERT_NE(example, nullptr);
    int words = 0;
    for (cocos2d::Node* word : s.findAll("bundle_label_text"))
        for (cocos2d::Node* n = word->getParent(); n; n = n->getParent())
            if (n == example) {
                ++words;
                EXPECT_LE(tapcatch::screenBox(word).size.width, 0.6f * tapcatch::screenBox(example).size.width)
                    << "the word runs past the white middle";
                break;
            }
    EXPECT_EQ(words, 1) << "the example shows its word";
    cocos2d::Vec2 p;
    ASSERT_TRUE(tapcatch::clearPointOn(s, example, &p));
    s.clearSounds();
    s.tapAt(p, example);
    s.wait(0.5f);
    auto* quiz = tapcatch::attributeQuiz(s);
    ASSERT_NE(quiz, nullptr);
    EXPECT_EQ(quiz->getCorrectAttempts(), 0);
    EXPECT_EQ(quiz->getWrongAttempts(), 0);
    EXPECT_FALSE(s.soundAskedFor("negative_ding_3"));
}


namespace {

// The text a ball shows, as the child reads it ("" when it shows none).
std::string ballText(cocos2d::Node* ball) {
    for (cocos2d::Node* word : QvApp::Common::DomUtils::querySelectorAll(ball, "bundle_label_text"))
        if (auto* label = dynamic_cast<cocos2d::Label*>(word)) return label->getString();
    return std::string();
}

}  // namespace

// The example reads as the balls the child looks for: its text is theirs ("C" on the example when
// the balls say "C", not "c"), over several deals of the letters set.
TEST(ColorBallsGame, TheExampleReadsAsTheBallsLikeIt) {
    // The quiz's first opening orders its sets: this seed puts the letters set first.
    QvApp::Common::Utilities::setRandomSeed(1);
    GameSession s(quizLink("ColorBallsQuiz"));
    ASSERT_TRUE(openQuiz(s, "ColorBallsQuiz"));
    int letterDeals = 0;
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        QvApp::Common::Utilities::setRandomSeed(seed);
        if (cocos2d::Node* before = s.currentQuiz()) before->setName("dealt");
        QvApp::Services::Navigator::reloadCurrentPage();
        ASSERT_TRUE(s.waitUntil([&] { return s.currentQuiz() && s.currentQuiz()->getName() != "dealt"; }, 5.0f));
        const std::string set = s.currentQuiz()->getCurrentSetId();
        letterDeals += set == "letters";
        cocos2d::Node* example = s.find("color_ball_example");
        ASSERT_NE(example, nullptr);
        auto* quiz = tapcatch::attributeQuiz(s);
        ASSERT_NE(quiz, nullptr);
        ASSERT_FALSE(quiz->pendingSolutions.empty());
        for (cocos2d::Node* ball : quiz->pendingSolutions)
            EXPECT_EQ(ballText(example), ballText(ball)) << "set " << set << ", seed " << seed;
    }
    EXPECT_GT(letterDeals, 0) << "no deal played the letters set";
}

// The example shows the colour of the balls the child looks for: below its word, inside its ring,
// it is the colour each of those balls shows at the same place.
TEST(ColorBallsGame, TheExampleShowsTheColourOfTheBallsLikeIt) {
    GameSession s(quizLink("ColorBallsQuiz"));
    ASSERT_TRUE(openQuiz(s, "ColorBallsQuiz"));
    cocos2d::Node* example = s.find("color_ball_example");
    ASSERT_NE(example, nullptr);
    auto* quiz = tapcatch::attributeQuiz(s);
    ASSERT_NE(quiz, nullptr);
    ASSERT_FALSE(quiz->pendingSolutions.empty());
    ScreenPixels frame;
    ASSERT_TRUE(frame.capture(s, kFamily, "ColorBallsQuiz_example"));
    const auto below = [&frame](cocos2d::Node* ball) {
        const cocos2d::Rect box = tapcatch::screenBox(ball);
        const cocos2d::Vec2 p = ScreenPixels::pixelOf(cocos2d::Vec2(box.getMidX(), box.getMinY() + 0.25f * box.size.height));
        return frame.at(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
    };
    const cocos2d::Color4B shown = below(example);
    for (cocos2d::Node* ball : quiz->pendingSolutions) {
        const cocos2d::Color4B want = below(ball);
        EXPECT_LE(ScreenPixels::distance(shown, want), 30)
            << "the example shows (" << int(shown.r) << ", " << int(shown.g) << ", " << int(shown.b) << "), its balls ("
            << int(want.r) << ", " << int(want.g) << ", " << int(want.b) << ")";
    }
}

namespace {

struct CatchScene {
    const char* set;      // the quiz set played
    const char* catcher;  // the animal at the bottom of its scene
};

void PrintTo(const CatchScene& row, std::ostream* os) { *os << row.set; }

class HungryFrogCatch : public ::testing::TestWithParam<CatchScene> {};

// Tongue red, as the frame shows it.
bool isTongue(const cocos2d::Color4B& c) { return ScreenPixels::distance(c, cocos2d::Color4B(209, 77, 77, 255)) <= 45; }

// Whether a tongue-red pixel, not tongue red in `before`, lies within `reach` pixels of the point.
bool tongueNear(const ScreenPixels& now, const ScreenPixels& before, const cocos2d::Vec2& pixel, int reach) {
    const int cx = static_cast<int>(pixel.x), cy = static_cast<int>(pixel.y);
    for (int y = cy - reach; y <= cy + reach; ++y)
        for (int x = cx - reach; x <= cx + reach; ++x)
            if (isTongue(now.at(x, y)) && !isTongue(before.at(x, y))) return true;
    return false;
}

}  // namespace

// A right bug tapped: in the frames that follow the child sees the animal at the bottom shoot its
// tongue, tongue red, from its mouth up to the bug, and the animal moves as it eats.
TEST_P(HungryFrogCatch, TheCatcherShootsItsTongueAtTheTappedBug) {
    const CatchScene& row = GetParam();
    QvApp::Common::Utilities::setRandomSeed(kRowSeed);
    GameSession s("");
    ASSERT_TRUE(s.started());
    ASSERT_TRUE(openWithOnlySet(s, "HungryFrogQuiz", row.set));
    s.wait(0.5f);
    cocos2d::Node* catcher = s.find(row.catcher);
    ASSERT_NE(catcher, nullptr);
    const cocos2d::Rect animal = tapcatch::screenBox(catcher);
    const std::string shot = std::string("HungryFrogQuiz_") + row.set;
    ScreenPixels before;
    ASSERT_TRUE(before.capture(s, kFamily, shot + "_before_the_tap"));
    cocos2d::Node* bug = nullptr;
    cocos2d::Vec2 at;
    for (cocos2d::Node* node : s.findAll("frog_bug"))
        if (tapcatch::isPending(s, node) && tapcatch::clearPointOn(s, node, &at)) {
            bug = node;
            break;
        }
    ASSERT_NE(bug, nullptr) << "a right bug in reach";
    const cocos2d::Vec2 target = GameSession::centreOf(bug);
    s.tapAt(at, bug);
    s.step(3);
    ScreenPixels caught;
    ASSERT_TRUE(caught.capture(s, kFamily, shot + "_tongue"));
    // From just above the animal's middle to just below the bug: the stretch of sky the tongue
    // crosses, whatever the angle.
    const cocos2d::Vec2 from(animal.getMidX(), animal.getMidY() + animal.size.height / 4);
    int shown = 0, looked = 0;
    for (float f = 0.25f; f <= 0.751f; f += 0.05f, ++looked)
        if (tongueNear(caught, before, ScreenPixels::pixelOf(from.lerp(target, f)), 14)) ++shown;
    EXPECT_GE(shown, looked - 1) << "the tongue shows at " << shown << " of " << looked << " points from the "
                                  << row.set << " to the bug";
    // The animal eats: within the catch its picture changes where it sits.
    s.wait(0.3f);
    ScreenPixels eating;
    ASSERT_TRUE(eating.capture(s, kFamily, shot + "_eating"));
    const cocos2d::Vec2 a = ScreenPixels::pixelOf(cocos2d::Vec2(animal.getMinX(), animal.getMaxY()));
    const cocos2d::Vec2 z = ScreenPixels::pixelOf(cocos2d::Vec2(animal.getMaxX(), animal.getMinY()));
    int changed = 0, pixels = 0;
    for (int y = static_cast<int>(a.y); y <= static_cast<int>(z.y); ++y)
        for (int x = static_cast<int>(a.x); x <= static_cast<int>(z.x); ++x, ++pixels)
            if (ScreenPixels::distance(eating.at(x, y), before.at(x, y)) > 40) ++changed;
    EXPECT_GE(changed, pixels / 50) << "the " << row.set << " does not move as it eats";
}

INSTANTIATE_TEST_SUITE_P(Scenes, HungryFrogCatch,
                         ::testing::Values(CatchScene{"frog", "rws129_frog_0"}, CatchScene{"lizard", "rws161_lizzy_0"}),
                         [](const ::testing::TestParamInfo<CatchScene>& info) { return std::string(info.param.set); });

}  // namespace curiola::games
