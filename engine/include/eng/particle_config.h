#pragma once

#include <string>
#include <vector>

#include "eng/blend.h"
#include "eng/math.h"
#include "eng/plist.h"

namespace eng {

enum class ParticleEmitterType { Gravity = 0, Radius = 1 };
// Where live particles stay: free in the world where they were emitted, relative to the emitter's
// parent, or grouped with the emitter itself (they follow every move of it).
enum class ParticlePositionType { Free = 0, Relative = 1, Grouped = 2 };

// Everything an emitter file describes. Angles in degrees (0 = +x, counter-clockwise), sizes in
// design units, colours straight 0..1, "...Var" is the half-width of a uniform spread.
struct ParticleConfig {
    static constexpr float kUntilStopped = -1;
    static constexpr float kEndSizeAsStart = -1;
    static constexpr int kMaxParticlesLimit = 10000;

    int maxParticles = 0;
    float duration = kUntilStopped;
    float life = 0, lifeVar = 0;
    float angle = 0, angleVar = 0;
    ParticleEmitterType emitterType = ParticleEmitterType::Gravity;
    // gravity mode
    float speed = 0, speedVar = 0;
    Vec2 gravity;
    float radialAccel = 0, radialAccelVar = 0;
    float tangentialAccel = 0, tangentialAccelVar = 0;
    bool rotationIsDir = false;
    // radius mode: from maxRadius towards minRadius while turning rotatePerSecond degrees a second
    float maxRadius = 0, maxRadiusVar = 0;
    float minRadius = 0, minRadiusVar = 0;
    float rotatePerSecond = 0, rotatePerSecondVar = 0;

    Vec2 sourcePositionVar;
    float startSize = 0, startSizeVar = 0;
    float endSize = kEndSizeAsStart, endSizeVar = 0;
    float startSpin = 0, startSpinVar = 0;
    float endSpin = 0, endSpinVar = 0;
    Color4F startColor, startColorVar{0, 0, 0, 0};
    Color4F endColor, endColorVar{0, 0, 0, 0};

    BlendFunc blend = BlendFunc::normal();
    std::string textureFileName;
    std::string textureImageData;  // base64 of a gzip or zlib compressed image
    ParticlePositionType positionType = ParticlePositionType::Free;
    bool textureFlippedY = false;

    // Particles per second: enough to keep maxParticles alive.
    double emissionRate() const { return life > 0 ? double(maxParticles) / double(life) : 0.0; }
};

// The small white burst used when a file is missing or unreadable.
ParticleConfig defaultParticleBurst();

struct ParticleConfigRead {
    ParticleConfig config;
    // Keys whose values could not be used as they were (not a number, out of range), each with
    // what was done; empty for a clean file.
    std::vector<std::string> fixes;
};
// Reads the emitter keys of a dictionary; missing keys keep their defaults, unknown keys are ignored.
ParticleConfigRead readParticleConfig(const PlistDict& dict);

}  // namespace eng
