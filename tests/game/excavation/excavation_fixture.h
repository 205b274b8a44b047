#pragma once

#include <string>

#include "../common/overlay_points.h"
#include "../common/play_fixture.h"
#include "app/globals.h"
#include "common/coin_panal.h"
#include "eng/scene.h"
#include "eng/sprite.h"
#include "excavation/excavation_globals.h"

namespace excavation_test {

using play_test::kContinue;
using play_test::kNextButton;

// A sub-level scene running on a 4:3 device with the screens it opens standing in as stubs. The
// native-ad interval is out of reach unless a test brings it near.
class ExcavationFixture : public play_test::PlayFixture {
  protected:
    void SetUp() override {
        stubOverlayScreens();
        keepAdIntervalsAway();
    }

    template <class L>
    L* start(int dinosaur, int subLevel) {
        which_level = dinosaur;
        sub_which_level = subLevel;
        useDevice();
        return runLayerScene<L>(L::createScene());
    }

    static std::string texture(const eng::Node* node) {
        return static_cast<const eng::Sprite*>(node)->textureName();
    }

    bool nextButtonShown(coin_panal* overlay) const {
        return overlay && overlay->nextButton()->position() == kNextButton;
    }

    // Taps the overlay's Next button and lets its pulse end.
    void pressNext() {
        h.tap(kNextButton);
        h.advance(1);
    }
};

}  // namespace excavation_test
