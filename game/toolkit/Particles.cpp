// The celebration bursts and the endless water bubbles.
#include "engine/particles/ParticleSystem.h"
#include "game/shell/Globals.h"
#include "game/toolkit/Helpers.h"

using namespace eng;

ParticleSystem* AddParticle(Node* parent, Vec2 pos, bool stopAtOnce, bool autoRemove, int z,
                            bool levelStyle) {
    ParticleSystem* emitter =
        ParticleSystem::create(levelStyle ? LevelParticleFile(WhichLevel) : "PhaseComplete1.plist");
    // The phase burst always rises from just below the bottom centre of the design area.
    emitter->setPosition(levelStyle ? pos : Vec2{384, -10 - HeightAdjust});
    parent->addChild(emitter, z);
    emitter->setAutoRemoveOnFinish(autoRemove);
    if (stopAtOnce) emitter->stopSystem();
    PlaySound(levelStyle ? "PARTICLE.mp3" : "cheer.mp3");
    return emitter;
}

void WaterBubble(Node* parent, int z) {
    ParticleSystem* bubbles = ParticleSystem::create("WaterBubble.plist");
    bubbles->setPosition(384, -20 - HeightAdjust);
    parent->addChild(bubbles, z);
    bubbles->setDuration(ParticleSystem::kDurationInfinity);
}
