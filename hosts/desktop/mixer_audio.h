#pragma once

#include <memory>

#include "eng/audio.h"

namespace desktop {

// Sound through SDL_mixer: 44.1 kHz stereo, 32 effect channels. Returns the silent backend, with
// one log line, when no audio device opens.
std::unique_ptr<eng::AudioBackend> openMixerAudio();

}  // namespace desktop
