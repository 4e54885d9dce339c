// The seasonal scenes played through the whole program: the festive scene's lights and cookies,
// its three roads (lights, counted taps, shapes), its carols in turn and a carol that stops with it.

#include <algorithm>
#include <string>

#include "OneHarnessPerProcess.h"
#include "PlayThrough.h"
#include "2d/Node.h"
#include "framework/QuizData.h"
#include "framework/QuizManager.h"
#include "games/tapcatch/ThemesInteractionQuiz.h"
#include "resources/AudioManager.h"
#include "services/Navigator.h"

namespace curiola::games {

namespace {

const char* const kFamily = "tapcatch";

// Every light ("type1") and cookie ("type2") tapped once.
void lightUpTheScene(GameSession& s) {
    ASSERT_NE(s.waitForNode("type1"), nullptr);
    const auto lights = s.findAll("type1");
    const auto cookies = s.findAll("type2");
    EXPECT_EQ(lights.size(), 6u);
    EXPECT_EQ(cookies.size(), 3u);
    for (auto* node : lights) {
        s.tapAt(GameSession::centreOf(node));
        s.wait(0.2f);
    }
    for (auto* node : cookies) {
        s.tapAt(GameSession::centreOf(node));
        s.wait(0.2f);
    }
}

bool keepOnlySet(const std::string& quizName, const std::string& setId) {
    auto* data = QvApp::Quiz::QuizManager::getInstance()->getQuizData(quizName);
    if (!data) return false;
    auto& sets = data->sets;
    sets.erase(std::remove_if(sets.begin(), sets.end(), [&](const auto& set) { return set->id != setId; }), sets.end());
    return !sets.empty();
}

bool openQuizFromHome(GameSession& s, const std::string& quizName) {
    QvApp::Services::Navigator::navigateToUri(quizLink(quizName));
    if (!s.waitUntil([&] { return s.currentQuizName() == quizName; }, 5.0f)) return false;
    s.wait(0.5f);
    return true;
}

}  // namespace

// In a "number" set every tap is counted aloud, lights and cookies alike; the score is stored.
TEST(ThemesInteractionQuizRoads, CountedTaps) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    GameSession s("");
    ASSERT_TRUE(s.started());
    ASSERT_TRUE(keepOnlySet("ThemesInteractionQuiz", "festive_numbers"));
    ASSERT_TRUE(openQuizFromHome(s, "ThemesInteractionQuiz"));
    s.clearSounds();
    lightUpTheScene(s);
    for (int n = 1; n <= 9; ++n) EXPECT_TRUE(s.soundAskedFor("number_" + std::to_string(n))) << n;
    ASSERT_TRUE(s.waitForStoredScore("ThemesInteractionQuiz"));
}

// In a "shape" set the lights show catalogue shapes and the cookies make a monkey laugh.
TEST(ThemesInteractionQuizRoads, ShapeLights) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    GameSession s("");
    ASSERT_TRUE(s.started());
    ASSERT_TRUE(keepOnlySet("ThemesInteractionQuiz", "festive_shapes"));
    ASSERT_TRUE(openQuizFromHome(s, "ThemesInteractionQuiz"));
    s.clearSounds();
    lightUpTheScene(s);
    s.screenshot(kFamily, "ThemesInteractionQuiz_shapes");
    EXPECT_GE(s.findAll("lightGlow").size(), 12u) << "two glows per shape light";
    EXPECT_TRUE(s.soundAskedFor("effect_monkey_laugh"));
    ASSERT_TRUE(s.waitForStoredScore("ThemesInteractionQuiz"));
}

// No quiz music under the scene: its own carol, a different one per play in turn, and the carol
// stops when the child goes home.
TEST(ThemesInteractionQuizMusic, ThreePlaysGiveTheThreeCarolsInTurnAndHomeStopsThem) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    GameSession s("");
    ASSERT_TRUE(s.started());
    auto* audio = QvApp::Services::AudioManager::getInstance();
    std::vector<std::string> carols;
    for (int play = 0; play < 3; ++play) {
        ASSERT_TRUE(openQuizFromHome(s, "ThemesInteractionQuiz")) << play;
        EXPECT_FALSE(s.soundAskedFor("background_quiz")) << "no quiz music under the scene";
        carols.push_back(audio->getCurrentMusic());
        ASSERT_TRUE(s.pressHome());
        ASSERT_TRUE(s.waitUntil([&] { return s.currentQuizName().empty(); }, 3.0f));
        s.step(3);
        EXPECT_NE(audio->getCurrentMusic(), carols.back()) << "the carol stops with the scene";
    }
    ASSERT_EQ(carols.size(), 3u);
    // The first play in a process takes the first carol, each later play the next one.
    for (int i = 0; i < 3; ++i) {
        const std::string want = "common/music/christmas/" + QvApp::Quiz::ThemesInteractionQuiz::carolFor(i) + ".mp3";
        EXPECT_NE(carols[static_cast<size_t>(i)].find(want), std::string::npos) << carols[static_cast<size_t>(i)];
    }
    EXPECT_NE(carols[0], carols[1]);
    EXPECT_NE(carols[1], carols[2]);
}

INSTANTIATE_TEST_SUITE_P(TapCatchSeasons, QuizPlayThrough,
                         ::testing::Values(QuizPlay("ThemesInteractionQuiz", kFamily, lightUpTheScene)),
                         rowName<QuizPlay>);

}  // namespace curiola::games
