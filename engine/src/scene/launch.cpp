/*
 * Starts the application that the entry hook created: surfaceAttributes is called before
 * onLaunched, and the autorelease pool is drained after launch.
 */
#include "eng/application.h"
#include "eng/log.h"
#include "eng/ref.h"

namespace eng {

void launchApplication() {
    applicationEntryHook();
    Application* app = Application::instance();
    ENG_ASSERT(app != nullptr, "the entry hook created no application");
    app->surfaceAttributes();
    const bool launched = app->onLaunched();
    ENG_ASSERT(launched, "the application failed to launch");
    autorelease_pool::drain();
}

}  // namespace eng
