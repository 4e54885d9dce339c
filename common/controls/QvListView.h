#pragma once

namespace cocos2d {
namespace ui {
class ListView;
}
}  // namespace cocos2d

namespace QvApp {
namespace Controls {

// Horizontal scroll position helpers for list views.
class QvListView {
public:
    // 0 at the left end, 100 at the right end (0 when everything fits).
    static float getScrollPercent(cocos2d::ui::ListView* listView);
    // Moves the items by one view width to the left (toward the right end of the list, the
    // percent grows) / to the right (back toward its left end), clamped to the ends.
    static void scrollLeft(cocos2d::ui::ListView* listView);
    static void scrollRight(cocos2d::ui::ListView* listView);
};

}  // namespace Controls
}  // namespace QvApp
