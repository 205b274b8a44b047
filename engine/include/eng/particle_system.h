#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "eng/node.h"
#include "eng/particle_config.h"
#include "eng/ref.h"
#include "eng/texture.h"

namespace eng {

// An emitter file read once, with its texture: every system made from the same file shares it.
struct ParticleTemplate {
    std::string source;  // the file name it came from
    ParticleConfig config;
    RefPtr<Texture> texture;
};

// Reads (or takes from the cache) the emitter file `plistFile`, looked up by its file name among
// the assets. A missing or unreadable file gives the default burst, with one log line.
std::shared_ptr<const ParticleTemplate> loadParticleTemplate(const std::string& plistFile);
// The same from file contents already in memory; not cached.
std::shared_ptr<const ParticleTemplate> particleTemplateFromText(std::string_view text,
                                                                 const std::string& name);
// Forgets every cached file (the assets folder changed, or between test runs).
void clearParticleTemplateCache();

// A particle emitter in the scene graph. It simulates in its per-frame update, so it stands still
// with its scene, and draws only from the visual random stream. A new system is active and emits
// from its first update; it is never removed by itself unless asked to.
class ParticleSystem : public Node {
  public:
    struct Particle {
        Vec2 pos;     // offset from origin, in the emitter's own units
        Vec2 origin;  // where the emitter was at emission: world (free), parent (relative) or zero
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;
        double timeToLive = 0;  // seconds left; double so equal lifetimes end on the same frame
        // gravity mode
        Vec2 dir;
        float radialAccel = 0, tangentialAccel = 0;
        // radius mode (angle in radians)
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
    };

    ParticleSystem() = default;
    const char* className() const override { return "ParticleSystem"; }
    static ParticleSystem* create(const std::string& plistFile);
    static ParticleSystem* createWithTemplate(std::shared_ptr<const ParticleTemplate> tmpl);
    using Node::init;
    bool init(std::shared_ptr<const ParticleTemplate> tmpl);

    // Ends emission; live particles finish where they are. Idempotent.
    void stopSystem();
    // Active again from a fresh start (elapsed time and emission remainder 0), whether it was
    // active or not; live particles are kept and finish their life.
    void resetSystem();
    bool isActive() const { return active_; }
    // Seconds from creation or the last reset until emission stops; kUntilStopped never ends.
    // Applies to the current run at once.
    void setDuration(float seconds);
    float duration() const { return duration_; }
    void setPositionType(ParticlePositionType type) { positionType_ = type; }
    ParticlePositionType positionType() const { return positionType_; }
    // Removed from its parent once stopped with no live particle left.
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    bool autoRemoveOnFinish() const { return autoRemove_; }
    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc blendFunc() const { return blend_; }

    int liveCount() const { return int(particles_.size()); }
    int restartCount() const { return restarts_; }
    // Particles emitted since creation.
    uint64_t emittedCount() const { return emitted_; }
    const std::vector<Particle>& particles() const { return particles_; }
    const ParticleConfig& config() const { return tmpl_->config; }
    const std::string& sourceFile() const { return tmpl_->source; }
    Texture* texture() const { return tmpl_->texture.get(); }

    void update(float dt) override;
    void draw(DrawContext& ctx, const Affine& nodeToWorld) override;

  private:
    void emit(double seconds);
    void addParticle(Vec2 origin);
    void advance(float dt);

    std::shared_ptr<const ParticleTemplate> tmpl_;
    std::vector<Particle> particles_;
    float duration_ = ParticleConfig::kUntilStopped;
    ParticlePositionType positionType_ = ParticlePositionType::Free;
    BlendFunc blend_;
    bool active_ = true;
    bool autoRemove_ = false;
    double elapsed_ = 0;
    double emitCounter_ = 0;
    int restarts_ = 0;
    uint64_t emitted_ = 0;
};

}  // namespace eng
