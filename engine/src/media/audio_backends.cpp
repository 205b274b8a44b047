/*
 * Takes audio calls without making a sound: one backend ignores nearly all of them, the other
 * appends an event to a list for each command. Both keep a set of effect ids, where playing adds
 * an id and stopping erases it. Nothing here notices a sound ending by itself, so an id stays in
 * the set until it is stopped. File names are never opened or checked.
 */
#include <unordered_set>

#include "eng/audio.h"

namespace eng {

namespace {

class NullAudioBackend final : public AudioBackend {
  public:
    // The set holds an id once, so playing the same id twice still needs only one stop.
    void playEffect(uint32_t id, const std::string&, const EffectParams&) override { alive_.insert(id); }
    void stopEffect(uint32_t id) override { alive_.erase(id); }
    // Pausing leaves the set alone, so a paused effect still counts as alive.
    void pauseEffect(uint32_t) override {}
    void resumeEffect(uint32_t) override {}
    void pauseEffects(const std::vector<uint32_t>&) override {}
    void resumeEffects(const std::vector<uint32_t>&) override {}
    void stopEffects(const std::vector<uint32_t>& ids) override {
        for (uint32_t id : ids) alive_.erase(id);
    }
    bool isEffectAlive(uint32_t id) const override { return alive_.count(id) != 0; }
    void preloadEffect(const std::string&) override {}
    void setEffectsVolume(float) override {}
    void playMusic(const std::string&, bool) override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    void stopMusic() override {}
    void setMusicVolume(float) override {}

  private:
    std::unordered_set<uint32_t> alive_;
};

}  // namespace

std::unique_ptr<AudioBackend> makeNullAudioBackend() {
    return std::make_unique<NullAudioBackend>();
}

using Op = AudioEvent::Op;

void RecordingAudioBackend::playEffect(uint32_t id, const std::string& file, const EffectParams& params) {
    alive_.insert(id);
    // Of the parameters only the loop flag reaches the event.
    events_.push_back(AudioEvent::play(file, id, params.loop));
}

void RecordingAudioBackend::stopEffect(uint32_t id) {
    // Erasing an id that is not there does nothing, yet the event below is still recorded, so a
    // redundant stop shows in the list.
    alive_.erase(id);
    events_.push_back(AudioEvent::forId(Op::Stop, id));
}

void RecordingAudioBackend::pauseEffect(uint32_t id) {
    events_.push_back(AudioEvent::forId(Op::Pause, id));
}
void RecordingAudioBackend::resumeEffect(uint32_t id) {
    events_.push_back(AudioEvent::forId(Op::Resume, id));
}
// One event stands for the whole call, whatever the number of ids, and an empty list is recorded
// too.
void RecordingAudioBackend::pauseEffects(const std::vector<uint32_t>&) {
    events_.push_back(AudioEvent::of(Op::PauseAll));
}
void RecordingAudioBackend::resumeEffects(const std::vector<uint32_t>&) {
    events_.push_back(AudioEvent::of(Op::ResumeAll));
}

void RecordingAudioBackend::stopEffects(const std::vector<uint32_t>& ids) {
    // The event carries no ids, so the set has to be updated from the list here.
    for (uint32_t id : ids) alive_.erase(id);
    events_.push_back(AudioEvent::of(Op::StopAll));
}

void RecordingAudioBackend::preloadEffect(const std::string& file) {
    events_.push_back(AudioEvent::preload(file));
}

void RecordingAudioBackend::setEffectsVolume(float volume) {
    events_.push_back(AudioEvent::volume(Op::EffectsVolume, volume));
}

void RecordingAudioBackend::playMusic(const std::string& file, bool loop) {
    events_.push_back(AudioEvent::musicPlay(file, loop));
}

void RecordingAudioBackend::pauseMusic() {
    events_.push_back(AudioEvent::of(Op::MusicPause));
}
void RecordingAudioBackend::resumeMusic() {
    events_.push_back(AudioEvent::of(Op::MusicResume));
}
void RecordingAudioBackend::stopMusic() {
    events_.push_back(AudioEvent::of(Op::MusicStop));
}

void RecordingAudioBackend::setMusicVolume(float volume) {
    events_.push_back(AudioEvent::volume(Op::MusicVolume, volume));
}

}  // namespace eng
