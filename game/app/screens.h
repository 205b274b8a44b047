#pragma once

namespace eng {
class Scene;
}

// The screens of the screen flow that the application core opens, created by class name through
// the scene registry. Each gives null when the screen cannot be built; the director then keeps the
// current scene.
namespace screens {

// The start screen, run first at start-up.
eng::Scene* loadingScreen();
// The inter-level loading screen that opens the next sub-level.
eng::Scene* loadingAd();
// The pause popup pushed over a play scene.
eng::Scene* pausePopup();

}  // namespace screens
