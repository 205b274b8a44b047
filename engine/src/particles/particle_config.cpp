/*
 * Turns a parsed property list into particle settings held within fixed ranges. A table pairs each
 * plain number with its field and bounds, and one loop reads and clamps them; the keys with rules
 * of their own follow one by one. The reads share a Reader, which gathers notes about values it
 * clamped or could not use, and these are returned beside the settings. An absent key keeps its
 * default without a note, so an empty list still gives a complete result.
 */
#include "eng/particle_config.h"

#include <algorithm>
#include <cmath>

#include "eng/log.h"

namespace eng {

namespace {

using Field = float& (*)(ParticleConfig&);
// A lambda without captures converts to a plain function pointer, which lets the table be
// constexpr and reach nested members such as gravity.x, where a single member pointer could not.
#define FIELD(expr) [](ParticleConfig& c) -> float& { return c.expr; }

// Every plain number of the file: key, where it goes, and the range that makes sense for it.
struct NumberKey {
    const char* key;
    // Returns a reference into the config it is given, so the caller assigns through it.
    Field field;
    float lo, hi;
};

constexpr float kBig = 1e6f;
constexpr float kMaxSize = 4096;
// In seconds, so one hour; it also caps the duration of emission.
constexpr float kMaxLife = 3600;

// A further plain number needs only a row here, with lo no greater than hi as std::clamp requires.
// The lower bound of -1 on finishParticleSize lets a negative value through, which
// readParticleConfig then turns into its marker for keeping the start size.
constexpr NumberKey kNumberKeys[] = {
    {"particleLifespan", FIELD(life), 0, kMaxLife},
    {"particleLifespanVariance", FIELD(lifeVar), 0, kMaxLife},
    {"angle", FIELD(angle), -kBig, kBig},
    {"angleVariance", FIELD(angleVar), -kBig, kBig},
    {"speed", FIELD(speed), -kBig, kBig},
    {"speedVariance", FIELD(speedVar), -kBig, kBig},
    {"gravityx", FIELD(gravity.x), -kBig, kBig},
    {"gravityy", FIELD(gravity.y), -kBig, kBig},
    {"radialAcceleration", FIELD(radialAccel), -kBig, kBig},
    {"radialAccelVariance", FIELD(radialAccelVar), -kBig, kBig},
    {"tangentialAcceleration", FIELD(tangentialAccel), -kBig, kBig},
    {"tangentialAccelVariance", FIELD(tangentialAccelVar), -kBig, kBig},
    {"maxRadius", FIELD(maxRadius), -kBig, kBig},
    {"maxRadiusVariance", FIELD(maxRadiusVar), -kBig, kBig},
    {"minRadius", FIELD(minRadius), -kBig, kBig},
    {"minRadiusVariance", FIELD(minRadiusVar), -kBig, kBig},
    {"rotatePerSecond", FIELD(rotatePerSecond), -kBig, kBig},
    {"rotatePerSecondVariance", FIELD(rotatePerSecondVar), -kBig, kBig},
    {"sourcePositionVariancex", FIELD(sourcePositionVar.x), -kBig, kBig},
    {"sourcePositionVariancey", FIELD(sourcePositionVar.y), -kBig, kBig},
    {"startParticleSize", FIELD(startSize), 0, kMaxSize},
    {"startParticleSizeVariance", FIELD(startSizeVar), 0, kMaxSize},
    {"finishParticleSize", FIELD(endSize), -1, kMaxSize},
    {"finishParticleSizeVariance", FIELD(endSizeVar), 0, kMaxSize},
    {"rotationStart", FIELD(startSpin), -kBig, kBig},
    {"rotationStartVariance", FIELD(startSpinVar), -kBig, kBig},
    {"rotationEnd", FIELD(endSpin), -kBig, kBig},
    {"rotationEndVariance", FIELD(endSpinVar), -kBig, kBig},
    {"startColorRed", FIELD(startColor.r), 0, 1},
    {"startColorGreen", FIELD(startColor.g), 0, 1},
    {"startColorBlue", FIELD(startColor.b), 0, 1},
    {"startColorAlpha", FIELD(startColor.a), 0, 1},
    {"startColorVarianceRed", FIELD(startColorVar.r), 0, 1},
    {"startColorVarianceGreen", FIELD(startColorVar.g), 0, 1},
    {"startColorVarianceBlue", FIELD(startColorVar.b), 0, 1},
    {"startColorVarianceAlpha", FIELD(startColorVar.a), 0, 1},
    {"finishColorRed", FIELD(endColor.r), 0, 1},
    {"finishColorGreen", FIELD(endColor.g), 0, 1},
    {"finishColorBlue", FIELD(endColor.b), 0, 1},
    {"finishColorAlpha", FIELD(endColor.a), 0, 1},
    {"finishColorVarianceRed", FIELD(endColorVar.r), 0, 1},
    {"finishColorVarianceGreen", FIELD(endColorVar.g), 0, 1},
    {"finishColorVarianceBlue", FIELD(endColorVar.b), 0, 1},
    {"finishColorVarianceAlpha", FIELD(endColorVar.a), 0, 1},
};
#undef FIELD

// Small differences are rounding in the tool that wrote the file, not worth a line.
constexpr float kReportSlack = 1e-3f;

class Reader {
  public:
    // Only a reference is kept, so the dictionary must outlive the reader.
    explicit Reader(const PlistDict& dict) : dict_(dict) {}

    // nullopt when the key is absent; a present key that is not a finite number is reported.
    std::optional<double> number(const char* key) {
        const auto it = dict_.find(key);
        if (it == dict_.end()) return std::nullopt;
        const auto v = it->second.asNumber();
        // Infinities and NaN stop here, so the comparisons and casts in the callers see only
        // finite numbers.
        if (!v || !std::isfinite(*v)) {
            fixes.push_back(std::string(key) + ": not a number, default kept");
            return std::nullopt;
        }
        return v;
    }

    float clamped(const char* key, double v, float lo, float hi) {
        // Compared as doubles, before narrowing to float can add a difference of its own. With a
        // range of 0 to 1, 1.0005 becomes 1 silently because it is off by less than the slack,
        // while 1.5 becomes 1 with a note.
        const double c = std::clamp(v, double(lo), double(hi));
        if (std::abs(c - v) > kReportSlack)
            fixes.push_back(format("%s: %g out of range, %g used", key, v, c));
        return float(c);
    }

    std::string text(const char* key) {
        const auto it = dict_.find(key);
        if (it == dict_.end()) return {};
        const PlistValue& v = it->second;
        // Both kinds carry their content in the same member, so either form is accepted.
        if (v.kind == PlistValue::Kind::String || v.kind == PlistValue::Kind::Data) return v.text;
        fixes.push_back(std::string(key) + ": not text, ignored");
        return {};
    }

    // An integer code from a small set; anything else falls back with a report.
    int code(const char* key, int fallback, std::initializer_list<int> allowed) {
        const auto v = number(key);
        if (!v) return fallback;
        for (int a : allowed) {
            // Compared without rounding, so 1.5 matches neither 1 nor 2 and ends in the fallback.
            if (*v == a) return a;
        }
        fixes.push_back(format("%s: %g is not a known value, %d used", key, *v, fallback));
        return fallback;
    }

    // Public because blendFactor adds its own notes and readParticleConfig moves the list out at
    // the end.
    std::vector<std::string> fixes;

  private:
    const PlistDict& dict_;
};

uint32_t blendFactor(Reader& r, const char* key, uint32_t fallback) {
    const auto v = r.number(key);
    if (!v) return fallback;
    // The range tests come first because casting a negative or too large double to uint32_t is
    // undefined; && stops before the cast is reached. The trunc test refuses fractions, which the
    // cast would silently cut off.
    if (*v >= 0 && *v <= 0xFFFF && *v == std::trunc(*v) && isKnownBlendFactor(uint32_t(*v)))
        return uint32_t(*v);
    r.fixes.push_back(format("%s: %g is not a blend factor, default blend used", key, *v));
    // Covers this one factor only; the other keeps whatever was read for it.
    return fallback;
}

}  // namespace

ParticleConfig defaultParticleBurst() {
    ParticleConfig c;
    c.maxParticles = 30;
    c.duration = 0.3f;
    c.life = 0.5f;
    c.lifeVar = 0.1f;
    c.angle = 90;
    // With 90 as the centre this spans -90 to 270 degrees, so particles fly off in every
    // direction.
    c.angleVar = 180;
    c.speed = 80;
    c.speedVar = 20;
    c.startSize = 12;
    c.startSizeVar = 4;
    // Start sizes vary from 8 to 16, so each particle shrinks on its way to 4.
    c.endSize = 4;
    c.startColor = {1, 1, 1, 1};
    // Same white with alpha 0, so particles fade out without changing hue.
    c.endColor = {1, 1, 1, 0};
    c.blend = BlendFunc::additive();
    return c;
}

ParticleConfigRead readParticleConfig(const PlistDict& dict) {
    Reader r(dict);
    ParticleConfig c;
    for (const NumberKey& k : kNumberKeys) {
        // Assigned only when a usable number was found; otherwise the field keeps the default from
        // ParticleConfig.
        if (const auto v = r.number(k.key)) k.field(c) = r.clamped(k.key, *v, k.lo, k.hi);
    }
    if (const auto v = r.number("maxParticles")) {
        // The fraction is cut off before clamping and so leaves no note: 12.9 gives 12 silently,
        // while -3 gives 0 with a note.
        c.maxParticles =
            int(r.clamped("maxParticles", std::trunc(*v), 0, ParticleConfig::kMaxParticlesLimit));
    }
    // Any negative duration means "until stopped".
    if (const auto v = r.number("duration")) {
        // The sign is tested before the clamp, whose lower bound of 0 would turn -1 into a zero
        // duration and note it as an error.
        c.duration = *v < 0 ? ParticleConfig::kUntilStopped : r.clamped("duration", *v, 0, kMaxLife);
    }
    // Any negative value that passed the table becomes the one marker that addParticle compares
    // against: -0.5 ends up the same as -1.
    if (c.endSize < 0) c.endSize = ParticleConfig::kEndSizeAsStart;
    // The number is cast straight to the enum, so the allowed list must match the enumerator
    // values.
    c.emitterType = ParticleEmitterType(r.code("emitterType", 0, {0, 1}));
    c.positionType = ParticlePositionType(r.code("positionType", 0, {0, 1, 2}));
    c.rotationIsDir = r.code("rotationIsDir", 0, {0, 1}) == 1;
    // Only -1 means flipped; 0, 1, an absent key and an unknown value all leave the texture as it
    // is.
    c.textureFlippedY = r.code("yCoordFlipped", 1, {1, -1, 0}) == -1;

    const BlendFunc fallback = BlendFunc::normal();
    const uint32_t src = blendFactor(r, "blendFuncSource", fallback.src);
    const uint32_t dst = blendFactor(r, "blendFuncDestination", fallback.dst);
    c.blend = BlendFunc::fromParticleFile(src, dst);

    c.textureFileName = r.text("textureFileName");
    c.textureImageData = r.text("textureImageData");
    return {std::move(c), std::move(r.fixes)};
}

}  // namespace eng
