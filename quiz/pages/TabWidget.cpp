/*
 * Builds a tabbed panel from cocos2d nodes: a strip of picture headers over a white frame whose
 * scroll view holds one page at a time. The code expects setItems, then build, then selections.
 * Header taps and build's own first choice both go through selectTab, which either swaps the page
 * and repaints the header pictures or hands a URI to the protocol handler. The index written into
 * an item while the strip is built ties the headers, the item list and selectedIndex together.
 */
#include "pages/TabWidget.h"

#include <algorithm>

#include "cocos2d.h"
#include "dom/DomUtils.h"
#include "pages/ParentsPageLayout.h"
#include "services/ProtocolHandler.h"
#include "ui/UIScrollView.h"

namespace QvApp {
namespace Controls {

using ParentsPageLayout::moveBy;

namespace {

const char* const kHeaderSelector = "QvTabWidgetItem";
const char* const kHeaderDataKey = "tabItemCustomData";
const char* const kPictureSelector = "tabItemSprite";

}  // namespace

QvTabWidget::QvTabWidget(int w, int h) : width(w), height(h) {}

QvTabWidget::~QvTabWidget() {
    // The headers hold raw pointers to these items, in their node data and their click handlers,
    // and the base class tears the nodes down after this body, so node clean-up must not read an
    // item.
    for (TabWidgetItem* item : items) delete item;
}

QvTabWidget* QvTabWidget::create(int w, int h) {
    auto* widget = new QvTabWidget(w, h);
    // The size is zero here because build sets the real one from width and height.
    if (widget->initWithSize(cocos2d::Size::ZERO)) {
        widget->autorelease();
        return widget;
    }
    delete widget;
    return nullptr;
}

void QvTabWidget::setItems(const std::vector<TabWidgetItem*>& list) {
    // Items found in both lists survive: with {A, B} held and {B, C} given, A alone is deleted. A
    // pointer may stand in the list just once, as the destructor deletes each entry.
    for (TabWidgetItem* old : items)
        if (std::find(list.begin(), list.end(), old) == list.end()) delete old;
    items.clear();
    for (TabWidgetItem* item : list)
        if (item) items.push_back(item);
}

div* QvTabWidget::createTabHeader(TabWidgetItem* item) {
    div* header = div::create();
    Common::DomUtils::setData(header, kHeaderDataKey, item);
    Common::DomUtils::setSelector(header, kHeaderSelector);
    if (auto* picture = cocos2d::Sprite::create(item->image)) {
        Common::DomUtils::setSelector(picture, kPictureSelector);
        header->setContentSize(picture->getBoundingBox().size);
        header->addChildInCenter(picture);
    } else {
        cocos2d::log("QvTabWidget::createTabHeader: tab picture \"%s\" is missing", item->image.c_str());
    }
    header->setDivTouchEffect(2);
    // The handler reads the index at tap time, so it follows whatever createHeaderStrip last wrote
    // into the item.
    header->onClick([this, item]() { selectTab(item->index); });
    return header;
}

// Makes a spare header just to measure it, without attaching it. The list must not be empty, which
// build checks first.
cocos2d::Size QvTabWidget::getFirstHeaderSize() { return createTabHeader(items.front())->getContentSize(); }

div* QvTabWidget::createHeaderStrip() {
    const cocos2d::Size first = getFirstHeaderSize();
    div* strip = div::create(cocos2d::Size(static_cast<float>(width), first.height));
    // The first tab's picture sets the strip's height; taller pictures further along do not raise
    // it.
    headerHeight = static_cast<int>(first.height);
    totalHeaderWidth = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        items[i]->index = static_cast<int>(i);
        div* header = createTabHeader(items[i]);
        // The sum is cut to a whole number after each header: two headers of 40.5 give 40, then
        // 80, not 81.
        totalHeaderWidth = static_cast<int>(totalHeaderWidth + header->getBoundingBox().size.width);
        strip->addChildToLeft(header);
    }
    return strip;
}

bool QvTabWidget::build() {
    if (items.empty()) {
        cocos2d::log("QvTabWidget::build: no tabs to show; the widget stays empty");
        return false;
    }
    const cocos2d::Size size(static_cast<float>(width), static_cast<float>(height));
    setContentSize(size);
    root = div::create(size);

    headerStrip = createHeaderStrip();
    root->addChildToTop(headerStrip);
    headerStrip->setLocalZOrder(HeaderZOrder);

    const float stripHeight = headerStrip->getContentSize().height;
    div* frame = div::create(cocos2d::Size(size.width, size.height - stripHeight));
    frame->setColor(cocos2d::Color3B(255, 255, 255));
    frame->setOpacity(255);

    const cocos2d::Size frameSize = frame->getContentSize();
    // FrameBorder / 2 is an integer division giving 3. A 600 by 400 widget with a 50 high strip
    // gets a 600 by 350 frame and a 594 by 347 holder.
    contentHolder = div::create(cocos2d::Size(frameSize.width - FrameBorder, frameSize.height - FrameBorder / 2));
    frame->addChildToBottom(contentHolder);
    moveBy(contentHolder, 0, 0.5f);

    root->addChildToTop(frame);
    moveBy(frame, 0, FrameBorder / 2);

    addChildInCenter(root);
    moveBy(root, 0, -FrameBorder);

    // The scroll view must exist before the selection loop below, since selectTab ignores content
    // tabs without it.
    scrollView = cocos2d::ui::ScrollView::create();
    scrollView->setClippingType(cocos2d::ui::Layout::ClippingType::SCISSOR);
    scrollView->setContentSize(contentHolder->getContentSize());
    scrollView->setScrollBarEnabled(false);
    scrollView->setPosition(cocos2d::Vec2::ZERO);
    contentHolder->addChild(scrollView);

    // The first tab with a page is shown; a link tab in front of it must not fire by itself.
    for (TabWidgetItem* item : items) {
        if (item->content) {
            selectTab(item->index);
            break;
        }
    }
    return true;
}

cocos2d::Size QvTabWidget::getContentAreaSize() const {
    return scrollView ? scrollView->getContentSize() : cocos2d::Size::ZERO;
}

void QvTabWidget::selectTab(int index) {
    // Before the first selection selectedIndex is -1, so a call with -1 ends here without the log
    // line below.
    if (index == selectedIndex) return;
    if (index < 0 || index >= static_cast<int>(items.size())) {
        cocos2d::log("QvTabWidget::selectTab: no tab %d (the widget has %d)", index, static_cast<int>(items.size()));
        return;
    }
    TabWidgetItem* item = items[static_cast<std::size_t>(index)];
    if (item->content) {
        if (!scrollView) return;  // not built yet
        // Set before the page is built, so a page function that selects its own tab returns at
        // once. If that function gives null, the tab still counts as selected and the area stays
        // empty.
        selectedIndex = index;
        clearContent();
        updateTabImages(index);
        cocos2d::ui::Layout* page = item->content();
        if (!page) {
            cocos2d::log("QvTabWidget::selectTab: tab %d built no page", index);
            return;
        }
        const cocos2d::Size pageSize = page->getBoundingBox().size;
        // The scroll view raises the inner size to at least its own, so the height is read back
        // below. In a 347 high view a 200 high page gets y = 147 and touches the top; a 500 high
        // page gets y = 0.
        scrollView->setInnerContainerSize(pageSize);
        // The page starts at the top of the scrolling area.
        const float innerHeight = scrollView->getInnerContainerSize().height;
        page->setPosition(cocos2d::Vec2(page->getPosition().x, innerHeight - pageSize.height));
        scrollView->addChild(page);
    } else if (!item->uri.empty()) {
        // selectedIndex is left alone, so the same link can be tapped again and the current page
        // stays.
        Common::ProtocolHandler::getInstance()->execute(item->uri);
    }
}

void QvTabWidget::clearContent() {
    if (!scrollView) return;
    scrollView->removeAllChildrenWithCleanup(true);
    scrollView->setInnerContainerSize(cocos2d::Size::ZERO);
}

void QvTabWidget::updateTabImages(int index) {
    if (!root) return;
    for (cocos2d::Node* header : Common::DomUtils::querySelectorAll(root, kHeaderSelector)) {
        auto* item = static_cast<TabWidgetItem*>(Common::DomUtils::getData(header, kHeaderDataKey));
        auto* picture = dynamic_cast<cocos2d::Sprite*>(Common::DomUtils::querySelector(header, kPictureSelector));
        // A header whose picture failed to load has no sprite inside and is passed over.
        if (!item || !picture) continue;
        const std::string& path =
            (item->index == index && !item->selectedImage.empty()) ? item->selectedImage : item->image;
        // A temporary sprite loads the file and lends its texture and rectangle, so the node in
        // the header keeps its place and selector. If loading fails, the header goes on showing
        // its previous picture.
        if (auto* source = cocos2d::Sprite::create(path)) {
            picture->setTexture(source->getTexture());
            picture->setTextureRect(source->getTextureRect());
        } else {
            cocos2d::log("QvTabWidget::updateTabImages: tab picture \"%s\" is missing", path.c_str());
        }
    }
}

}  // namespace Controls
}  // namespace QvApp
