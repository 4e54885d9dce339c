#pragma once

#include <string>

#include "ui/UIWidget.h"

namespace cocos2d {

class Sprite;

namespace ui {

// A widget showing one image. Anchor (0.5, 0.5); the content size is the image's size (unless
// ignoreContentAdaptWithSize(false), which stretches the image to the content size).
// A file that cannot be loaded gives one log line and leaves the view as it was.
class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& imageFileName, TextureResType texType = TextureResType::LOCAL);

    void loadTexture(const std::string& fileName, TextureResType texType = TextureResType::LOCAL);
    void setTextureRect(const Rect& rect);

    bool init() override;
    virtual bool init(const std::string& imageFileName, TextureResType texType = TextureResType::LOCAL);

    Size getVirtualRendererSize() const override;
    Node* getVirtualRenderer() override;
    void ignoreContentAdaptWithSize(bool ignore) override;

protected:
    ImageView() = default;
    ~ImageView() override = default;

    void initRenderer() override;
    void onSizeChanged() override;
    void adaptRenderer();

    Sprite* _imageRenderer = nullptr;
    std::string _textureFile;
    Size _imageTextureSize;
};

}  // namespace ui
}  // namespace cocos2d
