#pragma once

#include <array>

#include "eng/math.h"
#include "treatment/bin_pieces.h"
#include "treatment/dino_treatment_2.h"
#include "treatment/frame_settings.h"
#include "treatment/tool_row.h"
#include "treatment/treatment_frame.h"
#include "treatment/tweezer_pluck.h"

// The places, tools and targets of the dinosaur 2 treatment, in design coordinates.
namespace d2 {

inline constexpr int kToolsInUse = 6;

inline constexpr eng::Vec2 kBinPoint{854.36f, 191.49f};
inline constexpr eng::Vec2 kPieceDrop{852.82f, 199.68f};
inline constexpr eng::Vec2 kBinParticle{855.89f, 98.3f};
inline constexpr eng::Vec2 kMouthPoint{792.18f, 305.15f};
inline constexpr eng::Rect kFoodZone{748.43f, 280, 50, 20};
inline constexpr eng::Rect kDustZone{370, 208.9f, 50, 20};
inline constexpr eng::Vec2 kDustHint{370, 208.9f};
// Where the detector stays once it has found the dust, and where its use sprite stands meanwhile.
inline constexpr eng::Vec2 kDetectorRest{421.42f, 155.65f};
inline constexpr eng::Vec2 kDetectorUse{145.08f, 125.95f};
inline constexpr eng::Vec2 kDustParticle{472.08f, 219.14f};

// One row per target number: the bin piece's start, the pluck, rub and cream spots, the cream
// blob over the cream spot, and the tube's stroke over it (rows 1 to 4; row 5 has a piece only).
struct TargetRow {
    eng::Vec2 piece;
    eng::Vec2 pluck;
    eng::Vec2 rub;
    eng::Vec2 cream;
    eng::Vec2 blob;
    eng::Vec2 tubeFrom;
    eng::Vec2 tubeTo;
};

inline constexpr std::array<TargetRow, Dino_Treatment_2::kPieces + 1> kTargetRows{{
    {},
    {{378.43f, 202.75f},
     {595.67f, 506.88f},
     {745.36f, 363.52f},
     {611.02f, 398.34f},
     {616.4f, 448.34f},
     {697.76f, 394},
     {691.62f, 322.56f}},
    {{552.68f, 194.56f},
     {462.87f, 293.89f},
     {577.25f, 330.75f},
     {545.78f, 123.9f},
     {548.85f, 176.98f},
     {628.68f, 124},
     {621.77f, 51.2f}},
    {{772.99f, 403.46f},
     {298.6f, 258.05f},
     {404.53f, 142.34f},
     {412.21f, 256},
     {420.65f, 308.05f},
     {495.11f, 252},
     {497.42f, 182.27f}},
    {{406.84f, 333.82f},
     {576.48f, 91.14f},
     {335.45f, 251.9f},
     {264.83f, 266.24f},
     {264.06f, 314.19f},
     {343.89f, 267},
     {334.68f, 193.54f}},
    {{551.15f, 371.71f}, {}, {}, {}, {}, {}, {}},
}};

// The dust detector (tool 6) is dragged by its thumb.
constexpr ToolSpec dustDetector() {
    return thumbDragged(
        {"DT_Thumb_Tool_2_6.png", "DT_Thumb_Tool_1_9.png", {867.577f, 120}, 110, {}, kDustHint});
}

// Tool 1 is the bin: its pieces are dragged into it and its thumb is never picked. Tool 6, the
// dust detector, is dragged by its thumb.
inline constexpr std::array<ToolSpec, kToolsInUse + 1> kTools{{
    {},
    binTool({860, 107.78f}, kBinPoint, "DT_Thumb_Tool_2_1.png", "DT_Use_Tool_2_1.png"),
    carried({"DT_Thumb_Tool_2_2.png",
             "DT_Use_Tool_2_2.png",
             {863.712f, 82.203f},
             160,
             {5, -90},
             kTargetRows[1].pluck}),
    carried({"DT_Thumb_Tool_1_1.png",
             "DT_Use_Tool_1_1.png",
             {849.356f, 107.78f},
             110,
             {-50, 0},
             kTargetRows[1].rub,
             true}),
    carried({"DT_Thumb_Tool_1_2.png",
             "DT_Use_Tool_1_2.png",
             {863.712f, 82.203f},
             110,
             {-75, 37},
             kTargetRows[1].cream}),
    carried({"DT_Thumb_Tool_1_7.png", "DT_Use_Tool_1_7.png", {870.491f, 80.814f}, 110, {}, kMouthPoint}),
    dustDetector(),
}};

inline constexpr FrameSettings kFrame = [] {
    FrameSettings frame = kTrayFrame;
    frame.handGlobal = &Hand_D2;
    frame.coinGlobal = &D2_Coin;
    frame.background = "DT_Bg_2.png";
    frame.shadow = "DT_Dino_Shadow_2.png";
    frame.shadowAt = {498.95f, 83.97f};
    frame.dinosaurAt = {508.93f, 22.53f};
    frame.dinosaurTimeScale = 0;
    frame.tools = kTools;
    frame.trayVisibility = TrayVisibility::AfterDelay;
    frame.hitDotPark = {853.59f, 190.46f};
    frame.hitDotZ = -10;
    return frame;
}();

// Pieces lie still; the bin is busy for 1.5 s after each drop.
inline constexpr BinSpec kBin{
    .restZ = 1,
    .heldZ = 10,
    .fallingZ = 3,
    .missedZ = 1,
    .dropGuard = 1.5f,
    .visibleOnly = true,
    .dropHidesHand = false,
    .parkedAfterFall = false,
    .wander = false,
    .mouth = kBinPoint,
    .drop = kPieceDrop,
    .particleAt = kBinParticle,
};

inline constexpr PluckSpec kTweezers{"DT_Use_Tool_2_2_1.png", "DT_Use_Tool_2_2.png"};

inline constexpr RubSpec kCotton{
    .k = 5,
    .p = 0.5f,
    .sound = "DT_cotton_rub.mp3",
    .clipLength = 0.63f,
    .logFormat = "Tool1_Dirt[%d]=%d",
    .firstOnly = false,
    .stopSoundEachSpot = true,
};

}  // namespace d2
