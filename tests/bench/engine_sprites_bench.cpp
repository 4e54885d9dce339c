// Frame cost of many sprites in the offscreen view: draw calls per frame (counter "draw_calls") and
// the time of one frame (Director::mainLoop plus glFinish, so llvmpipe's rasterisation is included).

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <vector>

#include "cocos2d.h"

using namespace cocos2d;

namespace {

Texture2D* makeTexture(const Color4B& c) {
    std::vector<unsigned char> px(16 * 16 * 4);
    for (size_t i = 0; i < px.size(); i += 4) px[i] = c.r, px[i + 1] = c.g, px[i + 2] = c.b, px[i + 3] = c.a;
    auto* t = new Texture2D();
    t->initWithData(px.data(), static_cast<ssize_t>(px.size()), Texture2D::PixelFormat::RGBA8888, 16, 16, Size(16, 16));
    t->autorelease();
    return t;
}

// Runs frames of `count` sprites cycling through `textureCount` textures (sprite i uses texture
// i % textureCount, so neighbours differ whenever there is more than one texture).
void runSprites(benchmark::State& state, int count, int textureCount) {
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
        textures.push_back(makeTexture(Color4B(static_cast<uint8_t>(30 * t), 200, 100, 255)));
    }
    for (int i = 0; i < count; ++i) {
        Sprite* sprite = Sprite::createWithTexture(textures[static_cast<size_t>(i % textureCount)]);
        sprite->setPosition(static_cast<float>((i * 37) % 1024), static_cast<float>((i * 53) % 768));
        sprite->setRotation(static_cast<float>(i % 360));
        scene->addChild(sprite);
    }
    director->runWithScene(scene);
    director->mainLoop();
    glFinish();

    for (auto _ : state) {
        director->mainLoop();
        glFinish();
    }
    state.counters["draw_calls"] = static_cast<double>(director->getRenderer()->getDrawnBatches());
    state.counters["vertices"] = static_cast<double>(director->getRenderer()->getDrawnVertices());
    state.counters["sprites"] = count;
    director->reset();
}

void BM_Sprites10kOneTexture(benchmark::State& state) { runSprites(state, 10000, 1); }
void BM_Sprites2kEightTexturesInterleaved(benchmark::State& state) { runSprites(state, 2000, 8); }

}  // namespace

BENCHMARK(BM_Sprites10kOneTexture)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Sprites2kEightTexturesInterleaved)->Unit(benchmark::kMillisecond)->UseRealTime();
