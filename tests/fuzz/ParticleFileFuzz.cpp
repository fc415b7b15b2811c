// The particle-file loader: any text either parses into an emitter that runs, or is refused with
// a reason.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/particles/ParticleSimulation.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto config = eng::parseParticleConfig(text, &error);
    if (!config) {
        FUZZ_CHECK(!error.empty(), "a refused file has no reason");
        return 0;
    }
    FUZZ_CHECK(config->maxParticles >= 0 && config->maxParticles <= eng::ParticleConfig::kMaxParticlesLimit,
               "maxParticles outside its limits");
    FUZZ_CHECK(config->emissionRate >= 0, "a negative emission rate");
    // What the file describes runs: a few frames of emission, motion and drawing.
    eng::ParticleSimulation sim(*config);
    std::vector<eng::QuadVertex> quads;
    for (int frame = 0; frame < 8; ++frame) {
        sim.update(1.0f / 60, {0, 0});
        FUZZ_CHECK(sim.particleCount() <= config->maxParticles, "more particles than maxParticles");
    }
    sim.fillVertices(quads, eng::Affine{}, eng::Affine{}, {0, 0}, 255, {255, 255, 255});
    FUZZ_CHECK(quads.size() == static_cast<size_t>(sim.particleCount()) * 4, "not four vertices a particle");
    return 0;
}
