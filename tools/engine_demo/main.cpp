// engine_demo: shows the engine drawing sprites, a label and running actions.
//
//   engine_demo                         opens a 960x640 window (Escape or closing it quits)
//   engine_demo --headless [--frames N] [--screenshot FILE]
//                                       renders N frames (default 120) offscreen at a fixed 1/60 s
//                                       step and saves the last frame as a PNG
//
// Without a display the window mode falls back to offscreen rendering.

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "cocos2d.h"

using namespace cocos2d;

namespace {

// Builds one scene of moving, tinted and fading nodes and drives the engine's loop over it by
// hand, in a window or offscreen. main settles the arguments and the GL view first, because
// makeScene uploads a texture and so needs a view already given to the Director. Each pass then
// polls events, may ask for a screenshot and calls mainLoop once. The exit code is 0 on success, 1
// when no view or no picture could be made, and 2 for bad arguments.
constexpr float kWidth = 960.0f;
constexpr float kHeight = 640.0f;

// A 64x64 picture made in code: a soft disc with a ring, so rotation and tint are easy to see.
Texture2D* makeDiscTexture() {
    const int size = 64;
    std::vector<unsigned char> px(static_cast<size_t>(size * size * 4), 0);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = x - 31.5f, dy = y - 31.5f;
            const float d = std::sqrt(dx * dx + dy * dy);
            unsigned char* p = &px[static_cast<size_t>((y * size + x) * 4)];
            // Skipped pixels keep the zeros the buffer was filled with, so the corners stay
            // transparent: (0, 0) is about 44.5 from the centre.
            if (d > 31.0f) continue;
            const bool ring = d > 24.0f;
            // The ring wins over the notch in the choices below, so the notch shows only where d
            // is at most 24: at x = 31 that is rows 8 to 19.
            const bool notch = x > 28 && x < 36 && y < 20;  // shows which way is up
            p[0] = ring ? 255 : (notch ? 40 : 250);
            p[1] = ring ? 200 : (notch ? 40 : 250);
            p[2] = ring ? 60 : (notch ? 40 : 250);
            p[3] = 255;
        }
    }
    auto* image = new Image();
    image->initWithRawData(px.data(), static_cast<ssize_t>(px.size()), size, size, 8, false);
    // The cache holds the texture under this key, so the caller gets a borrowed pointer and the
    // image can be released here.
    Texture2D* texture = TextureCache::getInstance()->addImage(image, "engine_demo/disc");
    image->release();
    return texture;
}

Scene* makeScene() {
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(24, 40, 72, 255), kWidth, kHeight), -1);

    Texture2D* disc = makeDiscTexture();
    const Color3B tints[] = {Color3B::WHITE, Color3B(255, 120, 120), Color3B(120, 255, 140), Color3B(130, 160, 255)};
    for (int i = 0; i < 12; ++i) {
        Sprite* sprite = Sprite::createWithTexture(disc);
        sprite->setPosition(120.0f + 65.0f * i, 420.0f + 60.0f * std::sin(i * 0.7f));
        sprite->setColor(tints[i % 4]);
        sprite->runAction(RepeatForever::create(RotateBy::create(2.0f + 0.25f * i, 360.0f)));
        // The two moves cancel out, so each repeat starts from the same height. This runs beside
        // the rotation because one changes position and the other the angle. nullptr ends the
        // argument list.
        sprite->runAction(RepeatForever::create(
            Sequence::create(MoveBy::create(1.0f, Vec2(0, 60)), MoveBy::create(1.0f, Vec2(0, -60)), nullptr)));
        scene->addChild(sprite);
    }

    // An empty sprite with a texture rect is a tinted white quad; this one fades in and out.
    Sprite* bar = Sprite::create();
    bar->setTextureRect(Rect(0, 0, 700, 24));
    bar->setPosition(kWidth / 2, 200);
    bar->setColor(Color3B(255, 190, 40));
    bar->runAction(
        RepeatForever::create(Sequence::create(FadeTo::create(1.0f, 60), FadeTo::create(1.0f, 255), nullptr)));
    scene->addChild(bar);

    Label* label =
        Label::createWithTTF("Curiola engine demo", "/usr/share/fonts/truetype/andika/Andika-Regular.ttf", 48);
    // createWithTTF gives null when the font can't be loaded; the scene is then shown without its
    // label.
    if (label) {
        label->setPosition(kWidth / 2, 560);
        label->setColor(Color3B::WHITE);
        scene->addChild(label);
    }
    return scene;
}

}  // namespace

int main(int argc, char** argv) {
    bool headless = false;
    // A negative count means no limit in a window; offscreen it becomes 120 below, since nobody
    // could close the view.
    int frames = -1;
    std::string screenshot;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--headless")) {
            headless = true;
        } else if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) {
            frames = std::atoi(argv[++i]);
        } else if (!std::strcmp(argv[i], "--screenshot") && i + 1 < argc) {
            screenshot = argv[++i];
        } else {
            std::fprintf(stderr, "usage: %s [--headless] [--frames N] [--screenshot FILE]\n", argv[0]);
            return 2;
        }
    }

    Director* director = Director::getInstance();
    GLView* view = nullptr;
    if (!headless) {
        view = GLViewImpl::createWithRect("Curiola engine demo", Rect(0, 0, kWidth, kHeight));
        if (!view) log("engine_demo: no window available, rendering offscreen");
    }
    if (!view) {
        // From here on the fallback counts as headless, so it also gets the frame limit and fixed
        // step and skips the sleep.
        headless = true;
        view = GLViewOffscreen::create("Curiola engine demo", Size(kWidth, kHeight));
    }
    if (!view) {
        log("engine_demo: no GL view could be made");
        return 1;
    }
    if (headless && frames < 0) frames = 120;

    view->setDesignResolutionSize(kWidth, kHeight, ResolutionPolicy::SHOW_ALL);
    director->setOpenGLView(view);
    if (headless) director->setFixedDeltaTime(1.0f / 60.0f);
    director->runWithScene(makeScene());

    // With no file asked for there is nothing to fail. Otherwise this stays false until the
    // callback reports success, so closing the window before the chosen frame gives exit code 1.
    bool saved = screenshot.empty();
    int exitCode = 0;
    for (int frame = 0; frames < 0 || frame < frames; ++frame) {
        const auto start = std::chrono::steady_clock::now();
        view->pollEvents();
        if (view->windowShouldClose()) break;
        // The request must precede mainLoop, which draws the frame; after the last pass nothing
        // more is drawn. With 120 frames it is made at frame 119, and in an unlimited run at frame
        // 60.
        if (!screenshot.empty() && (frame == frames - 1 || (frames < 0 && frame == 60))) {
            utils::captureScreen(
                [&](bool ok, const std::string& file) {
                    saved = ok;
                    if (ok) std::printf("engine_demo: saved %s\n", file.c_str());
                },
                screenshot);
        }
        director->mainLoop();
        // Only a window is paced to real time; offscreen frames run as fast as they can, as their
        // step is fixed.
        if (!headless) {
            const auto spent = std::chrono::steady_clock::now() - start;
            const auto budget = std::chrono::duration<double>(director->getAnimationInterval());
            if (spent < budget) std::this_thread::sleep_for(budget - spent);
        }
    }
    if (!saved) {
        log("engine_demo: the screenshot was not saved");
        exitCode = 1;
    }
    director->reset();
    return exitCode;
}
