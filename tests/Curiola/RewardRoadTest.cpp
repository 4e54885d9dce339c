// The road a child takes, in the whole program offscreen, over two boots on one user folder:
// the home page, a tile, its quiz played with touches, the scoreboard with its stars, two more
// quizzes, the sticker reward board after the third, a sticker chosen, home again and the story
// page with the voyage moved on; the second boot finds the stars, the sticker and the story
// progress kept. Each boot runs in a child process of its own, as the program would.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "HeadlessHarness.h"
#include "OneHarnessPerProcess.h"
#include "QuizFixture.h"
#include "TestEnv.h"
#include "dom/DomUtils.h"
#include "framework/QuizBaseScene.h"
#include "framework/QuizManager.h"
#include "framework/ScoreRecord.h"
#include "pages/PageScene.h"
#include "pages/ScoreboardLayer.h"
#include "pages/StickerBoard2Layer.h"
#include "pages/StickerStore.h"
#include "framework/StoryManager.h"
#include "pages/StoryPageLayer.h"
#include "schema/PageSchemas.h"

using namespace cocos2d;
using QvApp::HeadlessHarness;

namespace {

// Runs `boot` in a child process; the child's exit code says whether its checks held.
bool runBoot(const std::function<void()>& boot) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        boot();
        std::fflush(nullptr);
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string screenshots() {
    const std::string folder = curiola::test::binaryDir() + "/screenshots";
    std::filesystem::create_directories(folder);
    return folder;
}

int played(HeadlessHarness& harness, const std::string& quiz) {
    QvApp::Quiz::AppScoreRecord record;
    const std::string text = harness.userKey(QvApp::Quiz::QuizManager::ScoreRecordKey);
    if (text.empty() || !QvApp::Quiz::AppScoreRecord::parse(text, record)) return 0;
    auto it = record.quizList.find(quiz);
    return it == record.quizList.end() ? 0 : it->second.nQuizPlayed;
}

std::string quizOfTile(Node* tile) {
    auto* record = static_cast<QvApp::Schema::SmallTileTemplateV2Schema*>(
        QvApp::Common::DomUtils::getData(tile, "SmallTileTemplateV2Schema"));
    return record ? record->quizName : "";
}

QvApp::Page::StoryPageLayer* openStoryPage(HeadlessHarness& harness) {
    Node* button = harness.find("sticker");
    if (!button) return nullptr;
    harness.tapNode(button);
    harness.step(3);
    return dynamic_cast<QvApp::Page::StoryPageLayer*>(
        harness.runningScene()->getChildByTag(QvApp::Page::StoryPageLayer::NodeTag));
}

// The pictures of the story page's stickers shown in colour, in the map's order.
void litStickers(Node* node, std::vector<std::string>& out) {
    for (Node* child : node->getChildren()) {
        if (child->getTag() == QvApp::Page::StoryPageLayer::StickerImageTag && child->isVisible() &&
            child->getColor() != Color3B(30, 30, 30))
            out.push_back(QvApp::Common::DomUtils::getAttribute(child, "uri"));
        litStickers(child, out);
    }
}
std::vector<std::string> litStickers(QvApp::Page::StoryPageLayer* page) {
    std::vector<std::string> out;
    if (page) litStickers(page, out);
    return out;
}

// The picture of the catalogue's sticker with this id.
std::string stickerPicture(const std::string& id) {
    for (auto* entry : QvApp::Quiz::StickerStore::getInstance()->getUnearnedStickers(1000))
        if (entry->id == id) return entry->path;
    return "";
}

// The clap, 2 s, then the scoreboard or the reward board.
void waitForBoard(HeadlessHarness& harness) { harness.stepSeconds(2.7f); }

void firstBoot(const std::string& dataDir, std::string& quiz, std::string& chosenPicture) {
    curiola::test::InstallFixtureQuiz fixture;
    HeadlessHarness::Options options;
    options.dataDir = dataDir;
    HeadlessHarness harness(options);
    ASSERT_TRUE(harness.started());
    harness.step(30);

    // Home: the tiles of the shipped list; the first one opens its quiz scene.
    ASSERT_NE(dynamic_cast<QvApp::Scenes::PageScene*>(harness.runningScene()), nullptr);
    const auto tiles = QvApp::Common::DomUtils::querySelectorAll(harness.runningScene(), "homeTile");
    ASSERT_FALSE(tiles.empty());
    quiz = quizOfTile(tiles[0]);
    ASSERT_FALSE(quiz.empty());
    harness.tapNode(tiles[0]);
    harness.step(5);
    auto* scene = dynamic_cast<QvApp::Scenes::QuizBaseScene*>(harness.runningScene());
    ASSERT_NE(scene, nullptr) << "the tile opens its quiz scene";

    // Two quizzes, each followed by the scoreboard with three stars lit.
    for (int round = 1; round <= 2; ++round) {
        Node* right = harness.find("fixtureRight");
        ASSERT_NE(right, nullptr) << "round " << round;
        harness.tapNode(right);
        waitForBoard(harness);
        auto* board = dynamic_cast<QvApp::Quiz::ScoreboardLayer*>(harness.find("scoreboardLayer"));
        ASSERT_NE(board, nullptr) << "round " << round;
        harness.stepSeconds(QvApp::Quiz::ScoreboardLayer::InteractiveAt);
        EXPECT_EQ(board->getLitStarSprites().size(), 3u) << "round " << round;
        if (round == 1) {
            EXPECT_TRUE(harness.saveScreenshot(screenshots() + "/scoreboard.png"));
        }
        harness.tap(Vec2(20, 20));
        harness.step(2);
        EXPECT_EQ(harness.find("scoreboardLayer"), nullptr);
    }

    // The third quiz earns a sticker: the reward board instead of the scoreboard.
    Node* right = harness.find("fixtureRight");
    ASSERT_NE(right, nullptr);
    harness.tapNode(right);
    waitForBoard(harness);
    auto* reward = dynamic_cast<QvApp::Quiz::StickerBoard2Layer*>(
        harness.runningScene()->getChildByTag(QvApp::Quiz::StickerBoard2Layer::NodeTag));
    ASSERT_NE(reward, nullptr) << "a sticker is due after the third quiz";
    ASSERT_FALSE(reward->getChoiceStickers().empty());
    // The child picks the last sticker offered, not the first of the sets, and draws it up to the
    // banner with a finger.
    cocos2d::Sprite* chosen = reward->getChoiceStickers().back();
    chosenPicture = stickerPicture(QvApp::Common::DomUtils::getSelector(chosen));
    ASSERT_FALSE(chosenPicture.empty());
    const Vec2 from = HeadlessHarness::centreOf(chosen);
    const Vec2 to = reward->convertToWorldSpace(reward->getMessagePosition());
    harness.drag(from, to, static_cast<int>(from.distance(to) / 20.0f) + 1);
    harness.stepSeconds(2.0f);
    EXPECT_TRUE(harness.saveScreenshot(screenshots() + "/road_sticker_chosen.png"));
    ASSERT_NE(reward->getNextButton(), nullptr);
    harness.tapNode(reward->getNextButton());
    harness.step(3);

    EXPECT_EQ(played(harness, quiz), 3);
    EXPECT_EQ(QvApp::Quiz::StickerStore::getInstance()->getEarnedStickerCount(), 1);
    const QvApp::Quiz::StoryState* story = QvApp::Quiz::StoryManager::getInstance()->getState();
    EXPECT_EQ(story->currStickerIdx, 1);
    EXPECT_EQ(story->pendingQuizCount, 0);

    // Home from the next quiz's home button, then the story page from home's sticker button.
    Node* home = harness.find("homeButton");
    ASSERT_NE(home, nullptr);
    harness.tapNode(home);
    harness.step(5);
    ASSERT_NE(dynamic_cast<QvApp::Scenes::PageScene*>(harness.runningScene()), nullptr);
    QvApp::Page::StoryPageLayer* page = openStoryPage(harness);
    ASSERT_NE(page, nullptr);
    harness.stepSeconds(2.5f);
    EXPECT_TRUE(harness.saveScreenshot(screenshots() + "/road_story_page.png"));
    EXPECT_EQ(litStickers(page), std::vector<std::string>{chosenPicture}) << "the story shows the sticker chosen";
}

void secondBoot(const std::string& dataDir, const std::string& quiz, const std::string& chosenPicture) {
    HeadlessHarness::Options options;
    options.dataDir = dataDir;
    HeadlessHarness harness(options);
    ASSERT_TRUE(harness.started());
    harness.step(30);

    ASSERT_NE(dynamic_cast<QvApp::Scenes::PageScene*>(harness.runningScene()), nullptr) << "home again";
    EXPECT_EQ(played(harness, quiz), 3);
    EXPECT_EQ(QvApp::Quiz::StickerStore::getInstance()->getEarnedStickerCount(), 1);
    const QvApp::Quiz::StoryState* story = QvApp::Quiz::StoryManager::getInstance()->getState();
    EXPECT_EQ(story->currMilestoneIdx, 0);
    EXPECT_EQ(story->currStickerIdx, 1);
    EXPECT_EQ(story->lastEarnedStickerIdx, 0);
    QvApp::Page::StoryPageLayer* page = openStoryPage(harness);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(litStickers(page), std::vector<std::string>{chosenPicture}) << "the chosen sticker stays";
}

}  // namespace

TEST(RewardRoadTest, HomeToQuizToScoreboardToStickerToStoryAndItAllSurvivesARestart) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    char pattern[] = "/tmp/curiola-roadXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dataDir = pattern;
    const std::string quizFile = dataDir + "/road-quiz.txt";

    // The first boot leaves the quiz it played and the chosen sticker's picture, a line each.
    ASSERT_TRUE(runBoot([&] {
        std::string quiz;
        std::string chosen;
        firstBoot(dataDir, quiz, chosen);
        if (FILE* f = std::fopen(quizFile.c_str(), "w")) {
            std::fprintf(f, "%s\n%s\n", quiz.c_str(), chosen.c_str());
            std::fclose(f);
        }
    })) << "first boot";

    std::string quiz;
    std::string chosen;
    if (FILE* f = std::fopen(quizFile.c_str(), "r")) {
        char buffer[256] = {};
        if (std::fgets(buffer, sizeof buffer, f)) quiz = buffer;
        if (std::fgets(buffer, sizeof buffer, f)) chosen = buffer;
        std::fclose(f);
    }
    auto chomp = [](std::string& line) {
        if (!line.empty() && line.back() == '\n') line.pop_back();
    };
    chomp(quiz);
    chomp(chosen);
    ASSERT_FALSE(quiz.empty());
    ASSERT_FALSE(chosen.empty());
    EXPECT_TRUE(runBoot([&] { secondBoot(dataDir, quiz, chosen); })) << "second boot on the same user folder";

    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}
