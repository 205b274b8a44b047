// Drawing the game's own play scenes: each built by the game code as a player reaches it, run a few
// seconds so its tools, hints and particles are in view, then drawn at the design size and at the
// default device size, on one thread and on four.
#include <benchmark/benchmark.h>

#include <string>

#include "app/globals.h"
#include "eng/director.h"
#include "eng/renderer.h"
#include "eng/scene.h"
#include "eng/scene_registry.h"
#include "eng/scene_renderer.h"
#include "eng/testing/harness.h"

namespace {

struct PlayScene {
    const char* name;
    int dinosaur;
    int subLevel;
};

constexpr PlayScene kScenes[] = {
    {"Level_1_Digging", 1, 1},        {"Level_2_Water_Catch", 2, 1}, {"Level_3_Bone_Clean", 3, 1},
    {"Level_4_Magnify_glass", 4, 1},  {"Jigsaw_puzzle", 1, 2},       {"Dino_Treatment_1", 1, 3},
    {"Dino_Treatment_2", 2, 3},       {"Dino_Treatment_3", 3, 3},    {"Dino_Treatment_4", 4, 3},
    {"Dino_Treatment_5", 5, 3},       {"Dino_Treatment_6", 6, 3},    {"Dino_Treatment_7", 7, 3},
    {"Dino_Treatment_8", 8, 3},       {"Dino_Treatment_9", 9, 3},    {"Dino_Treatment_10", 10, 3},
    {"Dino_Treatment_11", 11, 3},     {"Dino_Treatment_12", 12, 3},  {"Dino_Treatment_13", 13, 3},
    {"Dino_1_Germs_Kill", 1, 3},      {"Dino_4_Xray_Puzzle", 4, 3},  {"Dino_2_Dust_popup", 2, 3},
    {"Dino_6_Popup", 6, 3},           {"Dino_9_Popup", 9, 3},        {"Dino_10_Xray_Puzzle", 10, 3},
    {"Dino_12_Xray_Puzzle_1", 12, 3}, {"Dino_8_cut_stich", 8, 3},
};

void drawScene(benchmark::State& state, PlayScene scene, int width, int height, int threads) {
    eng::testing::Harness h;
    h.boot();
    which_level = scene.dinosaur;
    sub_which_level = scene.subLevel;
    eng::Director& director = eng::Director::instance();
    director.replaceScene(eng::SceneRegistry::create(scene.name));
    h.advance(6.0);
    eng::setRenderThreads(threads);
    eng::Framebuffer frame(width, height);
    for (auto _ : state) {
        eng::renderScene(director.runningScene(), frame, director.winSize());
        benchmark::DoNotOptimize(frame.color().data());
    }
    eng::setRenderThreads(1);
}

const bool kRegistered = [] {
    for (const PlayScene& scene : kScenes)
        for (const auto& [w, h] : {std::pair{1024, 768}, std::pair{2048, 1536}})
            for (const int threads : {1, 4}) {
                const std::string name = std::string("BM_GameScene/") + scene.name + "/" + std::to_string(w) +
                                         "x" + std::to_string(h) + "/threads:" + std::to_string(threads);
                benchmark::RegisterBenchmark(name.c_str(), drawScene, scene, w, h, threads)
                    ->Unit(benchmark::kMillisecond);
            }
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
