#pragma once

#include <string>

#include "2d/Node.h"
#include "base/Protocols.h"
#include "renderer/QuadCommand.h"
#include "renderer/VertexTypes.h"

namespace cocos2d {

class GLProgram;
class SpriteFrame;
class Texture2D;

// A textured quad. The texture rect is in points with its origin at the top-left of the texture
// (y down); the content size follows the rect. A sprite made with no texture shows the built-in
// white texture, so setTextureRect gives a white quad that setColor tints.
//
// Colour: the vertices carry the displayed colour and opacity; with a premultiplied texture the rgb
// is multiplied by the opacity as well. Default blend: (ONE, ONE_MINUS_SRC_ALPHA) for premultiplied
// textures, (SRC_ALPHA, ONE_MINUS_SRC_ALPHA) for straight ones.
//
// Re-initialising a live sprite (initWithTexture / initWithFile again) keeps everything that is the
// node's (position, scale, rotation, colour, opacity, children, tags, listeners, actions) and resets
// texture, rect, content size, anchor (0.5, 0.5), flips and blend function.
class Sprite : public Node, public TextureProtocol {
public:
    static Sprite* create();
    // Null (and one log line) when the file is missing or unreadable.
    static Sprite* create(const std::string& filename);
    static Sprite* create(const std::string& filename, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* spriteFrame);

    bool init() override;
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    virtual bool initWithSpriteFrame(SpriteFrame* spriteFrame);
    // False (one log line) when the file cannot be loaded; the sprite is then left as it was (an
    // empty sprite if it had no texture yet).
    virtual bool initWithFile(const std::string& filename);
    virtual bool initWithFile(const std::string& filename, const Rect& rect);

    // Shows the whole image of the file: rect and content size follow the new texture.
    virtual void setTexture(const std::string& filename);
    // Keeps the current texture rect. Null selects the white texture.
    void setTexture(Texture2D* texture) override;
    Texture2D* getTexture() const override { return _texture; }

    virtual void setTextureRect(const Rect& rect);
    virtual void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return _rect; }
    bool isTextureRectRotated() const { return _rectRotated; }

    virtual void setSpriteFrame(SpriteFrame* spriteFrame);
    // A new (autoreleased) frame describing what the sprite shows now.
    virtual SpriteFrame* getSpriteFrame() const;
    virtual bool isFrameDisplayed(SpriteFrame* frame) const;

    void setFlippedX(bool flippedX);
    bool isFlippedX() const { return _flippedX; }
    void setFlippedY(bool flippedY);
    bool isFlippedY() const { return _flippedY; }

    void setBlendFunc(const BlendFunc& blendFunc) override { _blendFunc = blendFunc; }
    const BlendFunc& getBlendFunc() const override { return _blendFunc; }

    // The program the quad draws with (default: position-texture-colour).
    void setGLProgram(GLProgram* program);
    GLProgram* getGLProgram() const { return _glProgram; }

    void setOpacityModifyRGB(bool modify) override;
    bool isOpacityModifyRGB() const override { return _opacityModifyRGB; }

    // The quad in node space as it will be drawn (colours refreshed).
    const V3F_C4B_T2F_Quad& getQuad() const;

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    Sprite();
    ~Sprite() override;

    void updateColor() override;
    void updateBlendFunc();
    // The blend function the quad is drawn with: none for an opaque picture that the sprite's
    // blend function would lay down unchanged, the sprite's own otherwise. After getQuad().
    BlendFunc drawnBlendFunc() const;
    void setTextureCoords(const Rect& rectInPoints);
    void setVertexRect(const Rect& rect);
    void updatePositions();

    Texture2D* _texture = nullptr;
    GLProgram* _glProgram = nullptr;
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    Rect _rect;
    bool _rectRotated = false;
    bool _flippedX = false;
    bool _flippedY = false;
    bool _opacityModifyRGB = true;
    mutable V3F_C4B_T2F_Quad _quad;
    QuadCommand _quadCommand;

    // What the vertex colours were last computed from.
    mutable Color3B _quadColor;
    mutable uint8_t _quadOpacity = 0;
    mutable bool _quadColorDirty = true;
};

}  // namespace cocos2d
