#include "mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "eng/log.h"
#include "mixer_backend.h"

namespace desktop {
namespace {

// The sound libraries print their own complaints straight to the standard error while they look
// for a device; the window says in one line of its own what came of it.
class QuietStderr {
  public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ >= 0) {
            dup2(saved_, STDERR_FILENO);
            close(saved_);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int saved_ = -1;
};

// What opening the device came to; empty when sound plays.
std::string openDevice() {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return SDL_GetError();
    // Decoders are loaded on demand; a missing one only makes those files silent.
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return {};
    std::string why = Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return why.empty() ? "unknown error" : why;
}

}  // namespace

std::unique_ptr<eng::AudioBackend> openMixerAudio() {
    const std::string why = openDevice();
    if (!why.empty()) {
        // Said on the terminal too: the log goes to the trace only.
        std::fprintf(stderr, "game-desktop: no sound device (%s): playing silently\n", why.c_str());
        eng::logTagged("desktop", "no sound device (%s): playing silently", why.c_str());
        return eng::makeNullAudioBackend();
    }
    return std::make_unique<MixerBackend>();
}

}  // namespace desktop
