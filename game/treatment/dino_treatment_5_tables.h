/*
 * Holds the points, pictures and settings that drive the dinosaur 5 treatment. Dino_Treatment_5
 * reads the two row tables when it builds its targets, one counted from 1 and the other from 0.
 * The tool table takes its hints from those rows, so a moved target moves its hint as well. kFrame
 * wraps the tools in the shared bath tub settings, and the bin, pluck, rub and wash specs go to
 * the helpers of the separate steps.
 */
#pragma once

#include <array>

#include "eng/math.h"
#include "treatment/bath_tub.h"
#include "treatment/bin_pieces.h"
#include "treatment/dino_treatment_5.h"
#include "treatment/frame_settings.h"
#include "treatment/tool_row.h"
#include "treatment/toy_targets.h"
#include "treatment/treatment_frame.h"
#include "treatment/tweezer_pluck.h"
#include "treatment/wash_pass.h"

// The places, tools and targets of the dinosaur 5 treatment, in design coordinates.
namespace d5 {

// Shared by the bin's tool entry, by kBin and by the arrow of tool 1, so the three agree on where
// the pieces go.
inline constexpr eng::Vec2 kBinMouth{854.36f, 191.49f};
// Hint of both the soap and the shower of the first pass, tools 4 and 5. The towel's hint is the
// first drop instead.
inline constexpr eng::Vec2 kPassAHint{530.42f, 253.95f};
inline constexpr eng::Vec2 kPassBHint{469.01f, 345.09f};
inline constexpr eng::Vec2 kMudA{516.61f, 294.91f};
inline constexpr eng::Vec2 kMudB{473.62f, 362.5f};

// One row per target number of steps 1 to 3: the bin piece's home, the pluck bit and the spray
// dirt with its picture (rows 5 to 7 have no pluck bit).
struct TargetRow {
    eng::Vec2 piece;
    // Blank, and so (0, 0), in rows 5 to 7. A reader must stop at kPluckBits.
    eng::Vec2 pluck;
    eng::Vec2 spray;
    // Three pictures serve the seven stains: rows 1 and 2 share the first, rows 3 to 5 the second,
    // rows 6 and 7 the third.
    const char* sprayFile;
};

// Row 0 is blank so that a target's number is its index. Row 1 also supplies the hints of tools 2
// and 3, so those hints point at the first bit and the first stain.
inline constexpr std::array<TargetRow, Dino_Treatment_5::kPieces + 1> kTargetRows{{
    {},
    {{731.54f, 203.78f}, {504.32f, 321.54f}, {551.15f, 518.14f}, "DT_Tool_Dirt_5_3_1.png"},
    {{656.31f, 38.91f}, {466.71f, 260.1f}, {514.3f, 354.3f}, "DT_Tool_Dirt_5_3_1.png"},
    {{187.3f, 87.04f}, {532.73f, 169.98f}, {595.67f, 506.88f}, "DT_Tool_Dirt_5_3_2.png"},
    {{692.39f, 107.52f}, {622.54f, 219.14f}, {517.37f, 432.13f}, "DT_Tool_Dirt_5_3_2.png"},
    {{317.03f, 119.81f}, {}, {486.67f, 274.43f}, "DT_Tool_Dirt_5_3_2.png"},
    {{219.54f, 189.44f}, {}, {534.26f, 306.18f}, "DT_Tool_Dirt_5_3_3.png"},
    {{346.96f, 38.91f}, {}, {510.46f, 227.33f}, "DT_Tool_Dirt_5_3_3.png"},
}};

// Spot and drop points of the two wash passes, from spot 1 (pass B has 9 spots).
struct SpotRow {
    eng::Vec2 spotA;
    // A drop need not lie near the spot of its row: in the first row the spot is at y 167.94 and
    // the drop at y 491.52.
    eng::Vec2 dropA;
    eng::Vec2 spotB;
    eng::Vec2 dropB;
};

// Counted from 0, unlike kTargetRows, so spot 1 is row 0, whose drops are the hints of the towels,
// tools 6 and 9. Rows 0 to 8 serve both passes and the other ten pass A alone, their B points
// being blank. Rows 4 and 5 give pass B the same drop point, so two of its drops lie on top of
// each other.
inline constexpr std::array<SpotRow, Dino_Treatment_5::kSpotsA> kSpotRows{{
    {{557.29f, 167.94f}, {564.2f, 491.52f}, {591.06f, 521.22f}, {527.35f, 520.19f}},
    {{559.59f, 121.86f}, {578.02f, 432.13f}, {541.94f, 522.24f}, {495.88f, 472.06f}},
    {{492.04f, 135.17f}, {653.24f, 420.86f}, {512, 499.71f}, {469.01f, 425.98f}},
    {{629.45f, 187.39f}, {525.82f, 439.3f}, {485.9f, 458.75f}, {497.42f, 402.43f}},
    {{557.29f, 226.3f}, {522.75f, 380.93f}, {477.46f, 411.65f}, {469.01f, 351.23f}},
    {{469.78f, 230.4f}, {562.66f, 310.27f}, {472.85f, 367.62f}, {469.01f, 351.23f}},
    {{419.12f, 208.9f}, {509.7f, 292.86f}, {464.41f, 323.58f}, {475.15f, 308.22f}},
    {{477.46f, 181.25f}, {579.55f, 254.98f}, {445.99f, 275.46f}, {436.01f, 271.36f}},
    {{549.61f, 260.1f}, {649.4f, 198.66f}, {412.98f, 239.62f}, {421.42f, 234.5f}},
    {{541.94f, 493.57f}, {542.7f, 247.81f}, {}, {}},
    {{581.09f, 502.78f}, {478.22f, 242.69f}, {}, {}},
    {{549.61f, 449.54f}, {588.76f, 202.75f}, {}, {}},
    {{504.32f, 418.82f}, {532.73f, 198.66f}, {}, {}},
    {{584.16f, 403.46f}, {488.97f, 188.42f}, {}, {}},
    {{662.45f, 406.53f}, {446.75f, 206.85f}, {}, {}},
    {{498.18f, 374.78f}, {526.58f, 470.02f}, {}, {}},
    {{513.54f, 331.78f}, {607.18f, 385.02f}, {}, {}},
    {{537.33f, 296.96f}, {704.67f, 396.29f}, {}, {}},
    {{480.53f, 274.43f}, {542.7f, 416.77f}, {}, {}},
}};

// Tools 2 to 9 are carried by their use sprites, their thumbs hidden meanwhile.
inline constexpr std::array<ToolSpec, Dino_Treatment_5::kTools + 1> kTools{{
    {},
    binTool({860, 107.78f}, kBinMouth, "DT_Thumb_Tool_2_1.png", "DT_Use_Tool_2_1.png"),
    carried({"DT_Thumb_Tool_5_2.png",
             "DT_Use_Tool_5_2.png",
             {871.24f, 56.32f},
             180,
             {45, -75},
             kTargetRows[1].pluck}),
    carried({"DT_Thumb_Tool_5_3.png",
             "DT_Thumb_Tool_5_3.png",
             {865.1f, 74.75f},
             110,
             {60, 50},
             kTargetRows[1].spray,
             true}),
    carried({"DT_Thumb_Tool_5_4.png", "DT_Use_Tool_5_4.png", {868.17f, 56.32f}, 110, {}, kPassAHint, true}),
    carried({"DT_Thumb_Tool_5_5.png",
             "DT_Use_Tool_5_5.png",
             {859.73f, 51.2f},
             110,
             {-60, -30},
             kPassAHint,
             true}),
    carried(
        {"DT_Thumb_Tool_5_6.png", "DT_Use_Tool_5_6.png", {871.24f, 112.64f}, 110, {}, kSpotRows[0].dropA}),
    carried({"DT_Thumb_Tool_5_7.png",
             "DT_Thumb_Tool_5_7.png",
             {868.94f, 69.63f},
             110,
             {0, 50},
             kPassBHint,
             true}),
    carried({"DT_Thumb_Tool_5_5.png",
             "DT_Use_Tool_5_5.png",
             {858.96f, 52.22f},
             110,
             {-60, -30},
             kPassBHint,
             true}),
    carried(
        {"DT_Thumb_Tool_5_6.png", "DT_Use_Tool_5_6.png", {870.48f, 112.64f}, 110, {}, kSpotRows[0].dropB}),
    toyTool("DT_Thumb_Tool_10_1.png", "DT_Use_Tool_10_1.png", {873.55f, 52.22f}),
    toyTool("DT_Thumb_Tool_11_1.png", "DT_Use_Tool_11_1.png", {938.03f, 55.3f}),
    toyTool("DT_Thumb_Tool_12_1.png", "DT_Use_Tool_12_1.png", {813.67f, 57.34f}),
}};

// The toys are tools 10 to 12, so first has to match the place of the first toyTool() entry in
// kTools.
inline constexpr ToyTargets kToys{.first = 10, .slots = kBathToySlots, .thumbZ = kBathToyThumbZ};

inline constexpr FrameSettings kFrame = [] {
    // Starts from the shared bath tub settings, and what is not set below stays as it is there.
    FrameSettings frame = kBathTubFrame;
    frame.handGlobal = &Hand_D5;
    frame.coinGlobal = &D5_Coin;
    frame.shadow = "DT_Dino_Shadow_4.png";
    frame.shadowAt = {519.68f, 122.88f};
    // The negative y puts the dinosaur's position 120 below the bottom edge.
    frame.dinosaurAt = {472.85f, -120};
    frame.tools = kTools;
    return frame;
}();

// The pieces drift about until first picked, nothing guards the bin after a drop, and a binned
// piece is parked once it has fallen.
inline constexpr BinSpec kBin{
    .restZ = 3,
    .heldZ = 10,
    .fallingZ = 8,
    .missedZ = 3,
    .dropGuard = 0,
    .visibleOnly = false,
    .dropHidesHand = true,
    .parkedAfterFall = true,
    .wander = true,
    .mouth = kBinMouth,
    .drop = {852.82f, 199.68f},
    .particleAt = {855.89f, 98.3f},
};

// Two pictures given by position. The second is the one tool 2 already has as its use picture in
// kTools, so the order matters.
inline constexpr PluckSpec kTweezers{"DT_Use_Tool_5_2_1.png", "DT_Use_Tool_5_2.png"};

// There is no sound per rub because the looping spray sound starts at the pick, in onToolPicked().
// Unlike the rub specs of dinosaur 4, firstOnly is off here.
inline constexpr RubSpec kSpray{
    .k = 5,
    .p = 0.28f,
    .sound = nullptr,
    .clipLength = 0,
    .logFormat = "Tool3_Dirt[%d]=%d",
    .firstOnly = false,
    .stopSoundEachSpot = false,
};

// The gain is matched to the number of spots: 19 spots of 5.26 come to 99.94, just under 100.
// Changing kSpotsA calls for a new gain, roughly 100 divided by the count.
inline constexpr WashSpec kPassA{
    .foamFile = "DT_5_3_bubble.png",
    .dropFile = "DT_5_drop.png",
    .foamZ = 2,
    .dropZ = 5,
    .spotBox = 30,
    .gain = 5.26f,
    .soapFade = 0,
    .rinseFade = 5,
    .soapDoneAt = {510.46f, 292.86f},
    .soapDoneDelay = 0.5f,
    .rinseDoneAt = {521.98f, 222.21f},
    .rinseDoneDelay = 0.1f,
    .dryDoneAt = {521.98f, 222.21f},
    .dryDoneDelay = 0.1f,
    .soapParticleHides = true,
};

// A copy of kPassA with four fields replaced, so a change to another field of kPassA, such as the
// drop picture, the fades or the closing points, reaches this pass too.
inline constexpr WashSpec kPassB = [] {
    WashSpec values = kPassA;
    values.foamFile = "DT_Tool_7_Bubble.png";
    values.spotBox = 40;
    // Nine spots of 11.11 come to 99.99, the same total that pass A reaches with its smaller gain.
    values.gain = 11.11f;
    values.soapParticleHides = false;
    return values;
}();

}  // namespace d5
