#include "engine/particles/ParticleSystem.h"

#include "engine/render/Renderer.h"

namespace eng {
namespace {

constexpr unsigned kGlSrcAlpha = 0x0302;

// Particle vertices carry premultiplied colour, so a file's "source alpha" factor becomes "one"
// (the alpha is already in the colour); every other factor is kept.
BlendFunc premultipliedBlend(unsigned src, unsigned dst) { return {src == kGlSrcAlpha ? 1u : src, dst}; }

ParticleConfig emptyConfig() {
    ParticleConfig c;
    c.maxParticles = 0;
    return c;
}

}  // namespace

ParticleSystem::ParticleSystem(ParticleConfig config, bool loaded)
    : sim_(std::move(config)), loaded_(loaded) {
    const ParticleConfig& c = sim_.config();
    setBlendFunc(premultipliedBlend(c.blendSrc, c.blendDst));
    if (!c.textureFile.empty()) texture_ = TextureCache::instance().get(c.textureFile);
    if (!loaded_) sim_.stop();
    schedule([this](float dt) { update(dt); }, kUpdateTimer);
}

ParticleSystem* ParticleSystem::create(const std::string& file) {
    std::optional<ParticleConfig> config = loadParticleConfig(file);
    return new ParticleSystem(config ? std::move(*config) : emptyConfig(), config.has_value());
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config) {
    return new ParticleSystem(config, true);
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // A cleanup on removal cancels timers; an emitter added again resumes.
    if (!isScheduled(kUpdateTimer)) schedule([this](float dt) { update(dt); }, kUpdateTimer);
}

Vec2 ParticleSystem::currentOrigin() const {
    switch (sim_.config().positionType) {
        case PositionType::Free:
            return convertToWorldSpace({0, 0});
        case PositionType::Relative:
            return getPosition();
        case PositionType::Grouped:
            break;
    }
    return {0, 0};
}

Affine ParticleSystem::originToWorld() const {
    switch (sim_.config().positionType) {
        case PositionType::Free:
            return Affine::identity();
        case PositionType::Relative:
            return getParent() ? getParent()->nodeToWorldTransform() : Affine::identity();
        case PositionType::Grouped:
            break;
    }
    return {0, 0, 0, 0, 0, 0};
}

void ParticleSystem::update(float dt) {
    sim_.update(dt, currentOrigin());
    // Removing ourselves from our own timer is safe: destruction waits for the release pool.
    if (autoRemove_ && sim_.isFinished() && getParent()) removeFromParent(true);
}

void ParticleSystem::draw(Renderer& r, const Affine& world, uint8_t opacity, Color3B color) {
    if (sim_.particleCount() == 0 || (opacity == 0 && blend_.clearSourceKeepsDestination())) return;
    if (texture_ && !texture_->valid()) return;
    vertices_.clear();
    sim_.fillVertices(vertices_, world, originToWorld(), currentOrigin(), opacity, color);
    r.drawQuads(texture_.get(), vertices_.data(), sim_.particleCount(), blend_);
}

}  // namespace eng
