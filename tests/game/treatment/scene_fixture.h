#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>

#include "../common/play_fixture.h"
#include "app/globals.h"
#include "common/coin_panal.h"
#include "eng/scene.h"
#include "eng/sprite.h"
#include "treatment/frame_settings.h"

namespace treatment_test {

// The Next button of the level-complete popup.
inline constexpr eng::Vec2 kLevelCompleteNext{512, 194};

// One dinosaur's treatment running on a 4:3 device, driven by touches in design coordinates. The
// screens it opens stand in as stubs (popups pop themselves after a second) unless a test
// registers the real ones; the ad intervals are out of reach.
template <class SceneLayer>
class SceneFixture : public play_test::PlayFixture {
  protected:
    SceneFixture(int level, std::span<const ToolSpec> tools) : level_(level), tools_(tools) {}

    void SetUp() override {
        stubOverlayScreens();
        keepAdIntervalsAway();
    }

    SceneLayer* start() {
        which_level = level_;
        sub_which_level = 3;
        useDevice();
        scene_ = runLayerScene<SceneLayer>(SceneLayer::createScene());
        return scene_;
    }

    const ToolSpec& toolSpec(int tool) const { return tools_[static_cast<std::size_t>(tool)]; }
    eng::Vec2 home(int tool) const { return toolSpec(tool).home; }
    // Where the finger goes so that the tool's tip (or a thumb-dragged tool's centre) lands on `at`.
    eng::Vec2 fingerFor(int tool, eng::Vec2 at) const {
        const eng::Vec2 tip = toolSpec(tool).tipStays ? eng::Vec2{} : toolSpec(tool).tip;
        return {at.x - tip.x - toolSpec(tool).liftX, at.y - tip.y - toolSpec(tool).lift};
    }

    // Steps until the tool's thumb rests on its home, then past the half second a pick blocks.
    bool waitForTool(int tool, double maxSeconds = 30) {
        const bool arrived = h.advanceUntil(
            [&] {
                eng::Sprite* thumb = scene_->thumb(tool);
                return thumb->position() == home(tool) && thumb->numberOfRunningActions() == 0;
            },
            maxSeconds);
        h.advance(0.6);
        return arrived;
    }
    // Steps until the tool's own sequence is over.
    bool waitForToolIdle(int tool, double maxSeconds = 10) {
        const bool idle = h.advanceUntil(
            [&] { return scene_->useSprite(tool)->numberOfRunningActions() == 0; }, maxSeconds);
        h.advance(0.6);
        return idle;
    }

    void pick(int tool) { pickAt(home(tool)); }
    void pickAt(eng::Vec2 at) {
        h.touchDown(at);
        h.step();
    }
    void moveTip(int tool, eng::Vec2 at) {
        h.touchMove(fingerFor(tool, at));
        h.step();
    }
    void release(eng::Vec2 at = {0, 0}) {
        h.touchUp(at);
        h.step();
    }
    // Picks the tool, brings its tip onto `at` and lifts the finger.
    void use(int tool, eng::Vec2 at) {
        pick(tool);
        moveTip(tool, at);
        release(fingerFor(tool, at));
    }
    // `moves` move events around `spot` with the tool in hand.
    void rub(int tool, eng::Vec2 spot, int moves) {
        for (int i = 0; i < moves; ++i) moveTip(tool, {spot.x + float(i % 2), spot.y});
    }

    // Moves the tool in hand over the points that `next` gives until it gives none or the tool has
    // left the hand.
    void sweep(int tool, const std::function<std::optional<eng::Vec2>()>& next, int maxMoves = 400) {
        for (int moves = 0; moves < maxMoves && scene_->toolInHand(); ++moves) {
            const std::optional<eng::Vec2> at = next();
            if (!at) return;
            moveTip(tool, *at);
        }
    }

    bool loopStarted(const std::string& file) const {
        for (const eng::AudioEvent& e : audio->events())
            if (e.op == eng::AudioEvent::Op::Play && e.file == file && e.loop) return true;
        return false;
    }
    // The effect last started from `file` has been stopped.
    bool lastStopped(const std::string& file) const {
        uint32_t id = 0;
        for (const eng::AudioEvent& e : audio->events())
            if (e.op == eng::AudioEvent::Op::Play && e.file == file) id = e.id;
        for (uint32_t s : stoppedIds())
            if (id != 0 && s == id) return true;
        return false;
    }

    int pushes() { return static_cast<int>(h.scenes().opened("push").size()); }
    bool waitForPop(double maxSeconds = 5) {
        return h.advanceUntil([&] { return h.stackDepth() == 1; }, maxSeconds);
    }

    SceneLayer* scene_ = nullptr;

  private:
    int level_;
    std::span<const ToolSpec> tools_;
};

}  // namespace treatment_test
