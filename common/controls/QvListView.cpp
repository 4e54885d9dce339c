#include "controls/QvListView.h"

#include "ui/UIListView.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Controls {

float QvListView::getScrollPercent(cocos2d::ui::ListView* list) {
    if (!list) return 0.0f;
    float overflow = list->getInnerContainerSize().width - list->getContentSize().width;
    if (overflow <= 0) return 0.0f;
    return Common::Utilities::saturateF(-list->getInnerContainerPosition().x / overflow * 100.0f, 0.0f, 100.0f);
}

namespace {
void scrollBy(cocos2d::ui::ListView* list, float views) {
    if (!list) return;
    float overflow = list->getInnerContainerSize().width - list->getContentSize().width;
    if (overflow <= 0) return;
    float percent = QvListView::getScrollPercent(list) + views * list->getContentSize().width / overflow * 100.0f;
    list->jumpToPercentHorizontal(Common::Utilities::saturateF(percent, 0.0f, 100.0f));
}
}  // namespace

// The names say which way the items move: scrolling left brings the later items in from the right
// (the home page's forward button), scrolling right brings the earlier ones back.
void QvListView::scrollLeft(cocos2d::ui::ListView* list) { scrollBy(list, 1.0f); }
void QvListView::scrollRight(cocos2d::ui::ListView* list) { scrollBy(list, -1.0f); }

}  // namespace Controls
}  // namespace QvApp
