// Cost of one frame (Director::mainLoop on the GL-free view, fixed step) for a tree of 10,000 nodes:
//   - Actions: every node runs a never-ending move or turn, so every transform changes every frame;
//   - Static: the same tree with no actions (traversal with cached transforms);
//   - ActionsAndDrawCommands: as Actions, and every node queues one custom command (renderer sort
//     and execution included).

#include <benchmark/benchmark.h>

#include <vector>

#include "cocos2d.h"

using namespace cocos2d;

namespace {

constexpr int kNodes = 10000;

// Queues one (empty) custom command per frame.
class CommandNode : public Node {
public:
    static CommandNode* create() {
        auto* n = new CommandNode();
        n->autorelease();
        return n;
    }
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override {
        _command.init(_globalZOrder, transform, flags);
        renderer->addCommand(&_command);
    }

private:
    CustomCommand _command;
};

// kNodes nodes below the scene, fan-out ten, mixed local z orders.
struct FrameScene {
    explicit FrameScene(bool actions, bool commands) {
        Director* director = Director::getInstance();
        director->reset();
        auto* view = GLViewNull::create(1136, 640);
        view->setDesignResolutionSize(568, 320, ResolutionPolicy::SHOW_ALL);
        director->setOpenGLView(view);
        director->setFixedDeltaTime(1.0f / 60.0f);
        Scene* scene = Scene::create();
        std::vector<Node*> nodes{scene};
        nodes.reserve(kNodes + 1);
        for (int i = 1; i <= kNodes; ++i) {
            Node* n = commands ? CommandNode::create() : Node::create();
            n->setContentSize(Size(10, 10));
            n->setPosition(static_cast<float>(i % 97), static_cast<float>(i % 89));
            nodes[static_cast<size_t>((i - 1) / 10)]->addChild(n, i % 3 - 1);
            nodes.push_back(n);
            if (!actions) continue;
            if (i % 2)
                n->runAction(RepeatForever::create(
                    Sequence::create(MoveBy::create(0.5f, Vec2(5, 0)), MoveBy::create(0.5f, Vec2(-5, 0)), nullptr)));
            else
                n->runAction(RepeatForever::create(RotateBy::create(1.0f, 360)));
        }
        director->runWithScene(scene);
        director->mainLoop();
        director->mainLoop();
    }
    ~FrameScene() { Director::getInstance()->reset(); }
};

void runFrames(benchmark::State& state, bool actions, bool commands) {
    FrameScene s(actions, commands);
    Director* director = Director::getInstance();
    for (auto _ : state) director->mainLoop();
    state.counters["nodes"] = kNodes;
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_FrameStep_Actions(benchmark::State& state) { runFrames(state, true, false); }
void BM_FrameStep_Static(benchmark::State& state) { runFrames(state, false, false); }
void BM_FrameStep_ActionsAndDrawCommands(benchmark::State& state) { runFrames(state, true, true); }

BENCHMARK(BM_FrameStep_Actions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameStep_Static)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameStep_ActionsAndDrawCommands)->Unit(benchmark::kMillisecond);

}  // namespace
