/*
 * Holds the layout of the dinosaur 7 treatment as compile-time constants, read by the scene
 * building and by the step methods. Points say where pictures rest or hints appear, zones are what
 * a tool tip is tested against, and kDustbin and kWash set up the two helpers of those types. The
 * tool() and stethoscope() builders fill kTools, which kFrame takes in together with its changes
 * to kTrayFrame. Tools and wash spots are numbered from 1, with an empty entry at index 0.
 */
#pragma once

#include <array>

#include "eng/math.h"
#include "treatment/dino_treatment_7.h"
#include "treatment/dustbin.h"
#include "treatment/frame_settings.h"
#include "treatment/wash_pass.h"

// The places, tools and targets of the dinosaur 7 treatment, in design coordinates.
namespace d7 {

// Sets the size of kTools. A further tool also needs its action in the table inside
// Dino_Treatment_7::toolAction.
inline constexpr int kToolsInUse = 9;
// Sets the size of kSpotPoints. Raised without a new point, it would leave a default point at the
// end, which buildTargets would still add as a spot.
inline constexpr int kWashSpots = 25;

inline constexpr eng::Vec2 kNosePoint{146.61f, 345.09f};
inline constexpr eng::Vec2 kSprayPoint{339.29f, 304.13f};
inline constexpr eng::Vec2 kSteamPoint{270.97f, 461.82f};
inline constexpr eng::Vec2 kWashPoint{517.37f, 258.05f};
inline constexpr eng::Vec2 kReadingHint{167.34f, 335.87f};
inline constexpr eng::Vec2 kReadingPoint{257.92f, 400.38f};
inline constexpr eng::Vec2 kHeartHint{485.9f, 291.84f};
// Where the stethoscope's centre is put, not its tip. With the tip offset of (140, -80) the tip
// rests at (457.03, 263.04), inside kChestZone.
inline constexpr eng::Vec2 kChestPoint{317.03f, 343.04f};
inline constexpr eng::Vec2 kMouthPoint{178.85f, 335};
// Shared by the reading tool and the food, so moving it changes steps 2 and 9.
inline constexpr eng::Rect kMouthZone{175.02f, 339.97f, 100, 30};
inline constexpr eng::Rect kChestZone{419.89f, 248.83f, 130, 120};

// The dirty swab stops over the bin's opening before it drops in.
inline constexpr eng::Vec2 kOverTheBin{204.95f, 207.87f};
// Counted in the bin's own coordinates, since the swab is its child. The drop of 200 in binTheSwab
// takes it from 211.68 down to 11.68.
inline constexpr eng::Vec2 kBinnedSwabAt{86.69f, 211.68f};
inline constexpr DustbinLayout kDustbin{
    .picture = "DT_Thumb_Tool_2_1.png",
    .front = "DT_Use_Tool_2_1.png",
    .park = {-90, 91.14f},
    .home = {210, 91.14f},
    .z = 0,
    .frontZ = 1,
    .entryTime = 1.0f,
    .exitOffset = 500,
};
// Has to stay above the 0.3 seconds of the swab's drop, or the bin would set off while the swab is
// still falling.
inline constexpr float kBinLeavesAfter = 0.5f;

// The steam machine rests tilted over the dirt while its sound runs.
inline constexpr eng::Vec2 kSteamAt{279.41f, 508};
inline constexpr float kSteamTilt = 20;
inline constexpr float kSteamSoundLength = 1.97f;
// Horizontal scale of the hit dot while the spray is in hand.
inline constexpr float kSprayStretch = 4;

inline constexpr eng::Vec2 kStethoscopeShown{870.48f, 108.54f};
// The shown place moved 500 to the right at the same height, so the display slides in and out
// level.
inline constexpr eng::Vec2 kStethoscopeParked{1370.48f, 108.54f};
// Counts from the start of the heartbeat to the moment Tool8_Action stops its sound.
inline constexpr float kHeartbeatListened = 3.0f;

// The position in the list is the spot's number, as buildTargets adds the spots in this order
// after skipping entry 0.
inline constexpr std::array<eng::Vec2, kWashSpots + 1> kSpotPoints{{
    {},
    {185, 387.07f},
    {210.33f, 409.6f},
    {265.6f, 412.67f},
    {270.97f, 363.52f},
    {313.95f, 305.15f},
    {347.73f, 263.17f},
    {414.51f, 291.84f},
    {416.05f, 230.4f},
    {406.84f, 172.03f},
    {425.26f, 132.1f},
    {492.81f, 204.8f},
    {564.97f, 199.68f},
    {608.72f, 152.58f},
    {578.02f, 119.81f},
    {617.16f, 208.9f},
    {692.39f, 198.66f},
    {733.84f, 175.1f},
    {647.1f, 246.78f},
    {571.11f, 266.24f},
    {492.81f, 265.22f},
    {463.64f, 322.56f},
    {508.93f, 347.14f},
    {554.22f, 316.42f},
    {577.25f, 350.21f},
    {624.07f, 306.18f},
}};

// Soap, shower and towel over the 25 spots; every drop runs down from its spot.
inline constexpr WashSpec kWash{
    .foamFile = "DT_5_3_bubble.png",
    .dropFile = "DT_5_drop.png",
    .foamZ = 2,
    .dropZ = 5,
    .spotBox = 30,
    .gain = 4,
    .soapFade = 5,
    .rinseFade = 5,
    .soapDoneAt = {510.46f, 292.86f},
    .soapDoneDelay = 0.5f,
    .rinseDoneAt = {521.98f, 222.21f},
    .rinseDoneDelay = 0.1f,
    .dryDoneAt = {521.98f, 222.21f},
    .dryDoneDelay = 0.1f,
    .soapParticleHides = false,
};

using enum ThumbAtPick;

// Fills what the tools have in common, such as the lift of 110 above the finger. The thumb choice
// comes before the bar flag, so an entry that wants the bar must spell out Hide or Keep as well;
// tools 1, 3, 5 and 6 do so.
constexpr ToolSpec tool(const char* thumbFile, const char* useFile, eng::Vec2 home, eng::Vec2 tip,
                        eng::Vec2 hint, ThumbAtPick thumb = Hide, bool bar = false) {
    ToolSpec t{home, 110, tip, thumb, ToolReturn::HomeHideThumb, {}, true, bar, hint};
    t.thumbFile = thumbFile;
    t.useFile = useFile;
    return t;
}

// Built apart because it also needs a sideways lift. The centre hangs (70, 110) from the finger
// and the tip (140, -80) from the centre, so the tool listens at (210, 30) from the finger.
constexpr ToolSpec stethoscope() {
    ToolSpec t =
        tool("DT_Thumb_Tool_7_8.png", "DT_Use_Tool_7_8.png", {872.01f, 88.06f}, {140, -80}, kHeartHint);
    t.liftX = 70;
    return t;
}

// The swab and the food leave their thumbs on the tray while they are dragged.
inline constexpr std::array<ToolSpec, kToolsInUse + 1> kTools{{
    {},
    tool("DT_Thumb_Tool_7_1.png", "DT_Use_Tool_7_1.png", {870.48f, 90.11f}, {0, 0}, kNosePoint, Keep, true),
    tool("DT_Thumb_Tool_6_4.png", "DT_Use_Tool_6_4.png", {871.24f, 82.94f}, {-55, -60}, kReadingHint),
    tool("DT_Thumb_Tool_7_3.png", "DT_Use_Tool_7_3.png", {866.64f, 130.05f}, {-55, 60}, kSprayPoint, Hide,
         true),
    tool("DT_Thumb_Tool_7_4.png", "DT_Thumb_Tool_7_4.png", {867.41f, 87.04f}, {0, 0}, kSteamPoint),
    tool("DT_Thumb_Tool_5_4.png", "DT_Use_Tool_5_4.png", {864.34f, 77.82f}, {0, 0}, kWashPoint, Hide, true),
    tool("DT_Thumb_Tool_5_5.png", "DT_Use_Tool_5_5.png", {872.01f, 83.97f}, {-60, -30}, kWashPoint, Hide,
         true),
    tool("DT_Thumb_Tool_5_6.png", "DT_Use_Tool_5_6.png", {866.64f, 129.02f}, {0, 0}, kWashPoint),
    stethoscope(),
    tool("DT_Thumb_Tool_1_8.png", "DT_Use_Tool_1_8.png", {880.46f, 83.97f}, {0, 0}, kMouthPoint, Keep),
}};

// Starts from the common tray frame, so a setting not named here keeps the value it has in
// kTrayFrame. The globals go in by address, as their values are not known at compile time.
inline constexpr FrameSettings kFrame = [] {
    FrameSettings frame = kTrayFrame;
    frame.handGlobal = &Hand_D7;
    frame.coinGlobal = &D7_Coin;
    frame.background = "DT_Bg_6.png";
    frame.shadow = "DT_Dino_Shadow_7.png";
    frame.shadowAt = {512, 384};
    frame.dinosaurAt = {488.2f, 36.86f};
    frame.tools = kTools;
    frame.barZ = 9;
    frame.hitDotPark = {853.59f, 190.46f};
    return frame;
}();

}  // namespace d7
