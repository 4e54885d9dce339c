// Cost of event delivery in a large scene: a custom event and a tap delivered to listeners spread
// over a tree of 10,000 nodes, with the drawing order unchanged (priorities cached) and after a
// z-order change (one walk of the tree to re-rank the listeners' nodes).

#include <benchmark/benchmark.h>

#include <vector>

#include "cocos2d.h"

using namespace cocos2d;

namespace {

constexpr int kNodes = 10000;

// A scene of kNodes nodes, ten levels of fan-out ten at the top; every `stride`-th node listens.
struct EventScene {
    Scene* scene = nullptr;
    std::vector<Node*> nodes;
    int heard = 0;

    EventScene(int stride) {
        Director* director = Director::getInstance();
        director->reset();
        auto* view = GLViewNull::create(1136, 640);
        view->setDesignResolutionSize(568, 320, ResolutionPolicy::SHOW_ALL);
        director->setOpenGLView(view);
        director->setFixedDeltaTime(1.0f / 60.0f);
        scene = Scene::create();
        nodes.push_back(scene);
        for (int i = 1; i < kNodes; ++i) {
            Node* n = Node::create();
            nodes[static_cast<size_t>((i - 1) / 10)]->addChild(n, i % 3);
            nodes.push_back(n);
        }
        director->runWithScene(scene);
        director->mainLoop();
        EventDispatcher* d = director->getEventDispatcher();
        for (int i = 0; i < kNodes; i += stride) {
            d->addEventListenerWithSceneGraphPriority(
                EventListenerCustom::create("ev", [this](EventCustom*) { ++heard; }), nodes[static_cast<size_t>(i)]);
            auto* touch = EventListenerTouchAllAtOnce::create();
            touch->onTouchesBegan = [this](const std::vector<Touch*>&, Event*) { ++heard; };
            d->addEventListenerWithSceneGraphPriority(touch, nodes[static_cast<size_t>(i)]);
        }
    }
    ~EventScene() { Director::getInstance()->reset(); }
};

void BM_CustomEventCachedOrder(benchmark::State& state) {
    EventScene s(static_cast<int>(state.range(0)));
    EventDispatcher* d = Director::getInstance()->getEventDispatcher();
    for (auto _ : state) d->dispatchCustomEvent("ev");
    state.counters["listeners"] = static_cast<double>(kNodes / state.range(0));
}
BENCHMARK(BM_CustomEventCachedOrder)->Arg(100)->Arg(10);

void BM_CustomEventAfterZOrderChange(benchmark::State& state) {
    EventScene s(static_cast<int>(state.range(0)));
    EventDispatcher* d = Director::getInstance()->getEventDispatcher();
    int z = 0;
    for (auto _ : state) {
        s.nodes[5]->setLocalZOrder(++z % 4);
        d->dispatchCustomEvent("ev");
    }
    state.counters["listeners"] = static_cast<double>(kNodes / state.range(0));
}
BENCHMARK(BM_CustomEventAfterZOrderChange)->Arg(100)->Arg(10);

void BM_TapThroughTheInputQueue(benchmark::State& state) {
    EventScene s(static_cast<int>(state.range(0)));
    auto* view = static_cast<GLViewNull*>(Director::getInstance()->getOpenGLView());
    for (auto _ : state) view->simulateTap(100, 100);
    state.counters["listeners"] = static_cast<double>(kNodes / state.range(0));
}
BENCHMARK(BM_TapThroughTheInputQueue)->Arg(100)->Arg(10);

}  // namespace
