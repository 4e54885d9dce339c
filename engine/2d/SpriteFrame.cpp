/*
 * Describes a texture region, made either around a ready texture or from a file name whose loading
 * waits for the first getTexture(). The short forms fill in no rotation, no offset and an original
 * size equal to the rect's. The frame holds its own reference to the texture, exchanged in
 * setTexture() and released in the destructor.
 */
#include "2d/SpriteFrame.h"

#include <new>

#include "base/Macros.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

namespace cocos2d {

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect) {
    return create(filename, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize) {
    auto* frame = new (std::nothrow) SpriteFrame();
    if (frame && frame->initWithTextureFilename(filename, rect, rotated, offset, originalSize)) {
        frame->autorelease();
        return frame;
    }
    delete frame;
    return nullptr;
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createWithTexture(texture, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                            const Size& originalSize) {
    auto* frame = new (std::nothrow) SpriteFrame();
    if (frame && frame->initWithTexture(texture, rect, rotated, offset, originalSize)) {
        frame->autorelease();
        return frame;
    }
    delete frame;
    return nullptr;
}

SpriteFrame::~SpriteFrame() { CC_SAFE_RELEASE(_texture); }

bool SpriteFrame::initWithTexture(Texture2D* texture, const Rect& rect) {
    return initWithTexture(texture, rect, false, Vec2::ZERO, rect.size);
}

// Clearing the file name matters on re-init: with a null texture, getTexture() would otherwise
// load the old file. Null is accepted and the result is still true.
bool SpriteFrame::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                  const Size& originalSize) {
    setTexture(texture);
    _textureFilename.clear();
    _rect = rect;
    _rotated = rotated;
    _offset = offset;
    _originalSize = originalSize;
    return true;
}

bool SpriteFrame::initWithTextureFilename(const std::string& filename, const Rect& rect) {
    return initWithTextureFilename(filename, rect, false, Vec2::ZERO, rect.size);
}

// The file is not touched here, so creation succeeds even for a missing one; the failure shows
// later as a null from getTexture(). Dropping the old texture makes the next getTexture() load the
// new name.
bool SpriteFrame::initWithTextureFilename(const std::string& filename, const Rect& rect, bool rotated,
                                          const Vec2& offset, const Size& originalSize) {
    setTexture(nullptr);
    _textureFilename = filename;
    _rect = rect;
    _rotated = rotated;
    _offset = offset;
    _originalSize = originalSize;
    return true;
}

void SpriteFrame::setRect(const Rect& rect) { _rect = rect; }

// With a scale factor of 2, origin (10, 5) and size 30x20 become (20, 10) and 60x40; nothing is
// rounded.
Rect SpriteFrame::getRectInPixels() const {
    const float s = Renderer::contentScaleFactor();
    return Rect(_rect.origin.x * s, _rect.origin.y * s, _rect.size.width * s, _rect.size.height * s);
}

// A failed load leaves _texture null, so the next call tries the file again.
Texture2D* SpriteFrame::getTexture() {
    if (!_texture && !_textureFilename.empty()) setTexture(TextureCache::getInstance()->addImage(_textureFilename));
    return _texture;
}

// The file name is kept, so after setTexture(nullptr) a frame made from a file loads it again when
// next asked.
void SpriteFrame::setTexture(Texture2D* texture) {
    if (texture == _texture) return;
    CC_SAFE_RETAIN(texture);
    CC_SAFE_RELEASE(_texture);
    _texture = texture;
}

SpriteFrame* SpriteFrame::clone() const {
    auto* copy = new (std::nothrow) SpriteFrame();
    if (!copy) return nullptr;
    copy->initWithTexture(_texture, _rect, _rotated, _offset, _originalSize);
    // Has to follow initWithTexture(), which clears the name. If the texture is not loaded yet,
    // the copy can then load it by itself.
    copy->_textureFilename = _textureFilename;
    copy->autorelease();
    return copy;
}

}  // namespace cocos2d
