/*
 * Builds the story page on an offscreen view and checks the resulting nodes: the map with its
 * stickers, boat and islands, the score bar, and scrolling. A test writes milestones and progress
 * straight into the shared story manager and then shows the page, which takes them over as it is
 * built, so changes must come before the call. The page is found by its tag in the running scene,
 * and hiding it is followed by a frame before the next one is shown. Frames run by hand at a fixed
 * step, which makes the end of an animation predictable. The fixture saves the manager's story and
 * progress and puts them back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../SpriteKitFixture.h"
#include "../framework/FrameworkTestSupport.h"
#include "cocos2d.h"
#include "dom/DomUtils.h"
#include "framework/QuizManager.h"
#include "framework/QuizProtocolHandler.h"
#include "framework/StoryManager.h"
#include "pages/StoryPageLayer.h"
#include "services/Navigator.h"
#include "storage/UserDatabase.h"
#include "ui/UILoadingBar.h"
#include "utils/Utilities.h"

using QvApp::Common::DomUtils;
using QvApp::Page::StoryPageLayer;
using QvApp::Quiz::StoryManager;
using QvApp::Quiz::StoryMilestone;
using QvApp::Quiz::StoryState;

namespace {

// Many expected numbers below depend on this width: slots of 200 points for five stickers or 250
// for four, and a boat target of 202.5 points, which is 15 percent of it.
constexpr float kVisibleWidth = 1350.0f;  // a milestone of the map is then 1000 wide
constexpr float kVisibleHeight = 320.0f;

// A director on an offscreen view 1350 x 320 points, the resource pack, and the story manager's
// story and progress set by each test (and put back afterwards).
class StoryPageTest : public ::testing::Test {
protected:
    // The order matters: temporary folder, view, running scene, resource pack, sticker catalogue
    // and last the story manager, which needs the pack to load its story.
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "storypage-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        folder = tmpl;
        cocos2d::FileUtils::getInstance()->setWritablePath(folder + "/");
        // Closed after the writable path has changed, so that no database from an earlier test
        // stays open.
        QvApp::Storage::UserDatabase::getInstance()->close();

        director = cocos2d::Director::getInstance();
        director->reset();
        auto* view = cocos2d::GLViewOffscreen::create("story", cocos2d::Size(kVisibleWidth, kVisibleHeight));
        ASSERT_NE(view, nullptr);
        // The design size equals the frame size, so nothing is scaled and the expected positions
        // are plain points.
        view->setDesignResolutionSize(kVisibleWidth, kVisibleHeight, cocos2d::ResolutionPolicy::EXACT_FIT);
        director->setOpenGLView(view);
        // Picture sizes in points are their pixels divided by this factor, so it affects the
        // measured sizes of nodes.
        director->setContentScaleFactor(2.4f);
        // Each main loop then advances the time by exactly 1/60 s, however long it really takes.
        director->setFixedDeltaTime(1.0f / 60.0f);
        // Held by the test: closing the page navigates, and a page the navigator can reach replaces
        // this scene.
        scene = cocos2d::Scene::create();
        scene->retain();
        director->runWithScene(scene);
        // A scene handed to the director becomes the running one during a frame, and the page
        // needs a running scene to attach to.
        director->mainLoop();
        const std::string pack = curiola::test::resourcePack();
        // Paths are searched in order, so a picture in the iPad folder wins over one of the same
        // name in the pack's root.
        cocos2d::FileUtils::getInstance()->setSearchPaths({pack + "/ipad/", pack + "/"});
        ASSERT_TRUE(cocos2d::FileUtils::getInstance()->isFileExist("json/story/Curiola.json")) << "no resource pack";
        QvApp::RealWorld::RealWorldObjectMetaInfoStore::getInstance()->load(
            QvApp::RealWorld::RealWorldObjectMetaInfoStore::catalogueFile);
        QvApp::Quiz::QuizManager::getInstance()->Initialize();
        QvApp::Services::Navigator::reset();

        stories = StoryManager::getInstance();
        ASSERT_NE(stories->loadStory(), nullptr);
        // Copied by value, because tests clear and refill the live list.
        savedMilestones = stories->loadStory()->milestones;
        savedState = *stories->getState();
        *stories->getState() = StoryState();
        // The offset lives in the manager and outlasts a page. Without this reset, a page would
        // open where an earlier test had scrolled to.
        stories->setScrollOffset(0.0f);
    }
    // Undoes the changes to the shared manager first, then takes down the scene and the folder.
    void TearDown() override {
        stories->loadStory()->milestones = savedMilestones;
        *stories->getState() = savedState;
        stories->setScrollOffset(0.0f);
        QvApp::Services::Navigator::reset();
        director->reset();
        // Balances the retain in the set-up; the pointer is still null if the set-up stopped
        // before creating the scene.
        if (scene) scene->release();
        cocos2d::FileUtils::getInstance()->setSearchPaths({});
        QvApp::Storage::UserDatabase::getInstance()->close();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    // Writes the live state directly, with no rule applied, so a test can set combinations that
    // play would take long to reach. A page already shown is not told. The pending counts and
    // revealNewest are left as they are.
    void setProgress(int milestone, int sticker, int lastMilestone, int lastSticker, int gold = 0) {
        StoryState* s = stories->getState();
        s->currMilestoneIdx = milestone;
        s->currStickerIdx = sticker;
        s->lastEarnedStickerMilestoneIdx = lastMilestone;
        s->lastEarnedStickerIdx = lastSticker;
        s->totalGoldCollected = gold;
    }
    // Replaces the live story with one milestone per number; apart from the sticker count, each
    // keeps the default values.
    void setMilestones(const std::vector<int>& stickerCounts) {
        auto& milestones = stories->loadStory()->milestones;
        milestones.clear();
        for (int count : stickerCounts) {
            StoryMilestone m;
            m.nStickers = count;
            milestones.push_back(m);
        }
    }

    // Returns null when no page was attached, so callers assert the result before using it.
    StoryPageLayer* showPage() {
        StoryPageLayer::show();
        return dynamic_cast<StoryPageLayer*>(scene->getChildByTag(StoryPageLayer::NodeTag));
    }
    void step(int frames) {
        for (int i = 0; i < frames; ++i) director->mainLoop();
    }

    // The sticker pictures of the map, in row order.
    static std::vector<cocos2d::Node*> stickers(StoryPageLayer* page) {
        std::vector<cocos2d::Node*> out;
        collectStickers(page->getMap(), out);
        return out;
    }
    // Walks the tree depth first in child order. A node counts if it has the sticker tag and a
    // non-empty picture attribute, so a slot without a picture is left out.
    static void collectStickers(cocos2d::Node* node, std::vector<cocos2d::Node*>& out) {
        for (cocos2d::Node* child : node->getChildren()) {
            if (child->getTag() == StoryPageLayer::StickerImageTag && !DomUtils::getAttribute(child, "uri").empty())
                out.push_back(child);
            collectStickers(child, out);
        }
    }
    // Every sticker of the sticker sets, earned or not.
    static std::size_t stickerTotal() {
        std::size_t total = 0;
        for (const auto& c : QvApp::Quiz::QuizManager::getInstance()->getStickerCategories())
            total += c.earned.size() + c.unearned.size();
        return total;
    }
    static int silhouettes(StoryPageLayer* page) {
        int count = 0;
        // Unearned stickers are tinted with this dark grey, so the number of coloured ones is the
        // total minus this count.
        for (cocos2d::Node* n : stickers(page)) count += n->getColor() == cocos2d::Color3B(30, 30, 30);
        return count;
    }
    // Islands still carrying their coin badge (a badge and the number block are the island's children).
    static int islandsWithBadge(StoryPageLayer* page) {
        int count = 0;
        // Two children mean badge plus number block; an island whose coin has been collected has
        // one child fewer.
        for (cocos2d::Node* island : DomUtils::querySelectorAll(page->getMap(), "island"))
            count += island->getChildrenCount() == 2;
        return count;
    }
    // Measures from the right edge of the start piece, where the first milestone begins, so 0 is
    // the boat's place at the outset.
    static float boatOffset(StoryPageLayer* page, cocos2d::Node* start) {
        return page->getBoat()->getPositionX() - start->getContentSize().width;
    }
    static std::string levelText(StoryPageLayer* page) {
        auto* label = dynamic_cast<cocos2d::Label*>(DomUtils::querySelector(page, "storyLevelLabel"));
        // The empty string for a missing label makes the comparison fail with a message instead of
        // crashing.
        return label ? label->getString() : "";
    }
    static float barPercent(StoryPageLayer* page) {
        auto* bar = dynamic_cast<cocos2d::ui::LoadingBar*>(DomUtils::querySelector(page, "LoadingBar"));
        // No real bar shows -1, so a missing bar fails both the exact checks and the one for zero
        // or more.
        return bar ? bar->getPercent() : -1.0f;
    }

    std::string folder;
    cocos2d::Director* director = nullptr;
    // Kept alive by the retain in the set-up, so it stays valid after the director lets go of it.
    cocos2d::Scene* scene = nullptr;
    StoryManager* stories = nullptr;
    std::vector<StoryMilestone> savedMilestones;
    StoryState savedState;
};

// Shows five islands of five stickers at four stages. With a milestone width of 1000 the pitch is
// 200. In the third case two islands are done: the boat is 2 * 1000 along, 10 stickers are
// coloured, 5 - 2 = 3 badges remain, the bar stands at 2 / 5 = 40 percent, and the level is the
// milestone index plus one. A single sticker moves the boat by 200 but leaves the bar at 0, since
// the bar follows finished islands.
TEST_F(StoryPageTest, MapShowsTheProgressOfEachStage) {
    const float w = kVisibleWidth / StoryPageLayer::MilestoneWidthDivisor;
    const float pitch = w / 5;
    const struct {
        const char* name;
        int milestone, sticker, lastMilestone, lastSticker;
        float boat;
        int coloured, badges;
        float percent;
        const char* level;
    } cases[] = {
        {"fresh", 0, 0, -1, -1, 0.0f, 0, 5, 0.0f, "Level 1"},
        {"first sticker", 0, 1, 0, 0, pitch, 1, 5, 0.0f, "Level 1"},
        {"second island done", 2, 0, 1, 4, 2 * w, 10, 3, 40.0f, "Level 3"},
        {"voyage over", 5, 0, 4, 4, 5 * w, 25, 0, 100.0f, "Level 6"},
    };
    for (const auto& c : cases) {
        setMilestones({5, 5, 5, 5, 5});
        setProgress(c.milestone, c.sticker, c.lastMilestone, c.lastSticker);
        StoryPageLayer* page = showPage();
        ASSERT_NE(page, nullptr) << c.name;
        ASSERT_EQ(stickers(page).size(), 25u) << c.name;
        EXPECT_EQ(25 - silhouettes(page), c.coloured) << c.name;
        EXPECT_EQ(islandsWithBadge(page), c.badges) << c.name;
        cocos2d::Node* start = nullptr;
        // The start piece is picked out by its drawing order of 105; changing that value on the
        // page makes the assertion below fail.
        for (cocos2d::Node* child : page->getMap()->getChildren())
            if (child->getLocalZOrder() == 105) start = child;
        ASSERT_NE(start, nullptr);
        EXPECT_NEAR(boatOffset(page, start), c.boat, 0.01f) << c.name;
        EXPECT_EQ(barPercent(page), c.percent) << c.name;
        EXPECT_EQ(levelText(page), c.level) << c.name;
        cocos2d::Node* last = DomUtils::querySelector(page->getMap(), "lastEarnedSticker");
        // The highlight exists exactly when a last earned sticker is set, so the fresh case must
        // have none.
        EXPECT_EQ(last != nullptr, c.lastSticker >= 0) << c.name;
        // The frame after hiding lets the old page go, so the next round finds its own page under
        // the tag.
        StoryPageLayer::hide();
        step(1);
    }
    // With the last page hidden, a node still marked as the final milestone would mean that part
    // of a map was left in the scene.
    EXPECT_EQ(DomUtils::queryAttributeAll(scene, "isFinalMilestone", "true").size(), 0u);
}

// The score bar in the top left corner lies wholly on screen, and its coin count and level stand
// under the bar, not on it.
TEST_F(StoryPageTest, ScoreBarStaysOnScreenWithItsNumbersUnderIt) {
    setMilestones({5, 5});
    setProgress(0, 0, -1, -1, 7);
    StoryPageLayer* page = showPage();
    ASSERT_NE(page, nullptr);
    auto* bar = DomUtils::querySelector(page, "LoadingBar");
    ASSERT_NE(bar, nullptr);
    const cocos2d::Rect barBox = DomUtils::getWorldBoundingBox(bar);
    const cocos2d::Rect screen(0, 0, kVisibleWidth, kVisibleHeight);
    // Both boxes are upright rectangles, so having two opposite corners inside is enough for the
    // whole bar to be on screen.
    EXPECT_TRUE(screen.containsPoint(barBox.origin) &&
                screen.containsPoint(cocos2d::Vec2(barBox.getMaxX(), barBox.getMaxY())))
        << "bar " << barBox.origin.x << "," << barBox.origin.y << " " << barBox.size.width << "x" << barBox.size.height;
    for (const char* selector : {"storyCoinsLabel", "storyLevelLabel"}) {
        cocos2d::Node* label = DomUtils::querySelector(page, selector);
        ASSERT_NE(label, nullptr) << selector;
        const cocos2d::Rect box = DomUtils::getWorldBoundingBox(label);
        // World y grows upwards, so a label is under the bar when its top edge is no higher than
        // the bar's bottom edge.
        EXPECT_LE(box.getMaxY(), barBox.getMinY()) << selector << " overlaps the bar";
        EXPECT_GE(box.getMinY(), 0.0f) << selector;
    }
}

// One milestone of four stickers divides 1000 points into slots of 250.
TEST_F(StoryPageTest, SlotsShareTheMilestoneWidthAndMarkTheLastOfEachRow) {
    setMilestones({4});
    StoryPageLayer* page = showPage();
    ASSERT_NE(page, nullptr);
    EXPECT_NEAR(page->getMilestoneWidth(), 1000.0f, 0.01f);
    EXPECT_NEAR(page->getStickerPitch(), 250.0f, 0.01f);
    const std::vector<cocos2d::Node*> pictures = stickers(page);
    ASSERT_EQ(pictures.size(), 4u);
    // Each centre lies at (j + 0.5) * 250, which gives 125 for the first slot and 875 for the
    // last.
    const float centres[] = {125.0f, 375.0f, 625.0f, 875.0f};
    for (std::size_t j = 0; j < 4; ++j) {
        cocos2d::Node* ring = pictures[j]->getParent();
        EXPECT_NEAR(ring->getPositionX(), centres[j], 0.01f);
        // The ring's drawn width is its content width times its scale; at 228 points it leaves 22
        // between neighbours.
        EXPECT_NEAR(ring->getContentSize().width * ring->getScale(), 228.0f, 0.01f);
        EXPECT_EQ(pictures[j]->getTag(), StoryPageLayer::StickerImageTag);
        // Of the four slots only index 3 closes the row.
        EXPECT_EQ(DomUtils::getAttribute(ring, "isMilestoneLastSticker") == "true", j == 3);
    }
    // The single milestone is also the last one, so exactly one node carries the mark.
    EXPECT_EQ(DomUtils::queryAttributeAll(page, "isFinalMilestone", "true").size(), 1u);
}

// The panorama's x runs from 0 at the left end down to the screen width minus the map width at the
// right end. Pushing 500 to the right stays at 0, moving by -300 is applied in full, and the huge
// move stops at the lower limit.
TEST_F(StoryPageTest, DraggingStopsAtBothEndsOfTheMap) {
    setMilestones({5, 5, 5});
    StoryPageLayer* page = showPage();
    ASSERT_NE(page, nullptr);
    // Without a map wider than the screen there would be nothing to scroll and the checks below
    // would mean nothing.
    ASSERT_GT(page->getMapWidth(), kVisibleWidth);
    page->movePanoramaBy(cocos2d::Vec2(500.0f, 0.0f));
    EXPECT_EQ(page->getPanorama()->getPositionX(), 0.0f);
    page->movePanoramaBy(cocos2d::Vec2(-300.0f, 0.0f));
    EXPECT_EQ(page->getPanorama()->getPositionX(), -300.0f);
    page->movePanoramaBy(cocos2d::Vec2(-1e6f, 0.0f));
    EXPECT_NEAR(page->getPanorama()->getPositionX(), kVisibleWidth - page->getMapWidth(), 0.01f);
    // The sky reaches its right end together with the map.
    EXPECT_NEAR(page->getSkyRatio(),
                (page->getSky()->getContentSize().width - kVisibleWidth) / (page->getMapWidth() - kVisibleWidth), 1e-4f);
}

// Two full milestones and three stickers put the boat 2 * 1000 + 3 * 200 = 2600 points past the
// start piece, far beyond three quarters of the screen at 1012.5. The map must then slide until
// the boat is at 202.5.
TEST_F(StoryPageTest, ABoatBeyondThreeQuartersOfTheScreenGlidesToFifteenPercent) {
    setMilestones({5, 5, 5});
    setProgress(2, 3, 2, 2);
    StoryPageLayer* page = showPage();
    ASSERT_NE(page, nullptr);
    // The boat's position is measured on the map, so this is the panorama x that brings it to 15
    // percent of the screen.
    const float target = 0.15f * kVisibleWidth - page->getBoat()->getPositionX();
    // The final offset is saved as soon as the page is shown, while the panorama itself is still
    // at 0 and moves there frame by frame.
    EXPECT_NEAR(stories->getScrollOffset(), target, 0.01f);
    EXPECT_EQ(page->getPanorama()->getPositionX(), 0.0f);
    step(150);  // 2.5 s at the fixed step
    EXPECT_NEAR(page->getPanorama()->getPositionX(), target, 0.01f);
    StoryPageLayer::hide();
    step(1);

    // The next showing starts where the last one scrolled to; the boat is then on screen and the
    // map stays put.
    page = showPage();
    ASSERT_NE(page, nullptr);
    EXPECT_NEAR(page->getPanorama()->getPositionX(), target, 0.01f);
    // The boat now stands at 202.5, within the limit of 1012.5, so no glide is started.
    EXPECT_EQ(page->getPanorama()->getNumberOfRunningActions(), 0);
}

// Feeds the page stories it cannot fill or that hardly fill it. Each must still give a page with
// finite numbers, and a log line where something had to be left out.
TEST_F(StoryPageTest, ShortStoriesAndTooFewStickersBuildWhatTheyCanAndLog) {
    // The number of stickers depends on the resource pack, so the oversized case is derived from
    // it: 12 slots more than there are stickers must yield exactly as many pictures as stickers.
    const std::size_t total = stickerTotal();
    ASSERT_GE(total, 25u);
    const struct {
        const char* name;
        std::vector<int> milestones;
        std::size_t slots;
        const char* logged;  // null: nothing to look for
    } cases[] = {
        {"no milestones", {}, 0, "no milestones"},
        {"narrower than the screen", {3}, 3, nullptr},
        {"more slots than stickers", {static_cast<int>(total) + 12}, total, "have no sticker to show"},
        {"a milestone without stickers", {0, 2}, 2, "has no stickers"},
    };
    for (const auto& c : cases) {
        setMilestones(c.milestones);
        curiola::test::LogCapture log;
        StoryPageLayer* page = showPage();
        ASSERT_NE(page, nullptr) << c.name;
        EXPECT_EQ(stickers(page).size(), c.slots) << c.name;
        // The ratio divides by the map width minus the screen width, which is zero when the two
        // are equal.
        EXPECT_TRUE(std::isfinite(page->getSkyRatio())) << c.name;
        // This also rejects a not-a-number result, as a share of zero milestones could give,
        // because such a value fails every comparison.
        EXPECT_GE(barPercent(page), 0.0f) << c.name;
        // Starts as true when the case expects no particular message, so the search is skipped and
        // the check passes.
        bool found = c.logged == nullptr;
        if (c.logged)
            for (const std::string& line : log.lines) found |= line.find(c.logged) != std::string::npos;
        EXPECT_TRUE(found) << c.name;
        // Decided by the width actually built and not by the case. A map that fits the screen has
        // a sky ratio of 0 and does not react to dragging.
        if (page->getMapWidth() <= kVisibleWidth) {
            EXPECT_EQ(page->getSkyRatio(), 0.0f) << c.name;
            page->movePanoramaBy(cocos2d::Vec2(-200.0f, 0.0f));  // nothing to scroll
            EXPECT_EQ(page->getPanorama()->getPositionX(), 0.0f) << c.name;
        }
        // Two frames with the page up show that drawing and updating cope with the odd story as
        // well.
        step(2);
        StoryPageLayer::hide();
        step(1);
    }
}

// Follows the route that opens the page, closes the page as its own button would, and then tries
// the route with no scene to show it in.
TEST_F(StoryPageTest, TheStickersRouteShowsThePageAndClosingTakesItOff) {
    stories->getState()->revealNewest = true;
    EXPECT_TRUE(QvApp::Common::QuizProtocolHandler::execute(QvApp::Common::QuizProtocolHandler::Stickers));
    auto* page = dynamic_cast<StoryPageLayer*>(scene->getChildByTag(StoryPageLayer::NodeTag));
    ASSERT_NE(page, nullptr);
    // Showing the page uses up the flag, so a sticker is revealed as the newest once and not again
    // on the next visit.
    EXPECT_FALSE(stories->getState()->revealNewest);
    ASSERT_NE(page->getChildByTag(StoryPageLayer::PanoramaTag), nullptr);
    step(2);
    // Closing takes effect over the following frames, so the page is looked for only after two
    // steps.
    page->onClose(page);
    step(2);
    EXPECT_EQ(scene->getChildByTag(StoryPageLayer::NodeTag), nullptr);

    director->reset();  // no running scene: the route shows nothing and says so
    curiola::test::LogCapture log;
    StoryPageLayer::show();
    EXPECT_FALSE(QvApp::Common::QuizProtocolHandler::execute(QvApp::Common::QuizProtocolHandler::Stickers));
    // Both calls together log a single line, and the route reports the failure by returning false.
    EXPECT_EQ(log.lines.size(), 1u);
}

}  // namespace
