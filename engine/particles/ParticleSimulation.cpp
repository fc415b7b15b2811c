/*
 * Simulates one emitter's particles and writes them out as quads. An update first emits new
 * particles while the emitter is active, then steps the live ones and drops the dead. Random
 * variation is drawn at birth, where start and end values become per-second rates, so stepping
 * just adds rate times dt. Particles stay in emitter space together with the origin they were born
 * at, and drawing combines the two with the current transforms.
 */
#include "engine/particles/ParticleSimulation.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Random.h"

namespace eng {
namespace {

// A value of 10 with variance 2 lands between 8 and 12. Zero variance draws no random number, so
// it leaves the random sequence untouched.
float vary(float value, float variance) {
    return variance == 0 ? value : value + variance * randomMinus1To1();
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

Color4F varyColor(const Color4F& c, const Color4F& var) {
    return {clamp01(vary(c.r, var.r)), clamp01(vary(c.g, var.g)), clamp01(vary(c.b, var.b)),
            clamp01(vary(c.a, var.a))};
}

Color4F perSecond(const Color4F& from, const Color4F& to, float inverseLife) {
    return {(to.r - from.r) * inverseLife, (to.g - from.g) * inverseLife, (to.b - from.b) * inverseLife,
            (to.a - from.a) * inverseLife};
}

// Adding 0.5 rounds to nearest instead of truncating: 0.5 becomes 128.
uint8_t toByte(float v) { return static_cast<uint8_t>(clamp01(v) * 255.0f + 0.5f); }

// The linear part of an affine map.
Vec2 linear(const Affine& m, Vec2 v) { return {m.a * v.x + m.c * v.y, m.b * v.x + m.d * v.y}; }

}  // namespace

ParticleSimulation::ParticleSimulation(ParticleConfig config) : config_(std::move(config)) {
    // Room for a full emitter up front, so emission does not reallocate unless maxParticles is
    // raised later. The max guards against a negative count turning into a huge size_t.
    particles_.reserve(static_cast<size_t>(std::max(0, config_.maxParticles)));
}

void ParticleSimulation::reset() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

void ParticleSimulation::stop() {
    active_ = false;
    emitCounter_ = 0;
}

void ParticleSimulation::update(float dt, Vec2 origin) {
    if (active_) {
        // Emission runs before the duration check, so even a duration of 0 emits during its first
        // update. New particles are also stepped by the full dt below.
        emit(dt, origin);
        elapsed_ += dt;
        if (config_.duration >= 0 && elapsed_ > config_.duration) stop();
    }
    // A dead particle is replaced by the last one, so index i is looked at again.
    for (size_t i = 0; i < particles_.size();) {
        if (step(particles_[i], dt)) {
            ++i;
        } else {
            // Constant-time removal that does not keep the order, so the order in which particles
            // are drawn can change.
            particles_[i] = particles_.back();
            particles_.pop_back();
        }
    }
}

void ParticleSimulation::emit(float dt, Vec2 origin) {
    if (config_.emissionRate <= 0 || config_.maxParticles <= 0) return;
    const float interval = 1.0f / config_.emissionRate;
    const size_t max = static_cast<size_t>(config_.maxParticles);
    // A full emitter does not save up particles for later.
    if (particles_.size() < max) emitCounter_ += dt;
    // Time left over carries to the next update. At 10 per second and a dt of 0.25, two particles
    // are born and 0.05 seconds remain.
    while (particles_.size() < max && emitCounter_ > interval) {
        particles_.emplace_back();
        initParticle(particles_.back(), origin);
        emitCounter_ -= interval;
    }
    if (particles_.size() >= max) emitCounter_ = 0;
}

void ParticleSimulation::initParticle(Particle& p, Vec2 origin) const {
    const ParticleConfig& c = config_;
    p.life = std::max(0.0f, vary(c.life, c.lifeVar));
    // A particle born with no life gets zero rates instead of a division by zero; the step that
    // follows removes it.
    const float inverseLife = p.life > 0 ? 1.0f / p.life : 0.0f;
    p.base = {vary(0, c.posVar.x), vary(0, c.posVar.y)};
    p.pos = p.base;
    p.origin = origin;

    Color4F start = varyColor(c.startColor, c.startColorVar);
    p.color = start;
    p.deltaColor = perSecond(start, varyColor(c.endColor, c.endColorVar), inverseLife);

    p.size = std::max(0.0f, vary(c.startSize, c.startSizeVar));
    // The marker is compared before variance is applied, so endSizeVar has no effect when the
    // start size is kept.
    p.deltaSize = c.endSize == ParticleConfig::kSizeOfStart
                      ? 0.0f
                      : (std::max(0.0f, vary(c.endSize, c.endSizeVar)) - p.size) * inverseLife;
    p.spin = vary(c.startSpin, c.startSpinVar);
    p.deltaSpin = (vary(c.endSpin, c.endSpinVar) - p.spin) * inverseLife;

    const float angle = degToRad(vary(c.angle, c.angleVar));
    if (c.mode == EmitterMode::Gravity) {
        const float speed = vary(c.speed, c.speedVar);
        p.dir = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.radialAccel = vary(c.radialAccel, c.radialAccelVar);
        p.tangentialAccel = vary(c.tangentialAccel, c.tangentialAccelVar);
    } else {
        // The position is still the emission point here; the step in the same update puts the
        // particle on its circle before it can be drawn.
        p.radius = vary(c.startRadius, c.startRadiusVar);
        p.deltaRadius = (vary(c.endRadius, c.endRadiusVar) - p.radius) * inverseLife;
        p.angle = angle;
        p.degreesPerSecond = degToRad(vary(c.rotatePerSecond, c.rotatePerSecondVar));
    }
}

bool ParticleSimulation::step(Particle& p, float dt) const {
    p.life -= dt;
    if (p.life <= 0) return false;
    if (config_.mode == EmitterMode::Gravity) {
        // Radial acceleration pushes away from the emission point, tangential turns around it.
        Vec2 offset = p.pos - p.base;
        Vec2 radial;
        // At the emission point itself there is no direction to normalise, and dividing by a zero
        // length would give NaN.
        if (offset.x != 0 || offset.y != 0) radial = offset / offset.length();
        // The radial direction turned 90 degrees counter-clockwise: (1, 0) becomes (0, 1).
        Vec2 tangential{-radial.y, radial.x};
        Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + config_.gravity;
        // Velocity changes before position, so the new speed already counts in this step; swapping
        // the lines would alter every path.
        p.dir += accel * dt;
        p.pos += p.dir * dt;
    } else {
        // Radial particles circle the emission point, drifting from the start to the end radius.
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        // Both terms are negated, so angle 0 with radius 10 lies at (-10, 0) from the emission
        // point.
        p.pos = p.base + Vec2{-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
    }
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.spin += p.deltaSpin * dt;
    return true;
}

void ParticleSimulation::fillVertices(std::vector<QuadVertex>& out, const Affine& toWorld,
                                      const Affine& originToWorld, Vec2 origin, uint8_t opacity,
                                      Color3B color) const {
    const float fade = opacity / 255.0f;
    const float tr = color.r / 255.0f, tg = color.g / 255.0f, tb = color.b / 255.0f;
    size_t at = out.size();
    out.resize(at + particles_.size() * 4);
    // Taken after the resize, which may move the storage; quads already in out are kept.
    QuadVertex* v = out.data() + at;
    for (const Particle& p : particles_) {
        // If a free emitter moves from x 100 to 130, toWorld carries the particle 30 along and the
        // origin difference of -30 brings it back.
        Vec2 centre = toWorld.apply(p.pos) + linear(originToWorld, p.origin - origin);
        const float half = p.size * 0.5f;
        Vec2 ux{half, 0}, uy{0, half};
        if (p.spin != 0) {
            const float r = -degToRad(p.spin);  // spin turns clockwise
            // ux and uy are half the quad's side vectors, so the corners are the centre plus or
            // minus both.
            const float co = std::cos(r) * half, si = std::sin(r) * half;
            ux = {co, si};
            uy = {-si, co};
        }
        const Vec2 wx = linear(toWorld, ux), wy = linear(toWorld, uy);
        // Alpha is multiplied into the colour too: full red at alpha 0.5, untinted and at full
        // opacity, gives 128 for both red and alpha.
        const float a = clamp01(p.color.a) * fade;
        const uint8_t r8 = toByte(p.color.r * tr * a), g8 = toByte(p.color.g * tg * a),
                      b8 = toByte(p.color.b * tb * a), a8 = toByte(a);
        const Vec2 bl = centre - wx - wy, br = centre + wx - wy, tl = centre - wx + wy, tp = centre + wx + wy;
        v[0] = {bl.x, bl.y, 0, 1, r8, g8, b8, a8};
        v[1] = {br.x, br.y, 1, 1, r8, g8, b8, a8};
        v[2] = {tl.x, tl.y, 0, 0, r8, g8, b8, a8};
        v[3] = {tp.x, tp.y, 1, 0, r8, g8, b8, a8};
        v += 4;
    }
}

}  // namespace eng
