#pragma once

#include <array>

#include "eng/math.h"
#include "treatment/dino_treatment_3.h"
#include "treatment/frame_settings.h"
#include "treatment/treatment_frame.h"

// The places, tools and targets of the dinosaur 3 treatment, in design coordinates.
namespace d3 {

inline constexpr int kToolsInUse = 9;

inline constexpr eng::Rect kGermZone{551, 300, 80, 40};
inline constexpr eng::Vec2 kGermPoint{551, 300};
inline constexpr eng::Rect kDustZone{487.44f, 228.35f, 20, 10};
inline constexpr eng::Vec2 kDustPoint{487.44f, 228.35f};
inline constexpr eng::Rect kMouthZone{138.17f, 445.44f, 50, 20};
inline constexpr eng::Vec2 kFoodPoint{193.44f, 446.46f};
inline constexpr eng::Vec2 kTowelPoint{565.73f, 243.71f};

// Where the dropped dust detector's thumb rests on the dinosaur, where its picture stands and
// pulses, and where the particle of its step shows.
inline constexpr eng::Vec2 kDustThumbRest{544.24f, 236.54f};
inline constexpr eng::Vec2 kDustToolPoint{145.08f, 125.95f};
inline constexpr eng::Vec2 kDustParticlePoint{472.08f, 219.14f};

inline constexpr std::array<eng::Vec2, Dino_Treatment_3::kWounds + 1> kWoundPoints{
    {{}, {334.68f, 479.23f}, {360.01f, 282.62f}, {538.1f, 164.86f}}};
inline constexpr std::array<eng::Vec2, Dino_Treatment_3::kDirtSpots + 1> kDirtPoints{
    {{}, {307.81f, 483.33f}, {519.68f, 285.7f}, {436.77f, 153.6f}, {603.35f, 129.02f}, {314.72f, 352.26f}}};
inline constexpr std::array<eng::Vec2, Dino_Treatment_3::kWounds + 1> kBloodMarkPoints{
    {{}, {337.75f, 483.33f}, {351.57f, 274.43f}, {536.56f, 163.84f}}};
// Where the blood collector stands while it treats mark k.
inline constexpr std::array<eng::Vec2, Dino_Treatment_3::kWounds + 1> kCollectPoints{
    {{}, {340.82f, 565}, {354.64f, 349}, {537.33f, 236}}};
inline constexpr std::array<eng::Vec2, Dino_Treatment_3::kInjections + 1> kInjectionPoints{
    {{}, {343.89f, 260.1f}, {465.94f, 161.79f}, {529.66f, 238.59f}, {632.52f, 158.72f}}};
// Where the syringe stands while it injects spot k.
inline constexpr std::array<eng::Vec2, Dino_Treatment_3::kInjections + 1> kSyringePoints{
    {{}, {409.14f, 340.99f}, {530.42f, 240.64f}, {597.21f, 318.46f}, {698.53f, 238.59f}}};

// The needle's path over wound k and the three stitches it leaves there, in the order they show.
struct StitchRow {
    eng::Vec2 pathStart;
    eng::Vec2 pathEnd;
    std::array<eng::Vec2, Dino_Treatment_3::kStitchesPerWound + 1> stitches;
    float rotation;
};

inline constexpr std::array<StitchRow, Dino_Treatment_3::kWounds + 1> kStitchRows{{
    {},
    {{367.69f, 527.36f},
     {379.2f, 496.64f},
     {{{}, {335.45f, 494.59f}, {341.59f, 483.33f}, {344.66f, 471.04f}}},
     50},
    {{379.2f, 323.58f},
     {413.75f, 293.89f},
     {{{}, {348.5f, 285.7f}, {359.24f, 276.48f}, {369.22f, 270.34f}}},
     10},
    {{556.52f, 193.54f},
     {597.97f, 193.54f},
     {{{}, {524.28f, 168.96f}, {538.87f, 168.96f}, {552.68f, 168.96f}}},
     0},
}};

using enum ThumbAtPick;
using enum ToolReturn;

constexpr ToolSpec tool(const char* thumbFile, const char* useFile, eng::Vec2 home, eng::Vec2 tip,
                        ThumbAtPick thumb, eng::Vec2 hint, bool bar = false) {
    ToolSpec t{home, 110, tip, thumb, HomeHideThumb, {}, true, bar, hint};
    t.thumbFile = thumbFile;
    t.useFile = useFile;
    return t;
}

// The dust detector is dragged by its thumb; its own box is what reaches the zone.
constexpr ToolSpec dustDetector() {
    ToolSpec t =
        tool("DT_Thumb_Tool_2_6.png", "DT_Use_Tool_2_6.png", {872.01f, 93.18f}, {0, 0}, Keep, kDustPoint);
    t.release = ByScene;
    t.dragged = DraggedSprite::Thumb;
    t.tipStays = true;
    return t;
}

inline constexpr std::array<ToolSpec, kToolsInUse + 1> kTools{{
    {},
    tool("DT_Thumb_Tool_1_5.png", "DT_Use_Tool_1_5.png", {877.39f, 88.06f}, {-20, -10}, Hide, kGermPoint),
    tool("DT_Thumb_Tool_3_2.png", "DT_Use_Tool_3_2.png", {862.8f, 133.12f}, {-60, 50}, Hide, kWoundPoints[1],
         true),
    tool("DT_Thumb_Tool_1_1.png", "DT_Use_Tool_1_1.png", {855.89f, 111.62f}, {-50, 0}, Hide, kDirtPoints[1],
         true),
    tool("DT_Thumb_Tool_3_4.png", "DT_Use_Tool_3_4.png", {876.62f, 91.14f}, {0, -60}, Hide,
         kBloodMarkPoints[1]),
    tool("DT_Thumb_Tool_3_5.png", "DT_Use_Tool_3_5.png", {862.03f, 88.06f}, {-25, -40}, Hide,
         kWoundPoints[1]),
    tool("DT_Thumb_Tool_1_4.png", "DT_Use_Tool_1_4.png", {855.89f, 88.06f}, {-55, -70}, Hide,
         kInjectionPoints[1]),
    tool("DT_Thumb_Tool_3_7.png", "DT_Use_Tool_3_7.png", {867.41f, 95.23f}, {0, 0}, Hide, kTowelPoint, true),
    dustDetector(),
    tool("DT_Thumb_Tool_1_8.png", "DT_Use_Tool_1_8.png", {868.17f, 83.97f}, {0, 0}, Keep, kFoodPoint),
}};

inline constexpr FrameSettings kFrame = [] {
    FrameSettings frame = kTrayFrame;
    frame.handGlobal = &Hand_D3;
    frame.coinGlobal = &D3_Coin;
    frame.background = "DT_Bg_1.png";
    frame.shadow = "DT_Dino_Shadow_3.png";
    frame.shadowAt = {509.7f, 107.52f};
    frame.dinosaurAt = {513.54f, 86.02f};
    frame.tools = kTools;
    return frame;
}();

// The spray cleans the three wounds with its looping sound from the pick; nothing plays per rub.
inline constexpr RubSpec kSpray{
    .k = 5,
    .p = 0.67f,
    .sound = nullptr,
    .clipLength = 0,
    .logFormat = "Tool2_Dirt[%d]=%d",
    .firstOnly = true,
    .stopSoundEachSpot = false,
};

inline constexpr RubSpec kCotton{
    .k = 5,
    .p = 0.4f,
    .sound = "DT_cotton_rub.mp3",
    .clipLength = 0.63f,
    .logFormat = "Tool1_Dirt[%d]=%d",
    .firstOnly = true,
    .stopSoundEachSpot = true,
};

// The towel rubs slower: 125 move events for its one patch.
inline constexpr RubSpec kTowel{
    .k = 2,
    .p = 0.8f,
    .sound = "L3_towel_rub.mp3",
    .clipLength = 0.79f,
    .logFormat = nullptr,
    .firstOnly = true,
    .stopSoundEachSpot = false,
};

}  // namespace d3
