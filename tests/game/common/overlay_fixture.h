#pragma once

#include "common/coin_panal.h"
#include "eng/button.h"
#include "eng/director.h"
#include "overlay_points.h"
#include "play_fixture.h"

namespace play_test {

// A running play layer carrying one overlay at z-order 200, with the screens the overlay opens
// standing in as stubs.
class OverlayFixture : public PlayFixture {
  protected:
    void SetUp() override {
        stubOverlayScreens();
        layer = runPlayLayer();
        createOverlay();
    }

    void createOverlay() {
        overlay = coin_panal::create();
        ASSERT_NE(overlay, nullptr);
        layer->addChild(overlay, 200);
        h.step();
    }

    int pushes() { return static_cast<int>(h.scenes().opened("push").size()); }
    int replaces() { return static_cast<int>(h.scenes().opened("replace").size()); }

    eng::Layer* layer = nullptr;
    coin_panal* overlay = nullptr;
};

}  // namespace play_test
