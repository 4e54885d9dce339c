#include "ui/UIImageView.h"

#include "2d/Sprite.h"

namespace cocos2d {
namespace ui {

namespace {
constexpr int kImageRendererZ = -1;
}

ImageView* ImageView::create() {
    auto* view = new (std::nothrow) ImageView();
    if (view && view->init()) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

ImageView* ImageView::create(const std::string& imageFileName, TextureResType texType) {
    auto* view = new (std::nothrow) ImageView();
    if (view && view->init(imageFileName, texType)) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

bool ImageView::init() { return init("", TextureResType::LOCAL); }

bool ImageView::init(const std::string& imageFileName, TextureResType texType) {
    if (!Widget::init()) return false;
    // Like the original engine, a missing image still gives a (blank) view.
    loadTexture(imageFileName, texType);
    return true;
}

void ImageView::initRenderer() {
    _imageRenderer = Sprite::create();
    addProtectedChild(_imageRenderer, kImageRendererZ, -1);
}

void ImageView::loadTexture(const std::string& fileName, TextureResType) {
    if (fileName.empty() || fileName == _textureFile) return;
    if (!_imageRenderer->initWithFile(fileName)) return;
    _textureFile = fileName;
    _imageTextureSize = _imageRenderer->getContentSize();
    // Re-initialising the sprite resets its node state; the widget's colour reaches it again.
    updateColor();
    if (_ignoreSize)
        Widget::setContentSize(_customSize);
    else
        adaptRenderer();
}

void ImageView::setTextureRect(const Rect& rect) {
    _imageRenderer->setTextureRect(rect);
    _imageTextureSize = _imageRenderer->getContentSize();
    if (_ignoreSize)
        Widget::setContentSize(_customSize);
    else
        adaptRenderer();
}

Size ImageView::getVirtualRendererSize() const { return _imageTextureSize; }

Node* ImageView::getVirtualRenderer() { return _imageRenderer; }

void ImageView::ignoreContentAdaptWithSize(bool ignore) {
    Widget::ignoreContentAdaptWithSize(ignore);
    adaptRenderer();
}

void ImageView::onSizeChanged() {
    Widget::onSizeChanged();
    adaptRenderer();
}

void ImageView::adaptRenderer() {
    if (!_imageRenderer) return;
    if (_ignoreSize || _imageTextureSize.width <= 0.0f || _imageTextureSize.height <= 0.0f) {
        _imageRenderer->setScale(1.0f);
    } else {
        _imageRenderer->setScale(_contentSize.width / _imageTextureSize.width,
                                 _contentSize.height / _imageTextureSize.height);
    }
    _imageRenderer->setPosition(_contentSize.width / 2.0f, _contentSize.height / 2.0f);
}

}  // namespace ui
}  // namespace cocos2d
