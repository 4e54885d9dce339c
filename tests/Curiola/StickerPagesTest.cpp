/*
 * Runs the sticker pages end to end in the headless harness: the table of sticker sets, the paged
 * board of earned stickers, and the board that offers a choice of stickers. Two tests first write
 * a record into a fresh temporary folder, which the harness then takes as its data directory, so
 * the record must be stored and the database closed before the harness is built. The third test
 * starts without a prepared folder and follows a chosen sticker from the tap to the stored record
 * and on to the story's board. Each test begins with the skip macro, since a process can host one
 * harness run.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "HeadlessHarness.h"
#include "OneHarnessPerProcess.h"
#include "TestEnv.h"
#include "cocos2d.h"
#include "controls/TouchableSprite.h"
#include "dom/DomUtils.h"
#include "common/base/BaseScene.h"
#include "framework/QuizManager.h"
#include "framework/ScoreRecord.h"
#include "pages/StickerBoard2Layer.h"
#include "pages/StickerCategoryTableViewLayer.h"
#include "pages/StickerStore.h"
#include "services/Navigator.h"
#include "storage/DataStore.h"
#include "storage/UserDatabase.h"

using QvApp::HeadlessHarness;
using QvApp::Quiz::StickerBoard2Layer;
using QvApp::Quiz::StickerCategoryTableViewLayer;

namespace {

const char* const kStickerPage = "appprotocol://page?id=stickerboard";

// The pack keeps its pictures under a folder per screen class (Resources/ipad/...), while the
// program's search paths reach only the pack's root and the engine looks for the resolution folder
// beside each file; until the program adds the class folder itself, the test adds it.
void reachScreenClassPictures() {
    cocos2d::FileUtils::getInstance()->addSearchPath(curiola::test::binaryDir() + "/Resources/ipad/");
}

// Gives the full path for a picture and makes its folder first. create_directories accepts a
// folder that already exists, so every test can call this in any order.
std::string screenshot(const std::string& name) {
    const std::string folder = curiola::test::binaryDir() + "/screenshots";
    std::filesystem::create_directories(folder);
    return folder + "/" + name;
}

// A user folder whose score record already holds a sticker of the animal set and one of the birds.
std::string dataDirWithEarnedStickers() {
    // mkdtemp writes the generated name over the X's, so the pattern has to be a writable array
    // and not a pointer to a literal. Each call gets a new, empty folder, so no record of an
    // earlier run shows up in the counts.
    char pattern[] = "/tmp/curiola-stickersXXXXXX";
    const std::string dir = mkdtemp(pattern);
    // The writable path changes first and the database is closed after it, so that the write below
    // goes to the new folder and not to a database still open on another one.
    cocos2d::FileUtils::getInstance()->setWritablePath(dir + "/");
    QvApp::Storage::UserDatabase::getInstance()->close();
    QvApp::Quiz::AppScoreRecord record;
    record.stickers = {"sticker_animal_set0_lion", "sticker_bird_set0_owl"};
    QvApp::Storage::DataStoreManager::getInstance()->getUser()->setKey(QvApp::Quiz::QuizManager::ScoreRecordKey,
                                                                      record.serialize(), -1);
    // Closed again so that the harness opens this folder's database itself and reads the record
    // from there.
    QvApp::Storage::UserDatabase::getInstance()->close();
    return dir;
}

// A user folder whose sticker record holds the first `earned` stickers of the shipped catalogue.
std::string dataDirWithBoardStickers(int earned) {
    char pattern[] = "/tmp/curiola-stickersXXXXXX";
    const std::string dir = mkdtemp(pattern);
    cocos2d::FileUtils::getInstance()->setWritablePath(dir + "/");
    QvApp::Storage::UserDatabase::getInstance()->close();
    // The ids come from the shipped catalogue, so the test does not have to repeat them and the
    // stored record carries the same sticker list that the program ships.
    std::ifstream in(curiola::test::binaryDir() + "/Resources/" + QvApp::Quiz::StickerStore::CataloguePath);
    std::stringstream text;
    text << in.rdbuf();
    // A static_cast keeps a null pointer null, so the check below still catches a catalogue that
    // could not be parsed.
    auto* record = static_cast<QvApp::Quiz::StickerStoreRecord*>(QvApp::Quiz::StickerStore::parseRecord(text.str()));
    // ASSERT_NE cannot be used in a function that returns a value. EXPECT_NE marks the test as
    // failed and the plain return then keeps the null record from being dereferenced.
    EXPECT_NE(record, nullptr);
    if (!record) return dir;
    // Asking for more stickers than the catalogue lists earns all of them. With 11 asked for, the
    // entries 0 to 10 are marked.
    for (int i = 0; i < earned && i < static_cast<int>(record->stickersList.size()); ++i)
        record->earnedStickers.push_back(record->stickersList[static_cast<std::size_t>(i)]->id);
    QvApp::Storage::DataStoreManager::getInstance()->getUser()->setKey(
        QvApp::Quiz::StickerStore::RecordKey, QvApp::Quiz::StickerStore::serialiseRecord(record), -1);
    QvApp::Storage::UserDatabase::getInstance()->close();
    return dir;
}

// The sticker board of the story scene that the harness shows.
StickerBoard2Layer* storyBoard(HeadlessHarness& harness) {
    // Null when the running scene is not a BaseScene or its page layer is another kind of layer,
    // so callers assert the result before using it.
    auto* scene = dynamic_cast<QvApp::Common::BaseScene*>(harness.runningScene());
    return scene ? dynamic_cast<StickerBoard2Layer*>(scene->getPageLayer()) : nullptr;
}

// The tiles of a card shown in the table, and how many of them are locked.
struct CardTiles {
    int tiles = 0;
    int locked = 0;
};
// Walks the whole subtree below the node, because tiles may sit at any depth of a cell. The node
// itself is not counted, and it must not be null.
CardTiles cardTiles(cocos2d::Node* node) {
    CardTiles count;
    for (cocos2d::Node* child : node->getChildren()) {
        // A tile is recognised by the sticker data attached to it, whatever its class or position.
        // The lock is looked for among the tile's direct children only, and the comparison adds 1
        // when it is there and 0 when not.
        if (QvApp::Common::DomUtils::getData(child, StickerCategoryTableViewLayer::StickerDataKey)) {
            ++count.tiles;
            count.locked += child->getChildByTag(StickerCategoryTableViewLayer::LockTag) != nullptr;
        }
        const CardTiles inner = cardTiles(child);
        count.tiles += inner.tiles;
        count.locked += inner.locked;
    }
    return count;
}

TEST(StickerPagesEndToEnd, TheStickerPageShowsEachSetWithItsEarnedStickersAndScrollsThroughThem) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    HeadlessHarness::Options options;
    options.uri = kStickerPage;
    // Must come before the harness is built, since the options are read by its constructor.
    options.dataDir = dataDirWithEarnedStickers();
    reachScreenClassPictures();
    HeadlessHarness harness(options);
    ASSERT_TRUE(harness.started());
    harness.step(10);

    auto* page = dynamic_cast<StickerCategoryTableViewLayer*>(
        harness.runningScene()->getChildByTag(StickerCategoryTableViewLayer::LayerTag));
    ASSERT_NE(page, nullptr);
    auto* table = page->getTable();
    ASSERT_EQ(page->numberOfCellsInTableView(table), 3);
    // A table view returns null for a cell that is not in view, and cardTiles would dereference
    // it.
    ASSERT_NE(table->cellAtIndex(0), nullptr);
    const CardTiles animals = cardTiles(table->cellAtIndex(0));
    EXPECT_EQ(animals.tiles, 15);
    EXPECT_EQ(animals.locked, 14);  // the lion is earned
    EXPECT_TRUE(harness.saveScreenshot(screenshot("sticker_category_page.png")));

    // Swipe left until the last card comes into view.
    for (int i = 0; i < 6 && !table->cellAtIndex(2); ++i) {
        // Each swipe moves 440 points to the left, and the steps after it let the table come to
        // rest. The limit of six swipes ends the loop if the last card never appears, and the
        // assertion below then reports it.
        harness.drag(cocos2d::Vec2(500, 150), cocos2d::Vec2(60, 150));
        harness.step(30);
    }
    ASSERT_NE(table->cellAtIndex(2), nullptr);
    const CardTiles candies = cardTiles(table->cellAtIndex(2));
    EXPECT_EQ(candies.tiles, 10);
    EXPECT_EQ(candies.locked, 10);
    // The middle card may have scrolled out and been recycled by now, so it is checked only if the
    // table still holds it.
    if (cocos2d::Node* birdsCell = table->cellAtIndex(1)) {
        const CardTiles birds = cardTiles(birdsCell);
        EXPECT_EQ(birds.locked, birds.tiles - 1);  // the owl is earned
    }
}

TEST(StickerPagesEndToEnd, TheStickerBoardOpenedByItsUriShowsTheEarnedStickersPageByPage) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    HeadlessHarness::Options options;
    options.uri = "appprotocol://page?id=storypage";
    // Eleven stickers at ten to a page fill the first page and leave one on the second, so there
    // is a button for page 2 and none for page 3.
    options.dataDir = dataDirWithBoardStickers(11);
    reachScreenClassPictures();
    HeadlessHarness harness(options);
    ASSERT_TRUE(harness.started());
    harness.step(5);

    StickerBoard2Layer* board = storyBoard(harness);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getPageStickers().size(), 10u);
    EXPECT_NE(harness.find("PaginationItemIndex_2"), nullptr);
    EXPECT_EQ(harness.find("PaginationItemIndex_3"), nullptr);
    EXPECT_TRUE(harness.saveScreenshot(screenshot("sticker_board.png")));

    harness.tapNode(harness.find("PaginationItemIndex_2"));
    EXPECT_EQ(board->getCurrentPage(), 2);
    EXPECT_EQ(board->getPageStickers().size(), 1u);
    // The colour marks the current page: the button just tapped turns yellow and the one for the
    // page left behind is white.
    EXPECT_EQ(harness.find("PaginationItemIndex_2")->getColor(), cocos2d::Color3B::YELLOW);
    EXPECT_EQ(harness.find("PaginationItemIndex_1")->getColor(), cocos2d::Color3B::WHITE);
    harness.tapNode(harness.find("PaginationItemIndex_1"));
    EXPECT_EQ(board->getPageStickers().size(), 10u);

    // The home button (the one button without a page number) leaves for the home page.
    cocos2d::Node* home = nullptr;
    // The page buttons carry a selector such as "PaginationItemIndex_2", so an empty selector on a
    // TouchableSprite singles out the home button.
    for (cocos2d::Node* child : board->getChildren())
        if (dynamic_cast<QvApp::Controls::TouchableSprite*>(child) && QvApp::Common::DomUtils::getSelector(child).empty())
            home = child;
    ASSERT_NE(home, nullptr);
    harness.tapNode(home);
    harness.step(5);
    EXPECT_EQ(QvApp::Services::Navigator::getCurrentUri(), QvApp::Services::Navigator::getHomeUri());
}

TEST(StickerPagesEndToEnd, AStickerChosenAfterAQuizIsStoredAndShownOnTheStickerBoard) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    HeadlessHarness::Options options;
    options.uri = kStickerPage;
    reachScreenClassPictures();
    HeadlessHarness harness(options);
    ASSERT_TRUE(harness.started());
    harness.step(5);
    // Kept to compare with later: if a tap had navigated away, the running scene would be another
    // one.
    cocos2d::Scene* scene = harness.runningScene();
    auto* page = scene->getChildByTag(StickerCategoryTableViewLayer::LayerTag);
    ASSERT_NE(page, nullptr);

    // Shown the way the quiz controller shows it after a quiz.
    StickerBoard2Layer* board = StickerBoard2Layer::create("selection");
    ASSERT_NE(board, nullptr);
    board->setTag(StickerBoard2Layer::NodeTag);
    // The highest possible z-order places the board above all that the page shows, so it also
    // comes first when a touch is handed out.
    scene->addChild(board, INT_MAX);
    harness.step(5);
    ASSERT_EQ(board->getChoiceStickers().size(), 3u);
    cocos2d::Sprite* choice = board->getChoiceStickers()[1];
    const std::string id = QvApp::Common::DomUtils::getSelector(choice);
    EXPECT_EQ(id, "sticker_animal_set0_tiger");
    EXPECT_TRUE(harness.saveScreenshot(screenshot("sticker_reward_board.png")));

    // The page's home button lies under the board: the board takes the tap.
    harness.tap(cocos2d::Vec2(30, 290));
    EXPECT_EQ(harness.runningScene(), scene);

    harness.tapNode(choice);
    harness.stepSeconds(1.2f);
    harness.tapNode(board->getNextButton());
    harness.step(2);
    // The next button has taken the board out of the scene, so the pointers to the board and to
    // the choice are not used from here on.
    EXPECT_EQ(scene->getChildByTag(StickerBoard2Layer::NodeTag), nullptr);
    // rfind with position 0 tries only the start of the text, so the result is 0 exactly when the
    // record begins with this prefix. The closing bracket after the tiger shows that it is the one
    // sticker earned.
    EXPECT_EQ(harness.userKey(QvApp::Quiz::StickerStore::RecordKey)
                  .rfind("{\"earnedStickers\":[\"sticker_animal_set0_tiger\"],\"stickersList\":[", 0),
              0u);

    // The story's sticker board shows it.
    ASSERT_TRUE(QvApp::Services::Navigator::navigateToUri("appprotocol://page?id=storypage"));
    harness.step(5);
    StickerBoard2Layer* earned = storyBoard(harness);
    ASSERT_NE(earned, nullptr);
    ASSERT_EQ(earned->getPageStickers().size(), 1u);
    // The engine's texture cache hands out one texture object per picture file, so equal pointers
    // mean that the board shows the tiger's picture.
    EXPECT_EQ(earned->getPageStickers()[0]->getTexture(),
              cocos2d::Sprite::create("common/stickers/animals/tiger.png")->getTexture());
}

}  // namespace
