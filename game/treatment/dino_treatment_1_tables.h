/*
 * Compile-time data that drives the first dinosaur's treatment; the one function only fills a tool
 * row. Points and zones come first, then the target rows, the tool table that draws its hints from
 * them, and last the frame settings that take the tool table. This order must stand, since a
 * constant can use only what is declared above it. Targets and tools are numbered from 1, so both
 * tables keep an empty row 0.
 */
#pragma once

#include <array>

#include "eng/math.h"
#include "treatment/dino_treatment_1.h"
#include "treatment/frame_settings.h"

// The places, tools and targets of the dinosaur 1 treatment, in design coordinates.
namespace d1 {

inline constexpr int kToolsInUse = 10;

inline constexpr eng::Vec2 kBottleRest{923.965f, 92.643f};
inline constexpr eng::Vec2 kLensPoint{640.19f, 206.85f};
inline constexpr eng::Vec2 kLastToolPoint{649.4f, 193.54f};
inline constexpr eng::Vec2 kBonePicture{489.74f, 344.06f};

inline constexpr eng::Rect kScannerZone{530, 210, 50, 30};
// Spans x from 651.71 to 681.71 and y from 512 to 522. kDropStart has its x inside that span and
// its y 13 units past the upper edge, so move the two together.
inline constexpr eng::Rect kEyeZone{651.71f, 512, 30, 10};
inline constexpr eng::Rect kMouthZone{725, 489, 30, 20};

inline constexpr eng::Vec2 kScannerPoint{530, 210};
inline constexpr eng::Vec2 kDropStart{674.717f, 535};
inline constexpr eng::Vec2 kBottleAtEye{706, 575};
inline constexpr eng::Vec2 kFood1Point{770.641f, 485.604f};
inline constexpr eng::Vec2 kFood2Point{746.455f, 487.233f};
inline constexpr eng::Vec2 kLensAtBone{630.21f, 214.86f};

// One row per target number: dirt spot, wound, cream mark with its stroke, dressing, injection
// spot (where its hint mark also stands) and where the syringe stands at it.
struct TargetRow {
    eng::Vec2 dirt;
    eng::Vec2 wound;
    eng::Vec2 creamMark;
    bool creamFlipped;
    float creamRotation;
    eng::Vec2 strokeStart;
    eng::Vec2 strokeEnd;
    // Lies within 3.2 units of the wound on each axis, so a moved wound needs its dressing moved
    // too.
    eng::Vec2 dressing;
    float dressingRotation;
    eng::Vec2 injection;
    // Exceeds the injection point by 65 to 69 units in x and 78 to 81 in y, as 778.36 - 709.373 =
    // 68.987 in row 1. Change both points together to keep that offset.
    eng::Vec2 syringe;
};

inline constexpr std::array<TargetRow, 5> kTargetRows{{
    {},
    {{600.407f, 273.508f},
     {719.644f, 306.407f},
     {700.09f, 258.891f},
     true,
     30,
     {789.88f, 177.15f},
     {815.21f, 304.13f},
     {722.33f, 307.2f},
     -25,
     {709.373f, 548.864f},
     {778.36f, 629.76f}},
    {{672.458f, 200.915f},
     {548.339f, 242.441f},
     {500.82f, 242.146f},
     false,
     90,
     {585.797f, 203.574f},
     {663.231f, 190.932f},
     {548.339f, 244.021f},
     30,
     {667.508f, 477.627f},
     {733.07f, 556.03f}},
    {{480.593f, 190.999f},
     {426.729f, 286.356f},
     {426.838f, 243.58f},
     false,
     0,
     {498.881f, 214.636f},
     {522.585f, 287.33f},
     {429.87f, 289.517f},
     -45,
     {508.949f, 284.119f},
     {574.94f, 363.52f}},
    {{654.22f, 459.474f},
     {296.928f, 309.604f},
     {346.19f, 311.3f},
     true,
     -90,
     {420.65f, 271.36f},
     {343.12f, 260.1f},
     {297.644f, 310.27f},
     25,
     {369.356f, 289.051f},
     {434.47f, 368.64f}},
}};

// Reorders its arguments into the field order of ToolSpec: rest moves up from last to sixth and
// hint goes to the end. The two flags also swap places, and as both are bool the compiler would
// not notice a mix-up. A call that gives a rest point must spell out both flags first, as tool 6
// does with false, true.
constexpr ToolSpec tool(eng::Vec2 home, float lift, eng::Vec2 tip, ThumbAtPick thumb, ToolReturn release,
                        eng::Vec2 hint, bool bar = false, bool trayShown = true, eng::Vec2 rest = {}) {
    return {home, lift, tip, thumb, release, rest, trayShown, bar, hint};
}

using enum ThumbAtPick;
using enum ToolReturn;

inline constexpr std::array<ToolSpec, kToolsInUse + 1> kTools{{
    {},
    tool({849.356f, 107.78f}, 110, {-50, 0}, Hide, HomeHideThumb, kTargetRows[1].dirt, true),
    tool({863.712f, 82.203f}, 110, {-75, 37}, Hide, HomeHideThumb, kTargetRows[1].wound),
    tool({872.627f, 85.22f}, 100, {0, 40}, Keep, HomeHide, kTargetRows[1].dressing),
    tool({865.932f, 90.508f}, 130, {-55, -70}, Hide, HomeHideThumb, kTargetRows[1].injection),
    tool({875.746f, 83.356f}, 110, {-20, -10}, Hide, HomeHideThumb, kScannerPoint),
    tool({830.904f, 115.798f}, 110, {-30, -45}, Show, Rest, kDropStart, false, true, kBottleRest),
    tool({870.491f, 80.814f}, 110, {0, 0}, Hide, HomeHideThumb, kFood1Point),
    tool({880.525f, 84.763f}, 110, {0, 0}, Keep, HomeHideThumb, kFood2Point),
    tool({867.577f, 129.593f}, 110, {0, 20}, Hide, HomeHideThumb, kLensPoint, false, false),
    tool({877.169f, 87.254f}, 110, {0, 20}, Hide, HomeHideThumb, kLastToolPoint),
}};

inline constexpr FrameSettings kFrame = [] {
    FrameSettings frame = kTrayFrame;
    // The addresses of the two globals are constants, so they can be stored at compile time even
    // though the pointers kept there may change while the game runs.
    frame.handGlobal = &Hand_D1;
    frame.coinGlobal = &D1_Coin;
    frame.background = "DT_Bg_1.png";
    frame.backgroundZ = 1;
    frame.shadow = "DT_Dino_Shadow_1.png";
    frame.shadowAt = {551.15f, 139.26f};
    frame.dinosaurAt = {547.31f, 89.09f};
    frame.tools = kTools;
    frame.gate = GatePlacement::AtStepEnd;
    return frame;
}();

inline constexpr RubSpec kCotton{
    .k = 5,
    .p = 0.5f,
    .sound = "DT_cotton_rub.mp3",
    .clipLength = 0.63f,
    .logFormat = "Tool1_Dirt[%d]=%d",
    .firstOnly = false,
    .stopSoundEachSpot = true,
};

}  // namespace d1
