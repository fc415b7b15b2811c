// Tells which particle-description file an emitter was made from, by comparing what it loaded
// with each candidate file (emitters keep their settings, not their file name).
#pragma once

#include <initializer_list>
#include <string>

#include "engine/particles/ParticleConfig.h"
#include "engine/particles/ParticleSystem.h"

inline bool sameParticleSettings(const eng::ParticleConfig& a, const eng::ParticleConfig& b) {
    return a.maxParticles == b.maxParticles && a.life == b.life && a.lifeVar == b.lifeVar &&
           a.angle == b.angle && a.speed == b.speed && a.startSize == b.startSize && a.endSize == b.endSize &&
           a.startColor.r == b.startColor.r && a.startColor.g == b.startColor.g &&
           a.startColor.b == b.startColor.b && a.endColor.r == b.endColor.r &&
           a.textureFile == b.textureFile && a.mode == b.mode && a.gravity.x == b.gravity.x &&
           a.gravity.y == b.gravity.y;
}

// The candidate file whose settings the emitter carries, or "" when none (or more than one) fits.
inline std::string particleFileOf(const eng::ParticleSystem* emitter) {
    static const char* const kCandidates[] = {
        "ToolCompleteParti1.plist", "ToolCompleteParti3.plist", "ToolCompleteParti4.plist",
        "ToolCompleteParti5.plist", "ToolCompleteParti6.plist", "PhaseComplete1.plist",
        "WaterBubble.plist",
    };
    std::string found;
    for (const char* file : kCandidates) {
        auto config = eng::loadParticleConfig(file);
        if (!config || !sameParticleSettings(*config, emitter->config())) continue;
        if (!found.empty()) return "";
        found = file;
    }
    return found;
}
