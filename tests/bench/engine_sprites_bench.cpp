// Frame cost of many sprites in the offscreen view: draw calls per frame (counter "draw_calls") and
// the time of one frame (Director::mainLoop plus glFinish, so llvmpipe's rasterisation is included).
//
// The one-texture case also draws the raw limit in every iteration: the same quads (the sprites'
// world-space corners, colours and texture coordinates), the same texture, blend function, shader
// and view, sent by hand in one GLES 2 draw call from client-side arrays (clear, draw, swap,
// glFinish). Counters: "raw_ms" for that frame and "engine_per_raw" for the engine's frame over it,
// both medians of the interleaved frames.

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "cocos2d.h"

using namespace cocos2d;

namespace {

// Makes a 16x16 texture of one solid colour. It is autoreleased, so something must retain it
// before the pool is next drained; in runSprites the sprites do so ahead of the first mainLoop.
Texture2D* makeTexture(const Color4B& c) {
    std::vector<unsigned char> px(16 * 16 * 4);
    for (size_t i = 0; i < px.size(); i += 4) px[i] = c.r, px[i + 1] = c.g, px[i + 2] = c.b, px[i + 3] = c.a;
    auto* t = new Texture2D();
    t->initWithData(px.data(), static_cast<ssize_t>(px.size()), Texture2D::PixelFormat::RGBA8888, 16, 16, Size(16, 16));
    t->autorelease();
    return t;
}

// Positions arrive already in world space, so the projection is the one transform applied and no
// matrix is needed per sprite. That is what lets sprites with different rotations share a single
// draw call.
const char* const kRawVert = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_projection;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_projection * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

const char* const kRawFrag = R"(
precision mediump float;
uniform sampler2D u_texture;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";

GLuint compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// The sprites' quads drawn by hand: one program, one texture, one draw call.
class RawQuads {
public:
    // Takes a snapshot: sprites moved or recoloured later still draw as they were here. The list
    // must not be empty, since the blend function comes from its first sprite and is used for all
    // of them. Indices are 16-bit and each sprite adds four vertices, so at most 16384 sprites
    // fit; 10,000 sprites end at vertex 39,999.
    RawQuads(const std::vector<Sprite*>& sprites, Texture2D* texture, GLView* view) : _view(view) {
        for (Sprite* sprite : sprites) {
            V3F_C4B_T2F_Quad quad = sprite->getQuad();
            const Mat4 world = sprite->getNodeToWorldTransform();
            // quad is a local copy, so moving its corners to world space leaves the sprite's own
            // quad alone.
            for (V3F_C4B_T2F* v : {&quad.tl, &quad.bl, &quad.tr, &quad.br}) world.transformPoint(&v->vertices);
            const auto base = static_cast<unsigned short>(_verts.size());
            _verts.insert(_verts.end(), {quad.tl, quad.bl, quad.tr, quad.br});
            // Two triangles share the bl-tr diagonal: the second sprite has base 4 and gives 4,5,6
            // (tl, bl, tr) and 7,6,5 (br, tr, bl).
            for (unsigned short i : {0, 1, 2, 3, 2, 1}) _indices.push_back(static_cast<unsigned short>(base + i));
        }
        _texture = texture->getName();
        const BlendFunc blend = sprites.front()->getBlendFunc();
        _blendSrc = blend.src;
        _blendDst = blend.dst;
        _projection = Director::getInstance()->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
        _program = glCreateProgram();
        glAttachShader(_program, compile(GL_VERTEX_SHADER, kRawVert));
        glAttachShader(_program, compile(GL_FRAGMENT_SHADER, kRawFrag));
        // Attribute locations take effect at link time, so they are bound before glLinkProgram;
        // frame() relies on 0, 1 and 2.
        glBindAttribLocation(_program, 0, "a_position");
        glBindAttribLocation(_program, 1, "a_color");
        glBindAttribLocation(_program, 2, "a_texCoord");
        glLinkProgram(_program);
    }

    ~RawQuads() { glDeleteProgram(_program); }

    // Draws and presents one whole frame, ending in glFinish like the engine's timed frame, so the
    // two times cover comparable work. It sets the state it needs on each call because an engine
    // frame runs in between.
    void frame() {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glUseProgram(_program);
        glUniformMatrix4fv(glGetUniformLocation(_program, "u_projection"), 1, GL_FALSE, _projection.m);
        glUniform1i(glGetUniformLocation(_program, "u_texture"), 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, _texture);
        glEnable(GL_BLEND);
        glBlendFunc(_blendSrc, _blendDst);
        // With no buffer bound, the pointers below are read as client memory addresses; with one
        // bound they would be taken as offsets into it.
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        const auto stride = static_cast<GLsizei>(sizeof(V3F_C4B_T2F));
        const auto* base = reinterpret_cast<const unsigned char*>(_verts.data());
        for (GLuint a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, base + offsetof(V3F_C4B_T2F, vertices));
        // GL_TRUE scales the colour bytes to 0..1, so 255 reaches the shader as 1.0.
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, base + offsetof(V3F_C4B_T2F, colors));
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, base + offsetof(V3F_C4B_T2F, texCoords));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(_indices.size()), GL_UNSIGNED_SHORT, _indices.data());
        _view->swapBuffers();
        glFinish();
        // Hand the state back as the engine's cache last saw it.
        GL::invalidateStateCache();
    }

private:
    GLView* _view;
    // glDrawElements reads both arrays from client memory at every frame, so they must stay
    // unchanged in place after construction.
    std::vector<V3F_C4B_T2F> _verts;
    std::vector<unsigned short> _indices;
    GLuint _texture = 0;
    GLenum _blendSrc = GL_ONE;
    GLenum _blendDst = GL_ZERO;
    Mat4 _projection;
    GLuint _program = 0;
};

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Sorts its own copy, leaving the caller's order intact. An even count gives the upper of the two
// middle values: {1, 2, 3, 4} yields 3. An empty list yields 0.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// Runs frames of `count` sprites cycling through `textureCount` textures (sprite i uses texture
// i % textureCount, so neighbours differ whenever there is more than one texture).
void runSprites(benchmark::State& state, int count, int textureCount, bool withRaw) {
    Director* director = Director::getInstance();
    director->reset();
    GLViewOffscreen* view = GLViewOffscreen::create("bench", Size(1024, 768));
    if (!view) {
        state.SkipWithError("no offscreen GL view");
        return;
    }
    view->setDesignResolutionSize(1024, 768, ResolutionPolicy::EXACT_FIT);
    director->setOpenGLView(view);
    director->setFixedDeltaTime(1.0f / 60.0f);
    Scene* scene = Scene::create();
    std::vector<Texture2D*> textures;
    for (int t = 0; t < textureCount; ++t) {
        // Red tells the textures apart: eight of them run from 0 to 210. A tenth would reach 270
        // and wrap to 14 in the cast.
        textures.push_back(makeTexture(Color4B(static_cast<uint8_t>(30 * t), 200, 100, 255)));
    }
    std::vector<Sprite*> sprites;
    for (int i = 0; i < count; ++i) {
        Sprite* sprite = Sprite::createWithTexture(textures[static_cast<size_t>(i % textureCount)]);
        // The layout is scattered but the same in every run: sprite 28 lands at (1036 % 1024, 1484
        // % 768) = (12, 716).
        sprite->setPosition(static_cast<float>((i * 37) % 1024), static_cast<float>((i * 53) % 768));
        sprite->setRotation(static_cast<float>(i % 360));
        scene->addChild(sprite);
        sprites.push_back(sprite);
    }
    director->runWithScene(scene);
    // One untimed frame puts the scene on screen and gets first-draw work out of the way before
    // measuring.
    director->mainLoop();
    glFinish();

    std::unique_ptr<RawQuads> raw;
    // RawQuads binds a single texture, so withRaw only matches the engine's picture when
    // textureCount is 1.
    if (withRaw) raw = std::make_unique<RawQuads>(sprites, textures.front(), view);
    std::vector<double> engineMs, rawMs;
    for (auto _ : state) {
        // The engine's time is taken before the raw frame starts, so the raw frame stays out of
        // the reported time. Alternating the two in one loop exposes both to the same changes in
        // machine load.
        const auto start = std::chrono::steady_clock::now();
        director->mainLoop();
        glFinish();
        const double ms = msSince(start);
        // SetIterationTime expects seconds.
        state.SetIterationTime(ms / 1000.0);
        engineMs.push_back(ms);
        if (raw) {
            const auto rawStart = std::chrono::steady_clock::now();
            raw->frame();
            rawMs.push_back(msSince(rawStart));
        }
    }
    if (raw) {
        state.counters["raw_ms"] = median(rawMs);
        state.counters["engine_ms"] = median(engineMs);
        // This is the ratio of the two medians, not the median of per-frame ratios: 6 ms against 4
        // ms gives 1.5.
        state.counters["engine_per_raw"] = median(engineMs) / median(rawMs);
        // The GL program is deleted here, while the view is still in place, ahead of the
        // director's reset.
        raw.reset();
    }
    // The renderer's counts describe the engine's frame; the raw draw call bypasses the renderer.
    // They are read before the reset.
    state.counters["draw_calls"] = static_cast<double>(director->getRenderer()->getDrawnBatches());
    state.counters["vertices"] = static_cast<double>(director->getRenderer()->getDrawnVertices());
    state.counters["sprites"] = count;
    director->reset();
}

void BM_Sprites10kOneTexture(benchmark::State& state) { runSprites(state, 10000, 1, true); }
void BM_Sprites2kEightTexturesInterleaved(benchmark::State& state) { runSprites(state, 2000, 8, false); }

}  // namespace

// Manual time makes the benchmark report the values given to SetIterationTime; otherwise the raw
// frames would be counted too.
BENCHMARK(BM_Sprites10kOneTexture)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_Sprites2kEightTexturesInterleaved)->Unit(benchmark::kMillisecond)->UseManualTime();
