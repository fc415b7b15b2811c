// The engine core's hot paths: the per-frame action pass, and building then destroying a scene.
//
// Counters are in nanoseconds: ns per action step and per node; "frame_%" is the share of a
// 60 Hz frame (16.67 ms) that one action pass costs.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/Engine.h"

using namespace eng;

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr double kFrameNs = 1e9 / 60.0;

// Wall time of the timed loop, per iteration, in nanoseconds.
class LoopClock {
public:
    LoopClock() : start_(std::chrono::steady_clock::now()) {}
    double nsPerIteration(const benchmark::State& state) const {
        auto ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start_).count();
        return state.iterations() ? ns / static_cast<double>(state.iterations()) : 0;
    }

private:
    std::chrono::steady_clock::time_point start_;
};

// Three long-running actions of the kinds a level uses: a looping sequence, a plain interval
// action and an eased one.
void runThreeActions(Node* n, int i) {
    float d = 0.5f + (i % 7) * 0.1f;
    n->runAction(
        RepeatForever::create(Sequence::create({MoveBy::create(d, {10, 0}), MoveBy::create(d, {-10, 0})})));
    n->runAction(RotateBy::create(1e6f, 360));
    n->runAction(EaseSineInOut(FadeTo::create(1e6f, 0)));
}

void BM_ActionPass(benchmark::State& state) {
    const int nodes = static_cast<int>(state.range(0));
    Director& director = Director::instance();
    director.reset();
    Scene* scene = Scene::create();
    for (int i = 0; i < nodes; ++i) {
        Node* n = Node::create();
        n->setPosition(static_cast<float>(i % 768), static_cast<float>(i % 1300));
        scene->addChild(n);
        runThreeActions(n, i);
    }
    director.runWithScene(scene);
    director.mainLoop(kDt);  // settle the pool
    LoopClock clock;
    for (auto _ : state) director.mainLoop(kDt);
    double pass = clock.nsPerIteration(state);
    state.counters["ns_per_action_step"] = pass / (3.0 * nodes);
    state.counters["ns_per_node"] = pass / nodes;
    state.counters["frame_%"] = 100 * pass / kFrameNs;
    state.counters["actions"] = 3.0 * nodes;
    director.reset();
}
// 100 nodes = 300 actions: a typical level. 10,000 nodes: the stress case.
BENCHMARK(BM_ActionPass)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_BuildAndDestroyScene(benchmark::State& state) {
    const int sprites = static_cast<int>(state.range(0));
    Director& director = Director::instance();
    director.reset();
    RefPtr<Texture> picture = Texture::createEmpty("bench_shell.png", 64, 48);
    LoopClock clock;
    for (auto _ : state) {
        Scene* scene = Scene::create();
        Layer* layer = Layer::create();
        scene->addChild(layer);
        for (int i = 0; i < sprites; ++i) {
            Sprite* s = Sprite::createWithTexture(picture.get());
            s->setPosition(static_cast<float>(i % 768), static_cast<float>(i % 1300));
            layer->addChild(s, i % 3);
        }
        director.runWithScene(scene);
        director.mainLoop(kDt);
        // Replacing the scene stops and releases it (and its sprites) at the end of the frame.
        director.replaceScene(Scene::create());
        director.mainLoop(kDt);
        director.reset();
    }
    state.counters["ns_per_node"] = clock.nsPerIteration(state) / sprites;
}
BENCHMARK(BM_BuildAndDestroyScene)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
