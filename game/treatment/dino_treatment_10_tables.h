#pragma once

#include <array>

#include "eng/math.h"
#include "treatment/dino_treatment_10.h"
#include "treatment/frame_settings.h"
#include "treatment/treatment_frame.h"
#include "treatment/tweezer_pluck.h"
#include "treatment/xray_frame.h"

// The places, tools and targets of the dinosaur 10 treatment, in design coordinates.
namespace d10 {

inline constexpr int kToolsInUse = 8;
inline constexpr int kSpots = Dino_Treatment_10::kSpots;

inline constexpr eng::Vec2 kPluckSpot{823.65f, 339.97f};
inline constexpr PluckSpec kTweezers{"DT_10_Use_Tool_10_1_1.png", "DT_10_Use_Tool_10_1.png"};

// Steps 3 to 7 work on the same four places: the spray dirt, the blood patch, the wound and its
// bandage of one number lie within a few units of each other. Where the collector and the dropper
// stand while they treat a place, the needle's path over its wound and the three stitches it leaves.
struct PlaceRow {
    eng::Vec2 spray;
    eng::Vec2 blood;
    eng::Vec2 collector;
    eng::Vec2 dropper;
    eng::Vec2 wound;
    float woundRotation;
    eng::Vec2 bandage;
    float bandageRotation;
    eng::Vec2 needleStart;
    eng::Vec2 needleEnd;
    std::array<eng::Vec2, Dino_Treatment_10::kStitchesPerWound + 1> stitches;
    float stitchRotation;
};

inline constexpr std::array<PlaceRow, kSpots + 1> kPlaces{{
    {},
    {{258.69f, 392.19f},
     {257.92f, 377.86f},
     {260.22f, 462.85f},
     {238.73f, 340.99f},
     {260.22f, 377.86f},
     -20,
     {260.99f, 384},
     30,
     {277.88f, 408.58f},
     {312.42f, 410.62f},
     {{{}, {246.4f, 379.9f}, {260.22f, 384}, {272.5f, 387.07f}}},
     -10},
    {{194.21f, 274.43f},
     {198.04f, 269.31f},
     {196.51f, 346.11f},
     {175.02f, 225.28f},
     {201.12f, 268.29f},
     -60,
     {200.35f, 275.46f},
     -20,
     {223.38f, 287.74f},
     {247.94f, 313.34f},
     {{{}, {188.83f, 266.24f}, {198.81f, 274.43f}, {210.33f, 281.6f}}},
     -30},
    {{743.82f, 449.54f},
     {751.5f, 439.3f},
     {746.12f, 521.22f},
     {723.86f, 405.5f},
     {751.5f, 438.27f},
     10,
     {754.57f, 443.39f},
     40,
     {766.85f, 478.21f},
     {809.84f, 459.78f},
     {{{}, {738.45f, 446.46f}, {752.26f, 444.42f}, {766.08f, 439.3f}}},
     0},
    {{815.98f, 356.35f},
     {827.49f, 330.75f},
     {823.65f, 411.65f},
     {806, 294.91f},
     {825.96f, 328.7f},
     20,
     {828.26f, 334.85f},
     60,
     {844.38f, 372.74f},
     {881.22f, 348.16f},
     {{{}, {818.28f, 342.02f}, {828.26f, 334.85f}, {835.93f, 327.68f}}},
     30},
}};

inline constexpr std::array<eng::Vec2, Dino_Treatment_10::kTowelSpots + 1> kTowelPoints{
    {{}, {241.03f, 340.99f}, {732.31f, 398.34f}}};

// Step 8: where the hand blinks over the thumb, the zone the X-ray tool looks for, and where the
// particle shows once its popup has closed.
inline constexpr eng::Vec2 kBlinkPoint{317.79f, 74.75f};
inline constexpr eng::Vec2 kAfterPopupPoint{472.08f, 219.14f};
inline constexpr std::array<XrayZone, 1> kXrayZones{{
    {.zone = {630.21f, 348.16f, 130, 80}, .arrow = {680.88f, 392.19f}, .hold = {673.2f, 780}},
}};
inline constexpr XrayFrameValues kXray{
    .picture = {.at = {782.97f, 128},
                .screenAt = {175.5f, 119.36f},
                .bone = "DT_10_Bone_1.png",
                .boneAt = {174.73f, 121.4f},
                .hintAt = {252.26f, 158.27f}},
    .standBy = {350, 670},
    .zones = kXrayZones,
};

using enum ThumbAtPick;
using enum ToolReturn;

constexpr ToolSpec tool(const char* thumbFile, const char* useFile, eng::Vec2 home, float lift, eng::Vec2 tip,
                        eng::Vec2 hint, bool bar = false) {
    ToolSpec t{home, lift, tip, Hide, HomeHideThumb, {}, false, bar, hint};
    t.thumbFile = thumbFile;
    t.useFile = useFile;
    return t;
}

// The bandage's thumb stays in view while a bandage is in hand.
constexpr ToolSpec bandage() {
    ToolSpec t = tool("DT_Thumb_Tool_1_3.png", "DT_Use_Tool_1_3.png", {95.95f, 34.82f}, 110, {0, 0},
                      kPlaces[1].bandage);
    t.thumbAtPick = Keep;
    return t;
}

// The X-ray tool is never picked from its thumb: a tap arms it, and the tool is picked by itself.
constexpr ToolSpec xrayTool() {
    ToolSpec t = tool("DT_Thumb_Tool_10_8.png", "DT_Use_Tool_10_8.png", {175.78f, 52.22f}, XrayFrame::kGrip.y,
                      XrayFrame::kTip, kBlinkPoint);
    t.thumbAtPick = Keep;
    t.release = ByScene;
    t.thumbPicks = false;
    return t;
}

inline constexpr std::array<ToolSpec, kToolsInUse + 1> kTools{{
    {},
    tool("DT_10_Thumb_Tool_10_1.png", "DT_10_Use_Tool_10_1.png", {103.63f, 40.96f}, 160, {15, -90},
         kPluckSpot),
    tool("DT_Thumb_Tool_3_7.png", "DT_Use_Tool_3_7.png", {101.33f, 63.49f}, 110, {0, 0}, kTowelPoints[1],
         true),
    tool("DT_Thumb_Tool_5_3.png", "DT_Thumb_Tool_5_3.png", {96.72f, 49.15f}, 110, {60, 50}, kPlaces[1].spray,
         true),
    tool("DT_10_Thumb_Tool_10_4.png", "DT_Use_Tool_3_4.png", {97.49f, 41.5f}, 110, {0, -60},
         kPlaces[1].blood),
    tool("DT_Thumb_Tool_10_5.png", "DT_Thumb_Tool_10_5.png", {103.63f, 63.49f}, 110, {25, 50},
         kPlaces[1].spray),
    tool("DT_Thumb_Tool_3_5.png", "DT_Use_Tool_3_5.png", {105.93f, 56.32f}, 110, {-25, -40},
         kPlaces[1].wound),
    bandage(),
    xrayTool(),
}};

inline constexpr FrameSettings kFrame = [] {
    FrameSettings frame = kTrayFrame;
    frame.handGlobal = &Hand_D10;
    frame.coinGlobal = &D10_Coin;
    frame.background = "DT_Bg_10.png";
    frame.shadow = "DT_Dino_Shadow_10.png";
    frame.shadowAt = {552.68f, 200.7f};
    frame.shadowZ = 0;
    frame.dinosaurAt = {490.51f, 89.09f};
    frame.tools = kTools;
    frame.thumbParkOffsetX = -500;
    frame.thumbExitX = -500;
    frame.trayFile = nullptr;
    frame.gate = GatePlacement::AtStepEnd;
    return frame;
}();

// The towel rubs every patch it meets, with its rub sound under the background's guard.
inline constexpr RubSpec kTowel{
    .k = 5,
    .p = 1,
    .sound = "L3_towel_rub.mp3",
    .clipLength = 0.79f,
    .logFormat = "Tool2_Dirt[%d]=%d",
    .firstOnly = false,
    .stopSoundEachSpot = false,
};

// The spray rubs only the first spot it meets, its looping sound running from the pick.
inline constexpr RubSpec kSpray{
    .k = 5,
    .p = 0.5f,
    .sound = nullptr,
    .clipLength = 0,
    .logFormat = "Tool1_Dirt[%d]=%d",
    .firstOnly = true,
    .stopSoundEachSpot = false,
};

}  // namespace d10
