#pragma once

#include <GLES2/gl2.h>

#include <cstdint>

namespace cocos2d {
namespace GL {

// Vertex attribute bits for enableVertexAttribs (one bit per GLProgram::VERTEX_ATTRIB_* slot).
enum {
    VERTEX_ATTRIB_FLAG_NONE = 0,
    VERTEX_ATTRIB_FLAG_POSITION = 1 << 0,
    VERTEX_ATTRIB_FLAG_COLOR = 1 << 1,
    VERTEX_ATTRIB_FLAG_TEX_COORD = 1 << 2,
    VERTEX_ATTRIB_FLAG_POS_COLOR_TEX =
        (VERTEX_ATTRIB_FLAG_POSITION | VERTEX_ATTRIB_FLAG_COLOR | VERTEX_ATTRIB_FLAG_TEX_COORD),
};

// A small cache of GL state so that repeated binds of the same program, texture or blend function
// cost nothing. Everything here must run on the render thread with a current context.

// Forgets every cached value; the next call of each kind reaches GL again. Call after a context was
// lost and recreated, or after code outside the engine touched GL state.
void invalidateStateCache();

void useProgram(GLuint program);
// Deletes the program and forgets it if it was the cached one.
void deleteProgram(GLuint program);

// Sets the blend function; (GL_ONE, GL_ZERO) disables blending altogether.
void blendFunc(GLenum sfactor, GLenum dfactor);
// Re-applies the cached blend function to GL (after code changed it behind the cache).
void blendResetToCache();

void bindTexture2D(GLuint textureId);
void bindTexture2DN(GLuint textureUnit, GLuint textureId);
// Deletes the texture and forgets it in every unit that had it bound.
void deleteTexture(GLuint textureId);
void activeTexture(GLenum texture);

// Enables exactly the attribute slots in `flags` and disables the others.
void enableVertexAttribs(uint32_t flags);

// True when the calling thread has a current EGL context. Without one (the GL-free view, unit tests)
// the engine skips every GL call and only keeps the bookkeeping.
bool isContextCurrent();

// A generation per texture name that moves whenever the texture's pixels change behind the
// renderer's back (an upload, drawing into a render texture). When it moved, the renderer redraws
// where a picture drawn with the texture shows the changed texels.
struct TexelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // half-open, in the texture's rows as uploaded
};
void noteTextureContentChanged(GLuint texture);                       // all of its pixels
void noteTextureContentChanged(GLuint texture, const TexelBox& part);  // only those of `part`
uint64_t textureContentGeneration(GLuint texture);
// The texels changed after `generation` (empty when none); false when that is not known, after a
// change of the whole texture.
bool textureContentChangedSince(GLuint texture, uint64_t generation, TexelBox* changed);

}  // namespace GL
}  // namespace cocos2d
