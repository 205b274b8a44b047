#pragma once

#include "../common/overlay_points.h"
#include "../common/play_fixture.h"
#include "app/globals.h"
#include "eng/director.h"
#include "eng/scene.h"
#include "eng/sprite.h"
#include "eng/testing/stub_scene.h"

namespace popup_test {

using play_test::kContinue;

// A clinic popup pushed over a stand-in treatment scene on a 4:3 device. The native-ad interval is
// out of reach unless a test brings it near.
class PopupFixture : public play_test::PlayFixture {
  protected:
    void SetUp() override {
        stubOverlayScreens();
        keepAdIntervalsAway();
    }

    template <class P>
    P* open(int dinosaur = 1) {
        which_level = dinosaur;
        useDevice();
        h.runScene(eng::testing::StubScene::create("Dino_Treatment_1"));
        h.step();
        eng::Scene* scene = P::createScene();
        EXPECT_NE(scene, nullptr);
        if (!scene) return nullptr;
        eng::Director::instance().pushScene(scene);
        h.step();
        return static_cast<P*>(scene->children().front());
    }

    bool popped() const { return h.stackDepth() == 1; }

    eng::testing::Harness& harness() { return h; }
};

}  // namespace popup_test
