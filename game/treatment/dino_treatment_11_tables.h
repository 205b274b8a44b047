#pragma once

#include <array>

#include "eng/math.h"
#include "treatment/bath_tub.h"
#include "treatment/dino_treatment_11.h"
#include "treatment/dustbin.h"
#include "treatment/frame_settings.h"
#include "treatment/tool_row.h"
#include "treatment/toy_targets.h"
#include "treatment/treatment_frame.h"
#include "treatment/trimmer.h"
#include "treatment/tweezer_pluck.h"
#include "treatment/wash_pass.h"

// The places, tools and targets of the dinosaur 11 treatment, in design coordinates.
namespace d11 {

inline constexpr eng::Vec2 kHairPoint{541.17f, 304.13f};
inline constexpr eng::Vec2 kWashHint{574.18f, 256};
inline constexpr eng::Vec2 kShampooHint{595.67f, 430.08f};
inline constexpr eng::Vec2 kShampooPoint{653.95f, 470.8f};
inline constexpr eng::Vec2 kShampooDoneAt{628.68f, 458.75f};
inline constexpr eng::Rect kShampooZone{545, 392, 80, 50};
inline constexpr eng::Vec2 kMouthPoint{657.08f, 252.93f};
inline constexpr eng::Rect kMouthZone{627.91f, 235.52f, 60, 20};
inline constexpr eng::Vec2 kMudPoint{549.61f, 253.95f};

// The container: the hand starts beside the tray, and a full container stops over the bin, waits
// while the bin takes its load, then leaves to the left.
inline constexpr eng::Vec2 kContainerHintFrom{850.52f, 87.04f};
inline constexpr eng::Vec2 kOverTheBin{225.68f, 399.36f};
inline constexpr float kContainerWait = 3.0f;
// Where an item lands in the container and in the bin, in their own space.
inline constexpr eng::Vec2 kInContainer{10, 30};
inline constexpr eng::Vec2 kInBin{82.13f, 216.06f};
inline constexpr float kBinLeavesAfter = 2.7f;
inline constexpr DustbinLayout kDustbin{
    .picture = "DT_Thumb_Tool_2_1.png",
    .front = "DT_Use_Tool_2_1.png",
    .park = {-150, 91.14f},
    .home = {150, 91.14f},
    .z = 50,
    .frontZ = 10,
    .entryTime = 0.2f,
    .exitOffset = 300,
};

// The trimmer: the hand goes back and forth over the hair while it is held; the step ends at one
// box short of all of them.
inline constexpr float kTrimmerTurn = 90;
inline constexpr float kTrimmerStretch = 2.5f;
inline constexpr Trimmer kTrimmer{.hintFrom = {617.16f, 364.54f},
                                  .hintTo = {553.45f, 230.4f},
                                  .turn = kTrimmerTurn,
                                  .stretch = kTrimmerStretch};
inline constexpr eng::Vec2 kHairParticleShift{-70, 10};
inline constexpr eng::Vec2 kTrimDoneAt{525.05f, 263.17f};
inline constexpr int kTrimThreshold = 24;

inline constexpr float kContainerTipScale = 3;
inline constexpr float kSprayStretch = 3;

// One row per item of steps 1, 2 and 4: the litter item with its picture, the pluck bit (rows 1
// to 3) and the spray stain (rows 1 to 5).
struct TargetRow {
    const char* litterFile;
    eng::Vec2 litter;
    eng::Vec2 pluck;
    eng::Vec2 stain;
};

inline constexpr std::array<TargetRow, Dino_Treatment_11::kLitter + 1> kTargetRows{{
    {},
    {"DT_Tool_Dirt_2_1_1.png", {418.35f, 214.02f}, {674.73f, 360.45f}, {614.09f, 487.42f}},
    {"DT_Tool_Dirt_2_1_2.png", {712.35f, 190.46f}, {538.87f, 401.41f}, {637.89f, 408.58f}},
    {"DT_Tool_Dirt_2_1_2.png", {380.74f, 74.75f}, {559.59f, 268.29f}, {634.05f, 323.58f}},
    {"DT_Tool_Dirt_2_1_2.png", {615.63f, 60.42f}, {}, {545.01f, 478.21f}},
    {"DT_Tool_Dirt_2_1_3.png", {292.46f, 191.49f}, {}, {539.63f, 317.44f}},
    {"DT_Tool_Dirt_2_1_3.png", {703.14f, 124.93f}, {}, {}},
    {"DT_Tool_Dirt_2_1_4.png", {730.77f, 55.3f}, {}, {}},
    {"DT_Tool_Dirt_2_1_4.png", {300.91f, 120.83f}, {}, {}},
}};

inline constexpr std::array<eng::Vec2, Dino_Treatment_11::kTrimBoxes> kTrimBoxPoints{{
    {503.56f, 381.95f}, {542.7f, 402.43f},  {584.16f, 410.62f}, {624.07f, 394.24f}, {661.69f, 366.59f},
    {693.93f, 345.09f}, {714.65f, 312.32f}, {713.88f, 271.36f}, {509.7f, 339.97f},  {554.99f, 360.45f},
    {617.16f, 349.18f}, {650.17f, 319.49f}, {680.11f, 296.96f}, {508.16f, 292.86f}, {552.68f, 309.25f},
    {597.21f, 307.2f},  {620.23f, 271.36f}, {589.53f, 254.98f}, {547.31f, 267.26f}, {512, 250.88f},
    {534.26f, 222.21f}, {568.8f, 217.09f},  {601.04f, 203.78f}, {628.68f, 173.06f}, {687.02f, 251.9f},
}};

// The 19 spots both wash passes treat.
inline constexpr std::array<eng::Vec2, Dino_Treatment_11::kSpots> kSpotPoints{{
    {526.58f, 386.05f}, {585.69f, 407.55f}, {641.73f, 365.57f}, {684.71f, 323.58f}, {697.76f, 280.58f},
    {621.77f, 304.13f}, {542.7f, 335.87f},  {525.82f, 295.94f}, {582.62f, 273.41f}, {637.12f, 235.52f},
    {531.96f, 241.66f}, {585.69f, 218.11f}, {619.47f, 171.01f}, {587.23f, 132.1f},  {534.26f, 195.58f},
    {507.39f, 165.89f}, {465.94f, 153.6f},  {535.8f, 121.86f},  {506.63f, 335.87f},
}};

// The container is dragged by itself, hanging below and right of the finger, its front riding on
// it; it waits beside the tray with the tray out of sight.
inline constexpr ToolSpec kContainer{.home = {917, 206},
                                     .lift = -100,
                                     .tip = {-80, -150},
                                     .thumbAtPick = ThumbAtPick::Keep,
                                     .release = ToolReturn::ByScene,
                                     .rest = {},
                                     .trayShown = false,
                                     .barTool = false,
                                     .hint = kTargetRows[1].litter,
                                     .dragged = DraggedSprite::Thumb,
                                     .thumbFile = "DT_Thumb_Tool_11_1_1.png",
                                     .useFile = "DT_Thumb_Tool_11_1_2.png",
                                     .liftX = 30};

inline constexpr ToolRow kShower{
    "DT_Thumb_Tool_5_5.png", "DT_Use_Tool_5_5.png", {862.03f, 54.27f}, 110, {-60, -30}, kWashHint, true};
inline constexpr ToolRow kTowel{
    "DT_Thumb_Tool_5_6.png", "DT_Use_Tool_5_6.png", {871.24f, 112.64f}, 110, {}, kWashHint};

// Tools 2 to 11 and 15 are carried by their use sprites, their thumbs hidden meanwhile.
inline constexpr std::array<ToolSpec, Dino_Treatment_11::kTools + 1> kTools{{
    {},
    kContainer,
    carried({"DT_Thumb_Tool_2_2.png",
             "DT_Use_Tool_2_2.png",
             {862.03f, 60.42f},
             160,
             {5, -90},
             kTargetRows[1].pluck}),
    carried(
        {"DT_Thumb_Tool_11_3.png", "DT_Thumb_Tool_11_3.png", {873.55f, 59.39f}, 50, {-100, 10}, kHairPoint}),
    carried({"DT_Thumb_Tool_5_3.png",
             "DT_Thumb_Tool_5_3.png",
             {869.71f, 71.68f},
             110,
             {60, 50},
             kTargetRows[1].stain,
             true}),
    carried({"DT_Thumb_Tool_5_4.png", "DT_Use_Tool_5_4.png", {872.78f, 60.42f}, 110, {}, kWashHint, true}),
    carried(kShower),
    carried(kTowel),
    carried(
        {"DT_Thumb_Tool_11_8.png", "DT_Thumb_Tool_11_8.png", {873.55f, 79.87f}, 110, {0, 50}, kShampooHint}),
    carried(
        {"DT_Thumb_Tool_11_9.png", "DT_Thumb_Tool_11_9.png", {875.08f, 60.42f}, 110, {}, kWashHint, true}),
    carried(kShower),
    carried(kTowel),
    toyTool("DT_Thumb_Tool_10_1.png", "DT_Use_Tool_10_1.png", {873.55f, 52.22f}),
    toyTool("DT_Thumb_Tool_11_1.png", "DT_Use_Tool_11_1.png", {938.03f, 55.3f}),
    toyTool("DT_Thumb_Tool_12_1.png", "DT_Use_Tool_12_1.png", {813.67f, 57.34f}),
    carried({"DT_Thumb_Tool_1_7.png", "DT_Use_Tool_1_7.png", {870.48f, 68.61f}, 110, {}, kMouthPoint}),
}};

inline constexpr ToyTargets kToys{.first = 12, .slots = kBathToySlots, .thumbZ = kBathToyThumbZ};

inline constexpr FrameSettings kFrame = [] {
    FrameSettings frame = kBathTubFrame;
    frame.handGlobal = &Hand_D11;
    frame.coinGlobal = &D11_Coin;
    frame.shadow = "DT_Dino_Shadow_8.png";
    frame.shadowAt = {498.95f, 83.97f};
    frame.dinosaurAt = {518.14f, -76};
    frame.tools = kTools;
    frame.hitDotZ = -1;
    frame.gate = GatePlacement::AtStepEnd;
    return frame;
}();

inline constexpr PluckSpec kTweezers{"DT_Use_Tool_2_2_1.png", "DT_Use_Tool_2_2.png"};

// The spray's own loop is its only sound.
inline constexpr RubSpec kSpray{
    .k = 5,
    .p = 0.39f,
    .sound = nullptr,
    .clipLength = 0,
    .logFormat = "Tool4_Dirt[%d]=%d",
    .firstOnly = false,
    .stopSoundEachSpot = false,
};

// The first pass fades the mud under its shower; the second has its own foam and leaves the mud
// as the first left it.
inline constexpr WashSpec kPassA{
    .foamFile = "DT_5_3_bubble.png",
    .dropFile = "DT_5_drop.png",
    .foamZ = 2,
    .dropZ = 5,
    .spotBox = 30,
    .gain = 5.26f,
    .soapFade = 0,
    .rinseFade = 5,
    .soapDoneAt = kWashHint,
    .soapDoneDelay = 0.5f,
    .rinseDoneAt = kWashHint,
    .rinseDoneDelay = 0.5f,
    .dryDoneAt = kWashHint,
    .dryDoneDelay = 0.1f,
    .soapParticleHides = false,
};

inline constexpr WashSpec kPassB = [] {
    WashSpec values = kPassA;
    values.foamFile = "DT_11_9_bubble.png";
    values.rinseFade = 0;
    return values;
}();

}  // namespace d11
