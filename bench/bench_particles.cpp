// Particles: 5,000 live particles stepped and turned into vertices, as one frame does (goal: well
// under 1 ms in a release build).
#include <benchmark/benchmark.h>

#include "engine/base/Random.h"
#include "engine/particles/ParticleSimulation.h"

namespace {

// Times a particle simulation at its full load of 5,000, in two ways. The frame benchmarks fill
// the simulation once, untimed, then time an update followed by vertex building; the emit
// benchmark shortens the life so that each timed update has to refill it.
eng::ParticleConfig busyEmitter(eng::EmitterMode mode) {
    eng::ParticleConfig c;
    c.maxParticles = 5000;
    c.life = 1000;  // nobody dies: the count stays at 5,000
    // Over a 1/60 s step this rate asks for about 16.7 million particles, so maxParticles sets the
    // count, not the rate.
    c.emissionRate = 1e9f;
    c.mode = mode;
    c.angle = 90;
    c.angleVar = 180;
    c.speed = 100;
    c.speedVar = 50;
    c.gravity = {0, -50};
    c.radialAccel = 10;
    c.tangentialAccel = 5;
    c.startRadius = 200;
    c.endRadius = 10;
    c.rotatePerSecond = 90;
    c.startSize = 24;
    c.startSizeVar = 8;
    c.endSize = 4;
    c.startColorVar = {0.2f, 0.2f, 0.2f, 0.2f};
    c.endColor = {0, 0, 1, 0};
    c.startSpinVar = 180;
    c.endSpin = 360;
    c.posVar = {100, 20};
    return c;
}

void runFrames(benchmark::State& state, eng::EmitterMode mode) {
    // A fixed seed starts both modes from the same random sequence.
    eng::seedRandom(1);
    eng::ParticleSimulation sim(busyEmitter(mode));
    // Fills the simulation before timing starts, keeping the initial burst out of the measured
    // frames.
    sim.update(1.0f / 60, {384, 650});
    std::vector<eng::QuadVertex> vertices;
    const eng::Affine world = eng::Affine::translation(384, 650);
    for (auto _ : state) {
        sim.update(1.0f / 60, {384, 650});
        // Keeps the capacity, so later frames can reuse the memory.
        vertices.clear();
        sim.fillVertices(vertices, world, eng::Affine::identity(), {384, 650}, 255, eng::Color3B::white());
        benchmark::DoNotOptimize(vertices.data());
    }
    state.counters["particles"] = sim.particleCount();
}

void BM_Frame5000GravityParticles(benchmark::State& state) { runFrames(state, eng::EmitterMode::Gravity); }
void BM_Frame5000RadialParticles(benchmark::State& state) { runFrames(state, eng::EmitterMode::Radial); }
BENCHMARK(BM_Frame5000GravityParticles)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame5000RadialParticles)->Unit(benchmark::kMicrosecond);

// Emitting: a burst refilling 5,000 particles that live one frame.
void BM_Emit5000(benchmark::State& state) {
    eng::seedRandom(1);
    eng::ParticleConfig c = busyEmitter(eng::EmitterMode::Gravity);
    // Half of the 1/60 s step, so one update outlasts a particle's whole life.
    c.life = 1.0f / 120;
    eng::ParticleSimulation sim(c);
    for (auto _ : state) {
        sim.update(1.0f / 60, {0, 0});
        benchmark::DoNotOptimize(sim.particleCount());
    }
}
BENCHMARK(BM_Emit5000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
