#pragma once

#include <string>

#include "renderer/ScissorCommand.h"
#include "ui/UIWidget.h"

namespace cocos2d {

class DrawNode;
class LayerColor;
class Sprite;

namespace ui {

// A container widget: anchor (0, 0), a content size of its own, an optional background (solid
// colour, two-colour gradient, image), clipping of its children to its box, and an optional linear
// layout of its child widgets.
//
// Layout types: ABSOLUTE leaves children where they are put. VERTICAL stacks child widgets from the
// top down, HORIZONTAL lines them up from the left, each after the previous one's margins
// (LinearLayoutParameter); plain nodes that are not widgets keep their positions. The layout is
// redone before drawing whenever children, sizes or parameters changed (or on forceDoLayout()).
//
// Clipping uses the scissor box of the layout's axis-aligned box in the window; both clipping
// types clip this way (stencil clipping of rotated shapes is not provided).
class Layout : public Widget {
public:
    enum class Type { ABSOLUTE, VERTICAL, HORIZONTAL, RELATIVE };
    enum class ClippingType { STENCIL, SCISSOR };
    enum class BackGroundColorType { NONE, SOLID, GRADIENT };

    static Layout* create();
    bool init() override;

    // ---- background -----------------------------------------------------------------------------
    void setBackGroundColorType(BackGroundColorType type);
    BackGroundColorType getBackGroundColorType() const { return _colorType; }
    void setBackGroundColor(const Color3B& color);
    const Color3B& getBackGroundColor() const { return _cColor; }
    // Gradient from startColor to endColor along the vector (default (0, -1): top to bottom).
    void setBackGroundColor(const Color3B& startColor, const Color3B& endColor);
    const Color3B& getBackGroundStartColor() const { return _gStartColor; }
    const Color3B& getBackGroundEndColor() const { return _gEndColor; }
    void setBackGroundColorVector(const Vec2& vector);
    const Vec2& getBackGroundColorVector() const { return _alongVector; }
    void setBackGroundColorOpacity(uint8_t opacity);
    uint8_t getBackGroundColorOpacity() const { return _cOpacity; }

    // An image centred in the layout at its own size.
    void setBackGroundImage(const std::string& fileName, TextureResType texType = TextureResType::LOCAL);
    void removeBackGroundImage();
    void setBackGroundImageColor(const Color3B& color);
    void setBackGroundImageOpacity(uint8_t opacity);
    const Size& getBackGroundImageTextureSize() const { return _backGroundImageTextureSize; }
    Sprite* getBackGroundImage() const { return _backGroundImage; }

    // ---- clipping -------------------------------------------------------------------------------
    virtual void setClippingEnabled(bool enabled) { _clippingEnabled = enabled; }
    bool isClippingEnabled() const { return _clippingEnabled; }
    void setClippingType(ClippingType type) { _clippingType = type; }
    ClippingType getClippingType() const { return _clippingType; }
    // The clipping box in world points.
    Rect getClippingRect() const;

    // ---- layout ---------------------------------------------------------------------------------
    virtual void setLayoutType(Type type);
    virtual Type getLayoutType() const { return _layoutType; }
    virtual void requestDoLayout() { _doLayoutDirty = true; }
    void forceDoLayout();

    using Widget::addChild;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    using Widget::removeChild;
    void removeChild(Node* child, bool cleanup) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

protected:
    Layout() = default;
    ~Layout() override = default;

    void onSizeChanged() override;
    virtual void doLayout();
    // Gives a child widget the layout parameter this layout type needs when it has none.
    void supplyTheLayoutParameterLackToChild(Widget* child);
    void layoutVertically();
    void layoutHorizontally();
    void updateGradient();

    bool _clippingEnabled = false;
    ClippingType _clippingType = ClippingType::STENCIL;
    Type _layoutType = Type::ABSOLUTE;
    bool _doLayoutDirty = true;

    BackGroundColorType _colorType = BackGroundColorType::NONE;
    LayerColor* _colorRender = nullptr;
    DrawNode* _gradientRender = nullptr;
    Color3B _cColor{255, 255, 255};
    Color3B _gStartColor{255, 255, 255};
    Color3B _gEndColor{255, 255, 255};
    Vec2 _alongVector{0.0f, -1.0f};
    uint8_t _cOpacity = 255;

    Sprite* _backGroundImage = nullptr;
    std::string _backGroundImageFileName;
    Size _backGroundImageTextureSize;

    ScissorCommand _beforeVisitCmdScissor;
    ScissorCommand _afterVisitCmdScissor;
};

}  // namespace ui
}  // namespace cocos2d
