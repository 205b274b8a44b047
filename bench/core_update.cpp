// The engine's update loop without drawing: 10 000 sprites-sized nodes each running an action
// sequence, with repeating and one-shot timers, stepped frame by frame.
#include <benchmark/benchmark.h>

#include "eng/actions.h"
#include "eng/director.h"
#include "eng/layer.h"
#include "eng/scene.h"
#include "eng/view.h"

namespace {

// Times the director's main loop on a scene of plain nodes that have actions and timers but draw
// nothing themselves. The builder hangs every node under one layer, and the benchmark runs a few
// untimed frames before the measured ones. All closures add to one counter held by reference, so
// that counter must outlive the last frame stepped.
eng::Scene* buildScene(int nodes, int& fired) {
    eng::Scene* scene = eng::Scene::create();
    eng::Layer* layer = eng::Layer::create();
    scene->addChild(layer);
    for (int i = 0; i < nodes; ++i) {
        eng::Node* n = eng::Node::create();
        n->setContentSize({64, 64});
        n->setPosition(float(i % 1024), float(i % 768));
        layer->addChild(n, i % 7);
        // One cycle lasts 0.5 + 0.25 + 0.1 + 0.3 + 0.2 + 0.5 = 1.85 s. The two moves cancel out,
        // so nodes don't drift however long the run.
        n->runAction(eng::RepeatForever::create(eng::Sequence::create({
            eng::MoveBy::create(0.5, {10, 0}),
            eng::ScaleTo::create(0.25, 1.2f),
            eng::Delay::create(0.1),
            eng::Call::create([&fired] { ++fired; }),
            eng::RotateBy::create(0.3, 90),
            eng::FadeTo::create(0.2, 128),
            eng::MoveBy::create(0.5, {-10, 0}),
        })));
        if (i % 10 == 0) n->schedule([&fired](float) { ++fired; }, "tick", 1.0f);
        // Multiples of 50 are also multiples of 10, so these nodes carry both timers, under
        // different keys.
        if (i % 50 == 0) n->scheduleOnce([&fired](float) { ++fired; }, 2.5f, "once");
    }
    return scene;
}

void BM_UpdateLoop_10000Nodes(benchmark::State& state) {
    auto& director = eng::Director::instance();
    director.reset();
    director.setView(eng::makePlainView("bench"));
    director.view()->setDesignResolutionSize(1024, 768, eng::View::Policy::ExactFit);
    int fired = 0;
    director.runWithScene(buildScene(int(state.range(0)), fired));
    // Keeps the start of the scene and its actions out of the timing.
    for (int i = 0; i < 10; ++i) director.mainLoop();
    for (auto _ : state) director.mainLoop();
    benchmark::DoNotOptimize(fired);
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    director.reset();
}
BENCHMARK(BM_UpdateLoop_10000Nodes)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
