// One particle system with 1000 live particles, updated frame by frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "eng/particle_system.h"

namespace {

// Times the update of one particle system, without drawing, after filling it to a steady
// population. The argument picks the emitter: 0 for gravity, 1 for radius.
void BM_ParticleUpdate_1000(benchmark::State& state) {
    auto tmpl =
        std::make_shared<eng::ParticleTemplate>(*eng::loadParticleTemplate("missing-for-bench.plist"));
    eng::ParticleConfig& c = tmpl->config;
    c.maxParticles = 1000;
    c.life = 2.0f;
    c.lifeVar = 0;
    c.duration = eng::ParticleConfig::kUntilStopped;
    c.emitterType =
        state.range(0) == 0 ? eng::ParticleEmitterType::Gravity : eng::ParticleEmitterType::Radius;
    c.speed = 120;
    c.speedVar = 30;
    eng::RefPtr<eng::ParticleSystem> system = eng::ParticleSystem::createWithTemplate(tmpl);
    // 240 steps of 1/60 s make 4 s, twice the fixed 2 s life, so particles already expire and get
    // replaced when timing starts.
    for (int i = 0; i < 240; ++i) system->update(1.0f / 60.0f);  // fill up to the limit
    for (auto _ : state) system->update(1.0f / 60.0f);
    state.counters["live"] = double(system->liveCount());
}
BENCHMARK(BM_ParticleUpdate_1000)->Arg(0)->Arg(1)->ArgName("radius")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
