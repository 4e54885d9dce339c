/*
 * Gives nodes an off-screen canvas: a texture drawn into through a framebuffer object and shown by
 * a sprite. begin() saves the matrices and GL state and redirects drawing, end() flushes, reports
 * the changed texels and restores what was saved; the clear methods and draw() are built on that
 * pair. The framebuffer belongs to one EGL context and is made on demand by ensureFramebuffer(),
 * so a change of context leads to a new one. newImage() reads the canvas back to memory, and
 * saveToFile() writes that image out.
 */
#include "2d/RenderTexture.h"

#include <EGL/egl.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "2d/Sprite.h"
#include "base/Director.h"
#include "base/Log.h"
#include "base/Macros.h"
#include "platform/FileUtils.h"
#include "platform/Image.h"
#include "renderer/GLStateCache.h"
#include "renderer/Renderer.h"

namespace cocos2d {

RenderTexture::RenderTexture() = default;

// An open pass is ended first, because end() still needs the texture and must restore the
// framebuffer binding and pop the matrix stacks.
RenderTexture::~RenderTexture() {
    if (_inPass) end();
    destroyFramebuffer();
    CC_SAFE_RELEASE(_sprite);
    CC_SAFE_RELEASE(_texture);
}

RenderTexture* RenderTexture::create(int w, int h, Texture2D::PixelFormat format, GLuint depthStencilFormat) {
    auto* rt = new (std::nothrow) RenderTexture();
    if (rt && rt->initWithWidthAndHeight(w, h, format, depthStencilFormat)) {
        rt->autorelease();
        return rt;
    }
    delete rt;
    return nullptr;
}

// Sizes come in points and are stored in pixels: 100x50 at a content scale of 2 makes a 200x100
// canvas. Without a current GL context the framebuffer and first clear are skipped and init can
// still succeed; a later begin() then makes the framebuffer.
bool RenderTexture::initWithWidthAndHeight(int w, int h, Texture2D::PixelFormat format, GLuint depthStencilFormat) {
    if (w <= 0 || h <= 0) {
        log("RenderTexture::initWithWidthAndHeight: bad size %dx%d", w, h);
        return false;
    }
    // Other formats are reported, not refused; the canvas is RGBA8888 whatever was asked for.
    if (format != Texture2D::PixelFormat::RGBA8888 && format != Texture2D::PixelFormat::RGB888 &&
        format != Texture2D::PixelFormat::AUTO) {
        log("RenderTexture::initWithWidthAndHeight: pixel format %d drawn as RGBA8888", static_cast<int>(format));
    }
    if (!Node::init()) return false;
    const float scale = Director::getInstance()->getContentScaleFactor();
    // The lower bound matters for small scales: 1 point at 0.25 rounds to 0, which is no valid
    // canvas size.
    _pixelsWide = std::max(1, static_cast<int>(std::lround(w * (scale > 0 ? scale : 1.0f))));
    _pixelsHigh = std::max(1, static_cast<int>(std::lround(h * (scale > 0 ? scale : 1.0f))));
    _pixelFormat = Texture2D::PixelFormat::RGBA8888;
    _depthStencilFormat = depthStencilFormat;

    CC_SAFE_RELEASE_NULL(_texture);
    _texture = new (std::nothrow) Texture2D();
    if (!_texture || !_texture->initWithData(nullptr, 0, _pixelFormat, _pixelsWide, _pixelsHigh,
                                             Size(static_cast<float>(_pixelsWide), static_cast<float>(_pixelsHigh)))) {
        log("RenderTexture::initWithWidthAndHeight: cannot make a %dx%d texture", _pixelsWide, _pixelsHigh);
        CC_SAFE_RELEASE_NULL(_texture);
        return false;
    }
    _texture->setAliasTexParameters();

    // A new canvas is transparent.
    if (GL::isContextCurrent()) {
        if (!ensureFramebuffer()) return false;
        clear(0.0f, 0.0f, 0.0f, 0.0f);
    }

    Sprite* sprite = Sprite::createWithTexture(_texture);
    if (!sprite) return false;
    setSprite(sprite);
    return true;
}

// Takes a reference to the new sprite before dropping the old one. Null is accepted and leaves the
// canvas without a sprite to show it.
void RenderTexture::setSprite(Sprite* sprite) {
    if (sprite == _sprite) return;
    CC_SAFE_RETAIN(sprite);
    CC_SAFE_RELEASE(_sprite);
    _sprite = sprite;
    if (_sprite) {
        // GL stores the bottom row of the canvas first, while a sprite takes the first row as the
        // top, so the image would otherwise appear upside down.
        _sprite->setFlippedY(true);
        _sprite->setBlendFunc(BlendFunc::ALPHA_PREMULTIPLIED);
        // The canvas holds premultiplied colour: opacity must scale rgb as well.
        _sprite->setOpacityModifyRGB(true);
    }
}

// Returns true when a complete framebuffer for the current context exists, building it if needed.
// It leaves the caller's framebuffer and renderbuffer bindings as they were, so it can be called
// in the middle of other drawing.
bool RenderTexture::ensureFramebuffer() {
    if (!GL::isContextCurrent() || !_texture) return false;
    void* context = eglGetCurrentContext();
    if (_fbo && context == _fboContext && _texture->getName() != 0) return true;
    // With a different context the old names are just forgotten: deleting them here could destroy
    // unrelated objects that have the same numbers in the new context.
    if (context != _fboContext) {
        // Names of a lost context died with it.
        _fbo = 0;
        _depthRenderBuffer = 0;
    } else {
        destroyFramebuffer();
    }
    // Attaching texture 0 would detach the colour buffer instead of giving the framebuffer a
    // target.
    if (_texture->getName() == 0) {
        log("RenderTexture: the texture has no GL object");
        return false;
    }

    GLint oldFBO = 0, oldRBO = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &oldFBO);
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &oldRBO);
    glGenFramebuffers(1, &_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _texture->getName(), 0);
    // Format 0 means a colour-only canvas.
    if (_depthStencilFormat != 0) {
        glGenRenderbuffers(1, &_depthRenderBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, _depthRenderBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, _depthStencilFormat, _pixelsWide, _pixelsHigh);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depthRenderBuffer);
        // The packed format holds both depth and stencil, so one renderbuffer serves both
        // attachments. With another format just the depth attachment is filled.
        if (_depthStencilFormat == GL_DEPTH24_STENCIL8_OES) {
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depthRenderBuffer);
        }
    }
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(oldFBO));
    glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(oldRBO));
    // Recorded before the status check, because destroyFramebuffer() deletes the GL objects only
    // if this matches the current context; otherwise the failure path would leak them.
    _fboContext = context;
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log("RenderTexture: framebuffer incomplete (0x%x) for %dx%d", status, _pixelsWide, _pixelsHigh);
        destroyFramebuffer();
        return false;
    }
    return true;
}

// Deletes the GL objects only while their own context is current; in other cases it just clears
// the names. Calling it again does nothing more.
void RenderTexture::destroyFramebuffer() {
    if (GL::isContextCurrent() && eglGetCurrentContext() == _fboContext) {
        if (_fbo) glDeleteFramebuffers(1, &_fbo);
        if (_depthRenderBuffer) glDeleteRenderbuffers(1, &_depthRenderBuffer);
    }
    _fbo = 0;
    _depthRenderBuffer = 0;
}

// Opens a pass that must be closed by end(). The matrix stacks and immediate mode are pushed even
// when no framebuffer can be had, so that end() can pop them without asking; only the GL part
// depends on _glPass.
void RenderTexture::begin() {
    if (_inPass) {
        log("RenderTexture::begin: already inside a pass");
        return;
    }
    Director* director = Director::getInstance();
    Renderer* renderer = director->getRenderer();
    _inPass = true;

    director->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
    director->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    // With _keepMatrix set, the pushed copies stay as they are and drawing uses the caller's
    // projection and view.
    if (!_keepMatrix) {
        // Canvas points: (0, 0) is the bottom-left corner, (w, h) in points the top-right.
        const float scale = director->getContentScaleFactor() > 0 ? director->getContentScaleFactor() : 1.0f;
        // Dividing by the scale turns pixels back into points, so a canvas 200 pixels wide at
        // scale 2 spans 0 to 100.
        const float w = static_cast<float>(_pixelsWide) / scale;
        const float h = static_cast<float>(_pixelsHigh) / scale;
        director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION,
                             Mat4::orthographic(0.0f, w, 0.0f, h, -1024.0f, 1024.0f));
        director->loadIdentityMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    }

    _glPass = ensureFramebuffer();
    if (_glPass) {
        // Whatever is batched for the screen goes to the screen first.
        if (renderer) renderer->flush();
        // The binding is queried rather than assumed to be the screen, so a pass opened inside
        // another canvas's pass returns to that canvas.
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &_oldFBO);
        glGetIntegerv(GL_VIEWPORT, _oldViewport);
        // A scissor box set for the previous target would clip both drawing and glClear on the
        // canvas.
        _oldScissor = glIsEnabled(GL_SCISSOR_TEST);
        if (_oldScissor) glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
        glViewport(0, 0, _pixelsWide, _pixelsHigh);
    }
    _passClearedColour = false;
    if (renderer) renderer->pushImmediateMode();
}

// Like the two overloads below, this leaves the pass open for drawing; the caller still has to
// call end().
void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    clearBuffers(GL_COLOR_BUFFER_BIT, Color4F(r, g, b, a), 1.0f, 0);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a, float depthValue) {
    begin();
    clearBuffers(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, Color4F(r, g, b, a), depthValue, 0);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a, float depthValue, int stencilValue) {
    begin();
    clearBuffers(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT, Color4F(r, g, b, a), depthValue,
                 stencilValue);
}

// Clears the chosen buffers of the open pass and puts the clear values and colour mask back
// afterwards. Flags of 0 leave the canvas untouched, which lets draw() add to earlier content.
void RenderTexture::clearBuffers(GLbitfield flags, const Color4F& color, float depth, int stencil) {
    if (!_inPass || !_glPass || flags == 0) return;
    // A colour clear touches the whole canvas, so end() must report all of it and not just the box
    // of what was drawn.
    if (flags & GL_COLOR_BUFFER_BIT) _passClearedColour = true;
    GLfloat oldColor[4];
    GLfloat oldDepth = 1.0f;
    GLint oldStencil = 0;
    glGetFloatv(GL_COLOR_CLEAR_VALUE, oldColor);
    glGetFloatv(GL_DEPTH_CLEAR_VALUE, &oldDepth);
    glGetIntegerv(GL_STENCIL_CLEAR_VALUE, &oldStencil);
    glClearColor(color.r, color.g, color.b, color.a);
    glClearDepthf(depth);
    glClearStencil(stencil);
    GLboolean mask[4];
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    // glClear obeys the colour mask, so a channel left masked by earlier drawing would keep its
    // old content.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClear(flags);
    glColorMask(mask[0], mask[1], mask[2], mask[3]);
    glClearColor(oldColor[0], oldColor[1], oldColor[2], oldColor[3]);
    glClearDepthf(oldDepth);
    glClearStencil(oldStencil);
}

void RenderTexture::end() {
    if (!_inPass) {
        log("RenderTexture::end: no pass to end");
        return;
    }
    Director* director = Director::getInstance();
    Renderer* renderer = director->getRenderer();
    Renderer::ImmediateDrawn drawn;
    // Without a renderer there is no record of what was drawn, so the whole canvas counts as
    // changed.
    drawn.whole = true;
    if (renderer) {
        // Flushed while the canvas is still bound; later, the batched quads would land in the
        // previous framebuffer.
        renderer->flush();
        drawn = renderer->popImmediateMode();
    }
    if (_glPass) {
        // The screen redraws where it shows the texels this pass changed.
        const GLuint name = _texture->getName();
        if (_passClearedColour || drawn.whole) {
            GL::noteTextureContentChanged(name);
        } else if (drawn.any) {
            // Converts position and size to two corners cut to the canvas: on 200x100, a box at
            // (−10, 20) sized 50x300 becomes (0, 20) to (40, 100).
            GL::TexelBox part{std::max(0, drawn.box.x), std::max(0, drawn.box.y),
                              std::min(_pixelsWide, drawn.box.x + drawn.box.w),
                              std::min(_pixelsHigh, drawn.box.y + drawn.box.h)};
            GL::noteTextureContentChanged(name, part);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(_oldFBO));
        glViewport(_oldViewport[0], _oldViewport[1], _oldViewport[2], _oldViewport[3]);
        if (_oldScissor) glEnable(GL_SCISSOR_TEST);
    }
    director->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    director->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
    _inPass = false;
    _glPass = false;
}

// Runs a complete pass, as do clearDepth() and clearStencil(), so call them outside begin()/end():
// their own end() would close the pass already open.
void RenderTexture::clear(float r, float g, float b, float a) {
    beginWithClear(r, g, b, a);
    end();
}

void RenderTexture::clearDepth(float depthValue) {
    begin();
    clearBuffers(GL_DEPTH_BUFFER_BIT, Color4F(), depthValue, 0);
    end();
}

void RenderTexture::clearStencil(int stencilValue) {
    begin();
    clearBuffers(GL_STENCIL_BUFFER_BIT, Color4F(), 1.0f, stencilValue);
    end();
}

// Copies the canvas into a new image that the caller must release. If no framebuffer is available
// the buffer keeps its zeros and the image is fully transparent; null comes back when there is no
// texture or the image cannot be made.
Image* RenderTexture::newImage(bool flipImage) {
    if (!_texture) return nullptr;
    const int w = _pixelsWide, h = _pixelsHigh;
    std::vector<unsigned char> pixels(static_cast<size_t>(w) * h * 4, 0);
    if (ensureFramebuffer()) {
        // Drawing that is still batched has to reach its target before the pixels are read.
        if (Renderer* renderer = Director::getInstance()->getRenderer()) renderer->flush();
        GLint oldFBO = 0, oldPack = 4;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &oldFBO);
        glGetIntegerv(GL_PACK_ALIGNMENT, &oldPack);
        glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
        // The buffer has no padding between rows. Under an alignment of 8, a row 3 pixels wide
        // would take 16 bytes instead of 12 and the read would run past the end.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glPixelStorei(GL_PACK_ALIGNMENT, oldPack);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(oldFBO));
    }
    if (flipImage) {
        // GL hands the bottom row first; images keep the top row first.
        const size_t stride = static_cast<size_t>(w) * 4;
        std::vector<unsigned char> row(stride);
        // Rows are swapped in pairs from the outside in; with 5 rows, 0 and 4 then 1 and 3 change
        // places and row 2 stays.
        for (int y = 0; y < h / 2; ++y) {
            unsigned char* a = pixels.data() + static_cast<size_t>(y) * stride;
            unsigned char* b = pixels.data() + static_cast<size_t>(h - 1 - y) * stride;
            std::memcpy(row.data(), a, stride);
            std::memcpy(a, b, stride);
            std::memcpy(b, row.data(), stride);
        }
    }
    auto* image = new (std::nothrow) Image();
    if (!image || !image->initWithRawData(pixels.data(), static_cast<ssize_t>(pixels.size()), w, h, 8, true)) {
        CC_SAFE_RELEASE(image);
        return nullptr;
    }
    return image;
}

// A relative name is placed under the writable path. The callback runs before this returns, with
// the full path, and only if the save succeeded.
bool RenderTexture::saveToFile(const std::string& filename, bool isRGBA,
                               std::function<void(RenderTexture*, const std::string&)> callback) {
    FileUtils* fu = FileUtils::getInstance();
    const std::string path = fu->isAbsolutePath(filename) ? filename : fu->getWritablePath() + filename;
    Image* image = newImage(true);
    if (!image) {
        log("RenderTexture::saveToFile: nothing to save to '%s'", path.c_str());
        return false;
    }
    const bool ok = image->saveToFile(path, !isRGBA);
    image->release();
    if (ok && callback) callback(this, path);
    return ok;
}

// Shows the canvas through its sprite. Other children are not visited here for the screen; they
// are drawn into the canvas by draw(), and only with _autoDraw on.
void RenderTexture::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!_visible) return;
    const uint32_t flags = processParentFlags(parentTransform, parentFlags);
    if (_sprite) _sprite->visit(renderer, _modelViewTransform, flags);
    draw(renderer, _modelViewTransform, flags);
}

void RenderTexture::draw(Renderer* /*renderer*/, const Mat4& /*transform*/, uint32_t /*flags*/) {
    if (!_autoDraw) return;
    begin();
    clearBuffers(_clearFlags, _clearColor, _clearDepth, _clearStencil);
    sortAllChildren();
    for (Node* child : _children) {
        // The sprite samples the very texture being drawn into, and GL leaves the result of such a
        // feedback loop undefined.
        if (child != _sprite) child->visit();
    }
    end();
}

}  // namespace cocos2d
