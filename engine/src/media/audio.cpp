/*
 * Keeps the engine's own record of music, volumes and running effects, and forwards requests to a
 * replaceable backend. The playback and volume methods update the record first, then tell the
 * observer, then call the backend, so an observer already sees the new state. Effects live in a
 * table keyed by id, and the bulk operations build their id lists from it. The backend alone knows
 * when an effect has ended, so forgetEnded asks it and removes those entries.
 */
#include "eng/audio.h"

#include <cmath>

#include "eng/log.h"

namespace eng {

using Op = AudioEvent::Op;

namespace {
// Ended effects are looked for every so many plays, so the table stays small in long sessions.
constexpr uint32_t kPrunePeriod = 64;
}  // namespace

const char* audioOpName(AudioEvent::Op op) {
    switch (op) {
        case Op::Play:
            return "play";
        case Op::Stop:
            return "stop";
        case Op::Pause:
            return "pause";
        case Op::Resume:
            return "resume";
        case Op::PauseAll:
            return "pause_all";
        case Op::ResumeAll:
            return "resume_all";
        case Op::StopAll:
            return "stop_all";
        case Op::MusicPlay:
            return "music_play";
        case Op::MusicPause:
            return "music_pause";
        case Op::MusicResume:
            return "music_resume";
        case Op::MusicStop:
            return "music_stop";
        case Op::MusicVolume:
            return "music_volume";
        case Op::EffectsVolume:
            return "effects_volume";
        case Op::Preload:
            return "preload";
    }
    return "play";
}

// Starting with a null backend object, which setBackend also puts in place of a null pointer, lets
// the other methods call backend_ without a test.
Audio::Audio() : backend_(makeNullAudioBackend()) {}
Audio::~Audio() = default;

Audio& Audio::instance() {
    static Audio audio;
    return audio;
}

// The effect table and volumes are kept but not sent to the new backend.
void Audio::setBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = backend ? std::move(backend) : makeNullAudioBackend();
}

// Clears the record and the observer only. The backend stays and is not told, and ids start again
// at 1.
void Audio::reset() {
    observer_ = nullptr;
    nextId_ = 1;
    effects_.clear();
    playsSincePrune_ = 0;
    music_ = MusicState::Stopped;
    musicFile_.clear();
    musicVolume_ = 1;
    effectsVolume_ = 1;
}

void Audio::notify(AudioEvent ev) const {
    if (observer_) observer_(ev);
}

// A negative volume or NaN becomes 0. There is no upper limit: 1.5 passes unchanged.
float Audio::checkedVolume(float volume, const char* what) const {
    if (volume >= 0) return volume;  // false for NaN too
    logTagged("engine", "audio: %s volume %g is not a volume, using 0", what, double(volume));
    return 0;
}

void Audio::playMusic(const std::string& file, bool loop) {
    music_ = MusicState::Playing;
    musicFile_ = file;
    notify(AudioEvent::musicPlay(file, loop));
    backend_->playMusic(file, loop);
}

// Pausing stopped music leaves it Stopped, so a later resumeMusic cannot mark it as Playing. The
// event and the backend call go out either way.
void Audio::pauseMusic() {
    if (music_ == MusicState::Playing) music_ = MusicState::Paused;
    notify(AudioEvent::of(Op::MusicPause));
    backend_->pauseMusic();
}

void Audio::resumeMusic() {
    if (music_ == MusicState::Paused) music_ = MusicState::Playing;
    notify(AudioEvent::of(Op::MusicResume));
    backend_->resumeMusic();
}

// musicFile_ keeps the last name after a stop.
void Audio::stopMusic() {
    music_ = MusicState::Stopped;
    notify(AudioEvent::of(Op::MusicStop));
    backend_->stopMusic();
}

void Audio::setMusicVolume(float volume) {
    musicVolume_ = checkedVolume(volume, "music");
    notify(AudioEvent::volume(Op::MusicVolume, musicVolume_));
    backend_->setMusicVolume(musicVolume_);
}

uint32_t Audio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    // The 64th play since the last clean-up triggers the next. It runs before the new id is
    // entered, as the backend does not know that effect yet and could report it as ended.
    if (++playsSincePrune_ >= kPrunePeriod) forgetEnded();
    const uint32_t id = nextId_++;
    // After 4294967295 the counter wraps to 0, which is skipped so that it is not handed out as an
    // id.
    if (nextId_ == 0) nextId_ = 1;
    effects_[id] = EffectState::Playing;
    notify(AudioEvent::play(file, id, loop));
    backend_->playEffect(id, file, EffectParams{loop, pitch, pan, gain});
    return id;
}

// An unknown id changes nothing in the table, but the event and the backend call still go out.
void Audio::stopEffect(uint32_t id) {
    effects_.erase(id);
    notify(AudioEvent::forId(Op::Stop, id));
    backend_->stopEffect(id);
}

void Audio::pauseEffect(uint32_t id) {
    const auto it = effects_.find(id);
    // An effect in PausedByAll keeps that state, so resumeAllEffects will still resume it.
    if (it != effects_.end() && it->second == EffectState::Playing) it->second = EffectState::Paused;
    notify(AudioEvent::forId(Op::Pause, id));
    backend_->pauseEffect(id);
}

// Lifts either kind of pause, whether set singly or by pauseAllEffects.
void Audio::resumeEffect(uint32_t id) {
    const auto it = effects_.find(id);
    if (it != effects_.end()) it->second = EffectState::Playing;
    notify(AudioEvent::forId(Op::Resume, id));
    backend_->resumeEffect(id);
}

// Marks only playing effects as PausedByAll. With effect 1 playing and effect 2 paused singly,
// only 1 is listed here, and resumeAllEffects later leaves 2 paused.
void Audio::pauseAllEffects() {
    // Ended effects go first, so they are neither marked nor sent to the backend.
    forgetEnded();
    std::vector<uint32_t> ids;
    for (auto& [id, state] : effects_) {
        if (state != EffectState::Playing) continue;
        state = EffectState::PausedByAll;
        ids.push_back(id);
    }
    notify(AudioEvent::of(Op::PauseAll));
    backend_->pauseEffects(ids);
}

void Audio::resumeAllEffects() {
    std::vector<uint32_t> ids;
    for (auto& [id, state] : effects_) {
        if (state != EffectState::PausedByAll) continue;
        state = EffectState::Playing;
        ids.push_back(id);
    }
    notify(AudioEvent::of(Op::ResumeAll));
    backend_->resumeEffects(ids);
}

void Audio::stopAllEffects() {
    std::vector<uint32_t> ids;
    ids.reserve(effects_.size());
    // The ids are copied before the table is cleared, because the backend call at the end needs
    // them.
    for (const auto& entry : effects_) ids.push_back(entry.first);
    effects_.clear();
    notify(AudioEvent::of(Op::StopAll));
    backend_->stopEffects(ids);
}

void Audio::setEffectsVolume(float volume) {
    effectsVolume_ = checkedVolume(volume, "effects");
    notify(AudioEvent::volume(Op::EffectsVolume, effectsVolume_));
    backend_->setEffectsVolume(effectsVolume_);
}

void Audio::preloadEffect(const std::string& file) {
    backend_->preloadEffect(file);
}

// Restarts the play count as well, so a pauseAllEffects postpones the next periodic clean-up.
// Paused entries are asked about too: the backend has to report them as alive, or they could not
// be resumed as a group.
void Audio::forgetEnded() {
    playsSincePrune_ = 0;
    std::erase_if(effects_, [this](const auto& entry) { return !backend_->isEffectAlive(entry.first); });
}

}  // namespace eng
