/*
 * Filters GL calls through one remembered State: a setter compares its argument with the stored
 * value and reaches GL only when they differ. That holds only while changes go through these
 * functions, so raw GL calls leave the record stale until invalidateStateCache() or, for blending,
 * blendResetToCache(). A second, independent record keeps, for each texture name, numbered pixel
 * changes. Uploaders add to it with noteTextureContentChanged(), and the renderer compares
 * generations between frames to find the texels to redraw.
 */
#include "renderer/GLStateCache.h"

#include <EGL/egl.h>

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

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
    // Needed beside attribFlags because 0 there is a valid set of slots and cannot also mean
    // unknown.
    bool attribsKnown = false;

    State() {
        for (GLuint& t : textures) t = kUnknown;
    }
};

// One record for the process, not one per context: after a switch of context it describes the old
// one until it is invalidated.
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

// Content histories stay: they describe pixels, not GL bindings.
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
    // GL may give a freed name to a new program; if it were still remembered, useProgram() would
    // skip binding that one.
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
    // With nothing cached yet there is no blend function to restore, so GL is left alone.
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
        // glBindTexture acts on the active unit, so the unit must be selected first.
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

// A texture's changes since its last whole one, newest last; the oldest two are merged into one
// past this count, so a long run of small changes only grows coarser.
constexpr size_t kMaxChangedParts = 16;

// Parts are in ascending order of generation and all newer than wholeAt, as a whole change empties
// the list.
struct ContentHistory {
    uint64_t generation = 0;  // of the newest change
    uint64_t wholeAt = 0;     // of the newest change of every pixel
    std::vector<std::pair<uint64_t, TexelBox>> parts;
};

// Shared by all textures and raised before use, so the first change is 1 and 0 can mean no
// recorded change.
uint64_t g_lastContentGeneration = 0;
// By texture name; a name reused for a new texture gets a whole change on its first upload.
std::unordered_map<GLuint, ContentHistory> g_contentHistories;

TexelBox unite(const TexelBox& a, const TexelBox& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

}  // namespace

void noteTextureContentChanged(GLuint texture) {
    ContentHistory& h = g_contentHistories[texture];
    h.generation = h.wholeAt = ++g_lastContentGeneration;
    h.parts.clear();
}

void noteTextureContentChanged(GLuint texture, const TexelBox& part) {
    if (part.x1 <= part.x0 || part.y1 <= part.y0) return;
    ContentHistory& h = g_contentHistories[texture];
    h.generation = ++g_lastContentGeneration;
    h.parts.emplace_back(h.generation, part);
    if (h.parts.size() > kMaxChangedParts) {
        // The union keeps the later generation. With parts 1 to 17, box 1 joins box 2, and a
        // caller asking since 1 gets box 1 again: too much, never too little.
        h.parts[1].second = unite(h.parts[0].second, h.parts[1].second);
        h.parts.erase(h.parts.begin());
    }
}

uint64_t textureContentGeneration(GLuint texture) {
    const auto it = g_contentHistories.find(texture);
    return it == g_contentHistories.end() ? 0 : it->second.generation;
}

bool textureContentChangedSince(GLuint texture, uint64_t generation, TexelBox* changed) {
    *changed = TexelBox{};
    const auto it = g_contentHistories.find(texture);
    if (it == g_contentHistories.end() || generation >= it->second.generation) return true;
    const ContentHistory& h = it->second;
    // With a whole change at 5 and parts at 7 and 9, asking since 4 fails, since 7 gives only the
    // part at 9, and since 9 has already returned an empty box.
    if (generation < h.wholeAt) return false;
    bool any = false;
    for (const auto& part : h.parts) {
        if (part.first <= generation) continue;
        *changed = any ? unite(*changed, part.second) : part.second;
        any = true;
    }
    return true;
}

}  // namespace GL
}  // namespace cocos2d
