#pragma once

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "eng/audio.h"

namespace desktop {

// Plays the game's effects on mixer channels and its music on the mixer's music stream. Files
// are found through the asset locator; one that is missing or cannot be decoded is logged once
// and plays silently. Expects the mixer to be open and closes it when destroyed.
class MixerBackend : public eng::AudioBackend {
  public:
    static constexpr int kChannels = 32;

    MixerBackend();
    ~MixerBackend() override;
    MixerBackend(const MixerBackend&) = delete;
    MixerBackend& operator=(const MixerBackend&) = delete;

    void playEffect(uint32_t id, const std::string& file, const eng::EffectParams& params) override;
    void stopEffect(uint32_t id) override;
    void pauseEffect(uint32_t id) override;
    void resumeEffect(uint32_t id) override;
    void pauseEffects(const std::vector<uint32_t>& ids) override;
    void resumeEffects(const std::vector<uint32_t>& ids) override;
    void stopEffects(const std::vector<uint32_t>& ids) override;
    bool isEffectAlive(uint32_t id) const override;
    void preloadEffect(const std::string& file) override;
    void setEffectsVolume(float volume) override;

    void playMusic(const std::string& file, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;

    void suspendOutput() override;
    void resumeOutput() override;

    // The channel an effect sounds on, or -1 when it is silent or over.
    int channelOf(uint32_t id) const;

  private:
    struct Effect {
        int channel = -1;  // -1: silent (no file, no free channel)
        float gain = 1;
        bool loop = false;
        bool paused = false;
    };
    struct ChunkDeleter {
        void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
    };
    struct MusicDeleter {
        void operator()(Mix_Music* m) const { Mix_FreeMusic(m); }
    };

    Mix_Chunk* chunkFor(const std::string& file);
    void applyChannelVolume(const Effect& effect) const;
    // Drops effects whose channel finished or was handed to a newer effect.
    void forgetFinished();
    Effect* find(uint32_t id);

    std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> chunks_;
    std::set<std::string> failed_;
    std::map<uint32_t, Effect> effects_;
    std::vector<uint32_t> channelOwner_;
    std::unique_ptr<Mix_Music, MusicDeleter> music_;
    bool musicPaused_ = false;
    float effectsVolume_ = 1;
    float musicVolume_ = 1;
    bool suspended_ = false;
    std::vector<int> suspendedChannels_;
    bool suspendedMusic_ = false;
};

}  // namespace desktop
