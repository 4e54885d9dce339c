#include "renderer/GLStateCache.h"

#include <EGL/egl.h>

#include <unordered_map>

namespace cocos2d {
namespace GL {

namespace {

constexpr int kMaxTextureUnits = 16;
constexpr int kMaxAttribs = 16;

// Sentinel for "unknown": no real GL name or enum has this value.
constexpr GLuint kUnknown = 0xFFFFFFFFu;

struct State {
    GLuint program = kUnknown;
    GLenum blendSrc = kUnknown;
    GLenum blendDst = kUnknown;
    GLenum activeUnit = kUnknown;
    GLuint textures[kMaxTextureUnits];
    uint32_t attribFlags = 0;
    bool attribsKnown = false;

    State() {
        for (GLuint& t : textures) t = kUnknown;
    }
};

State& state() {
    static State s;
    return s;
}

void setBlending(GLenum sfactor, GLenum dfactor) {
    if (sfactor == GL_ONE && dfactor == GL_ZERO) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        glBlendFunc(sfactor, dfactor);
    }
}

}  // namespace

void invalidateStateCache() { state() = State(); }

void useProgram(GLuint program) {
    State& s = state();
    if (program != s.program) {
        s.program = program;
        glUseProgram(program);
    }
}

void deleteProgram(GLuint program) {
    State& s = state();
    if (program == s.program) s.program = kUnknown;
    glDeleteProgram(program);
}

void blendFunc(GLenum sfactor, GLenum dfactor) {
    State& s = state();
    if (sfactor != s.blendSrc || dfactor != s.blendDst) {
        s.blendSrc = sfactor;
        s.blendDst = dfactor;
        setBlending(sfactor, dfactor);
    }
}

void blendResetToCache() {
    State& s = state();
    if (s.blendSrc != kUnknown) setBlending(s.blendSrc, s.blendDst);
}

void activeTexture(GLenum texture) {
    State& s = state();
    if (texture != s.activeUnit) {
        s.activeUnit = texture;
        glActiveTexture(texture);
    }
}

void bindTexture2D(GLuint textureId) { bindTexture2DN(0, textureId); }

void bindTexture2DN(GLuint textureUnit, GLuint textureId) {
    State& s = state();
    if (textureUnit >= kMaxTextureUnits) return;
    if (s.textures[textureUnit] != textureId) {
        s.textures[textureUnit] = textureId;
        activeTexture(GL_TEXTURE0 + textureUnit);
        glBindTexture(GL_TEXTURE_2D, textureId);
    }
}

void deleteTexture(GLuint textureId) {
    State& s = state();
    for (GLuint& t : s.textures) {
        if (t == textureId) t = kUnknown;
    }
    glDeleteTextures(1, &textureId);
}

void enableVertexAttribs(uint32_t flags) {
    State& s = state();
    for (int i = 0; i < kMaxAttribs; ++i) {
        const uint32_t bit = 1u << i;
        const bool want = (flags & bit) != 0;
        const bool had = (s.attribFlags & bit) != 0;
        if (!s.attribsKnown || want != had) {
            if (want) {
                glEnableVertexAttribArray(static_cast<GLuint>(i));
            } else if (i < 3 || had) {
                glDisableVertexAttribArray(static_cast<GLuint>(i));
            }
        }
    }
    s.attribFlags = flags;
    s.attribsKnown = true;
}

bool isContextCurrent() { return eglGetCurrentContext() != EGL_NO_CONTEXT; }

namespace {
uint64_t g_lastContentGeneration = 0;
// The generation of each texture name's pixels; a name reused for a new texture gets a new one on
// its first upload.
std::unordered_map<GLuint, uint64_t> g_contentGenerations;
}  // namespace

void noteTextureContentChanged(GLuint texture) { g_contentGenerations[texture] = ++g_lastContentGeneration; }

uint64_t textureContentGeneration(GLuint texture) {
    const auto it = g_contentGenerations.find(texture);
    return it == g_contentGenerations.end() ? 0 : it->second;
}

}  // namespace GL
}  // namespace cocos2d
