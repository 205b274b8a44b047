#include "mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "eng/log.h"
#include "mixer_backend.h"

namespace desktop {

std::unique_ptr<eng::AudioBackend> openMixerAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        eng::logTagged("desktop", "no audio (%s): playing silently", SDL_GetError());
        return eng::makeNullAudioBackend();
    }
    // Decoders are loaded on demand; a missing one only makes those files silent.
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        eng::logTagged("desktop", "no audio device (%s): playing silently", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return eng::makeNullAudioBackend();
    }
    return std::make_unique<MixerBackend>();
}

}  // namespace desktop
