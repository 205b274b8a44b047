#pragma once

#include <string>

#include "../common/play_fixture.h"
#include "app/globals.h"
#include "common/coin_panal.h"
#include "eng/scene.h"
#include "eng/sprite.h"
#include "excavation/excavation_globals.h"

namespace excavation_test {

inline constexpr eng::Vec2 kNextButton{250, 710};
inline constexpr eng::Vec2 kContinue{762, 174};

// A sub-level scene running on a 4:3 device with the screens it opens standing in as stubs. The
// native-ad interval is out of reach unless a test brings it near.
class ExcavationFixture : public play_test::PlayFixture {
  protected:
    void SetUp() override {
        stub("Loading_AD");
        stub("Exit_PopUp_Ad_View", eng::testing::StubOptions::popping(0.2));
        Firebase_NativeADTimeCount = 100000;
        Firebase_FullADTimeCount = 100000;
    }

    template <class L>
    L* start(int dinosaur, int subLevel) {
        which_level = dinosaur;
        sub_which_level = subLevel;
        h.setDeviceSize(2048, 1536);
        Device_Resosultion_Height = 1536;
        eng::Scene* scene = L::createScene();
        EXPECT_NE(scene, nullptr);
        if (!scene) return nullptr;
        h.runScene(scene);
        h.step();
        return static_cast<L*>(scene->children().front());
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
