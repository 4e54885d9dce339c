#include "ui/UILayout.h"

#include <algorithm>
#include <cmath>

#include "2d/DrawNode.h"
#include "2d/LayerColor.h"
#include "2d/Sprite.h"
#include "base/Director.h"
#include "base/Log.h"

namespace cocos2d {
namespace ui {

namespace {
constexpr int kBackGroundColorZ = -2;
constexpr int kBackGroundImageZ = -1;
// Bands that make up a gradient background.
constexpr int kGradientBands = 32;
}  // namespace

Layout* Layout::create() {
    auto* layout = new (std::nothrow) Layout();
    if (layout && layout->init()) {
        layout->autorelease();
        return layout;
    }
    delete layout;
    return nullptr;
}

bool Layout::init() {
    if (!Widget::init()) return false;
    ignoreContentAdaptWithSize(false);
    setContentSize(Size::ZERO);
    setAnchorPoint(Vec2::ZERO);
    return true;
}

// ---- background ---------------------------------------------------------------------------------

void Layout::setBackGroundColorType(BackGroundColorType type) {
    if (_colorType == type) return;
    if (_colorRender) {
        removeProtectedChild(_colorRender);
        _colorRender = nullptr;
    }
    if (_gradientRender) {
        removeProtectedChild(_gradientRender);
        _gradientRender = nullptr;
    }
    _colorType = type;
    switch (_colorType) {
        case BackGroundColorType::SOLID:
            _colorRender = LayerColor::create();
            _colorRender->setContentSize(_contentSize);
            _colorRender->setOpacity(_cOpacity);
            _colorRender->setColor(_cColor);
            addProtectedChild(_colorRender, kBackGroundColorZ, -1);
            break;
        case BackGroundColorType::GRADIENT:
            _gradientRender = DrawNode::create();
            addProtectedChild(_gradientRender, kBackGroundColorZ, -1);
            updateGradient();
            break;
        case BackGroundColorType::NONE:
            break;
    }
}

void Layout::setBackGroundColor(const Color3B& color) {
    _cColor = color;
    if (_colorRender) _colorRender->setColor(color);
}

void Layout::setBackGroundColor(const Color3B& startColor, const Color3B& endColor) {
    _gStartColor = startColor;
    _gEndColor = endColor;
    updateGradient();
}

void Layout::setBackGroundColorVector(const Vec2& vector) {
    _alongVector = vector;
    updateGradient();
}

void Layout::setBackGroundColorOpacity(uint8_t opacity) {
    _cOpacity = opacity;
    if (_colorRender) _colorRender->setOpacity(opacity);
    if (_gradientRender) _gradientRender->setOpacity(opacity);
    updateGradient();
}

// Bands across the dominant axis of the vector, coloured from the start to the end colour.
void Layout::updateGradient() {
    if (!_gradientRender) return;
    _gradientRender->clear();
    const float w = _contentSize.width, h = _contentSize.height;
    if (w <= 0.0f || h <= 0.0f) return;
    const bool vertical = std::fabs(_alongVector.y) >= std::fabs(_alongVector.x);
    // Along (0, -1) the start colour is at the top; along (1, 0) it is at the left.
    const bool reversed = vertical ? _alongVector.y < 0.0f : _alongVector.x < 0.0f;
    const float alpha = _cOpacity / 255.0f;
    for (int i = 0; i < kGradientBands; ++i) {
        float t = (i + 0.5f) / kGradientBands;
        if (reversed) t = 1.0f - t;
        const Color4F c(( _gStartColor.r + (_gEndColor.r - _gStartColor.r) * t) / 255.0f,
                        (_gStartColor.g + (_gEndColor.g - _gStartColor.g) * t) / 255.0f,
                        (_gStartColor.b + (_gEndColor.b - _gStartColor.b) * t) / 255.0f, alpha);
        const float a = static_cast<float>(i) / kGradientBands, b = static_cast<float>(i + 1) / kGradientBands;
        if (vertical)
            _gradientRender->drawSolidRect(Vec2(0.0f, a * h), Vec2(w, b * h), c);
        else
            _gradientRender->drawSolidRect(Vec2(a * w, 0.0f), Vec2(b * w, h), c);
    }
}

void Layout::setBackGroundImage(const std::string& fileName, TextureResType) {
    if (fileName.empty()) return;
    if (!_backGroundImage) {
        _backGroundImage = Sprite::create();
        addProtectedChild(_backGroundImage, kBackGroundImageZ, -1);
    }
    if (!_backGroundImage->initWithFile(fileName)) return;
    _backGroundImageFileName = fileName;
    _backGroundImageTextureSize = _backGroundImage->getContentSize();
    _backGroundImage->setPosition(_contentSize.width / 2.0f, _contentSize.height / 2.0f);
}

void Layout::removeBackGroundImage() {
    if (!_backGroundImage) return;
    removeProtectedChild(_backGroundImage);
    _backGroundImage = nullptr;
    _backGroundImageFileName.clear();
    _backGroundImageTextureSize = Size::ZERO;
}

void Layout::setBackGroundImageColor(const Color3B& color) {
    if (_backGroundImage) _backGroundImage->setColor(color);
}

void Layout::setBackGroundImageOpacity(uint8_t opacity) {
    if (_backGroundImage) _backGroundImage->setOpacity(opacity);
}

void Layout::onSizeChanged() {
    Widget::onSizeChanged();
    _doLayoutDirty = true;
    if (_colorRender) _colorRender->setContentSize(_contentSize);
    updateGradient();
    if (_backGroundImage) _backGroundImage->setPosition(_contentSize.width / 2.0f, _contentSize.height / 2.0f);
}

// ---- clipping -----------------------------------------------------------------------------------

Rect Layout::getClippingRect() const {
    const Mat4 toWorld = getNodeToWorldTransform();
    const Vec2 corners[4] = {Vec2(0.0f, 0.0f), Vec2(_contentSize.width, 0.0f),
                             Vec2(_contentSize.width, _contentSize.height), Vec2(0.0f, _contentSize.height)};
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (int i = 0; i < 4; ++i) {
        Vec3 p(corners[i].x, corners[i].y, 0.0f);
        toWorld.transformPoint(&p);
        if (i == 0 || p.x < minX) minX = p.x;
        if (i == 0 || p.y < minY) minY = p.y;
        if (i == 0 || p.x > maxX) maxX = p.x;
        if (i == 0 || p.y > maxY) maxY = p.y;
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

void Layout::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!_visible) return;
    doLayout();
    if (!_clippingEnabled) {
        Widget::visit(renderer, parentTransform, parentFlags);
        return;
    }
    const uint32_t flags = processParentFlags(parentTransform, parentFlags);
    _director->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    _director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, _modelViewTransform);
    _beforeVisitCmdScissor.initBegin(_globalZOrder, renderer, getClippingRect());
    renderer->addCommand(&_beforeVisitCmdScissor);
    visitChildren(renderer, flags);
    _afterVisitCmdScissor.initEnd(_globalZOrder, renderer);
    renderer->addCommand(&_afterVisitCmdScissor);
    _director->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
}

// ---- children and layout ------------------------------------------------------------------------

void Layout::addChild(Node* child, int localZOrder, int tag) {
    if (auto* widget = dynamic_cast<Widget*>(child)) supplyTheLayoutParameterLackToChild(widget);
    Widget::addChild(child, localZOrder, tag);
    _doLayoutDirty = true;
}

void Layout::addChild(Node* child, int localZOrder, const std::string& name) {
    if (auto* widget = dynamic_cast<Widget*>(child)) supplyTheLayoutParameterLackToChild(widget);
    Widget::addChild(child, localZOrder, name);
    _doLayoutDirty = true;
}

void Layout::removeChild(Node* child, bool cleanup) {
    Widget::removeChild(child, cleanup);
    _doLayoutDirty = true;
}

void Layout::removeAllChildrenWithCleanup(bool cleanup) {
    Widget::removeAllChildrenWithCleanup(cleanup);
    _doLayoutDirty = true;
}

void Layout::setLayoutType(Type type) {
    _layoutType = type;
    for (Node* child : _children) {
        if (auto* widget = dynamic_cast<Widget*>(child)) supplyTheLayoutParameterLackToChild(widget);
    }
    _doLayoutDirty = true;
}

void Layout::supplyTheLayoutParameterLackToChild(Widget* child) {
    if (_layoutType != Type::VERTICAL && _layoutType != Type::HORIZONTAL) return;
    if (dynamic_cast<LinearLayoutParameter*>(child->getLayoutParameter())) return;
    child->setLayoutParameter(LinearLayoutParameter::create());
}

void Layout::forceDoLayout() {
    _doLayoutDirty = true;
    doLayout();
}

void Layout::doLayout() {
    if (!_doLayoutDirty) return;
    sortAllChildren();
    if (_layoutType == Type::VERTICAL)
        layoutVertically();
    else if (_layoutType == Type::HORIZONTAL)
        layoutHorizontally();
    _doLayoutDirty = false;
}

void Layout::layoutVertically() {
    const Size layoutSize = _contentSize;
    float topBoundary = layoutSize.height;
    for (Node* child : _children) {
        auto* widget = dynamic_cast<Widget*>(child);
        auto* parameter = widget ? dynamic_cast<LinearLayoutParameter*>(widget->getLayoutParameter()) : nullptr;
        if (!parameter) continue;
        const Vec2 ap = child->getAnchorPoint();
        const Size cs = child->getBoundingBox().size;
        float x = ap.x * cs.width;
        float y = topBoundary - (1.0f - ap.y) * cs.height;
        switch (parameter->getGravity()) {
            case LinearLayoutParameter::LinearGravity::RIGHT:
                x = layoutSize.width - (1.0f - ap.x) * cs.width;
                break;
            case LinearLayoutParameter::LinearGravity::CENTER_HORIZONTAL:
                x = layoutSize.width / 2.0f - cs.width * (0.5f - ap.x);
                break;
            default:
                break;
        }
        const Margin& mg = parameter->getMargin();
        x += mg.left;
        y -= mg.top;
        child->setPosition(x, y);
        topBoundary = child->getPosition().y - ap.y * cs.height - mg.bottom;
    }
}

void Layout::layoutHorizontally() {
    const Size layoutSize = _contentSize;
    float leftBoundary = 0.0f;
    for (Node* child : _children) {
        auto* widget = dynamic_cast<Widget*>(child);
        auto* parameter = widget ? dynamic_cast<LinearLayoutParameter*>(widget->getLayoutParameter()) : nullptr;
        if (!parameter) continue;
        const Vec2 ap = child->getAnchorPoint();
        const Size cs = child->getBoundingBox().size;
        float x = leftBoundary + ap.x * cs.width;
        float y = layoutSize.height - (1.0f - ap.y) * cs.height;
        switch (parameter->getGravity()) {
            case LinearLayoutParameter::LinearGravity::BOTTOM:
                y = ap.y * cs.height;
                break;
            case LinearLayoutParameter::LinearGravity::CENTER_VERTICAL:
                y = layoutSize.height / 2.0f - cs.height * (0.5f - ap.y);
                break;
            default:
                break;
        }
        const Margin& mg = parameter->getMargin();
        x += mg.left;
        y -= mg.top;
        child->setPosition(x, y);
        leftBoundary = widget->getRightBoundary() + mg.right;
    }
}

}  // namespace ui
}  // namespace cocos2d
