// Dinosaur 1's whole road from a first launch, played by the runner's script without screenshots:
// how many times faster than real time the game runs headless.
#include <benchmark/benchmark.h>

#include <string>

#include "eng/testing/harness.h"
#include "runner.h"
#include "script.h"

#ifndef BRIMVALE_SOURCE_DIR
#define BRIMVALE_SOURCE_DIR "."
#endif

namespace {

void BM_HeadlessRoute(benchmark::State& state) {
    headless::ParseError error;
    const auto script =
        headless::loadScript(std::string(BRIMVALE_SOURCE_DIR) + "/tests/roads/dinosaur1_road.txt", error);
    if (!script) {
        state.SkipWithError(error.message.c_str());
        return;
    }
    const headless::Options options;
    double simulated = 0;
    int failures = 0;
    for (auto _ : state) {
        eng::testing::Harness h;
        headless::Trace trace;
        headless::Runner runner(options, trace);
        h.boot();
        if (runner.run(&*script) != headless::kOk) ++failures;
        simulated = runner.now();
    }
    state.counters["simulated_s"] = simulated;
    state.counters["times_real_time"] =
        benchmark::Counter(simulated * double(state.iterations()), benchmark::Counter::kIsRate);
    if (failures) state.SkipWithError("the road failed");
}
BENCHMARK(BM_HeadlessRoute)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
