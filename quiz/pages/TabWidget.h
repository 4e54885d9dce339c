#pragma once

#include <functional>
#include <string>
#include <vector>

#include "controls/div.h"

namespace cocos2d {
namespace ui {
class Layout;
class ScrollView;
}  // namespace ui
}  // namespace cocos2d

namespace QvApp {
namespace Controls {

// One tab of a QvTabWidget. A tab with `content` shows the page that function builds when it is
// chosen; a tab without it is a link tab that sends `uri` through the protocol router.
struct TabWidgetItem {
    int index = 0;              // position in the header row; set by the widget
    std::string image;          // picture when not selected
    std::string selectedImage;  // picture when selected; empty = keeps `image`
    std::function<cocos2d::ui::Layout*()> content;
    std::string uri;
};

// A row of picture tabs above a white frame that holds a scrolling content area.
//
// Use: create, setItems, build. The widget owns the items it is given and deletes them with
// itself. build selects the first tab that has content; link tabs only act when tapped, and never
// become the selected tab. Choosing the selected tab again does nothing; choosing another content
// tab builds its page from scratch (the old page is removed with clean-up).
//
// Nodes: each tab header carries the selector "QvTabWidgetItem" and its item under the data key
// "tabItemCustomData"; the picture inside it carries the selector "tabItemSprite".
class QvTabWidget : public div {
public:
    static constexpr int FrameBorder = 6;
    static constexpr int HeaderZOrder = 2;

    static QvTabWidget* create(int width, int height);
    ~QvTabWidget() override;

    // Takes the items (and their ownership). Call before build.
    void setItems(const std::vector<TabWidgetItem*>& items);
    // Lays the widget out and shows the first tab with content. False, with one log line, when
    // there are no items (nothing is built then).
    bool build();

    // What a tab's page may fill: the size of the scrolling area.
    cocos2d::Size getContentAreaSize() const;
    // The row of tab headers (the parents' corner appends its link bar to it).
    div* getHeaderStrip() const { return headerStrip; }
    void selectTab(int index);

    int getSelectedIndex() const { return selectedIndex; }
    int getTotalHeaderWidth() const { return totalHeaderWidth; }
    int getHeaderHeight() const { return headerHeight; }
    const std::vector<TabWidgetItem*>& getItems() const { return items; }
    cocos2d::ui::ScrollView* getScrollView() const { return scrollView; }
    div* getContentHolder() const { return contentHolder; }

protected:
    QvTabWidget(int width, int height);

    div* createTabHeader(TabWidgetItem* item);
    div* createHeaderStrip();
    cocos2d::Size getFirstHeaderSize();
    void updateTabImages(int index);
    void clearContent();

    int width;
    int height;
    std::vector<TabWidgetItem*> items;
    div* root = nullptr;
    div* contentHolder = nullptr;
    div* headerStrip = nullptr;
    cocos2d::ui::ScrollView* scrollView = nullptr;
    int selectedIndex = -1;
    int totalHeaderWidth = 0;
    int headerHeight = 0;
};

}  // namespace Controls
}  // namespace QvApp
