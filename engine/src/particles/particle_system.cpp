/*
 * Emits, moves and retires the particles of one node, taking its settings from a shared constant
 * template. Each update first ages and moves the living particles, then adds new ones, so a
 * particle first moves in the update after its birth. Unspent time carries over between updates
 * and decides how many to add, up to the template's limit. Once emission stops, the remaining
 * particles live out their time, and a node set to remove itself then leaves its parent.
 */
#include "eng/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "eng/rng.h"

namespace eng {

namespace {

// Absorbs rounding in summed frame times, so a birth, a death or the end of emission is not put
// off by a frame when the sum falls just short.
constexpr double kTimeTolerance = 1e-6;
constexpr float kDegToRad = float(std::numbers::pi / 180.0);

// Uniform in [-1, 1): the spread of every "...Var" value.
float spread() {
    return float(rng::visual().uniformReal(-1.0, 1.0));
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

Color4F varied(const Color4F& base, const Color4F& var) {
    // Each channel takes its own random draw, so the hue can vary as well as the brightness.
    return {clamp01(base.r + var.r * spread()), clamp01(base.g + var.g * spread()),
            clamp01(base.b + var.b * spread()), clamp01(base.a + var.a * spread())};
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    return createWithTemplate(loadParticleTemplate(plistFile));
}

ParticleSystem* ParticleSystem::createWithTemplate(std::shared_ptr<const ParticleTemplate> tmpl) {
    return make<ParticleSystem>(std::move(tmpl));
}

bool ParticleSystem::init(std::shared_ptr<const ParticleTemplate> tmpl) {
    if (!Node::init()) return false;
    // A null template is replaced here because the lines below and every update read tmpl_ without
    // a check.
    tmpl_ = tmpl ? std::move(tmpl) : loadParticleTemplate("");
    // Copied out of the template so that setDuration affects this system alone.
    duration_ = tmpl_->config.duration;
    positionType_ = tmpl_->config.positionType;
    blend_ = tmpl_->config.blend;
    scheduleUpdate();
    return true;
}

void ParticleSystem::stopSystem() {
    active_ = false;
    // Drops the time saved towards the next particle, so it cannot count after a restart.
    emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
    // Living particles are kept; only emission begins again.
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    ++restarts_;
}

void ParticleSystem::setDuration(float seconds) {
    duration_ = seconds < 0 ? ParticleConfig::kUntilStopped : seconds;
}

void ParticleSystem::update(float dt) {
    // Stopped and empty: the common case for the many systems a scene keeps for later.
    if (!active_ && particles_.empty() && !(autoRemove_ && parent())) return;
    // Runs for a stopped system too, so its last particles can finish.
    advance(dt);
    if (active_) {
        double emitTime = dt;
        // Only the part of the frame before the end emits: with a duration of 0.3, 0.25 elapsed
        // and a dt of 0.1, that is 0.05. The lower bound matters when setDuration cuts the
        // duration below the elapsed time. A negative dt would break the clamp's order of bounds.
        if (duration_ >= 0) emitTime = std::clamp(double(duration_) - elapsed_, 0.0, double(dt));
        elapsed_ += dt;
        emit(emitTime);
        // Checked after emitting, so the last slice of time still yields its particles.
        if (duration_ >= 0 && elapsed_ >= double(duration_) - kTimeTolerance) stopSystem();
    }
    if (autoRemove_ && !active_ && particles_.empty() && parent()) {
        // Kept alive to the end of the frame: we are inside our own update.
        retain();
        removeFromParent(true);
        autorelease();
    }
}

void ParticleSystem::emit(double seconds) {
    const ParticleConfig& c = tmpl_->config;
    const double rate = c.emissionRate();
    // Leaves before the division below can meet a zero rate.
    if (rate <= 0 || c.maxParticles <= 0) return;
    const double interval = 1.0 / rate;
    const std::size_t limit = std::size_t(c.maxParticles);
    // With an interval of 0.1 and frames of 0.04, the first two frames add nothing; the third
    // reaches 0.12, adds one particle and carries 0.02 over.
    emitCounter_ += seconds;
    if (particles_.size() < limit && emitCounter_ + kTimeTolerance >= interval) {
        // Reserved on the first birth, so a system that never emits takes no particle memory; the
        // limit then keeps the vector from growing again.
        if (particles_.capacity() == 0) particles_.reserve(limit);
        // Worked out once, so all particles born in this call share it. Grouped particles leave it
        // at its default, since draw does not use it for them.
        Vec2 origin;
        if (positionType_ == ParticlePositionType::Free) {
            origin = nodeToWorld().apply(Vec2());
        } else if (positionType_ == ParticlePositionType::Relative) {
            origin = position();
        }
        while (emitCounter_ + kTimeTolerance >= interval && particles_.size() < limit) {
            addParticle(origin);
            emitCounter_ -= interval;
        }
    }
    // While full, at most one particle is owed: no backlog bursts out when particles die.
    if (particles_.size() >= limit) emitCounter_ = std::min(emitCounter_, interval);
}

void ParticleSystem::addParticle(Vec2 origin) {
    const ParticleConfig& c = tmpl_->config;
    Particle p;
    p.timeToLive = std::max(0.0f, c.life + c.lifeVar * spread());
    // Divides the changes below, so a zero lifetime is replaced by 1. Such a particle is still
    // removed by the next advance.
    const float life = p.timeToLive > 0 ? float(p.timeToLive) : 1.0f;
    p.origin = origin;
    p.pos = {c.sourcePositionVar.x * spread(), c.sourcePositionVar.y * spread()};

    p.color = varied(c.startColor, c.startColorVar);
    const Color4F end = varied(c.endColor, c.endColorVar);
    // Change per second: alpha going from 1 to 0 over 0.5 seconds gives -2.
    p.deltaColor = {(end.r - p.color.r) / life, (end.g - p.color.g) / life, (end.b - p.color.b) / life,
                    (end.a - p.color.a) / life};

    p.size = std::max(0.0f, c.startSize + c.startSizeVar * spread());
    if (c.endSize == ParticleConfig::kEndSizeAsStart) {
        p.deltaSize = 0;
    } else {
        const float endSize = std::max(0.0f, c.endSize + c.endSizeVar * spread());
        p.deltaSize = (endSize - p.size) / life;
    }
    p.rotation = c.startSpin + c.startSpinVar * spread();
    const float endSpin = c.endSpin + c.endSpinVar * spread();
    p.deltaRotation = (endSpin - p.rotation) / life;

    const float angle = (c.angle + c.angleVar * spread()) * kDegToRad;
    if (c.emitterType == ParticleEmitterType::Gravity) {
        const float speed = c.speed + c.speedVar * spread();
        // Holds the velocity, speed included, not a unit direction.
        p.dir = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.radialAccel = c.radialAccel + c.radialAccelVar * spread();
        p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVar * spread();
        // Turned with the flight; rotation is clockwise, angles counter-clockwise.
        if (c.rotationIsDir) p.rotation = -angle / kDegToRad;
    } else {
        const float startRadius = c.maxRadius + c.maxRadiusVar * spread();
        const float endRadius = c.minRadius + c.minRadiusVar * spread();
        // The radius runs from maxRadius to minRadius over the lifetime, so it grows if the file
        // gives the larger value as the minimum.
        p.radius = startRadius;
        p.deltaRadius = (endRadius - startRadius) / life;
        p.angle = angle;
        // Despite its name the field holds radians per second after this conversion, as advance
        // adds it to an angle in radians.
        p.degreesPerSecond = (c.rotatePerSecond + c.rotatePerSecondVar * spread()) * kDegToRad;
        // Replaces the random offset set above; in this mode the position follows from angle and
        // radius alone.
        p.pos = {std::cos(angle) * startRadius, std::sin(angle) * startRadius};
    }
    particles_.push_back(p);
    ++emitted_;
}

void ParticleSystem::advance(float dt) {
    const ParticleConfig& c = tmpl_->config;
    const bool gravityMode = c.emitterType == ParticleEmitterType::Gravity;
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= kTimeTolerance) {
            // The last particle fills the gap, which makes removal cheap but does not keep the
            // order. The index stays put because the particle moved here has not been advanced
            // yet.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        if (gravityMode) {
            Vec2 radial;
            const float len = p.pos.length();
            // At the exact centre there is no outward direction, so radial stays at its default
            // and the division by zero is avoided.
            if (len > 0) radial = p.pos * (1.0f / len);
            // The outward direction turned a quarter counter-clockwise.
            const Vec2 tangential = Vec2(-radial.y, radial.x) * p.tangentialAccel;
            const Vec2 accel = radial * p.radialAccel + tangential + c.gravity;
            p.dir += accel * dt;
            // Uses the velocity just updated, so swapping these two lines would change the paths.
            p.pos += p.dir * dt;
            // With no velocity there is no heading, so the last rotation is kept.
            if (c.rotationIsDir && (p.dir.x != 0 || p.dir.y != 0)) {
                p.rotation = -portableAtan2(p.dir.y, p.dir.x) / kDegToRad;
            }
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            p.pos = {std::cos(p.angle) * p.radius, std::sin(p.angle) * p.radius};
        }
        // Not clamped here, as draw limits each channel when it converts it.
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        // Spin applies only where the rotation was not already taken from the flight direction.
        if (!c.rotationIsDir || !gravityMode) p.rotation += p.deltaRotation * dt;
        ++i;
    }
}

}  // namespace eng
