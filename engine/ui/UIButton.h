#pragma once

#include <string>

#include "base/Types.h"
#include "ui/UIWidget.h"

namespace cocos2d {

class Label;
class Sprite;

namespace ui {

// A touch-enabled widget with three pictures: normal, pressed (while the finger is on it) and
// disabled. A missing pressed picture leaves the normal one showing (zoomed by the zoom scale when
// the pressed action is on); a missing disabled picture leaves the normal one. An optional title
// label is centred on it. The content size is the normal picture's.
class Button : public Widget {
public:
    static Button* create();
    static Button* create(const std::string& normalImage, const std::string& selectedImage = "",
                          const std::string& disableImage = "", TextureResType texType = TextureResType::LOCAL);

    void loadTextures(const std::string& normal, const std::string& selected, const std::string& disabled = "",
                      TextureResType texType = TextureResType::LOCAL);
    void loadTextureNormal(const std::string& normal, TextureResType texType = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& selected, TextureResType texType = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& disabled, TextureResType texType = TextureResType::LOCAL);

    void setPressedActionEnabled(bool enabled) { _pressedActionEnabled = enabled; }
    void setZoomScale(float scale) { _zoomScale = scale; }
    float getZoomScale() const { return _zoomScale; }

    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleColor(const Color3B& color);
    void setTitleFontSize(float size);
    void setTitleFontName(const std::string& fontName);
    Label* getTitleRenderer() const { return _titleRenderer; }

    void setEnabled(bool enabled) override;

    bool init() override;
    virtual bool init(const std::string& normalImage, const std::string& selectedImage,
                      const std::string& disableImage, TextureResType texType);
    Size getVirtualRendererSize() const override;
    Node* getVirtualRenderer() override;

    Sprite* getRendererNormal() const { return _buttonNormalRenderer; }
    Sprite* getRendererClicked() const { return _buttonClickedRenderer; }
    Sprite* getRendererDisabled() const { return _buttonDisabledRenderer; }

protected:
    Button() = default;
    ~Button() override = default;

    void initRenderer() override;
    void onSizeChanged() override;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void showState();
    void placeRenderers();
    void createTitleRendererIfNeeded();

    Sprite* _buttonNormalRenderer = nullptr;
    Sprite* _buttonClickedRenderer = nullptr;
    Sprite* _buttonDisabledRenderer = nullptr;
    Label* _titleRenderer = nullptr;
    bool _normalLoaded = false, _pressedLoaded = false, _disabledLoaded = false;
    bool _pressedActionEnabled = false;
    float _zoomScale = 0.1f;
    Size _normalTextureSize;
    float _titleFontSize = 14.0f;
    std::string _titleFontName;
};

}  // namespace ui
}  // namespace cocos2d
