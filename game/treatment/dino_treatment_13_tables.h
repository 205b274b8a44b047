#pragma once

#include <array>

#include "eng/math.h"
#include "treatment/dino_treatment_13.h"
#include "treatment/frame_settings.h"
#include "treatment/tool_row.h"
#include "treatment/treatment_frame.h"

// The places, tools and targets of the dinosaur 13 treatment, in design coordinates.
namespace d13 {

inline constexpr int kToolsInUse = 8;

// One row per spot number: the dirt of step 1 with its turn, the injection mark (under which the
// dirt of step 3 and the mark's turning ring lie) and where the syringe stands to inject it.
struct SpotRow {
    eng::Vec2 dirt;
    float dirtRotation;
    eng::Vec2 mark;
    eng::Vec2 syringe;
};

inline constexpr std::array<SpotRow, Dino_Treatment_13::kSpots + 1> kSpotRows{{
    {},
    {{434.47f, 221.18f}, 90, {425.26f, 204.8f}, {491.27f, 285.7f}},
    {{397.63f, 331.78f}, 0, {397.63f, 332.8f}, {460.57f, 407.55f}},
    {{504.32f, 378.88f}, 90, {501.25f, 375.81f}, {564.2f, 452.61f}},
    {{610.25f, 363.52f}, 110, {610.25f, 363.52f}, {679.34f, 445.44f}},
    {{669.36f, 277.5f}, 0, {667.06f, 272.38f}, {732.31f, 353.28f}},
}};

inline constexpr eng::Vec2 kDustPoint{572.64f, 268.29f};
inline constexpr eng::Rect kDustZone{494.34f, 230, 70, 40};
inline constexpr eng::Vec2 kDustToolUse{145.08f, 125.95f};

inline constexpr eng::Vec2 kMouthPoint{193.44f, 386.05f};
inline constexpr eng::Rect kFoodZone{176.55f, 373.76f, 50, 20};

// The scanner hangs 500 to the left of and 200 above the finger; its tip works 470 to the right
// of and 80 below the scanner's centre. It enters from beyond the left edge and leaves far left.
inline constexpr eng::Vec2 kScannerHome{-20, 690};
inline constexpr eng::Vec2 kScannerPark{-720, 690};
inline constexpr eng::Vec2 kScannerGrip{-500, 200};
inline constexpr eng::Vec2 kScannerTip{470, -80};
inline constexpr eng::Vec2 kScannerHintFrom{424.49f, 616.45f};
inline constexpr eng::Vec2 kScannerPoint{425.26f, 204.8f};
inline constexpr eng::Rect kScannerZone{386.88f, 173.06f, 70, 50};
inline constexpr eng::Vec2 kScannerAtWork{-90, 285.28f};
inline constexpr eng::Vec2 kScannerExit{-2020, 690};
inline constexpr eng::Vec2 kLensWindowAt{1053.58f, 139.1f};
inline constexpr eng::Vec2 kXrayPicture{488.97f, 332.8f};

inline constexpr eng::Vec2 kPatchMarkPoint{426.79f, 209.92f};
inline constexpr eng::Vec2 kPatchPoint{430, 204};

inline constexpr eng::Vec2 kEyePoint{242, 505};
inline constexpr eng::Rect kEyeZone{229.52f, 472.06f, 50, 30};
inline constexpr eng::Vec2 kBottleRest{923.965f, 92.643f};
inline constexpr eng::Vec2 kBottleAtEye{284.02f, 535};
inline constexpr eng::Vec2 kBottleExit{1200, 92.643f};

inline constexpr float kSprayStretch = 3;

// The dust tool is dragged by its thumb, whose own box finds the dust.
constexpr ToolSpec dustTool() {
    return thumbDragged(
        {"DT_Thumb_Tool_2_6.png", "DT_Thumb_Tool_1_9.png", {869.71f, 95.23f}, 110, {}, kDustPoint});
}

constexpr ToolSpec scanner() {
    ToolSpec t = carried({"DT_Thumb_Tool_5_1.png", "DT_Thumb_Tool_5_1.png", kScannerHome, kScannerGrip.y,
                          kScannerTip, kScannerPoint});
    t.liftX = kScannerGrip.x;
    t.trayShown = false;
    return t;
}

inline constexpr std::array<ToolSpec, kToolsInUse + 1> kTools{{
    {},
    carried({"DT_Thumb_Tool_4_1.png",
             "DT_Use_Tool_4_1.png",
             {872.78f, 121.86f},
             110,
             {-75, 58},
             kSpotRows[1].dirt,
             true}),
    carried({"DT_Thumb_Tool_1_4.png",
             "DT_Use_Tool_1_4.png",
             {862.8f, 91.14f},
             110,
             {-55, -70},
             kSpotRows[1].mark}),
    carried({"DT_Thumb_Tool_3_2.png",
             "DT_Use_Tool_3_2.png",
             {873.55f, 134.14f},
             110,
             {-60, 50},
             kSpotRows[1].mark,
             true}),
    dustTool(),
    carried({"DT_Thumb_Tool_1_8.png", "DT_Use_Tool_1_8.png", {873.55f, 90.11f}, 110, {}, kMouthPoint}),
    scanner(),
    carried({"DT_Thumb_Tool_13_7.png", "DT_Thumb_Tool_13_7.png", {876.62f, 89.09f}, 110, {}, kPatchPoint}),
    restingAt(
        {"DT_Thumb_Tool_1_6.png", "DT_Use_Tool_1_6.png", {830.904f, 115.798f}, 110, {-30, -45}, kEyePoint},
        kBottleRest),
}};

inline constexpr FrameSettings kFrame = [] {
    FrameSettings frame = kTrayFrame;
    frame.handGlobal = &Hand_D13;
    frame.coinGlobal = &D13_Coin;
    frame.background = "DT_Bg_6.png";
    frame.shadow = "DT_Dino_Shadow_13.png";
    frame.shadowAt = {535.8f, 211.97f};
    frame.shadowZ = 0;
    frame.dinosaurAt = {501, 130};
    frame.tools = kTools;
    frame.trayVisibilityAtExit = true;
    return frame;
}();

// The sprays keep their looping sound and mist from the pick and play nothing per rub.
inline constexpr RubSpec kSpray1{
    .k = 5,
    .p = 0.4f,
    .sound = nullptr,
    .clipLength = 0,
    .logFormat = nullptr,
    .firstOnly = false,
    .stopSoundEachSpot = false,
};

inline constexpr RubSpec kSpray3{
    .k = 5,
    .p = 0.4f,
    .sound = nullptr,
    .clipLength = 0,
    .logFormat = "Tool3_Dirt[%d]=%d",
    .firstOnly = false,
    .stopSoundEachSpot = false,
};

}  // namespace d13
