#pragma once

#include <algorithm>
#include <string>

#include "scene_fixture.h"
#include "treatment/dino_treatment_12.h"
#include "treatment/dino_treatment_12_tables.h"
#include "treatment/xray_frame.h"

namespace treatment_test {

// Dinosaur 12's treatment, with its stitching and bolt popups standing in.
class Dino12Fixture : public SceneFixture<Dino_Treatment_12> {
  protected:
    Dino12Fixture() : SceneFixture(12, d12::kTools) {}

    void SetUp() override {
        SceneFixture::SetUp();
        for (const char* popup : {"Dino_12_cut_stich", "Dino_12_Xray_Puzzle_1", "Dino_12_Xray_Puzzle_2"})
            stub(popup, eng::testing::StubOptions::popping(1.0));
    }

    // Where the tweezers' tip goes for a bit: on it, or as low on it as a finger inside the view
    // can bring the tip (a bit low on the dinosaur is reached by its upper part).
    static eng::Vec2 bitTip(const d12::BitRow& bit) { return {bit.start.x, std::max(bit.start.y, 100.0f)}; }
    static eng::Vec2 woundAt(int w) { return d12::kWoundRows[static_cast<std::size_t>(w)].wound; }
    // The dropper's tip is 160 above the finger: low wounds are reached by their upper part.
    static eng::Vec2 dropperTip(int w) { return {woundAt(w).x, std::max(woundAt(w).y, 170.0f)}; }
    // The middle of an X-ray area's zone, and where the finger goes for the tool's tip to reach it.
    static eng::Vec2 areaMiddle(int area) {
        const eng::Rect& z = d12::kXrayZones[static_cast<std::size_t>(area - 1)].zone;
        return {z.origin.x + z.size.width / 2, z.origin.y + z.size.height / 2};
    }
    static eng::Vec2 xrayFinger(int area) {
        const eng::Vec2 tip = areaMiddle(area);
        return {tip.x - XrayFrame::kTip.x - XrayFrame::kGrip.x,
                tip.y - XrayFrame::kTip.y - XrayFrame::kGrip.y};
    }

    // Steps until a popup has come up over the scene and popped itself again.
    bool waitThroughPopup(double maxSeconds = 10) {
        return h.advanceUntil([&] { return h.stackDepth() == 2; }, maxSeconds) && waitForPop(maxSeconds);
    }

    bool logged(const std::string& line) {
        const std::vector<std::string> lines = h.log().lines("log");
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    // One drag per target, each once the tool's last sequence is over.
    template <std::size_t N>
    void pluckAll(int tool, const std::array<d12::BitRow, N>& bits) {
        for (std::size_t k = 1; k < N; ++k) {
            ASSERT_TRUE(waitForToolIdle(tool)) << "bit " << k;
            use(tool, bitTip(bits[k]));
        }
    }
    void treatEachWound(int tool, eng::Vec2 (*tipFor)(int),
                        void (*popupPlayer)(eng::testing::Harness&) = nullptr) {
        for (int w = 1; w <= Dino_Treatment_12::kWounds; ++w) {
            ASSERT_TRUE(waitForToolIdle(tool)) << "wound " << w;
            use(tool, tipFor(w));
            if (popupPlayer) popupPlayer(h);
        }
    }

    // Plays step n by touches, from the entry of its tool to its last hit; the stitching step's
    // popups are played by `stitcher` when given.
    void playStep(int n, void (*stitcher)(eng::testing::Harness&) = nullptr) {
        ASSERT_TRUE(waitForTool(n, 40)) << "tool " << n;
        switch (n) {
            case 1:
                return pluckAll(1, d12::kFirstBitRows);
            case 2:
                return pluckAll(2, d12::kSecondBitRows);
            case 3:
                pick(3);
                rub(3, d12::kTowelDirtAt, 255);
                return release();
            case 4:
                pick(4);
                for (int k = 1; k <= Dino_Treatment_12::kSpraySpots; ++k)
                    rub(4, d12::kSpraySpotsAt[static_cast<std::size_t>(k)], 51);
                return release();
            case 5:
                return treatEachWound(5, &woundAt, stitcher);
            case 6:
                return treatEachWound(6, &dropperTip);
            default:
                return treatEachWound(7, &woundAt);
        }
    }
    void playUpTo(int lastStep, void (*stitcher)(eng::testing::Harness&) = nullptr) {
        for (int n = 1; n <= lastStep; ++n) playStep(n, stitcher);
    }

    // Arms the X-ray tool on its thumb once it has come in, and picks it up at its stand-by point.
    void armAndPickTheXray() {
        ASSERT_TRUE(waitForTool(8, 20));
        h.tap(home(8));
        pickAt(d12::kXray.standBy);
    }
    // With the X-ray tool in hand, brings its tip into the area and lifts the finger.
    void bringTheXrayTo(int area) {
        h.touchMove(xrayFinger(area));
        h.step();
        release(xrayFinger(area));
    }
    // Picks the X-ray tool up where it waits (once its last sequence is over) and takes the area.
    void takeAreaFromWhereTheToolWaits(int area) {
        ASSERT_TRUE(waitForToolIdle(8));
        pickAt(scene_->useSprite(8)->position());
        bringTheXrayTo(area);
    }
};

}  // namespace treatment_test
