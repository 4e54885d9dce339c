/*
 * Shows a progress bar by cutting a sprite's texture rectangle to a share of the full texture
 * width. Loading a texture, changing direction or changing the percentage all end in
 * updateProgressBar(), while placeRenderer() pins the sprite to the edge the bar fills from and is
 * repeated on resize.
 */
#include "ui/UILoadingBar.h"

#include <algorithm>

#include "2d/Sprite.h"

namespace cocos2d {
namespace ui {

namespace {
constexpr int kBarRendererZ = -1;
}

LoadingBar* LoadingBar::create() {
    auto* bar = new (std::nothrow) LoadingBar();
    if (bar && bar->init()) {
        bar->autorelease();
        return bar;
    }
    delete bar;
    return nullptr;
}

LoadingBar* LoadingBar::create(const std::string& textureName, float percentage) {
    return create(textureName, TextureResType::LOCAL, percentage);
}

LoadingBar* LoadingBar::create(const std::string& textureName, TextureResType texType, float percentage) {
    LoadingBar* bar = create();
    if (!bar) return nullptr;
    // If loading fails the bar is still returned, with the percentage stored for a later
    // loadTexture().
    bar->loadTexture(textureName, texType);
    bar->setPercent(percentage);
    return bar;
}

bool LoadingBar::init() { return Widget::init(); }

void LoadingBar::initRenderer() {
    _barRenderer = Sprite::create();
    addProtectedChild(_barRenderer, kBarRendererZ, -1);
    _barRenderer->setAnchorPoint(Vec2(0.0f, 0.5f));
}

Node* LoadingBar::getVirtualRenderer() { return _barRenderer; }

void LoadingBar::loadTexture(const std::string& texture, TextureResType) {
    if (texture.empty()) return;
    if (!_barRenderer->initWithFile(texture)) return;
    // Recorded before the resize below, since getVirtualRendererSize() reports this value, and
    // kept as the full width that percentages refer to.
    _barRendererTextureSize = _barRenderer->getContentSize();
    updateColor();
    placeRenderer();
    if (_ignoreSize) Widget::setContentSize(_customSize);
    updateProgressBar();
}

void LoadingBar::setDirection(Direction direction) {
    if (_direction == direction) return;
    _direction = direction;
    placeRenderer();
    updateProgressBar();
}

void LoadingBar::placeRenderer() {
    // The bar is cut from the fill side: anchored there, flipped for RIGHT so the kept part of the
    // texture is its right-hand end.
    if (_direction == Direction::LEFT) {
        _barRenderer->setAnchorPoint(Vec2(0.0f, 0.5f));
        _barRenderer->setPosition(0.0f, _contentSize.height / 2.0f);
        _barRenderer->setFlippedX(false);
    } else {
        _barRenderer->setAnchorPoint(Vec2(1.0f, 0.5f));
        _barRenderer->setPosition(_contentSize.width, _contentSize.height / 2.0f);
        _barRenderer->setFlippedX(true);
    }
}

void LoadingBar::setPercent(float percent) {
    // Clamped before the comparison, so 150 on a full bar counts as 100 and changes nothing.
    percent = std::clamp(percent, 0.0f, 100.0f);
    if (_percent == percent) return;
    _percent = percent;
    updateProgressBar();
}

void LoadingBar::updateProgressBar() {
    // With no texture loaded there is nothing to cut; loadTexture() applies the stored percentage
    // later.
    if (_barRendererTextureSize.width <= 0.0f) return;
    Rect rect = _barRenderer->getTextureRect();
    // Computed from the full width, not the current rectangle, so repeated calls do not compound:
    // a 200 wide texture at 25 percent shows 50, and at 50 percent shows 100.
    rect.size.width = _barRendererTextureSize.width * _percent / 100.0f;
    _barRenderer->setTextureRect(rect, _barRenderer->isTextureRectRotated(), rect.size);
}

void LoadingBar::onSizeChanged() {
    Widget::onSizeChanged();
    // The sprite pointer is null until initRenderer() has run, so a resize before that has nothing
    // to place.
    if (_barRenderer) placeRenderer();
}

}  // namespace ui
}  // namespace cocos2d
