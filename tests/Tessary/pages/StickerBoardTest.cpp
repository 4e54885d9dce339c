/*
 * Checks the sticker board in its two modes: the selection, where one new sticker is picked, and
 * the paged view of stickers already earned. A test typically sets how many stickers are earned,
 * puts a board on the running scene through a fixture helper, then taps nodes and steps the engine
 * before reading the outcome from the board, the scene and the sticker service. Earned stickers
 * add up within a test, so the tables of cases run from fewer to more earned. Whether a selection
 * board has left the scene is decided by looking up its tag.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "StickerTestSupport.h"
#include "controls/LayoutHelper.h"
#include "controls/TouchableSprite.h"
#include "dom/DomUtils.h"
#include "pages/StickerBoard2Layer.h"
#include "renderer/Texture2D.h"

using QvApp::Common::DomUtils;
using QvApp::Quiz::StickerBoard2Layer;

namespace {

// Stands in for the quiz controller: counts the boards handed back by the next button.
class BoardOwner : public cocos2d::Node {
public:
    // The node is autoreleased, so it must be added to a parent at once to stay alive as a
    // callback target.
    static BoardOwner* create() {
        auto* node = new BoardOwner();
        node->init();
        node->autorelease();
        return node;
    }
    void boardDone(cocos2d::Node* board) { handedBack.push_back(board); }
    // Plain pointers that hold no reference: good for counting and comparing, but a board may
    // already be released when a test reads them.
    std::vector<cocos2d::Node*> handedBack;
};

// Only direct children are looked at, so a label nested deeper in the board is not reported.
std::vector<std::string> labelTexts(cocos2d::Node* board) {
    std::vector<std::string> texts;
    for (cocos2d::Node* child : board->getChildren())
        if (auto* label = dynamic_cast<cocos2d::Label*>(child)) texts.push_back(label->getString());
    return texts;
}

// Adds board helpers to the shared page fixture. Only showSelection sets the tag that boardOnScene
// searches for, so boardOnScene is of use for selection boards only.
class StickerBoardTest : public curiola::test::StickerPageFixture {
protected:
    // A board as the quiz controller shows it: on the running scene, tagged, on top of everything.
    StickerBoard2Layer* showSelection() {
        StickerBoard2Layer* board = StickerBoard2Layer::create("selection");
        // The ASSERT macros need a function returning void, so helpers that return a board use
        // EXPECT, which records the failure and carries on.
        EXPECT_NE(board, nullptr);
        // The tag is what boardOnScene looks up, and the INT_MAX order puts the board above
        // whatever a test has added to the scene before.
        board->setTag(StickerBoard2Layer::NodeTag);
        director->getRunningScene()->addChild(board, INT_MAX);
        step();
        return board;
    }
    StickerBoard2Layer* showEarned() {
        StickerBoard2Layer* board = StickerBoard2Layer::create("earned_stickers");
        EXPECT_NE(board, nullptr);
        director->getRunningScene()->addChild(board);
        step();
        return board;
    }
    cocos2d::Node* boardOnScene() { return director->getRunningScene()->getChildByTag(StickerBoard2Layer::NodeTag); }
    // Pages count from 1. The result is null when the board has no button for that page, which the
    // paging test uses to find the end of the row.
    cocos2d::Node* pageItem(cocos2d::Node* board, int page) {
        return DomUtils::querySelector(board, "PaginationItemIndex_" + std::to_string(page));
    }
};

TEST_F(StickerBoardTest, SelectionOffersTheFirstUnearnedStickersAlongTheBottomOfTheBanner) {
    const struct {
        int unearnedLeft;
        std::size_t offered;
        bool nextVisible;
    } cases[] = {{35, 3, false}, {2, 2, false}, {0, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unearnedLeft);
        // Earns only the difference, since stickers from earlier cases stay earned: with 35 in the
        // catalogue the three cases earn 0, then 33, then 2. The cases must therefore keep a
        // falling unearnedLeft.
        earnFirst(stickers()->countUnearnedStickers() - c.unearnedLeft);
        // Read before the board is shown, as the independent answer for which stickers it should
        // offer and in what order.
        const auto expected = stickers()->getUnearnedStickers(3);
        StickerBoard2Layer* board = showSelection();

        ASSERT_NE(board->getBanner(), nullptr);
        const cocos2d::Rect banner = board->getBanner()->getBoundingBox();
        // The grid is laid out for three places even if fewer stickers are left, so two stickers
        // take the first two places and are not centred as a pair.
        const auto* places = QvApp::Controls::LayoutHelper::getLocationsInGrid(
            cocos2d::Rect(banner.getMinX(), 0, banner.size.width, banner.size.height / 3),
            QvApp::Controls::LayoutGrid::Kind6, 1, 3);
        const auto& offered = board->getChoiceStickers();
        ASSERT_EQ(offered.size(), c.offered);
        for (std::size_t i = 0; i < offered.size(); ++i) {
            EXPECT_EQ(DomUtils::getSelector(offered[i]), expected[i]->id);
            EXPECT_TRUE(curiola::test::near(offered[i]->getPosition(), places->locations[i]));
        }
        ASSERT_NE(board->getNextButton(), nullptr);
        // A hidden next button is still a child of the board, only with opacity 0, so its state is
        // read from the opacity and not from its presence.
        EXPECT_EQ(board->getNextButton()->getOpacity(), c.nextVisible ? 255 : 0);
        const auto texts = labelTexts(board);
        EXPECT_EQ(texts.size(), c.nextVisible ? 1u : 0u);
        if (c.nextVisible) {
            EXPECT_EQ(texts[0], "Hurray! You have earned all the stickers.");
        }
        EXPECT_TRUE(curiola::test::near(board->getMessagePosition(), board->getBanner()->getPosition() - cocos2d::Vec2(0, 10)));
        board->removeFromParent();
    }
}

TEST_F(StickerBoardTest, ATappedStickerIsEarnedOnceFliesToTheBannerAndTheNextButtonFadesIn) {
    earnFirst(33);
    StickerBoard2Layer* board = showSelection();
    // Taken by value, so the list of both stickers stays the same whatever the board does with its
    // own list after the tap.
    const auto offered = board->getChoiceStickers();
    ASSERT_EQ(offered.size(), 2u);
    const std::string chosen = DomUtils::getSelector(offered[1]);
    const cocos2d::Vec2 otherPlace = offered[0]->getPosition();

    tapNode(offered[1]);
    tapNode(offered[0]);  // a second choice is not taken
    // Checked before the long step below: the sticker counts as earned from the tap, 33 + 1 = 34,
    // without waiting for the flight to end.
    EXPECT_EQ(stickers()->getEarnedStickerCount(), 34);
    EXPECT_EQ(stickers()->getEarnedStickerIds().back(), chosen);
    EXPECT_FALSE(stickers()->isStickerEarned(DomUtils::getSelector(offered[0])));

    step(60);
    EXPECT_EQ(board->getNextButton()->getOpacity(), 255);
    // The chosen sticker ends at the message position, enlarged to one and a half times, while the
    // one left over must not have moved.
    EXPECT_TRUE(curiola::test::near(offered[1]->getPosition(), board->getMessagePosition()));
    EXPECT_FLOAT_EQ(offered[1]->getScale(), 1.5f);
    EXPECT_TRUE(curiola::test::near(offered[0]->getPosition(), otherPlace));
}

TEST_F(StickerBoardTest, TheNextButtonActsOnlyOnceAStickerIsChosenThenHandsBackAndRemovesTheBoard) {
    for (bool withCallback : {true, false}) {
        SCOPED_TRACE(withCallback);
        BoardOwner* owner = BoardOwner::create();
        scene->addChild(owner);
        StickerBoard2Layer* board = showSelection();
        // The callback type is a pointer to a member of a base class, and going there from a
        // BoardOwner member needs an explicit cast. It is valid only because the target passed
        // along really is a BoardOwner.
        if (withCallback) board->setCallback(owner, static_cast<StickerBoard2Layer::Callback>(&BoardOwner::boardDone));
        // Counted after the board is shown, so the later check covers the taps alone: of the two
        // taps on the next button, exactly one may be recorded.
        const int eventsBefore = analyticsEvents(1106);

        tapNode(board->getNextButton());  // still hidden: nothing chosen yet
        EXPECT_EQ(boardOnScene(), board);
        tapNode(board->getChoiceStickers().front());
        step(30);
        tapNode(board->getNextButton());

        EXPECT_EQ(boardOnScene(), nullptr);
        EXPECT_EQ(owner->handedBack.size(), withCallback ? 1u : 0u);
        if (withCallback) {
            // Only the address is compared. The board has left its parent by now and may be gone,
            // so it must not be dereferenced here.
            EXPECT_EQ(owner->handedBack.front(), static_cast<cocos2d::Node*>(board));
        }
        EXPECT_EQ(analyticsEvents(1106), eventsBefore + 1);
        owner->removeFromParent();
    }
}

TEST_F(StickerBoardTest, WithEverythingEarnedTheNextButtonLeadsOnAtOnce) {
    earnFirst(35);
    StickerBoard2Layer* board = showSelection();
    // No sticker is tapped and no time is stepped first, so the button has to work from the moment
    // the board is up.
    tapNode(board->getNextButton());
    EXPECT_EQ(boardOnScene(), nullptr);
}

TEST_F(StickerBoardTest, TouchesMeantForNodesUnderTheBoardAreTakenByIt) {
    int taps = 0;
    auto* below = QvApp::Controls::TouchableSprite::create(
        [&taps](cocos2d::Ref*, cocos2d::ui::Widget::TouchEventType) { ++taps; }, true,
        QvApp::Controls::SpriteTouchEffect::None);
    // A texture rect gives the sprite a size without a picture; with the anchor at zero it reaches
    // from the origin over 568 by 320 and lies under the tapped point.
    below->setTextureRect(cocos2d::Rect(0, 0, 568, 320));
    below->setAnchorPoint(cocos2d::Vec2::ZERO);
    scene->addChild(below);
    step();
    // This first tap proves that the sprite does react at that point. Without it the unchanged
    // count under the board would prove nothing.
    tap(cocos2d::Vec2(20, 300));
    ASSERT_EQ(taps, 1);

    showSelection();
    tap(cocos2d::Vec2(20, 300));
    EXPECT_EQ(taps, 1);
}

TEST_F(StickerBoardTest, EarnedStickersShowTenPerPageFromTheUpperRowWithNumberedPageButtons) {
    const struct {
        int earned;
        int pages;
        std::size_t onLastPage;
    } cases[] = {{0, 1, 0}, {10, 2, 0}, {23, 3, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.earned);
        // Tops up to the wanted total, so the cases earn 0, 10 and 13 more.
        earnFirst(c.earned - stickers()->getEarnedStickerCount());
        StickerBoard2Layer* board = showEarned();

        const auto slots = board->getPageSlots();
        ASSERT_EQ(slots.size(), 10u);
        EXPECT_GT(slots[0].y, slots[5].y);  // the upper row fills first
        EXPECT_LT(slots[0].x, slots[4].x);
        EXPECT_EQ(board->getCurrentPage(), 1);
        EXPECT_EQ(board->getPageStickers().size(), std::min<std::size_t>(c.earned, 10));
        // The page count is earned / 10 + 1 in whole numbers, so 10 stickers already give a
        // second, empty page and 23 give three.
        EXPECT_EQ(pageItem(board, c.pages + 1), nullptr);
        ASSERT_NE(pageItem(board, c.pages), nullptr);
        EXPECT_EQ(labelTexts(board).size(), c.earned == 0 ? 1u : 0u);

        tapNode(pageItem(board, c.pages));
        EXPECT_EQ(board->getCurrentPage(), c.pages);
        const auto& shown = board->getPageStickers();
        ASSERT_EQ(shown.size(), c.onLastPage);
        // The offset skips the full pages before the last one: with 23 earned it is 20, which
        // leaves 3 entries to compare.
        const auto entries = stickers()->getEarnedStickers(static_cast<unsigned>(c.pages - 1) * 10, 10);
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_TRUE(curiola::test::near(shown[i]->getPosition(), slots[i]));
            // The engine caches textures by file, so loading the same path again yields the same
            // texture object and comparing pointers is enough to identify the picture.
            EXPECT_EQ(shown[i]->getTexture(), cocos2d::Sprite::create(entries[i]->path)->getTexture());
        }
        for (int k = 1; k <= c.pages; ++k)
            EXPECT_EQ(pageItem(board, k)->getColor(), k == c.pages ? cocos2d::Color3B::YELLOW : cocos2d::Color3B::WHITE)
                << "page button " << k;
        board->removeFromParent();
    }
}

TEST_F(StickerBoardTest, WithoutItsBannerPictureTheBoardStillOffersStickersAndCanBeLeft) {
    // A pack that has the stickers and the next arrow but no banner.
    namespace fs = std::filesystem;
    const std::string pack = curiola::test::resourcePack();
    const std::string partial = folder + "/partial/";
    for (const char* picture : {"common/stickerboard_2/next_arrow.png", "common/stickers/animals/lion.png",
                                "common/stickers/animals/tiger.png", "common/stickers/animals/panda.png"}) {
        fs::create_directories(fs::path(partial + picture).parent_path());
        // Without an overwrite option copy_file fails if the target exists, so the folder has to
        // be fresh for the test.
        fs::copy_file(pack + "/ipad/" + picture, partial + picture);
    }
    cocos2d::FileUtils::getInstance()->setSearchPaths({partial, pack + "/"});

    StickerBoard2Layer* board = showSelection();
    EXPECT_EQ(board->getBanner(), nullptr);
    ASSERT_EQ(board->getChoiceStickers().size(), 3u);
    tapNode(board->getChoiceStickers()[0]);
    step(30);
    ASSERT_NE(board->getNextButton(), nullptr);
    // A width above zero shows that the arrow picture was really loaded, so the tap below has an
    // area to hit.
    EXPECT_GT(board->getNextButton()->getContentSize().width, 0);
    tapNode(board->getNextButton());
    EXPECT_EQ(boardOnScene(), nullptr);
    EXPECT_EQ(stickers()->getEarnedStickerCount(), 1);
}

// The next button stands clear of the flowers and the butterfly around the banner, on a wide and on a
// 4:3 screen, so the child sees an arrow to tap and not a butterfly sitting on it.
TEST_F(StickerBoardTest, TheNextButtonLiesClearOfTheBannersDecorations) {
    for (const cocos2d::Size frame : {cocos2d::Size(1366, 768), cocos2d::Size(1136, 640), cocos2d::Size(1024, 768)}) {
        SCOPED_TRACE(frame.width);
        startEngine(frame);
        // The fixture's scene pointer is set again after each engine start, so that it refers to
        // the scene now running.
        scene = director->getRunningScene();
        StickerBoard2Layer* board = showSelection();
        const cocos2d::Rect next = board->getNextButton()->getBoundingBox();
        int decorations = 0;
        for (cocos2d::Node* child : board->getChildren()) {
            auto* sprite = dynamic_cast<cocos2d::Sprite*>(child);
            if (!sprite || sprite == board->getNextButton() || !sprite->getTexture()) continue;
            const std::string path = sprite->getTexture()->getPath();
            for (const char* piece : {"heading.png", "blue_flower.png", "red_flower.png", "butterfly.png"}) {
                // The length test has to come first: for a path shorter than the name the unsigned
                // subtraction would wrap and compare would throw. Only the end is matched because
                // the folders in front depend on the pack.
                if (path.size() < std::strlen(piece) || path.compare(path.size() - std::strlen(piece), std::string::npos, piece) != 0)
                    continue;
                ++decorations;
                // Both boxes belong to children of the board and so share its coordinates. Boxes
                // that merely touch count as intersecting, so a real gap is needed.
                EXPECT_FALSE(sprite->getBoundingBox().intersectsRect(next)) << "the next button lies on " << piece;
            }
        }
        // Keeps the loop from passing with nothing matched. Five sprites from four pictures means
        // that one picture appears twice.
        EXPECT_EQ(decorations, 5);
    }
}

TEST_F(StickerBoardTest, TheNextButtonSitsRightOfTheBannerHalfSizeOnAFourByThreeScreen) {
    const struct {
        cocos2d::Size frame;
        float scale;
    } screens[] = {{{1136, 640}, 1.0f}, {{1024, 768}, 0.5f}};
    for (const auto& s : screens) {
        SCOPED_TRACE(s.frame.width);
        startEngine(s.frame);
        scene = director->getRunningScene();
        StickerBoard2Layer* board = showSelection();
        cocos2d::Sprite* next = board->getNextButton();
        const float right = board->getBanner()->getBoundingBox().getMaxX();
        EXPECT_FLOAT_EQ(next->getScale(), s.scale);
        // At full size the button's left edge keeps 20 from the banner: an arrow 60 wide would be
        // centred at right + 50. On the 4:3 screen the centre itself lies at right + 20, whatever
        // the width.
        const float expectedX = s.scale == 1.0f ? right + next->getContentSize().width / 2 + 20 : right + 20;
        EXPECT_NEAR(next->getPositionX(), expectedX, 0.01f);
        EXPECT_NEAR(next->getPositionY(), board->getBanner()->getPositionY(), 0.01f);
    }
}

}  // namespace
