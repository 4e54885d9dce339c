/*
 * Turns a texture region into one tinted quad and queues it for drawing. The factories and init
 * variants lead to the three-argument initWithTexture(), which sets program, texture, blend
 * function and rect in that order. The rect setters keep the positions and texture coordinates in
 * _quad current at once, while the vertex colours wait until getQuad() finds them stale. draw()
 * refreshes the colours, chooses the blend function and hands the renderer a command for that
 * quad.
 */
#include "2d/Sprite.h"

#include <new>
#include <utility>

#include "2d/SpriteFrame.h"
#include "base/Log.h"
#include "base/Macros.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramCache.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

namespace cocos2d {

// Two-phase creation: null (and the object deleted) when init fails.
#define SPRITE_CREATE(INIT_CALL)                \
    auto* sprite = new (std::nothrow) Sprite(); \
    if (sprite && sprite->INIT_CALL) {          \
        sprite->autorelease();                  \
        return sprite;                          \
    }                                           \
    delete sprite;                              \
    return nullptr

Sprite* Sprite::create() { SPRITE_CREATE(init()); }

Sprite* Sprite::create(const std::string& filename) { SPRITE_CREATE(initWithFile(filename)); }

Sprite* Sprite::create(const std::string& filename, const Rect& rect) { SPRITE_CREATE(initWithFile(filename, rect)); }

Sprite* Sprite::createWithTexture(Texture2D* texture) { SPRITE_CREATE(initWithTexture(texture)); }

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    SPRITE_CREATE(initWithTexture(texture, rect, rotated));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* spriteFrame) { SPRITE_CREATE(initWithSpriteFrame(spriteFrame)); }

#undef SPRITE_CREATE

Sprite::Sprite() = default;

Sprite::~Sprite() {
    CC_SAFE_RELEASE(_texture);
    CC_SAFE_RELEASE(_glProgram);
}

// The null texture becomes the white one in setTexture(), and the empty rect makes draw() return
// early until setTextureRect() gives the sprite a size.
bool Sprite::init() { return initWithTexture(nullptr, Rect::ZERO, false); }

// Null is refused here because the full size has to come from the texture; the overloads that take
// a rect accept it and show the white texture.
bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture) {
        log("Sprite::initWithTexture: null texture");
        return false;
    }
    const Size size = texture->getContentSize();
    return initWithTexture(texture, Rect(0, 0, size.width, size.height), false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) { return initWithTexture(texture, rect, false); }

// The flips are reset directly, since the closing setTextureRect() recomputes the coordinates
// anyway. The texture has to be set before the rect, because the coordinates are fractions of the
// texture's pixel size.
bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    _flippedX = false;
    _flippedY = false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setGLProgram(GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP));
    setTexture(texture);
    updateBlendFunc();  // also when the texture did not change: re-init resets the blend function
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* spriteFrame) {
    if (!spriteFrame) {
        log("Sprite::initWithSpriteFrame: null sprite frame");
        return false;
    }
    Texture2D* texture = spriteFrame->getTexture();
    if (!texture) {
        log("Sprite::initWithSpriteFrame: the frame has no texture");
        return false;
    }
    bool ok = initWithTexture(texture, spriteFrame->getRect(), spriteFrame->isRotated());
    // initWithTexture() made the content size equal to the rect; this second step replaces it with
    // the frame's original size. A 30x20 rect trimmed from a 40x40 picture thus ends with a 40x40
    // content size.
    setSpriteFrame(spriteFrame);
    return ok;
}

bool Sprite::initWithFile(const std::string& filename) {
    if (filename.empty()) {
        log("Sprite::initWithFile: empty file name");
        // A sprite without a texture still gets the white texture, the default program and an
        // empty rect, so a caller that keeps it despite the false result has a node that draws
        // nothing.
        if (!_texture) initWithTexture(nullptr, Rect::ZERO, false);
        return false;
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);  // logs when it fails
    if (!texture) {
        if (!_texture) initWithTexture(nullptr, Rect::ZERO, false);
        return false;
    }
    const Size size = texture->getContentSize();
    return initWithTexture(texture, Rect(0, 0, size.width, size.height), false);
}

// The rect is in points and is taken as given, without a check against the image's bounds.
bool Sprite::initWithFile(const std::string& filename, const Rect& rect) {
    if (filename.empty()) {
        log("Sprite::initWithFile: empty file name");
        if (!_texture) initWithTexture(nullptr, Rect::ZERO, false);
        return false;
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture) {
        if (!_texture) initWithTexture(nullptr, Rect::ZERO, false);
        return false;
    }
    return initWithTexture(texture, rect, false);
}

// When loading fails, the sprite switches to the white texture with an empty rect, so it draws
// nothing and its content size becomes zero; initWithFile() would have kept the old picture. The
// rotated flag is cleared in either case.
void Sprite::setTexture(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    setTexture(texture);
    Rect rect;
    if (texture) rect.size = texture->getContentSize();
    setTextureRect(rect);
}

// Setting the same texture again returns early and so keeps a custom blend function, but a
// different texture resets it: call setBlendFunc() after this. The coordinates are recomputed even
// though the rect stays, because they depend on the new texture's size.
void Sprite::setTexture(Texture2D* texture) {
    if (!texture) texture = TextureCache::getInstance()->getWhiteTexture();
    if (texture == _texture) return;
    CC_SAFE_RETAIN(texture);
    CC_SAFE_RELEASE(_texture);
    _texture = texture;
    updateBlendFunc();
    setTextureCoords(_rect);
}

// The blend function and _opacityModifyRGB change together. Premultiplied blending adds the source
// colour unscaled, so the vertex rgb must already carry the opacity; straight blending multiplies
// by alpha itself, and doing both would darken a faded sprite.
void Sprite::updateBlendFunc() {
    const bool premultiplied = _texture && _texture->hasPremultipliedAlpha();
    _blendFunc = premultiplied ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ALPHA_NON_PREMULTIPLIED;
    _opacityModifyRGB = premultiplied;
    _quadColorDirty = true;
}

void Sprite::setGLProgram(GLProgram* program) {
    if (program == _glProgram) return;
    CC_SAFE_RETAIN(program);
    CC_SAFE_RELEASE(_glProgram);
    _glProgram = program;
}

void Sprite::setOpacityModifyRGB(bool modify) {
    if (_opacityModifyRGB != modify) {
        _opacityModifyRGB = modify;
        _quadColorDirty = true;
    }
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

// The order matters: setTextureCoords() reads _rectRotated, and updatePositions() reads both the
// content size and _rect.
void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    _rectRotated = rotated;
    setContentSize(untrimmedSize);
    setVertexRect(rect);
    setTextureCoords(rect);
    updatePositions();
}

void Sprite::setVertexRect(const Rect& rect) { _rect = rect; }

void Sprite::updatePositions() {
    // The rect sits centred in the content box (they are equal unless the frame was trimmed).
    const float x0 = (_contentSize.width - _rect.size.width) * 0.5f;
    // For a 30x20 rect in a 40x40 content box, x0 is 5 and y0 is 10, so the quad spans (5, 10) to
    // (35, 30).
    const float y0 = (_contentSize.height - _rect.size.height) * 0.5f;
    const float x1 = x0 + _rect.size.width;
    const float y1 = y0 + _rect.size.height;
    _quad.bl.vertices = Vec3(x0, y0, 0.0f);
    _quad.br.vertices = Vec3(x1, y0, 0.0f);
    _quad.tl.vertices = Vec3(x0, y1, 0.0f);
    _quad.tr.vertices = Vec3(x1, y1, 0.0f);
}

// Converts points to pixels and then to fractions of the texture. With a scale factor of 2 and a
// texture 256 pixels wide, x = 16 and width = 32 give left = 32/256 = 0.125 and right = 96/256 =
// 0.375. A texture without a pixel size leaves the old coordinates in place.
void Sprite::setTextureCoords(const Rect& rectInPoints) {
    if (!_texture || _texture->getPixelsWide() <= 0 || _texture->getPixelsHigh() <= 0) return;
    const float scale = Renderer::contentScaleFactor();
    const float atlasWidth = static_cast<float>(_texture->getPixelsWide());
    const float atlasHeight = static_cast<float>(_texture->getPixelsHigh());
    const float x = rectInPoints.origin.x * scale;
    const float y = rectInPoints.origin.y * scale;
    const float w = rectInPoints.size.width * scale;
    const float h = rectInPoints.size.height * scale;

    // v runs from the top row of the texture (0) downwards.
    if (_rectRotated) {
        // The rect's size is that of the upright picture, which lies in the texture turned a
        // quarter clockwise, so width and height trade places: a 30x20 rect covers 20 across and
        // 30 down. The sprite's x axis runs down the texture and its y axis to the right, which is
        // why flipping X swaps top and bottom here.
        float left = x / atlasWidth;
        float right = (x + h) / atlasWidth;
        float top = y / atlasHeight;
        float bottom = (y + w) / atlasHeight;
        if (_flippedX) std::swap(top, bottom);
        if (_flippedY) std::swap(left, right);
        _quad.bl.texCoords = Tex2F(left, top);
        _quad.br.texCoords = Tex2F(left, bottom);
        _quad.tl.texCoords = Tex2F(right, top);
        _quad.tr.texCoords = Tex2F(right, bottom);
    } else {
        float left = x / atlasWidth;
        float right = (x + w) / atlasWidth;
        float top = y / atlasHeight;
        float bottom = (y + h) / atlasHeight;
        if (_flippedX) std::swap(left, right);
        if (_flippedY) std::swap(top, bottom);
        _quad.bl.texCoords = Tex2F(left, bottom);
        _quad.br.texCoords = Tex2F(right, bottom);
        _quad.tl.texCoords = Tex2F(left, top);
        _quad.tr.texCoords = Tex2F(right, top);
    }
}

// A flip only exchanges texture coordinates; the vertices, content size and children are
// unaffected.
void Sprite::setFlippedX(bool flippedX) {
    if (_flippedX != flippedX) {
        _flippedX = flippedX;
        setTextureCoords(_rect);
    }
}

void Sprite::setFlippedY(bool flippedY) {
    if (_flippedY != flippedY) {
        _flippedY = flippedY;
        setTextureCoords(_rect);
    }
}

// Only marks the colours stale, so several changes before a draw cost one recomputation in
// getQuad().
void Sprite::updateColor() { _quadColorDirty = true; }

// Comparing with the cached colour and opacity also catches a change that did not set the dirty
// flag.
const V3F_C4B_T2F_Quad& Sprite::getQuad() const {
    const Color3B& color = getDisplayedColor();
    const uint8_t opacity = getDisplayedOpacity();
    if (_quadColorDirty || color != _quadColor || opacity != _quadOpacity) {
        Color4B c(color.r, color.g, color.b, opacity);
        if (_opacityModifyRGB) {
            // The product is computed as int, so it cannot overflow, and the division truncates:
            // red 200 at opacity 128 gives 25600 / 255 = 100. Alpha keeps the plain opacity.
            c.r = static_cast<uint8_t>(c.r * opacity / 255);
            c.g = static_cast<uint8_t>(c.g * opacity / 255);
            c.b = static_cast<uint8_t>(c.b * opacity / 255);
        }
        _quad.bl.colors = _quad.br.colors = _quad.tl.colors = _quad.tr.colors = c;
        _quadColor = color;
        _quadOpacity = opacity;
        _quadColorDirty = false;
    }
    return _quad;
}

void Sprite::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    if (!renderer || !_texture || _rect.size.width <= 0.0f || _rect.size.height <= 0.0f) return;
    if (_texture->isDeferred()) {
        // A picture not decoded yet is decoded the first time it can be seen, not before.
        const Vec3& bl = _quad.bl.vertices;
        // The test uses the quad's own corners and not the content box, so the empty margin of a
        // trimmed frame does not trigger decoding.
        const Vec3& tr = _quad.tr.vertices;
        if (!Renderer::checkVisibility(transform, Rect(bl.x, bl.y, tr.x - bl.x, tr.y - bl.y))) return;
        // Called for its effect, the decoding; the name itself is not needed. The width check
        // below has to follow it, as only then is a failed decode known.
        _texture->getName();
    }
    if (_texture->getPixelsWide() <= 0) return;  // a picture file that failed to decode (logged)
    // Called to bring the vertex colours and _quadOpacity up to date, since drawnBlendFunc() on
    // the next line reads that opacity. Quad and command are members because they are passed on by
    // address and must outlast this call.
    getQuad();
    _quadCommand.init(_globalZOrder, _texture, _glProgram, drawnBlendFunc(), &_quad, 1, transform, flags);
    renderer->addCommand(&_quadCommand);
}

// With alpha 1, ONE_MINUS_SRC_ALPHA is 0 and SRC_ALPHA is 1, so both default functions reduce to
// the source colour. A program set through setGLProgram() may output another alpha, so it keeps
// the sprite's blend function.
BlendFunc Sprite::drawnBlendFunc() const {
    // An opaque picture drawn whole by the default program gives every pixel alpha 1, which the
    // default blend functions turn into the picture's own colour: drawing it without blending is
    // the same and spares reading what lies under it.
    if (_texture->isOpaque() && _quadOpacity == 255 &&
        (_blendFunc == BlendFunc::ALPHA_PREMULTIPLIED || _blendFunc == BlendFunc::ALPHA_NON_PREMULTIPLIED) &&
        _glProgram == GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP))
        return BlendFunc::DISABLE;
    return _blendFunc;
}

// Null is ignored and the current picture stays. A frame made from a file name may load its
// texture here, and a change of texture also resets the blend function.
void Sprite::setSpriteFrame(SpriteFrame* spriteFrame) {
    if (!spriteFrame) return;
    Texture2D* texture = spriteFrame->getTexture();
    if (texture != _texture) setTexture(texture);
    setTextureRect(spriteFrame->getRect(), spriteFrame->isRotated(), spriteFrame->getOriginalSize());
}

// Flips, colour and blend function are not part of the frame; the content size is stored as its
// original size.
SpriteFrame* Sprite::getSpriteFrame() const {
    return SpriteFrame::createWithTexture(_texture, _rect, _rectRotated, Vec2::ZERO, _contentSize);
}

// Only texture and rect are compared, so frames differing just in rotation or original size count
// as the same. Asking for the texture may load the frame's file.
bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    return frame && frame->getTexture() == _texture && frame->getRect().equals(_rect);
}

}  // namespace cocos2d
