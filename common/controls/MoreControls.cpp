/*
 * Implements a set of page controls: pictures arranged in a box, piano keys, a scrolling picture
 * row, drag inertia, list paging, a rating panel and a promotion tile. They are independent of
 * each other and share no state. Several are driven from outside: the keys by their own touch
 * listener, the picture row by the node's update, and the inertia by a function scheduled on its
 * target node. The node factories return autoreleased objects, so a caller must add or retain what
 * it gets.
 */
#include "controls/MoreControls.h"

#include <algorithm>
#include <cmath>

#include "2d/LayerColor.h"
#include "2d/Scene.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerTouch.h"
#include "base/Log.h"
#include "base/Scheduler.h"
#include "base/Touch.h"
#include "controls/LayoutHelper.h"
#include "platform/FileUtils.h"
#include "controls/QvButton.h"
#include "controls/QvLabel.h"
#include "dom/DomUtils.h"
#include "services/AppManager.h"
#include "services/PlatformBases.h"
#include "ui/UIListView.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Controls {

// ---- EmbeddedSpriteContainer ----

namespace {
// Works in the box's own space, before its scale or rotation. For a 100 x 100 box and 4 items the
// area is 90 x 90 at (5, 5), with four cells of 45 x 45.
GridSchema* innerGrid(cocos2d::Node* box, int count) {
    const cocos2d::Size& s = box->getContentSize();
    cocos2d::Rect inner(s.width * 0.05f, s.height * 0.05f, s.width * 0.9f, s.height * 0.9f);
    return LayoutHelper::getLocationsInGridForNumberOfItems(inner, count);
}
}  // namespace

std::vector<cocos2d::Sprite*> EmbeddedSpriteContainer::populateContainer(cocos2d::Node* box, const std::string& image,
                                                                        int count) {
    std::vector<cocos2d::Sprite*> out;
    if (!box || count <= 0) return out;
    GridSchema* grid = innerGrid(box, count);
    // The box owns the sprites through addChild; the returned pointers last only as long as they
    // stay its children. LayoutHelper owns the grid, so it is not freed here.
    for (const cocos2d::Vec2& p : grid->locations) {
        cocos2d::Sprite* s = cocos2d::Sprite::create(image);
        if (!s) break;
        s->setScale(Common::Utilities::getScaleF(s->getContentSize(), grid->cellSize) * 0.9f);
        s->setPosition(p);
        box->addChild(s);
        out.push_back(s);
    }
    return out;
}

void EmbeddedSpriteContainer::getAbsolutePositionsForInnerItem(std::vector<cocos2d::Vec2>& out, cocos2d::Node* box,
                                                               int count) {
    out.clear();
    if (!box || count <= 0) return;
    // Uses the box's transform at the time of the call; ask again after the box has moved or been
    // scaled.
    for (const cocos2d::Vec2& p : innerGrid(box, count)->locations) out.push_back(box->convertToWorldSpace(p));
}

float EmbeddedSpriteContainer::getInnerItemScale(int count) {
    if (count <= 0) return 1.0f;
    // For 5 items the root rounds up to 3 columns, which gives 0.3.
    return 0.9f / std::ceil(std::sqrt(static_cast<float>(count)));
}

// ---- piano ----

PianoControl* PianoControl::create(const cocos2d::Size& size) {
    auto* p = new PianoControl();
    if (!p->initWithSize(size)) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

PianoKeySprite* PianoKeySprite::create(const cocos2d::Size& size, const std::string& pressedImage,
                                       const std::string& restImage, std::function<void()> onPress,
                                       std::function<void()> onRelease) {
    auto* k = new PianoKeySprite();
    // When the rest picture cannot be loaded the key becomes an empty sprite, which still takes
    // touches once it gets a size below.
    if (!k->initWithFile(restImage) && !k->init()) {
        delete k;
        return nullptr;
    }
    k->autorelease();
    k->_pressedImage = pressedImage;
    k->_restImage = restImage;
    k->_onPress = std::move(onPress);
    k->_onRelease = std::move(onRelease);
    // A picture is stretched to the wanted size on each axis: 50 x 200 shown at 100 x 300 is
    // scaled by 2 and 1.5. Without a picture there is nothing to scale, so the content size is set
    // directly.
    cocos2d::Size s = k->getContentSize();
    if (s.width > 0 && s.height > 0 && size.width > 0 && size.height > 0)
        k->setScale(size.width / s.width, size.height / s.height);
    else if (size.width > 0 && size.height > 0)
        k->setContentSize(size);
    auto* listener = cocos2d::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [k](cocos2d::Touch* t, cocos2d::Event*) { return k->press(t->getLocation()); };
    listener->onTouchEnded = [k](cocos2d::Touch*, cocos2d::Event*) { k->lift(); };
    listener->onTouchCancelled = [k](cocos2d::Touch*, cocos2d::Event*) { k->lift(); };
    // Tying the listener to the key removes it along with the key, so the raw pointer in the
    // callbacks does not outlive it.
    k->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, k);
    return k;
}

// Returning false leaves the touch to other listeners. A key already held refuses a second finger,
// so only the first finger's release lifts it.
bool PianoKeySprite::press(const cocos2d::Vec2& p) {
    if (_pressed || !Common::DomUtils::getWorldBoundingBox(this).containsPoint(p)) return false;
    // The dispatcher does not check visibility, so a key under a hidden parent would otherwise
    // still play.
    for (const cocos2d::Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    _pressed = true;
    if (!_pressedImage.empty()) setTexture(_pressedImage);
    // Kept for lift(), because the stretch from create() makes the resting scale differ from 1.
    _restScale = getScaleX();
    setScaleX(_restScale * _downScale);
    if (_onPress) _onPress();
    return true;
}

void PianoKeySprite::lift() {
    // Without a press there is no saved scale to restore and no release to report.
    if (!_pressed) return;
    _pressed = false;
    if (!_restImage.empty()) setTexture(_restImage);
    setScaleX(_restScale);
    if (_onRelease) _onRelease();
}

// ---- parallax ----

InfiniteParallaxNodeV2* InfiniteParallaxNodeV2::create(const std::vector<std::string>& images, float speed) {
    auto* n = new InfiniteParallaxNodeV2();
    n->init();
    n->autorelease();
    n->_speed = speed;
    float x = 0;
    for (const auto& path : images) {
        cocos2d::Sprite* s = cocos2d::Sprite::create(path);
        if (!s) continue;
        // With the anchor at the lower left, x is a picture's left edge; update() relies on this.
        s->setAnchorPoint(cocos2d::Vec2(0, 0));
        s->setPosition(cocos2d::Vec2(x, 0));
        // Filled only for pictures that loaded, so _starts and _tiles share their indexes and a
        // missing picture leaves no gap.
        n->_starts.push_back(x);
        x += s->getContentSize().width;
        n->addChild(s);
        n->_tiles.push_back(s);
    }
    n->_rowWidth = x;
    return n;
}

void InfiniteParallaxNodeV2::startScrolling() { scheduleUpdate(); }
void InfiniteParallaxNodeV2::stopScrolling() { unscheduleUpdate(); }

void InfiniteParallaxNodeV2::update(float dt) {
    if (_tiles.empty() || _rowWidth <= 0) return;
    // The row moves as one strip `_rowWidth` long; a picture that has left on the left comes back
    // at the right end. Taken modulo the row, any frame length keeps the pictures edge to edge.
    _offset = std::fmod(_offset + _speed * dt, _rowWidth);
    // fmod keeps the sign, so a negative speed gives a negative offset that has to be brought back
    // into the row.
    if (_offset < 0) _offset += _rowWidth;
    for (size_t i = 0; i < _tiles.size(); ++i) {
        float x = _starts[i] - _offset;
        // Two pictures of 400 make a row of 800. At offset 500 the first is at -500, fully out,
        // and goes to 300; the second stays at -100. As a picture moves only once it is fully out,
        // the row covers a view no wider than itself less its widest picture.
        if (x + _tiles[i]->getBoundingBox().size.width <= 0) x += _rowWidth;
        _tiles[i]->setPositionX(x);
    }
}

// ---- accelerated scroll ----

AcceleratedScrollBehavior::AcceleratedScrollBehavior(cocos2d::Node* target, std::function<void(float)> onScroll,
                                                     AcceleratedScrollDirection direction)
    : _target(target), _onScroll(std::move(onScroll)), _direction(direction) {
    // The object's address makes the key unique, so several behaviours can run on one node.
    _key = "AcceleratedScrollBehavior" + std::to_string(reinterpret_cast<uintptr_t>(this));
}

AcceleratedScrollBehavior::~AcceleratedScrollBehavior() {
    // The scheduled function captures this object and must not outlive it. The target is not
    // retained, so it has to exist until here.
    if (_target) _target->unschedule(_key);
}

float AcceleratedScrollBehavior::along(const cocos2d::Vec2& v) const {
    return _direction == AcceleratedScrollDirection::Horizontal ? v.x : v.y;
}

void AcceleratedScrollBehavior::onTouchesBegan(const std::vector<cocos2d::Touch*>&) {
    _velocity = 0.0f;
    // Clears the previous drag's step, so a tap without movement does not start coasting.
    _lastDelta = 0.0f;
    if (_target) _target->unschedule(_key);
}

void AcceleratedScrollBehavior::onTouchesMoved(const std::vector<cocos2d::Touch*>& touches) {
    if (touches.empty()) return;
    _lastDelta = along(touches.front()->getDelta());
    if (_onScroll) _onScroll(_lastDelta);
}

void AcceleratedScrollBehavior::onTouchesEnded(const std::vector<cocos2d::Touch*>&) {
    // A last step of 10 points gives 600 points per second; one below about 0.083 points is too
    // slow to coast.
    _velocity = _lastDelta * 60.0f;  // the last step's speed, in points per second at 60 frames
    if (std::fabs(_velocity) < 5.0f) {
        _velocity = 0.0f;
        return;
    }
    if (_target) _target->schedule([this](float dt) { step(dt); }, _key);
}

void AcceleratedScrollBehavior::step(float dt) {
    if (_velocity == 0.0f) return;
    // The distance uses the speed before the decay. From 600 points per second, 30 are left after
    // one second. Using the frame time as the exponent makes the decay independent of the frame
    // rate.
    float d = _velocity * dt;
    _velocity *= std::pow(0.05f, dt);  // loses 95% of its speed per second
    if (std::fabs(_velocity) < 5.0f) {
        _velocity = 0.0f;
        if (_target) _target->unschedule(_key);
    }
    if (_onScroll) _onScroll(d);
}

// ---- list view ----

float QvListView::getScrollPercent(cocos2d::ui::ListView* list) {
    if (!list) return 0.0f;
    float overflow = list->getInnerContainerSize().width - list->getContentSize().width;
    if (overflow <= 0) return 0.0f;
    // The inner container's x runs from 0 down to -overflow, hence the minus sign: at -150 with an
    // overflow of 600 the result is 25.
    return Common::Utilities::saturateF(-list->getInnerContainerPosition().x / overflow * 100.0f, 0.0f, 100.0f);
}

namespace {
void scrollBy(cocos2d::ui::ListView* list, float views) {
    if (!list) return;
    float overflow = list->getInnerContainerSize().width - list->getContentSize().width;
    if (overflow <= 0) return;
    // Turns view widths into percent of the overflow: a 400 wide view on 1000 of content has an
    // overflow of 600, so one view is 66.7 percent and a second step is cut to 100.
    float percent = QvListView::getScrollPercent(list) + views * list->getContentSize().width / overflow * 100.0f;
    list->jumpToPercentHorizontal(Common::Utilities::saturateF(percent, 0.0f, 100.0f));
}
}  // namespace

// The names say which way the items move: scrolling left brings the later items in from the right
// (the home page's forward button), scrolling right brings the earlier ones back.
void QvListView::scrollLeft(cocos2d::ui::ListView* list) { scrollBy(list, 1.0f); }
void QvListView::scrollRight(cocos2d::ui::ListView* list) { scrollBy(list, -1.0f); }

// ---- app rater ----

AppRater* AppRater::create() {
    auto* r = new AppRater();
    r->init();
    r->autorelease();
    return r;
}

// Does nothing without a running scene. A node that already has a parent shows the panel there;
// otherwise it is added to the scene with a very high z order. A button that could not be created
// is left out.
void AppRater::show() {
    auto* scene = cocos2d::Director::getInstance()->getRunningScene();
    if (!scene) return;
    cocos2d::Size win = cocos2d::Director::getInstance()->getWinSize();
    auto* panel = div::create(cocos2d::Size(260, 120));
    panel->setColor(cocos2d::Color3B(255, 255, 255));
    panel->setOpacity(240);
    panel->setPosition(cocos2d::Vec2((win.width - 260) / 2, (win.height - 120) / 2));
    auto* rate = QvButton::createButtonWithLayer("rate", "common/chrome/buttons/next_button.png", "");
    auto* later = QvButton::createButtonWithLayer("later", "common/chrome/buttons/back_button.png", "");
    if (rate) rate->onClick([this] { this->rate(); });
    if (later) later->onClick([this] { this->later(); });
    panel->setItemMargin(20, 0);
    panel->setPadding(0, 20, 0, 20);
    if (rate) panel->addChildToRight(rate);
    if (later) panel->addChildToLeft(later);
    addChild(panel);
    if (!getParent()) scene->addChild(this, INT32_MAX - 1);
}

void AppRater::rate() {
    Services::AppManager::get()->getPlatformInterop()->openStorePage("");
    Common::UserDataManagerBase::markAppRated();
    // Comes last because leaving the parent can release the last reference and destroy this node.
    removeFromParentAndCleanup(true);
}

void AppRater::later() { removeFromParentAndCleanup(true); }

}  // namespace Controls

namespace Common {

cocos2d::Node* PromotionTileV2::create(const std::string& appId, const std::string& tileId) {
    if (appId.empty() || tileId.empty()) {
        cocos2d::log("PromotionTileV2::create: no app or tile id (\"%s\", \"%s\")", appId.c_str(), tileId.c_str());
        return nullptr;
    }
    std::string image = "app/promotion/" + tileId + ".png";
    // Checked first, so a missing picture ends in a log line and null before a button is created.
    if (!cocos2d::FileUtils::getInstance()->isFileExist(image)) {
        cocos2d::log("PromotionTileV2::create: no picture %s", image.c_str());
        return nullptr;  // a tile without its picture is not shown
    }
    auto* tile = Controls::QvButton::createButtonWithLayer(tileId, image, "");
    if (!tile) return nullptr;
    // The tile advertises another app: its store page opens.
    tile->onClick([appId] { Services::AppManager::get()->getPlatformInterop()->openStorePage(appId); });
    DomUtils::setSelector(tile, "promotionTile_" + appId);
    return tile;
}

}  // namespace Common
}  // namespace QvApp
