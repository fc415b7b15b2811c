// The particles of one emitter: emission, motion and the quads they draw as. Knows nothing of the
// scene graph; the ParticleSystem node drives it once a frame.
#pragma once

#include <vector>

#include "engine/particles/ParticleConfig.h"
#include "engine/render/Renderer.h"

namespace eng {

struct Particle {
    Vec2 pos;     // emitter space, relative to where it was emitted
    Vec2 base;    // emitter space: the emission point (the source position variance)
    Vec2 origin;  // where the emitter was when it was emitted (see PositionType)
    Color4F color, deltaColor;
    float size = 0, deltaSize = 0;
    float spin = 0, deltaSpin = 0;  // degrees, clockwise
    float life = 0;                 // seconds left
    // Gravity mode.
    Vec2 dir;
    float radialAccel = 0, tangentialAccel = 0;
    // Radial mode.
    float angle = 0, degreesPerSecond = 0;  // radians and radians per second
    float radius = 0, deltaRadius = 0;
};

class ParticleSimulation {
public:
    explicit ParticleSimulation(ParticleConfig config = {});

    ParticleConfig& config() { return config_; }
    const ParticleConfig& config() const { return config_; }

    // Starts emitting again from the beginning of the duration, dropping live particles.
    void reset();
    // Ends emission; live particles run out their lives.
    void stop();
    bool isActive() const { return active_; }
    // Emission over (stopped or its duration ran out) and no particle left.
    bool isFinished() const { return !active_ && particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    // Emits and moves the particles by dt. origin is the emitter's current place in the space the
    // position type keeps particles in (world, parent, or zero for grouped).
    void update(float dt, Vec2 origin);

    // Appends 4 vertices per particle (bottom-left, bottom-right, top-left, top-right).
    // toWorld maps emitter space to the world; originToWorld maps an origin difference (only its
    // linear part is used) so a particle is drawn shifted by how far the emitter moved since its
    // birth. Colours are premultiplied and tinted by opacity and color.
    void fillVertices(std::vector<QuadVertex>& out, const Affine& toWorld, const Affine& originToWorld,
                      Vec2 origin, uint8_t opacity, Color3B color) const;

private:
    void emit(float dt, Vec2 origin);
    void initParticle(Particle& p, Vec2 origin) const;
    // Moves one particle; false when it died.
    bool step(Particle& p, float dt) const;

    ParticleConfig config_;
    std::vector<Particle> particles_;
    bool active_ = true;
    float elapsed_ = 0;
    float emitCounter_ = 0;
};

}  // namespace eng
