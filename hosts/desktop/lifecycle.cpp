/*
 * One flag guards two mirrored sequences: the game is told before the sound stops, and sound and
 * clock are restored before the game hears of its return.
 */
#include "lifecycle.h"

#include "eng/application.h"
#include "eng/audio.h"

namespace desktop {

void Lifecycle::toBackground() {
    if (background_) return;
    background_ = true;
    if (auto* app = eng::Application::instance()) app->onBackground();
    eng::Audio::instance().suspendOutput();
}

void Lifecycle::toForeground() {
    if (!background_) return;
    background_ = false;
    eng::Audio::instance().resumeOutput();
    if (onResume_) onResume_();
    if (auto* app = eng::Application::instance()) app->onForeground();
}

}  // namespace desktop
