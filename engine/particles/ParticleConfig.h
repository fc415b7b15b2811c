// What an emitter does, as read from a particle-description file.
//
// The file is a property list: <plist><dict> with <key>name</key> followed by a <real>, <integer>
// or <string> value. Angles are degrees (counter-clockwise from +x), times seconds, sizes and
// distances design units, colours 0..1. Every "...Variance" is a +/- range around its value.
// Unknown keys are ignored; a missing key keeps the default below.
#pragma once

#include <optional>
#include <string>

#include "engine/base/Geometry.h"

namespace eng {

enum class EmitterMode { Gravity = 0, Radial = 1 };
// Free: emitted particles stay where they are in the world when the emitter moves (water falling
// from a moving shower). Relative: they stay where they are in the emitter's parent. Grouped: they
// move with the emitter.
enum class PositionType { Free = 0, Relative = 1, Grouped = 2 };

struct ParticleConfig {
    static constexpr float kDurationForever = -1;
    static constexpr float kSizeOfStart = -1;  // finishParticleSize: keep the start size
    static constexpr int kMaxParticlesLimit = 100000;

    int maxParticles = 0;
    float duration = kDurationForever;  // seconds of emission; < 0 forever
    float emissionRate = 0;             // particles per second; file default maxParticles / life
    float life = 0, lifeVar = 0;
    float angle = 0, angleVar = 0;
    Vec2 posVar;  // sourcePositionVariancex/y
    EmitterMode mode = EmitterMode::Gravity;
    PositionType positionType = PositionType::Free;

    // Gravity mode.
    Vec2 gravity;
    float speed = 0, speedVar = 0;
    float radialAccel = 0, radialAccelVar = 0;
    float tangentialAccel = 0, tangentialAccelVar = 0;

    // Radial mode: particles start at maxRadius and end at minRadius, turning rotatePerSecond.
    float startRadius = 0, startRadiusVar = 0;  // maxRadius(+Variance)
    float endRadius = 0, endRadiusVar = 0;      // minRadius(+Variance)
    float rotatePerSecond = 0, rotatePerSecondVar = 0;

    float startSize = 0, startSizeVar = 0;
    float endSize = 0, endSizeVar = 0;
    Color4F startColor, startColorVar{0, 0, 0, 0};
    Color4F endColor, endColorVar{0, 0, 0, 0};
    float startSpin = 0, startSpinVar = 0;  // rotationStart(+Variance), degrees clockwise
    float endSpin = 0, endSpinVar = 0;      // rotationEnd(+Variance)

    unsigned blendSrc = 1;       // GL blend factors as in the file (GL_ONE)
    unsigned blendDst = 0x0303;  // GL_ONE_MINUS_SRC_ALPHA
    std::string textureFile;
};

// Parses a particle-description file's text; null and the reason in error when it is not one.
std::optional<ParticleConfig> parseParticleConfig(const std::string& text, std::string* error = nullptr);

// Reads a particle-description file from the asset directory. On failure logs one line naming
// the file and what is wrong, and returns null.
std::optional<ParticleConfig> loadParticleConfig(const std::string& file);

}  // namespace eng
