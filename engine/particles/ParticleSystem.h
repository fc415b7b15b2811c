// A particle emitter in the scene: loaded from a particle-description file, stepped by a
// per-frame timer (so it pauses with the scene), drawn as one batch of quads.
//
// Where emitted particles live follows the file's position type (see PositionType). A file that
// cannot be loaded gives an emitter that shows nothing (the loader logs why).
#pragma once

#include <string>

#include "engine/particles/ParticleSimulation.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace eng {

class ParticleSystem : public Node {
public:
    static constexpr float kDurationInfinity = ParticleConfig::kDurationForever;
    static constexpr const char* kUpdateTimer = "particles";

    // Never null: a broken or missing file gives an empty, inactive emitter.
    static ParticleSystem* create(const std::string& file);
    static ParticleSystem* createWithConfig(const ParticleConfig& config);

    // Whether the file loaded.
    bool isLoaded() const { return loaded_; }
    const ParticleConfig& config() const { return sim_.config(); }

    // Ends emission; live particles run out their lives.
    void stopSystem() { sim_.stop(); }
    // Starts emitting again from the beginning, dropping live particles.
    void resetSystem() { sim_.reset(); }
    bool isActive() const { return sim_.isActive(); }
    int getParticleCount() const { return sim_.particleCount(); }
    const std::vector<Particle>& particles() const { return sim_.particles(); }

    // Removes the emitter from its parent once emission is over and its last particle died.
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }

    // Seconds of emission, counted from the start (or the last reset); kDurationInfinity emits
    // forever.
    void setDuration(float seconds) { sim_.config().duration = seconds; }
    float getDuration() const { return sim_.config().duration; }
    void setEmissionRate(float perSecond) { sim_.config().emissionRate = perSecond; }
    float getEmissionRate() const { return sim_.config().emissionRate; }
    void setTotalParticles(int count) { sim_.config().maxParticles = count; }
    int getTotalParticles() const { return sim_.config().maxParticles; }
    void setPositionType(PositionType type) { sim_.config().positionType = type; }
    PositionType getPositionType() const { return sim_.config().positionType; }
    // Colours of particles emitted from now on.
    void setStartColor(Color4F c) { sim_.config().startColor = c; }
    void setStartColorVar(Color4F c) { sim_.config().startColorVar = c; }
    void setEndColor(Color4F c) { sim_.config().endColor = c; }
    void setEndColorVar(Color4F c) { sim_.config().endColorVar = c; }
    Color4F getStartColor() const { return sim_.config().startColor; }
    Color4F getStartColorVar() const { return sim_.config().startColorVar; }
    Color4F getEndColor() const { return sim_.config().endColor; }
    Color4F getEndColorVar() const { return sim_.config().endColorVar; }
    void setTexture(Texture* texture) { texture_ = texture; }
    Texture* getTexture() const { return texture_.get(); }

    // One simulation step (the per-frame timer calls it; tests may too).
    void update(float dt);

    void onEnter() override;
    void draw(Renderer& r, const Affine& world, uint8_t opacity, Color3B color) override;

protected:
    explicit ParticleSystem(ParticleConfig config, bool loaded);

private:
    // Where the emitter is now, in the space its particles' origins are kept in.
    Vec2 currentOrigin() const;
    // Maps an origin difference to the world (linear part only).
    Affine originToWorld() const;

    ParticleSimulation sim_;
    RefPtr<Texture> texture_;
    std::vector<QuadVertex> vertices_;
    bool loaded_ = false;
    bool autoRemove_ = false;
};

}  // namespace eng
