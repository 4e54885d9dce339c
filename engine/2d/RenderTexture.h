#pragma once

#include <GLES2/gl2.h>

#include <functional>
#include <string>

#include "2d/Node.h"
#include "renderer/Texture2D.h"

namespace cocos2d {

class Image;
class Sprite;

// An offscreen canvas: a texture with a framebuffer that nodes are drawn into.
//
// Drawing into it: between begin() and end(), node->visit() draws the node at once into the
// framebuffer (the renderer runs in immediate mode), with the node's own transform as if its parent
// were the canvas's bottom-left corner: one point is one texture unit (times the content scale
// factor in pixels). Each visit is a separate draw with the transform of that moment, so one node
// visited at several places in one pass leaves several stamps. The node's real parent, its
// visibility up the chain and whether it is in a scene do not matter. A later
// Director::getRenderer()->render() has nothing left to do for the pass.
//
// Showing it: the canvas draws through getSprite(), a sprite of its texture flipped vertically (GL
// stores the rows bottom-up), centred on the canvas's position, with the blend (ONE,
// ONE_MINUS_SRC_ALPHA). The sprite is not a child. Children of the canvas are drawn into it only
// with setAutoDraw(true) (then every frame, after clearing with the clear flags).
//
// The texture is aliased (nearest sampling), starts transparent (0, 0, 0, 0) and outlives the canvas
// when somebody else retains it. Without a GL context (the GL-free view) everything is bookkeeping.
class RenderTexture : public Node {
public:
    static RenderTexture* create(int w, int h, Texture2D::PixelFormat format = Texture2D::PixelFormat::RGBA8888,
                                 GLuint depthStencilFormat = 0);
    bool initWithWidthAndHeight(int w, int h, Texture2D::PixelFormat format, GLuint depthStencilFormat = 0);

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void beginWithClear(float r, float g, float b, float a, float depthValue);
    void beginWithClear(float r, float g, float b, float a, float depthValue, int stencilValue);
    void end();

    // Each is a complete pass: begin, clear, end.
    void clear(float r, float g, float b, float a);
    void clearDepth(float depthValue);
    void clearStencil(int stencilValue);

    // Pixels read back from the texture; the caller releases the image. flipImage true (the normal
    // case) gives rows top first, as every Image has them. RGBA8888, premultiplied alpha.
    Image* newImage(bool flipImage = true);
    // Writes a PNG into FileUtils' writable folder (an absolute path is used as it is); isRGBA false
    // drops the alpha channel. The callback, when given, runs once the file is written.
    bool saveToFile(const std::string& filename, bool isRGBA = true,
                    std::function<void(RenderTexture*, const std::string&)> callback = nullptr);

    Sprite* getSprite() const { return _sprite; }
    void setSprite(Sprite* sprite);

    void setAutoDraw(bool autoDraw) { _autoDraw = autoDraw; }
    bool isAutoDraw() const { return _autoDraw; }
    void setClearFlags(GLbitfield clearFlags) { _clearFlags = clearFlags; }
    GLbitfield getClearFlags() const { return _clearFlags; }
    void setClearColor(const Color4F& clearColor) { _clearColor = clearColor; }
    const Color4F& getClearColor() const { return _clearColor; }
    void setClearDepth(float clearDepth) { _clearDepth = clearDepth; }
    float getClearDepth() const { return _clearDepth; }
    void setClearStencil(int clearStencil) { _clearStencil = clearStencil; }
    int getClearStencil() const { return _clearStencil; }
    // Keep the director's projection and model-view during passes instead of the canvas's own.
    void setKeepMatrix(bool keepMatrix) { _keepMatrix = keepMatrix; }

    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    using Node::visit;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    RenderTexture();
    ~RenderTexture() override;

private:
    bool ensureFramebuffer();
    void destroyFramebuffer();
    void clearBuffers(GLbitfield flags, const Color4F& color, float depth, int stencil);

    Texture2D* _texture = nullptr;
    Sprite* _sprite = nullptr;
    Texture2D::PixelFormat _pixelFormat = Texture2D::PixelFormat::RGBA8888;
    GLuint _depthStencilFormat = 0;
    int _pixelsWide = 0;
    int _pixelsHigh = 0;

    GLuint _fbo = 0;
    GLuint _depthRenderBuffer = 0;
    void* _fboContext = nullptr;  // the EGL context the framebuffer belongs to

    // state saved by begin() for end()
    bool _inPass = false;
    bool _glPass = false;
    bool _passClearedColour = false;  // the pass cleared every pixel of the texture
    GLint _oldFBO = 0;
    GLint _oldViewport[4] = {0, 0, 0, 0};
    GLboolean _oldScissor = GL_FALSE;

    bool _autoDraw = false;
    bool _keepMatrix = false;
    GLbitfield _clearFlags = 0;
    Color4F _clearColor;
    float _clearDepth = 1.0f;
    int _clearStencil = 0;
};

}  // namespace cocos2d
