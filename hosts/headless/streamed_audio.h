#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <unordered_set>

#include "eng/audio.h"

namespace headless {

// The runner's silent audio: the trace already gets every request of the game (through the
// audio engine's observer), so nothing is kept here but what is sounding. Looped effects sound
// until stopped; a one-shot is taken to have ended a minute after it started (longer than any
// sound of the game), so hours of play keep no growing list of effects.
class StreamedAudioBackend final : public eng::AudioBackend {
  public:
    static constexpr double kOneShotSeconds = 60;

    explicit StreamedAudioBackend(std::function<double()> clock) : clock_(std::move(clock)) {}

    void playEffect(uint32_t id, const std::string& file, const eng::EffectParams& params) override;
    void stopEffect(uint32_t id) override;
    void pauseEffect(uint32_t) override {}
    void resumeEffect(uint32_t) override {}
    void pauseEffects(const std::vector<uint32_t>&) override {}
    void resumeEffects(const std::vector<uint32_t>&) override {}
    void stopEffects(const std::vector<uint32_t>& ids) override;
    bool isEffectAlive(uint32_t id) const override;
    void preloadEffect(const std::string&) override {}
    void setEffectsVolume(float) override {}
    void playMusic(const std::string&, bool) override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    void stopMusic() override {}
    void setMusicVolume(float) override {}

    std::size_t sounding() const { return loops_.size() + oneShots_.size(); }

  private:
    void forgetEnded() const;

    std::function<double()> clock_;
    std::unordered_set<uint32_t> loops_;
    mutable std::map<uint32_t, double> oneShots_;  // id -> start time
};

}  // namespace headless
