#pragma once

#include <string>

#include "ui/UIWidget.h"

namespace cocos2d {

class Sprite;

namespace ui {

// A progress bar: the texture shown from one end up to `percent` of its width. LEFT fills from the
// left edge (the default), RIGHT from the right edge. The content size is the texture's size.
class LoadingBar : public Widget {
public:
    enum class Direction { LEFT, RIGHT };

    static LoadingBar* create();
    static LoadingBar* create(const std::string& textureName, float percentage = 0.0f);
    static LoadingBar* create(const std::string& textureName, TextureResType texType, float percentage = 0.0f);

    void loadTexture(const std::string& texture, TextureResType texType = TextureResType::LOCAL);
    // Clamped to 0..100.
    void setPercent(float percent);
    float getPercent() const { return _percent; }
    void setDirection(Direction direction);
    Direction getDirection() const { return _direction; }

    bool init() override;
    Size getVirtualRendererSize() const override { return _barRendererTextureSize; }
    Node* getVirtualRenderer() override;

protected:
    LoadingBar() = default;
    ~LoadingBar() override = default;

    void initRenderer() override;
    void onSizeChanged() override;
    void updateProgressBar();
    void placeRenderer();

    Direction _direction = Direction::LEFT;
    float _percent = 100.0f;
    Sprite* _barRenderer = nullptr;
    Size _barRendererTextureSize;
};

}  // namespace ui
}  // namespace cocos2d
