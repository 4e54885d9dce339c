/*
 * Drives the tab widget directly, without the parents' page around it. A test lists its tabs, puts
 * the widget into the scene, calls build, and then clicks headers or selects by index. Page tabs
 * carry a builder that counts its calls, which tells a rebuilt page from one left alone. Link tabs
 * carry just a URI, whose arrival is read from the fixture's record of sent links.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ParentsTestSupport.h"
#include "pages/TabWidget.h"
#include "ui/UIScrollView.h"

using QvApp::Common::DomUtils;
using QvApp::Controls::QvTabWidget;
using QvApp::Controls::TabWidgetItem;

namespace {

const char* const kHome = "common/chrome/buttons/home_button.png";               // 40 x 40
const char* const kMoreGames = "common/chrome/buttons/more_games_button_1.png";  // 64.17 x 40
const char* const kPlay = "common/chrome/buttons/play_button_big.png";           // 90 x 55.8
// The progress tab needs two different pictures, or the checks on the selected picture would prove
// nothing.
const char* const kProgress = "common/chrome/parents_section/tab_progress.png";
const char* const kProgressSelected = "common/chrome/parents_section/tab_progress_selected.png";
const char* const kMoreApps = "common/chrome/parents_section/tab_moreapps.png";

class ParentsTabWidgetTest : public curiola::test::ParentsPageTest {
protected:
    // The builder writes through the given counter, which therefore has to outlive every call of
    // it. Its page is 400 high, more than the 277 of the scrolling area.
    TabWidgetItem* pageTab(const std::string& image, const std::string& selected, int* builds) {
        auto* item = new TabWidgetItem();
        item->image = image;
        item->selectedImage = selected;
        item->content = [builds]() {
            ++*builds;
            auto* page = cocos2d::ui::Layout::create();
            page->setContentSize(cocos2d::Size(100, 400));
            return page;
        };
        return item;
    }
    // Leaves content unset, which is what makes this a link tab. With an empty URI the tab has
    // neither page nor link.
    static TabWidgetItem* linkTab(const std::string& image, const std::string& uri) {
        auto* item = new TabWidgetItem();
        item->image = image;
        item->uri = uri;
        return item;
    }
    // Places the widget but leaves build to the test, which checks its result.
    QvTabWidget* buildWidget(const std::vector<TabWidgetItem*>& items) {
        QvTabWidget* widget = QvTabWidget::create(357, 320);
        widget->setItems(items);
        scene->addChild(widget);
        return widget;
    }
    // The cast is unchecked, so the selector must stay reserved for div nodes. Tests use the
    // position in this list as the tab index.
    static std::vector<QvApp::Controls::div*> headers(QvTabWidget* widget) {
        std::vector<QvApp::Controls::div*> out;
        for (cocos2d::Node* n : DomUtils::querySelectorAll(widget, "QvTabWidgetItem"))
            out.push_back(static_cast<QvApp::Controls::div*>(n));
        return out;
    }
    // Compared by pointer with textureOf: the texture cache hands out one texture per file, so
    // equal pointers mean the same picture.
    static cocos2d::Texture2D* shownTexture(cocos2d::Node* header) {
        return static_cast<cocos2d::Sprite*>(DomUtils::querySelector(header, "tabItemSprite"))->getTexture();
    }
    static cocos2d::Texture2D* textureOf(const std::string& path) {
        return cocos2d::Sprite::create(path)->getTexture();
    }
};

TEST_F(ParentsTabWidgetTest, HeadersLineUpInListOrderAboveTheFrameAndItsScrollingArea) {
    int builds = 0;
    QvTabWidget* widget =
        buildWidget({pageTab(kHome, "", &builds), pageTab(kMoreGames, "", &builds), pageTab(kPlay, "", &builds)});
    ASSERT_TRUE(widget->build());

    // 40 + 64.17 -> 104, + 90 -> 194: the running sum is truncated at each step.
    EXPECT_EQ(widget->getTotalHeaderWidth(), 194);
    // The play picture is 55.8 high, so the tallest picture does not set the header height.
    EXPECT_EQ(widget->getHeaderHeight(), 40);
    const auto hs = headers(widget);
    ASSERT_EQ(hs.size(), 3u);
    for (std::size_t i = 0; i < hs.size(); ++i) {
        auto* item = static_cast<TabWidgetItem*>(DomUtils::getData(hs[i], "tabItemCustomData"));
        EXPECT_EQ(item->index, static_cast<int>(i));
        if (i > 0) {  // each header starts where the one before it ends
            EXPECT_NEAR(DomUtils::getWorldBoundingBox(hs[i]).getMinX(),
                        DomUtils::getWorldBoundingBox(hs[i - 1]).getMaxX(), 0.01f);
        }
    }

    // 357 x 320 with 40-high tabs: a 357 x 280 white frame and a 351 x 277 scrolling area.
    const cocos2d::Size frame = widget->getContentHolder()->getParent()->getContentSize();
    EXPECT_FLOAT_EQ(frame.width, 357);
    EXPECT_FLOAT_EQ(frame.height, 280);
    EXPECT_FLOAT_EQ(widget->getContentAreaSize().width, 351);
    EXPECT_FLOAT_EQ(widget->getContentAreaSize().height, 277);
    EXPECT_EQ(widget->getHeaderStrip()->getLocalZOrder(), QvTabWidget::HeaderZOrder);
}

TEST_F(ParentsTabWidgetTest, ContentTabsSwitchPagesWhileLinkTabsOnlySendTheirUri) {
    using curiola::test::sentLinks;
    int progressBuilds = 0, appsBuilds = 0;
    // The order matters: a link at 0, pages at 1 and 2, and neither at 3. The link name has to be
    // one the fixture registers with the router, or nothing would be recorded.
    QvTabWidget* widget = buildWidget({linkTab(kHome, curiola::test::testLink("tab")),
                                       pageTab(kProgress, kProgressSelected, &progressBuilds),
                                       pageTab(kMoreApps, "", &appsBuilds), linkTab(kHome, "")});
    ASSERT_TRUE(widget->build());
    const auto hs = headers(widget);
    ASSERT_EQ(hs.size(), 4u);
    // Taken once and used after each switch: the container stays while the page in it is swapped,
    // so a count of 1 shows that the old page was removed.
    cocos2d::Node* inner = widget->getScrollView()->getInnerContainer();

    // A link tab in front does not fire by itself: the first tab with a page is shown.
    EXPECT_EQ(widget->getSelectedIndex(), 1);
    EXPECT_TRUE(sentLinks().empty());
    EXPECT_EQ(progressBuilds, 1);
    EXPECT_EQ(shownTexture(hs[1]), textureOf(kProgressSelected));
    EXPECT_FLOAT_EQ(widget->getScrollView()->getInnerContainerSize().height, 400);

    click(hs[1]);  // the shown tab again: no rebuild
    EXPECT_EQ(progressBuilds, 1);

    click(hs[2]);  // a tab without a selected picture keeps its own; the others revert
    EXPECT_EQ(widget->getSelectedIndex(), 2);
    EXPECT_EQ(appsBuilds, 1);
    EXPECT_EQ(inner->getChildrenCount(), 1);
    EXPECT_EQ(shownTexture(hs[2]), textureOf(kMoreApps));
    EXPECT_EQ(shownTexture(hs[1]), textureOf(kProgress));

    click(hs[0]);  // the link tab sends its URI and is never the selected tab
    EXPECT_EQ(sentLinks(), std::vector<std::string>{"tab"});
    EXPECT_EQ(widget->getSelectedIndex(), 2);

    click(hs[3]);  // neither page nor URI
    // With four tabs the last index is 3, so 9 is out of range and has to leave selection, page
    // and links as they are.
    widget->selectTab(9);
    EXPECT_EQ(widget->getSelectedIndex(), 2);
    EXPECT_EQ(sentLinks().size(), 1u);
    EXPECT_EQ(inner->getChildrenCount(), 1);

    click(hs[1]);  // back to the first page: built anew
    // A page is not kept when its tab is left: the first showing and this return make two builds.
    EXPECT_EQ(progressBuilds, 2);
    EXPECT_EQ(inner->getChildrenCount(), 1);
}

TEST_F(ParentsTabWidgetTest, NoTabsBuildNothingAndSaySo) {
    QvTabWidget* widget = buildWidget({});
    EXPECT_FALSE(widget->build());
    EXPECT_TRUE(logged("QvTabWidget::build"));
    EXPECT_EQ(widget->getHeaderStrip(), nullptr);
    EXPECT_EQ(widget->getContentAreaSize(), cocos2d::Size::ZERO);
    // Selecting after a failed build is allowed. There is no tab to pick, so the index stays at
    // -1, none selected.
    widget->selectTab(0);
    EXPECT_EQ(widget->getSelectedIndex(), -1);
}

}  // namespace
