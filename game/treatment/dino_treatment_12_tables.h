#pragma once

#include <array>

#include "eng/math.h"
#include "treatment/dino_treatment_12.h"
#include "treatment/frame_settings.h"
#include "treatment/tool_row.h"
#include "treatment/treatment_frame.h"
#include "treatment/tweezer_pluck.h"
#include "treatment/xray_frame.h"

// The places, tools and targets of the dinosaur 12 treatment, in design coordinates.
namespace d12 {

inline constexpr int kToolsInUse = 8;

// A dirt bit the tweezers pluck: its picture, where it lies on the dinosaur and how it is turned
// there, and the spot of the tray it is laid on.
struct BitRow {
    const char* file;
    eng::Vec2 start;
    bool flipX;
    float rotation;
    eng::Vec2 tray;
};

inline constexpr const char* kBit1 = "DT_Tool_Dirt_12_2_1.png";
inline constexpr const char* kBit2 = "DT_Tool_Dirt_12_2_2.png";
inline constexpr std::array<BitRow, Dino_Treatment_12::kFirstBits + 1> kFirstBitRows{{
    {},
    {kBit1, {594.9f, 250.88f}, false, 0, {939.56f, 95.23f}},
    {kBit1, {454.43f, 406.53f}, true, -60, {908.09f, 84.99f}},
    {kBit1, {545.78f, 45.06f}, false, 110, {854.36f, 61.44f}},
    {kBit1, {726.16f, 147.46f}, true, 110, {842.08f, 89.09f}},
    {kBit2, {437.54f, 264.19f}, false, 0, {777.6f, 82.94f}},
    {kBit2, {386.11f, 248.83f}, false, 0, {823.65f, 83.97f}},
    {kBit2, {567.27f, 247.81f}, false, 20, {863.57f, 95.23f}},
    {kBit2, {713.88f, 148.48f}, false, 30, {908.86f, 94.21f}},
    {kBit2, {485.9f, 233.47f}, false, -20, {957.99f, 90.11f}},
    {kBit2, {452.13f, 421.89f}, true, -30, {921.14f, 99.33f}},
}};

inline constexpr const char* kBit3 = "DT_Tool_Dirt_10_1_1.png";
inline constexpr std::array<BitRow, Dino_Treatment_12::kSecondBits + 1> kSecondBitRows{{
    {},
    {kBit3, {410.67f, 244.74f}, false, 0, {785.27f, 112.64f}},
    {kBit3, {422.19f, 279.55f}, false, 0, {841.31f, 101.38f}},
    {kBit3, {389.18f, 259.07f}, false, 0, {895.81f, 105.47f}},
    {kBit3, {583.39f, 209.92f}, false, 0, {809.07f, 67.58f}},
    {kBit3, {632.52f, 193.54f}, false, 0, {869.71f, 70.66f}},
    {kBit3, {683.18f, 137.22f}, false, 0, {932.65f, 74.75f}},
}};

// The tray spots of a table of bits, in the order the bits are tested.
template <std::size_t N>
constexpr std::array<eng::Vec2, N - 1> traySpots(const std::array<BitRow, N>& bits) {
    std::array<eng::Vec2, N - 1> spots{};
    for (std::size_t i = 1; i < N; ++i) spots[i - 1] = bits[i].tray;
    return spots;
}
inline constexpr auto kFirstTraySpots = traySpots(kFirstBitRows);
inline constexpr auto kSecondTraySpots = traySpots(kSecondBitRows);

// The tweezers carry each bit over the tray before they lay it down; the bits lie above the tray.
inline constexpr int kBitsOnTrayZ = 12;
inline constexpr PluckTray kFirstTray{{878.15f, 205.82f}, kFirstTraySpots, kBitsOnTrayZ};
inline constexpr PluckTray kSecondTray{{856.66f, 230.4f}, kSecondTraySpots, kBitsOnTrayZ};
inline constexpr PluckSpec kFirstTweezers{"DT_12_Use_Tool_11_2.png", "DT_12_Use_Tool_11_1.png", &kFirstTray};
inline constexpr PluckSpec kSecondTweezers{"DT_10_Use_Tool_10_1_1.png", "DT_10_Use_Tool_10_1.png",
                                           &kSecondTray};
// Where the bits go when the tray leaves.
inline constexpr eng::Vec2 kTrayGone{1200, 92};

inline constexpr eng::Vec2 kTowelDirtAt{627.14f, 225.28f};
inline constexpr std::array<eng::Vec2, Dino_Treatment_12::kSpraySpots + 1> kSpraySpotsAt{
    {{}, {472.85f, 290.82f}, {408.37f, 269.31f}, {660.92f, 173.06f}, {562.66f, 176.13f}}};

// Steps 5 to 7 work on the same three wounds: stitched, dropped on from the dropper's point and
// covered by a bandage turned its own way.
struct WoundRow {
    eng::Vec2 wound;
    eng::Vec2 dropper;
    eng::Vec2 bandage;
    float bandageRotation;
};

inline constexpr std::array<WoundRow, Dino_Treatment_12::kWounds + 1> kWoundRows{{
    {},
    {{379.2f, 254.98f}, {345.43f, 201.73f}, {383.81f, 262.14f}, -20},
    {{459.03f, 249.86f}, {430.63f, 194.56f}, {465.94f, 246.78f}, 30},
    {{716.19f, 132.1f}, {683.18f, 91.14f}, {718.49f, 126.98f}, 60},
}};
// Where the particle shows once a wound is stitched.
inline constexpr eng::Vec2 kStitchedParticle{551, 300};

// Step 8: where the hand blinks over the thumb, the two bone areas the X-ray tool looks for (the
// arrow and the after-popup particle stand on the area's point), and per area the bone its frame
// shows, where the frame's hint moves and the popup it opens.
inline constexpr eng::Vec2 kBlinkPoint{317.79f, 74.75f};
inline constexpr std::array<XrayZone, Dino_Treatment_12::kAreas> kXrayZones{{
    {.zone = {339.29f, 235.52f, 100, 50}, .arrow = {339.29f, 235.52f}, .hold = {256.38f, 714.75f}},
    {.zone = {584.92f, 200, 100, 50}, .arrow = {628.68f, 196.61f}, .hold = {447.56f, 635.75f}},
}};

struct AreaRow {
    const char* bone;
    eng::Vec2 hintAt;
    const char* popup;
};

inline constexpr std::array<AreaRow, Dino_Treatment_12::kAreas + 1> kAreaRows{{
    {},
    {"DT_12_Bone_1.png", {155.54f, 86.59f}, "Dino_12_Xray_Puzzle_1"},
    {"DT_12_Bone_2.png", {210.81f, 74.3f}, "Dino_12_Xray_Puzzle_2"},
}};

inline constexpr XrayFrameValues kXray{
    .picture = {.at = {778.36f, 537.6f},
                .screenAt = {175.5f, 119.36f},
                .bone = "DT_12_Bone_1.png",
                .boneAt = {164.75f, 124.48f},
                .hintAt = {155.54f, 86.59f}},
    .standBy = {350, 700},
    .zones = kXrayZones,
};

// Only the tweezers come with the tray seen: the others' rows leave it unseen. The hand hint of every
// tool is the scene's own (its next target), so the rows carry none.
constexpr ToolSpec offTray(const ToolRow& row) {
    ToolSpec t = carried(row);
    t.trayShown = false;
    return t;
}

// The bandage's thumb stays in view while a bandage is in hand.
constexpr ToolSpec bandage() {
    ToolSpec t = offTray({"DT_Thumb_Tool_1_3.png", "DT_Use_Tool_1_3.png", {98.25f, 41.98f}, 110, {0, 0}, {}});
    t.thumbAtPick = ThumbAtPick::Keep;
    return t;
}

// The X-ray tool is never picked from its thumb: a tap arms it, and the tool is picked by itself.
constexpr ToolSpec xrayTool() {
    ToolSpec t = offTray({"DT_Thumb_Tool_10_8.png",
                          "DT_Use_Tool_10_8.png",
                          {175.78f, 52.22f},
                          XrayFrame::kGrip.y,
                          XrayFrame::kTip,
                          {}});
    t.thumbAtPick = ThumbAtPick::Keep;
    t.release = ToolReturn::ByScene;
    t.thumbPicks = false;
    return t;
}

inline constexpr std::array<ToolSpec, kToolsInUse + 1> kTools{{
    {},
    carried({"DT_12_Thumb_Tool_11_1.png", "DT_12_Use_Tool_11_1.png", {89.81f, 37.89f}, 160, {-10, -70}, {}}),
    carried({"DT_10_Thumb_Tool_10_1.png", "DT_10_Use_Tool_10_1.png", {91.35f, 37.89f}, 160, {15, -90}, {}}),
    offTray({"DT_Thumb_Tool_3_7.png", "DT_Use_Tool_3_7.png", {103.63f, 73.73f}, 110, {0, 0}, {}, true}),
    offTray({"DT_Thumb_Tool_5_3.png", "DT_Thumb_Tool_5_3.png", {99.79f, 59.39f}, 110, {60, 50}, {}, true}),
    offTray({"DT_Thumb_Tool_1_5.png", "DT_Thumb_Tool_1_5.png", {92.88f, 52.22f}, 110, {-25, 0}, {}}),
    offTray({"DT_Thumb_Tool_10_5.png", "DT_Thumb_Tool_10_5.png", {100.56f, 71.68f}, 110, {25, 50}, {}}),
    bandage(),
    xrayTool(),
}};

// The tray comes in at the usual point and leaves lower than it was made; it is seen only with
// the tweezers. The thumbs rest bottom left and come and go from the left.
inline constexpr FrameSettings kFrame = [] {
    FrameSettings frame = kTrayFrame;
    frame.handGlobal = &Hand_D12;
    frame.coinGlobal = &D12_Coin;
    frame.background = "DT_Bg_12.png";
    frame.shadow = "DT_Dino_Shadow_12.png";
    frame.shadowAt = {584.92f, 79.87f};
    frame.shadowZ = 0;
    frame.dinosaurAt = {445.22f, 7.17f};
    frame.tools = kTools;
    frame.thumbParkOffsetX = -500;
    frame.thumbExitX = -500;
    frame.trayRest = {1200, 40.96f};
    frame.trayExit = eng::Vec2{1200, 92};
    frame.trayZ = 10;
    frame.trayVisibility = TrayVisibility::AfterDelay;
    return frame;
}();

// The towel takes one step of opacity per move from its single patch, with its rub sound under the
// background's guard; its log line carries the opacity only.
inline constexpr RubSpec kTowel{
    .k = 1,
    .p = 0.4f,
    .sound = "L3_towel_rub.mp3",
    .clipLength = 0.79f,
    .logFormat = "Tool2_Dirt=%d",
    .firstOnly = false,
    .stopSoundEachSpot = false,
    .logsSpotNumber = false,
};

// The spray rubs every spot its widened tip meets, its looping sound running from the pick.
inline constexpr RubSpec kSpray{
    .k = 5,
    .p = 0.5f,
    .sound = nullptr,
    .clipLength = 0,
    .logFormat = "Tool4_Dirt[%d]=%d",
    .firstOnly = false,
    .stopSoundEachSpot = false,
};

}  // namespace d12
