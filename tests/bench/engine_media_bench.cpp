// Cost of the media nodes in the offscreen view: a frame with a full fireworks system, making a label
// texture, and a render-texture pass of brush stamps (the scratch and trace canvases' pattern).

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "cocos2d.h"

using namespace cocos2d;

namespace {

Scene* startOffscreen(benchmark::State& state) {
    Director* director = Director::getInstance();
    director->reset();
    GLViewOffscreen* view = GLViewOffscreen::create("bench", Size(1024, 768));
    if (!view) {
        state.SkipWithError("no offscreen GL view");
        return nullptr;
    }
    view->setDesignResolutionSize(1024, 768, ResolutionPolicy::EXACT_FIT);
    director->setOpenGLView(view);
    director->setFixedDeltaTime(1.0f / 60.0f);
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    director->mainLoop();
    return scene;
}

// One frame (update, quads, draw) of a fireworks system kept at its 1500 particles.
void BM_FireworksFrame(benchmark::State& state) {
    Scene* scene = startOffscreen(state);
    if (!scene) return;
    Director* director = Director::getInstance();
    ParticleFireworks* fireworks = ParticleFireworks::create();
    fireworks->setEmissionRate(7000);
    scene->addChild(fireworks);
    for (int i = 0; i < 30; ++i) director->mainLoop();
    glFinish();
    for (auto _ : state) {
        director->mainLoop();
        glFinish();
    }
    state.counters["particles"] = fireworks->getParticleCount();
    state.counters["draw_calls"] = static_cast<double>(director->getRenderer()->getDrawnBatches());
    director->reset();
}
BENCHMARK(BM_FireworksFrame)->Unit(benchmark::kMillisecond);

// setString on a wrapped label and the texture it makes at the next draw.
void BM_LabelRelayout(benchmark::State& state) {
    Scene* scene = startOffscreen(state);
    if (!scene) return;
    Director* director = Director::getInstance();
    Label* label = Label::createWithSystemFont("", "Arial", 32, Size(400, 0));
    label->setPosition(512, 384);
    scene->addChild(label);
    int n = 0;
    for (auto _ : state) {
        label->setString("Score " + std::to_string(n++) + ": the quick brown fox jumps over the lazy dog");
        director->mainLoop();
        glFinish();
    }
    state.counters["lines"] = label->getStringNumLines();
    director->reset();
}
BENCHMARK(BM_LabelRelayout)->Unit(benchmark::kMillisecond);

// A pass of 200 stamps of one brush sprite into a 512x512 canvas.
void BM_RenderTextureStamps(benchmark::State& state) {
    Scene* scene = startOffscreen(state);
    if (!scene) return;
    RenderTexture* canvas = RenderTexture::create(512, 512);
    scene->addChild(canvas);
    std::vector<unsigned char> px(32 * 32 * 4, 255);
    auto* texture = new Texture2D();
    texture->initWithData(px.data(), static_cast<ssize_t>(px.size()), Texture2D::PixelFormat::RGBA8888, 32, 32,
                          Size(32, 32));
    Sprite* brush = Sprite::createWithTexture(texture);
    texture->release();
    brush->retain();
    for (auto _ : state) {
        canvas->begin();
        for (int i = 0; i < 200; ++i) {
            brush->setPosition(static_cast<float>((i * 37) % 512), static_cast<float>((i * 53) % 512));
            brush->visit();
        }
        canvas->end();
        glFinish();
    }
    brush->release();
    Director::getInstance()->reset();
}
BENCHMARK(BM_RenderTextureStamps)->Unit(benchmark::kMillisecond);

}  // namespace
