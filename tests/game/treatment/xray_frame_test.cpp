/*
 * Calls the x-ray tool's logic directly, without sending touches, and checks its states and its
 * limits on the screen. The calls build on one another: build() ties the sprites to the values,
 * arm() brings the tool from its parking place to its stand-by place, pick() takes it, drag()
 * moves it with its tip, and take() looks for a zone under the tip. take() gives the zone's number
 * counted from 1, or 0 when there is nothing to take.
 */
#include "treatment/xray_frame.h"

#include <array>

#include "../common/play_fixture.h"
#include "common/hand_indication.h"
#include "common/parking.h"
#include "common/placed_sprite.h"
#include "eng/sprite.h"
#include "treatment/target_tags.h"

namespace {

// Two zones far apart, as a scene with two places to look at has them.
constexpr std::array<XrayZone, 2> kZones{{
    {.zone = {300, 200, 100, 50}, .arrow = {300, 200}, .hold = {250, 700}},
    {.zone = {600, 200, 100, 50}, .arrow = {650, 200}, .hold = {450, 640}},
}};
// The zones' arrows and holds follow no common rule, one arrow at its zone's corner and the other
// halfway along its side, so a place worked out from the zone would fail the test.
constexpr XrayFrameValues kValues{
    .picture = {.at = {780, 540},
                .screenAt = {175.5f, 119.36f},
                .bone = "DT_12_Bone_1.png",
                .boneAt = {164.75f, 124.48f},
                .hintAt = {155.54f, 86.59f}},
    .standBy = {350, 700},
    .zones = kZones,
};

class XrayFrameTest : public play_test::PlayFixture {
  protected:
    void SetUp() override {
        eng::Layer* layer = runPlayLayer();
        hints = Hand_Indication::create();
        layer->addChild(hints, 100);
        thumb = addSprite(layer, "DT_Thumb_Tool_10_8.png", {175.78f, 52.22f}, 2);
        tool = addSprite(layer, "DT_Use_Tool_10_8.png", kParking, 10);
        tip = addSprite(layer, "dummy_dot.png", {1200, 92}, -100);
        frame.build(layer, thumb, tool, kValues);
        h.step();
    }
    // Drags the armed tool so that its tip lands on `at`.
    void tipTo(eng::Vec2 at) {
        // Undoes the two offsets that drag() adds, from finger to tool and from tool to tip. It
        // holds only while the tool is above its lowest height of 647.
        frame.drag(
            {at.x - XrayFrame::kTip.x - XrayFrame::kGrip.x, at.y - XrayFrame::kTip.y - XrayFrame::kGrip.y},
            tip);
    }

    XrayFrame frame;
    Hand_Indication* hints = nullptr;
    eng::Sprite* thumb = nullptr;
    eng::Sprite* tool = nullptr;
    eng::Sprite* tip = nullptr;
};

TEST_F(XrayFrameTest, EachZoneIsTakenOnceInEitherOrderAndTheToolIsDoneAfterBoth) {
    EXPECT_FALSE(frame.pick(kValues.standBy, false));  // not armed: the tool waits off screen
    ASSERT_TRUE(frame.arm(thumb->position(), hints));
    EXPECT_FALSE(frame.arm(thumb->position(), hints));
    EXPECT_EQ(tool->position(), kValues.standBy);
    EXPECT_FALSE(frame.pick(kValues.standBy, true));  // something else is held
    ASSERT_TRUE(frame.pick(kValues.standBy, false));
    EXPECT_EQ(frame.arrowTarget(), kZones[0].arrow);

    // The middle of the second zone, 600 + 50 and 200 + 25, taken first to show that the order is
    // free.
    tipTo({650, 225});
    EXPECT_EQ(frame.take(tip, hints), 2);
    EXPECT_TRUE(frame.frame()->isVisible());
    EXPECT_EQ(tool->position(), kZones[1].hold);
    EXPECT_EQ(tool->tag(), Tag_Todo);
    EXPECT_EQ(frame.take(tip, hints), 0);
    // The arrow points at the first zone not yet taken, whichever was taken last.
    EXPECT_EQ(frame.arrowTarget(), kZones[0].arrow);

    tipTo({350, 225});
    EXPECT_EQ(frame.take(tip, hints), 1);
    EXPECT_EQ(tool->tag(), Tag_Done);
    EXPECT_EQ(frame.arrowTarget(), std::nullopt);
    tipTo({650, 225});
    EXPECT_EQ(frame.take(tip, hints), 0);
}

TEST_F(XrayFrameTest, LowOnTheScreenTheToolStaysAtSixFortySevenAndItsTipFollows) {
    frame.arm(thumb->position(), hints);
    frame.pick(kValues.standBy, false);
    // The grip adds {55, 400} to the touch. A touch at height 0 would put the tool at 400 and is
    // raised to 647, 247 lands exactly on the limit, and 300 gives 700 freely.
    for (const auto& [touch, at] : std::array<std::pair<eng::Vec2, eng::Vec2>, 3>{
             {{{100, 0}, {155, 647}}, {{100, 247}, {155, 647}}, {{100, 300}, {155, 700}}}}) {
        frame.drag(touch, tip);
        EXPECT_EQ(tool->position(), at) << touch.y;
        // The tip is measured from the tool's limited place and not from the finger, so the two
        // stay together at the limit.
        EXPECT_EQ(tip->position(), at + XrayFrame::kTip) << touch.y;
    }
}

}  // namespace
