/*
 * Keeps one texture-backed framebuffer for one EGL context at a time. prepare() hands back the
 * existing target while context and size stay the same, and otherwise creates or resizes it.
 * release() deletes the GL names and so needs their context current, while forget() merely drops
 * them.
 */
#include "renderer/FrameTarget.h"

#include <EGL/egl.h>
#include <GLES2/gl2ext.h>

#include "base/Log.h"
#include "platform/EGLSupport.h"
#include "renderer/GLStateCache.h"

namespace cocos2d {

FrameTarget::~FrameTarget() {
    if (_context && eglGetCurrentContext() == static_cast<EGLContext>(_context)) release();
}

void FrameTarget::release() {
    if (_framebuffer) glDeleteFramebuffers(1, &_framebuffer);
    if (_colour) GL::deleteTexture(_colour);
    forget();
}

void FrameTarget::contextWillEnd(void* context, bool current) {
    if (!context || context != _context) return;
    if (current) release();
    forget();
    // Clearing the pointer makes prepare() treat a later context at the same address as new, which
    // also lifts _unusable.
    _context = nullptr;
}

bool FrameTarget::prepare(void* context, GLint width, GLint height, bool* fresh) {
    *fresh = false;
    if (context != _context) {
        // The names of another context are not this one's: that context deletes them with itself.
        _context = context;
        forget();
        _unusable = false;
    }
    if (_unusable || width <= 0 || height <= 0) return false;
    // An unchanged size leaves `fresh` false, so the last frame's pixels are still there.
    if (_framebuffer && width == _width && height == _height) return true;

    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    if (!_framebuffer) {
        glGenFramebuffers(1, &_framebuffer);
        glGenTextures(1, &_colour);
    }
    // Blue first, as the rasterizer stores a surface's pixels (and as the presenter reads them).
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    // OpenGL ES 2 wants the internal format equal to the pixel format, hence one value for both.
    const GLenum format = egl::hasExtension(extensions, "GL_EXT_texture_format_BGRA8888") ? GL_BGRA_EXT : GL_RGBA;
    GL::bindTexture2D(_colour);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // A resize gives the same texture name new storage, so the old pixels are lost and `fresh`
    // becomes true.
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format, GL_UNSIGNED_BYTE, nullptr);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _colour, 0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log("FrameTarget: a %d x %d colour target is incomplete (0x%x); frames are drawn into the surface", width, height,
            status);
        if (static_cast<GLuint>(previous) == _framebuffer) glBindFramebuffer(GL_FRAMEBUFFER, 0);
        release();
        // Stops a new attempt, and its log line, every frame until the context changes.
        _unusable = true;
        return false;
    }
    _width = width;
    _height = height;
    *fresh = true;
    return true;
}

}  // namespace cocos2d
