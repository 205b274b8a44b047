#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "eng/progress_timer.h"
#include "eng/sprite.h"
#include "popup_fixture.h"
#include "popups/dino_9_popup.h"
#include "popups/dino_9_popup_tables.h"
#include "tray_touches.h"

namespace popup_test {

// The stages of the eye popup in their order: its tools by number, with the number test between
// tools 8 and 10 (tool 10's stage holds the lens test).
inline constexpr int kNumberStage = 9;
inline constexpr std::array<int, 12> kStages{1, 2, 3, 4, 5, 6, 7, 8, kNumberStage, 10, 11, 12};

// Empty ground in every stage: on no thumb, chart, eye or overlay button.
inline constexpr eng::Vec2 kEmptyGround{100, 700};
inline constexpr eng::Vec2 kEyeTapPoint{504, 443};
inline constexpr eng::Vec2 kOnTheTray{879, 200};

// The eye popup pushed over a stand-in treatment scene and played by touches.
class Dino9PopupFixture : public PopupFixture {
  protected:
    Dino_9_Popup* start() {
        popup_ = open<Dino_9_Popup>(9);
        return popup_;
    }

    const PopupTool& tool(int n) const { return d9::kToolTable[static_cast<std::size_t>(n)]; }
    // Where the finger goes so that the tool's tip lands on `at`.
    eng::Vec2 fingerFor(int n, eng::Vec2 at) const { return tray_touch::fingerForTip(tool(n), at); }

    // Steps until tool n's thumb rests on its home, then past the half second a pick blocks.
    bool waitForTool(int n, double maxSeconds = 30) {
        const bool arrived = h.advanceUntil(
            [&] {
                eng::Sprite* thumb = popup_->thumb(n);
                return thumb->position() == popup_->home(n) && thumb->numberOfRunningActions() == 0;
            },
            maxSeconds);
        h.advance(0.6);
        return arrived;
    }
    // Steps until every thumb of the chart rests on its home.
    bool waitForChart(const ChoiceTest& chart, double maxSeconds = 30) {
        const bool arrived = h.advanceUntil(
            [&] {
                for (int k = 1; k <= chart.answers(); ++k)
                    if (chart.thumb(k)->position() != chart.home(k) ||
                        chart.thumb(k)->numberOfRunningActions())
                        return false;
                return true;
            },
            maxSeconds);
        h.advance(0.6);
        return arrived;
    }

    void pick(int n) {
        h.touchDown(popup_->home(n));
        h.step();
    }
    void moveTip(int n, eng::Vec2 at) {
        h.touchMove(fingerFor(n, at));
        h.step();
    }
    void release(eng::Vec2 at = {0, 0}) {
        h.touchUp(at);
        h.step();
    }
    // Picks the tool, brings its tip onto `at` and lifts the finger.
    void use(int n, eng::Vec2 at) {
        pick(n);
        moveTip(n, at);
        release(fingerFor(n, at));
    }
    // `moves` moves of the tool in hand around `spot`.
    void rub(int n, eng::Vec2 spot, int moves) {
        for (int i = 0; i < moves; ++i) moveTip(n, {spot.x + float(i % 2), spot.y});
    }
    void tapAndStep(eng::Vec2 at) {
        h.tap(at);
        h.step();
    }

    // Waits for the stage to come in and plays it to its end by touches.
    void playStage(int stage) {
        if (stage == kNumberStage) {
            ASSERT_TRUE(waitForChart(popup_->numberTest()));
            tapAndStep(d9::kNumberHomes[static_cast<std::size_t>(popup_->numberAnswer())]);
            h.advance(1.2);
            tapAndStep(d9::kNumberHomes[3]);
            return;
        }
        ASSERT_TRUE(waitForTool(stage)) << "tool " << stage;
        switch (stage) {
            case 1:
                use(1, {522, 481});
                break;
            case 2:
                for (int j = 1; j <= d9::kDirtBits; ++j) {
                    use(2, d9::kDirtBitSpots[static_cast<std::size_t>(j)]);
                    h.advance(0.6);
                }
                break;
            case 3:
                use(3, d9::kEyeSpots[1]);
                h.advance(3.3);
                use(3, d9::kEyeSpots[2]);
                break;
            case 4:
                pick(4);
                rub(4, d9::kTearBarSpots[1], 50);
                rub(4, d9::kTearBarSpots[2], 50);
                release();
                break;
            case 5:
                pick(5);
                for (int k = 1; k <= d9::kSmudges; ++k)
                    rub(5, d9::kSmudgeSpots[static_cast<std::size_t>(k)], 50);
                release();
                break;
            case 6:
                use(6, d9::kEyeSpots[1]);
                h.advance(0.5);
                tapAndStep(kEyeTapPoint);
                break;
            case 7:
                use(7, d9::kHintRingSpot);
                break;
            case 8:
                pick(8);
                rub(8, d9::kLaserDirtSpots[1], 50);
                rub(8, d9::kLaserDirtSpots[2], 50);
                release();
                break;
            case 10:
                use(10, d9::kEyeSpots[1]);
                ASSERT_TRUE(waitForChart(popup_->lensTest()));
                tapAndStep(d9::kLensHomes[4]);
                h.advance(0.6);
                tapAndStep(d9::kLensHomes[4]);
                break;
            case 11:
                use(11, kOnTheTray);
                break;
            case 12:
                use(12, d9::kEyeSpots[1]);
                break;
            default:
                FAIL() << "no stage " << stage;
        }
    }
    // Plays the stages before `stage`, from stage `from` on.
    void playUpTo(int stage, int from = 1) {
        bool playing = false;
        for (int s : kStages) {
            if (s == stage) return;
            playing = playing || s == from;
            if (!playing) continue;
            playStage(s);
            if (::testing::Test::HasFatalFailure()) return;
        }
    }

    // Every effect started from `file` has been stopped again.
    bool allStopped(const std::string& file) const {
        const std::vector<uint32_t> stopped = stoppedIds();
        bool any = false;
        for (const eng::AudioEvent& e : audio->events()) {
            if (e.op != eng::AudioEvent::Op::Play || e.file != file) continue;
            any = true;
            if (std::find(stopped.begin(), stopped.end(), e.id) == stopped.end()) return false;
        }
        return any;
    }

    Dino_9_Popup* popup_ = nullptr;
};

}  // namespace popup_test
