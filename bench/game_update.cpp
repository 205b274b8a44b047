// The whole game's update loop without drawing, on dinosaur 1's treatment in the middle of a step:
// the scene with its tray, hint layer, overlay, skeleton, particles and one-second tick.
#include <benchmark/benchmark.h>

#include "app/globals.h"
#include "eng/director.h"
#include "eng/node.h"
#include "eng/scene.h"
#include "eng/scene_registry.h"
#include "eng/testing/harness.h"

namespace {

int countNodes(const eng::Node* n) {
    int total = 1;
    for (const eng::Node* c : n->children()) total += countNodes(c);
    return total;
}

void BM_GameUpdate_NoDraw(benchmark::State& state) {
    eng::testing::Harness h;
    h.boot();
    which_level = 1;
    sub_which_level = 3;
    eng::Director::instance().replaceScene(eng::SceneRegistry::create("Dino_Treatment_1"));
    h.advance(6.0);  // the first tool has entered and its hint runs
    for (auto _ : state) eng::Director::instance().mainLoop();
    eng::Scene* running = eng::Director::instance().runningScene();
    state.counters["nodes"] = double(countNodes(running));
    state.SetLabel(running->displayName());
}
BENCHMARK(BM_GameUpdate_NoDraw)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
