#include <memory>

#include "app/game_application.h"
#include "app/scene_list.h"
#include "common/dinosaur_animations.h"
#include "eng/application.h"
#include "eng/log.h"

namespace {
// The one application object of the process; a later hook call replaces (and deletes) it.
std::unique_ptr<GameApplication> theApplication;
}  // namespace

void eng::applicationEntryHook() {
    eng::platformLog(eng::LogLevel::Debug, "main", "applicationEntryHook: creating the application");
    registerGameScenes();
    eng::setFallbackFigureAnimations(dinosaurAnimations());
    theApplication.reset(new GameApplication);
}
