/*
 * Keeps only the ids of the effects that count as sounding: loops until they are stopped,
 * one-shots until their time is over.
 */
#include "streamed_audio.h"

namespace headless {

void StreamedAudioBackend::playEffect(uint32_t id, const std::string&, const eng::EffectParams& params) {
    // Clearing at each start keeps the map small even if isEffectAlive() is never called.
    forgetEnded();
    if (params.loop) {
        loops_.insert(id);
    } else {
        oneShots_[id] = clock_();
    }
}

void StreamedAudioBackend::stopEffect(uint32_t id) {
    loops_.erase(id);
    oneShots_.erase(id);
}

void StreamedAudioBackend::stopEffects(const std::vector<uint32_t>& ids) {
    for (uint32_t id : ids) stopEffect(id);
}

bool StreamedAudioBackend::isEffectAlive(uint32_t id) const {
    forgetEnded();
    return loops_.count(id) != 0 || oneShots_.count(id) != 0;
}

// Ids rise with start time, so the ended one-shots are the first ones.
void StreamedAudioBackend::forgetEnded() const {
    // A one-shot started at 5 s is gone from 65 s on.
    const double now = clock_();
    while (!oneShots_.empty() && now - oneShots_.begin()->second >= kOneShotSeconds)
        oneShots_.erase(oneShots_.begin());
}

}  // namespace headless
