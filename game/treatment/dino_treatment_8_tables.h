#pragma once

#include <array>

#include "eng/math.h"
#include "treatment/bin_pieces.h"
#include "treatment/dino_treatment_8.h"
#include "treatment/frame_settings.h"
#include "treatment/tool_row.h"
#include "treatment/treatment_frame.h"
#include "treatment/tweezer_pluck.h"

// The places, tools and targets of the dinosaur 8 treatment, in design coordinates.
namespace d8 {

inline constexpr int kToolsInUse = 8;

inline constexpr eng::Vec2 kBinPoint{854.36f, 191.49f};
inline constexpr eng::Vec2 kBinMouth{853.59f, 190.46f};
inline constexpr eng::Vec2 kPieceDrop{852.82f, 199.68f};
inline constexpr eng::Vec2 kBinParticle{855.89f, 98.3f};

struct PieceRow {
    eng::Vec2 home;
    const char* picture;
};

inline constexpr std::array<PieceRow, Dino_Treatment_8::kPieces + 1> kPieceRows{{
    {},
    {{492.04f, 111.62f}, "DT_Tool_Dirt_2_1_1.png"},
    {{623.3f, 349.18f}, "DT_Tool_Dirt_2_1_1.png"},
    {{369.22f, 168.96f}, "DT_Tool_Dirt_2_1_2.png"},
    {{607.18f, 147.46f}, "DT_Tool_Dirt_2_1_2.png"},
    {{644.03f, 461.82f}, "DT_Tool_Dirt_2_1_2.png"},
    {{279.41f, 133.12f}, "DT_Tool_Dirt_2_1_3.png"},
    {{572.64f, 536.58f}, "DT_Tool_Dirt_2_1_3.png"},
    {{704.67f, 313.34f}, "DT_Tool_Dirt_2_1_3.png"},
    {{542.7f, 262.14f}, "DT_Tool_Dirt_2_1_4.png"},
}};

// One row per wound: where its pluck bit lies, where the blood collector stands to take its blood,
// and the wound itself (its blood patch grows on it).
struct WoundRow {
    eng::Vec2 pluck;
    eng::Vec2 collector;
    eng::Vec2 wound;
};

inline constexpr std::array<WoundRow, Dino_Treatment_8::kWounds + 1> kWoundRows{{
    {},
    {{494.34f, 330.75f}, {494.34f, 381.95f}, {495.88f, 303.1f}},
    {{527.35f, 577.54f}, {527.35f, 627.71f}, {529.66f, 545.79f}},
    {{322.4f, 154.62f}, {323.17f, 203.78f}, {320.1f, 139.26f}},
}};

// One row per skin spot: the spot (its shot mark, turning hint and spray dirt lie on it) and where
// the syringe stands to inject it.
struct SkinRow {
    eng::Vec2 spot;
    eng::Vec2 syringe;
};

inline constexpr std::array<SkinRow, Dino_Treatment_8::kSkinSpots + 1> kSkinRows{{
    {},
    {{630.21f, 514.05f}, {697.76f, 596.99f}},
    {{598.74f, 340.99f}, {663.99f, 416.77f}},
    {{670.9f, 245.76f}, {738.45f, 327.68f}},
    {{478.99f, 126.98f}, {548.08f, 210.94f}},
    {{377.67f, 175.1f}, {441.38f, 252.93f}},
}};

inline constexpr eng::Vec2 kGermsPoint{607.95f, 290.82f};
inline constexpr eng::Rect kGermsZone{607, 290, 80, 40};
inline constexpr eng::Vec2 kPopupParticle{551, 300};
inline constexpr eng::Vec2 kDustPoint{555.75f, 311.3f};
inline constexpr eng::Rect kDustZone{555.75f, 311.3f, 100, 30};
inline constexpr eng::Vec2 kDustToolUse{145.08f, 125.95f};
inline constexpr eng::Vec2 kDustToolAtWork{635, 320};
inline constexpr eng::Vec2 kDustParticle{637.89f, 258.59f};

inline constexpr float kSprayStretch = 3;

// The dust tool (tool 8) is dragged by its thumb, whose own box finds the dust; its tip stays
// where it is.
constexpr ToolSpec dustTool() {
    ToolSpec t =
        thumbDragged({"DT_Thumb_Tool_2_6.png", "DT_Use_Tool_2_6.png", {869.71f, 98.3f}, 110, {}, kDustPoint});
    t.tipStays = true;
    return t;
}

inline constexpr std::array<ToolSpec, kToolsInUse + 1> kTools{{
    {},
    binTool({860, 107.78f}, kBinPoint, "DT_Thumb_Tool_2_1.png", "DT_Use_Tool_2_1.png"),
    carried({"DT_Thumb_Tool_2_2.png",
             "DT_Use_Tool_2_2.png",
             {863.712f, 82.203f},
             160,
             {5, -90},
             kWoundRows[1].pluck}),
    carried(
        {"DT_Thumb_Tool_8_3.png", "DT_Thumb_Tool_8_3.png", {878.92f, 99.33f}, 110, {-25, 0}, kGermsPoint}),
    carried({"DT_Thumb_Tool_1_4.png",
             "DT_Use_Tool_1_4.png",
             {859.73f, 95.23f},
             110,
             {-55, -70},
             kSkinRows[1].spot}),
    carried({"DT_Thumb_Tool_3_2.png",
             "DT_Use_Tool_3_2.png",
             {867.41f, 133.12f},
             90,
             {-60, 50},
             kSkinRows[1].spot,
             true}),
    carried({"DT_Thumb_Tool_3_4.png",
             "DT_Use_Tool_3_4.png",
             {872.01f, 87.04f},
             110,
             {0, -60},
             kWoundRows[1].pluck}),
    carried({"DT_Thumb_Tool_8_7.png",
             "DT_Thumb_Tool_8_7.png",
             {868.94f, 101.38f},
             110,
             {-25, 0},
             kWoundRows[1].wound}),
    dustTool(),
}};

inline constexpr FrameSettings kFrame = [] {
    FrameSettings frame = kTrayFrame;
    frame.handGlobal = &Hand_D8;
    frame.coinGlobal = &D8_Coin;
    frame.background = "DT_Bg_2.png";
    frame.shadow = "DT_Dino_Shadow_8.png";
    frame.shadowAt = {498.95f, 83.97f};
    frame.dinosaurAt = {564.2f, 50.18f};
    frame.dinosaurTimeScale = 0;
    frame.tools = kTools;
    frame.trayVisibility = TrayVisibility::AfterDelay;
    frame.barMovesEveryPick = true;
    frame.hitDotPark = kBinMouth;
    frame.hitDotZ = -10;
    frame.gate = GatePlacement::AtStepEnd;
    return frame;
}();

inline constexpr BinSpec kBin{
    .restZ = 3,
    .heldZ = 10,
    .fallingZ = 3,
    .missedZ = 1,
    .dropGuard = 1.0f,
    .visibleOnly = true,
    .dropHidesHand = false,
    .parkedAfterFall = false,
    .wander = false,
    .mouth = kBinPoint,
    .drop = kPieceDrop,
    .particleAt = kBinParticle,
};

inline constexpr PluckSpec kTweezers{"DT_Use_Tool_2_2_1.png", "DT_Use_Tool_2_2.png"};

// The spray keeps its looping sound and mist from the pick and plays nothing per rub.
inline constexpr RubSpec kSpray{
    .k = 5,
    .p = 0.4f,
    .sound = nullptr,
    .clipLength = 0,
    .logFormat = "Tool5_Dirt[%d]=%d",
    .firstOnly = false,
    .stopSoundEachSpot = false,
};

}  // namespace d8
