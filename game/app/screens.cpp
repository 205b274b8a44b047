/*
 * Creates screens by registered name, so callers need no scene headers; the scenes must be
 * registered beforehand.
 */
#include "app/screens.h"

#include "eng/scene_registry.h"

namespace screens {

eng::Scene* loadingScreen() {
    return eng::SceneRegistry::create("loading_screen");
}

eng::Scene* loadingAd() {
    return eng::SceneRegistry::create("Loading_AD");
}

eng::Scene* pausePopup() {
    return eng::SceneRegistry::create("Exit_PopUp_Ad_View");
}

}  // namespace screens
