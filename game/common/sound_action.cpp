/*
 * Ties a sound effect to an action's life: startWithTarget keeps the id playEffect returns, and
 * stop hands back that id rather than the file name. clone and reverse both go through create, so
 * the new action carries no sound id from this one.
 */
#include "common/sound_action.h"

#include "eng/audio.h"

SoundAction* SoundAction::create(const std::string& fileName, float duration) {
    return eng::make<SoundAction>(fileName, duration);
}

bool SoundAction::init(const std::string& file, float duration) {
    if (!initWithDuration(duration)) return false;
    fileName = file;
    return true;
}

SoundAction* SoundAction::clone() const {
    return create(getFileName(), static_cast<float>(duration()));
}

SoundAction* SoundAction::reverse() const {
    return create(getFileName(), static_cast<float>(duration()));
}

void SoundAction::startWithTarget(eng::Node* target) {
    eng::IntervalAction::startWithTarget(target);
    soundID = eng::Audio::instance().playEffect(fileName, false, 1.0f, 0.0f, 1.0f);
}

void SoundAction::stop() {
    eng::IntervalAction::stop();
    eng::Audio::instance().stopEffect(soundID);
}
