/*
 * Maps the game's effect ids to mixer channels and keeps one music stream beside them.
 * playEffect() loads or reuses a decoded chunk, takes a free channel and records the id as its
 * owner; later calls reach the channel through channelOf(), which rejects a channel that has
 * passed to another effect. Pauses by the game and the suspension of all output are tracked apart,
 * so resumeOutput() wakes only what the suspension silenced. Calls made while suspended update
 * those lists instead of making sound.
 */
#include "mixer_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "eng/assets.h"
#include "eng/log.h"

namespace desktop {

namespace {

// Maps 0..1 to the mixer's 0..128, so 0.5 gives 64. A value that is not finite counts as full
// volume.
int mixerVolume(float volume) {
    const float v = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    return int(std::lround(v * MIX_MAX_VOLUME));
}

// Pan -1 is all left, 1 all right; the centre plays both sides at full level, which also clears
// whatever panning the channel's previous effect had.
void applyPan(int channel, float pan) {
    // A pan of 0.5 gives left 128 and right 255: the far side fades while the near side stays
    // full.
    const float p = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
    const auto left = Uint8(std::lround(255 * std::min(1.0f, 1 - p)));
    const auto right = Uint8(std::lround(255 * std::min(1.0f, 1 + p)));
    Mix_SetPanning(channel, left, right);
}

}  // namespace

// Sized by the number of channels the mixer really allocated; an owner of 0 means none.
MixerBackend::MixerBackend() : channelOwner_(size_t(Mix_AllocateChannels(kChannels)), 0) {
    // The mixer stamps a paused channel with the tick count and reads a stamp of 0 as "not
    // paused": a pause in SDL's first millisecond would be lost.
    while (SDL_GetTicks64() == 0) SDL_Delay(1);
}

MixerBackend::~MixerBackend() {
    // Playback stops before the chunks and music are freed, and they are freed before the mixer
    // closes. Left to the members' own destructors, the freeing would come after Mix_CloseAudio().
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    music_.reset();
    chunks_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Returns a chunk owned by the cache, or null. Failures are remembered in failed_, which
// playMusic() shares, so a bad file is neither searched for nor logged again.
Mix_Chunk* MixerBackend::chunkFor(const std::string& file) {
    if (auto it = chunks_.find(file); it != chunks_.end()) return it->second.get();
    if (failed_.count(file)) return nullptr;
    const auto path = eng::AssetLocator::instance().findFile(file);
    if (!path) {
        failed_.insert(file);
        eng::AssetLocator::instance().reportMissing(file, "sound");
        return nullptr;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path->c_str());
    if (!chunk) {
        failed_.insert(file);
        eng::logTagged("asset", "cannot decode %s: %s", file.c_str(), Mix_GetError());
        return nullptr;
    }
    chunks_.emplace(file, chunk);
    return chunk;
}

void MixerBackend::applyChannelVolume(const Effect& effect) const {
    Mix_Volume(effect.channel, mixerVolume(effectsVolume_ * effect.gain));
}

MixerBackend::Effect* MixerBackend::find(uint32_t id) {
    auto it = effects_.find(id);
    return it == effects_.end() ? nullptr : &it->second;
}

int MixerBackend::channelOf(uint32_t id) const {
    auto it = effects_.find(id);
    if (it == effects_.end() || it->second.channel < 0) return -1;
    const int ch = it->second.channel;
    // The mixer reuses finished channels: if effect 7 ended on channel 3 and effect 9 now plays
    // there, the owner is 9 and effect 7 gets -1. A paused channel still counts as playing.
    return channelOwner_[size_t(ch)] == id && Mix_Playing(ch) ? ch : -1;
}

bool MixerBackend::isEffectAlive(uint32_t id) const {
    auto it = effects_.find(id);
    if (it == effects_.end()) return false;
    // A silent loop lasts until it is stopped, as it would if it could be heard.
    return it->second.channel < 0 ? it->second.loop : channelOf(id) >= 0;
}

void MixerBackend::forgetFinished() {
    std::erase_if(effects_, [this](const auto& entry) {
        // Silent loops have no channel to finish, so they stay until stopEffect().
        return entry.second.channel >= 0 && channelOf(entry.first) < 0;
    });
}

void MixerBackend::playEffect(uint32_t id, const std::string& file, const eng::EffectParams& params) {
    forgetFinished();
    Effect effect;
    effect.gain = params.gain;
    effect.loop = params.loop;
    if (Mix_Chunk* chunk = chunkFor(file)) {
        // The pitch is not offered by the mixer; the effect plays at its own speed.
        const int ch = Mix_PlayChannel(-1, chunk, params.loop ? -1 : 0);
        // The mixer returns -1 when all channels are busy; the effect then stays silent, and is
        // kept only if it loops.
        if (ch >= 0 && size_t(ch) < channelOwner_.size()) {
            effect.channel = ch;
            channelOwner_[size_t(ch)] = id;
            applyChannelVolume(effect);
            applyPan(ch, params.pan);
            // An effect started while output is suspended is held at once and listed, so
            // resumeOutput() lets it play.
            if (suspended_) {
                Mix_Pause(ch);
                suspendedChannels_.push_back(ch);
            }
        }
    }
    // A silent one-shot is over as soon as it starts.
    if (effect.channel >= 0 || effect.loop) effects_[id] = effect;
}

void MixerBackend::stopEffect(uint32_t id) {
    if (const int ch = channelOf(id); ch >= 0) {
        Mix_HaltChannel(ch);
        channelOwner_[size_t(ch)] = 0;
        // A channel left in the list could be taken by another effect and then be woken by
        // resumeOutput() against the game's pause.
        std::erase(suspendedChannels_, ch);
    }
    effects_.erase(id);
}

void MixerBackend::pauseEffect(uint32_t id) {
    Effect* effect = find(id);
    if (!effect) return;
    effect->paused = true;
    if (const int ch = channelOf(id); ch >= 0) {
        Mix_Pause(ch);
        // Paused by the game: coming back from the background must not wake it.
        std::erase(suspendedChannels_, ch);
    }
}

void MixerBackend::resumeEffect(uint32_t id) {
    Effect* effect = find(id);
    if (!effect || !effect->paused) return;
    effect->paused = false;
    if (const int ch = channelOf(id); ch >= 0) {
        // While suspended, the effect only joins the list, and sounds when output returns.
        if (suspended_)
            suspendedChannels_.push_back(ch);
        else
            Mix_Resume(ch);
    }
}

void MixerBackend::pauseEffects(const std::vector<uint32_t>& ids) {
    for (uint32_t id : ids) pauseEffect(id);
}

void MixerBackend::resumeEffects(const std::vector<uint32_t>& ids) {
    for (uint32_t id : ids) resumeEffect(id);
}

void MixerBackend::stopEffects(const std::vector<uint32_t>& ids) {
    for (uint32_t id : ids) stopEffect(id);
}

void MixerBackend::preloadEffect(const std::string& file) {
    chunkFor(file);
}

void MixerBackend::setEffectsVolume(float volume) {
    effectsVolume_ = volume;
    for (const auto& [id, effect] : effects_)
        if (channelOf(id) >= 0) applyChannelVolume(effect);
}

void MixerBackend::playMusic(const std::string& file, bool loop) {
    // The old track stops even if the new file turns out to be missing or undecodable.
    Mix_HaltMusic();
    music_.reset();
    musicPaused_ = false;
    suspendedMusic_ = false;
    if (failed_.count(file)) return;
    const auto path = eng::AssetLocator::instance().findFile(file);
    if (!path) {
        failed_.insert(file);
        eng::AssetLocator::instance().reportMissing(file, "music");
        return;
    }
    music_.reset(Mix_LoadMUS(path->c_str()));
    if (!music_) {
        failed_.insert(file);
        eng::logTagged("asset", "cannot decode %s: %s", file.c_str(), Mix_GetError());
        return;
    }
    Mix_VolumeMusic(mixerVolume(musicVolume_));
    // For music the count is the number of plays, so 1 means once, whereas an effect's 0 means no
    // repeats.
    Mix_PlayMusic(music_.get(), loop ? -1 : 1);
    if (suspended_) {
        Mix_PauseMusic();
        suspendedMusic_ = true;
    }
}

void MixerBackend::pauseMusic() {
    if (!music_) return;
    musicPaused_ = true;
    // A pause by the game overrides the suspension, so resumeOutput() leaves the music paused.
    suspendedMusic_ = false;
    Mix_PauseMusic();
}

void MixerBackend::resumeMusic() {
    if (!music_ || !musicPaused_) return;
    musicPaused_ = false;
    if (suspended_)
        suspendedMusic_ = true;
    else
        Mix_ResumeMusic();
}

void MixerBackend::stopMusic() {
    Mix_HaltMusic();
    music_.reset();
    musicPaused_ = false;
    suspendedMusic_ = false;
}

void MixerBackend::setMusicVolume(float volume) {
    musicVolume_ = volume;
    Mix_VolumeMusic(mixerVolume(volume));
}

void MixerBackend::suspendOutput() {
    if (suspended_) return;
    suspended_ = true;
    for (int ch = 0; ch < int(channelOwner_.size()); ++ch) {
        // Channels the game has already paused are skipped, which keeps them out of the list that
        // resumeOutput() wakes.
        if (Mix_Playing(ch) && !Mix_Paused(ch)) {
            Mix_Pause(ch);
            suspendedChannels_.push_back(ch);
        }
    }
    if (music_ && !musicPaused_ && Mix_PlayingMusic()) {
        Mix_PauseMusic();
        suspendedMusic_ = true;
    }
}

void MixerBackend::resumeOutput() {
    if (!suspended_) return;
    suspended_ = false;
    for (int ch : suspendedChannels_) Mix_Resume(ch);
    suspendedChannels_.clear();
    if (suspendedMusic_) Mix_ResumeMusic();
    suspendedMusic_ = false;
}

}  // namespace desktop
