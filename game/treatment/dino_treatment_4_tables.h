/*
 * Holds the constants of the dinosaur 4 treatment, nearly all of them built at compile time, from
 * target points up to the finished frame settings. The points come first because the tool table
 * takes its hints from them: tool() turns a row of arguments into a ToolSpec, scanner() adapts one
 * such spec, and kTools collects them by tool number. kFrame then copies the shared tray settings
 * and puts this dinosaur's pictures and tools over them, so it has to stay below kTools. The
 * RubSpec values at the end describe the rubbing steps.
 */
#pragma once

#include <array>

#include "eng/math.h"
#include "treatment/dino_treatment_4.h"
#include "treatment/frame_settings.h"
#include "treatment/treatment_frame.h"
#include "treatment/trimmer.h"

// The places, tools and targets of the dinosaur 4 treatment, in design coordinates.
namespace d4 {

// Sizes kTools, which has one entry more than this because entry 0 is blank.
inline constexpr int kToolsInUse = 8;

// Entry 0 is a blank so that a spot's number is its index: spot 1 is kStep1Points[1], which also
// serves as the hint of tool 1.
inline constexpr std::array<eng::Vec2, Dino_Treatment_4::kSpots + 1> kStep1Points{
    {{}, {310.88f, 237.57f}, {418.35f, 212.99f}, {589.53f, 199.68f}, {488.2f, 319.49f}, {716.19f, 343.04f}}};
// The spots of steps 3 and 4 stand on the same points.
inline constexpr std::array<eng::Vec2, Dino_Treatment_4::kSpots + 1> kStep34Points{
    {{}, {310.12f, 236.54f}, {503.56f, 311.3f}, {428.33f, 215.04f}, {582.62f, 211.97f}, {707.74f, 339.97f}}};

// Tool 2 takes this as its hint, a single point for the whole field of hair boxes.
inline constexpr eng::Vec2 kHairPoint{517.37f, 318.46f};
// Unlike the spot tables this one has no blank at the front, so the first box is index 0. The 49
// points must keep pace with kHairBoxes: with fewer points than boxes the array still compiles and
// the remaining boxes land on (0, 0).
inline constexpr std::array<eng::Vec2, Dino_Treatment_4::kHairBoxes> kHairBoxPoints{{
    {203.42f, 236.54f}, {244.87f, 244.74f}, {286.32f, 235.52f}, {336.22f, 235.52f}, {377.67f, 269.31f},
    {415.28f, 317.44f}, {463.64f, 353.28f}, {521.21f, 358.4f},  {574.18f, 334.85f}, {630.98f, 304.13f},
    {688.55f, 331.78f}, {697.76f, 403.46f}, {681.64f, 468.99f}, {682.41f, 524.29f}, {727.7f, 536.58f},
    {778.36f, 512},     {750.73f, 452.61f}, {743.82f, 376.83f}, {720.02f, 442.37f}, {739.21f, 323.58f},
    {716.95f, 360.45f}, {733.84f, 272.38f}, {715.42f, 231.42f}, {709.28f, 294.91f}, {670.9f, 288.77f},
    {681.64f, 251.9f},  {677.04f, 197.63f}, {663.99f, 152.58f}, {635.59f, 121.86f}, {599.51f, 122.88f},
    {570.34f, 156.67f}, {530.42f, 158.72f}, {492.81f, 158.72f}, {487.44f, 119.81f}, {459.8f, 111.62f},
    {421.42f, 116.74f}, {452.89f, 155.65f}, {401.46f, 157.7f},  {367.69f, 184.32f}, {400.7f, 232.45f},
    {449.06f, 278.53f}, {511.23f, 299.01f}, {566.5f, 288.77f},  {607.18f, 251.9f},  {632.52f, 210.94f},
    {603.35f, 176.13f}, {570.34f, 231.42f}, {526.58f, 215.04f}, {484.37f, 244.74f},
}};

// The trimmer hangs 50 above the finger and cuts 70 to its left and 10 higher: its stamps fall
// at (-70, 60) from the finger.
inline constexpr float kTrimmerLift = 50;
inline constexpr eng::Vec2 kTrimmerTip{-70, 10};
inline constexpr float kTrimmerTurn = 90;
inline constexpr float kTrimmerStretch = 2.5f;
// The hint runs from x 446.75 to 587.23, about 140 to the right and 5 down. Turn and stretch come
// from the constants above, so the hint and other users of those constants stay alike.
inline constexpr Trimmer kTrimmer{.hintFrom = {446.75f, 253.95f},
                                  .hintTo = {587.23f, 248.83f},
                                  .turn = kTrimmerTurn,
                                  .stretch = kTrimmerStretch};
inline constexpr eng::Vec2 kTrimmerEndParticle{525.05f, 263.17f};

inline constexpr float kSprayStretch = 3;

inline constexpr eng::Vec2 kBowlPoint{897.34f, 264.19f};
inline constexpr eng::Vec2 kBowlHint{888.13f, 307.2f};
inline constexpr eng::Vec2 kBowlArrow{885.83f, 313.34f};
// The zone covers x 836.7 to 876.7 and y 312.32 to 322.32, a flat strip only 10 high.
inline constexpr eng::Rect kDipZone{836.7f, 312.32f, 40, 10};
inline constexpr eng::Vec2 kDipPoint{917.3f, 380.93f};
// Shares its x with kDipPoint and lies 97.28 lower, so going from one to the other is a straight
// downward dip. Change both x values together.
inline constexpr eng::Vec2 kDipBottom{917.3f, 283.65f};

// The scanner hangs 500 to the left of and 200 above the finger; its tip works 470 to the right
// of and 80 below the scanner's centre.
inline constexpr eng::Vec2 kScannerGrip{-500, 200};
// Added to the grip this puts the working tip at (-500 + 470, 200 - 80) = (-30, 120) from the
// finger.
inline constexpr eng::Vec2 kScannerTip{470, -80};
// The negative x puts the scanner's centre beyond the left edge.
inline constexpr eng::Vec2 kScannerHome{-200, 635};
inline constexpr eng::Vec2 kLensWindowAt{1053.58f, 139.1f};
inline constexpr eng::Vec2 kMarkPoint{603.35f, 149.5f};
inline constexpr eng::Vec2 kXrayImagePoint{516.61f, 317.44f};
// With the scanner's centre here its tip is at (160 + 470, 225.28 - 80) = (630, 145.28), close to
// kMarkPoint. Moving the mark means moving this point too.
inline constexpr eng::Vec2 kScannerAtWork{160, 225.28f};
// At the height of kScannerHome but 500 further left.
inline constexpr eng::Vec2 kScannerExit{-700, 635};

// Reaches from (568.04, 110.59) to (618.04, 150.59), and kPlacePoint lies inside it.
inline constexpr eng::Rect kPlaceZone{568.04f, 110.59f, 50, 40};
inline constexpr eng::Vec2 kPlacePoint{597, 142.34f};
// Reaches from (767.62, 417.79) to (797.62, 447.79). Both food points lie inside it.
inline constexpr eng::Rect kMouthZone{767.62f, 417.79f, 30, 30};
inline constexpr eng::Vec2 kFood1Point{784.5f, 424.96f};
inline constexpr eng::Vec2 kFood2Point{788.34f, 422.91f};

using enum ThumbAtPick;
using enum ToolReturn;

// The defaults fit a tool whose thumb hides at the pick, that has no bar and that shows the tray,
// so a table row names just what differs.
constexpr ToolSpec tool(const char* thumbFile, const char* useFile, eng::Vec2 home, float lift, eng::Vec2 tip,
                        eng::Vec2 hint, ThumbAtPick thumb = Hide, bool bar = false, bool trayShown = true) {
    // The values fill ToolSpec by position. trayShown comes before bar here but after it in the
    // parameter list, and both are bool, so swapping them would still compile.
    ToolSpec t{home, lift, tip, thumb, HomeHideThumb, {}, trayShown, bar, hint};
    t.thumbFile = thumbFile;
    t.useFile = useFile;
    return t;
}

constexpr ToolSpec scanner() {
    // One picture serves as both thumb and tool. The two closing false values mean no bar and no
    // tray.
    ToolSpec t = tool("DT_Thumb_Tool_5_1.png", "DT_Thumb_Tool_5_1.png", kScannerHome, kScannerGrip.y,
                      kScannerTip, kMarkPoint, Hide, false, false);
    // tool() takes a vertical lift alone, so the sideways part of the grip is added afterwards.
    t.liftX = kScannerGrip.x;
    return t;
}

// The position in this list is the tool number, with a blank at 0. Tools 1, 3 and 4 have a bar,
// tool 5 does without the tray, and tool 8 keeps its thumb visible at the pick.
inline constexpr std::array<ToolSpec, kToolsInUse + 1> kTools{{
    {},
    tool("DT_Thumb_Tool_4_1.png", "DT_Use_Tool_4_1.png", {867.41f, 122.88f}, 110, {-75, 58}, kStep1Points[1],
         Hide, true),
    tool("DT_Thumb_Tool_4_2.png", "DT_Use_Tool_4_2.png", {878.15f, 89.09f}, kTrimmerLift, kTrimmerTip,
         kHairPoint),
    tool("DT_Thumb_Tool_4_3.png", "DT_Thumb_Use_4_3.png", {875.85f, 84.99f}, 110, {-35, -35}, kBowlHint, Hide,
         true),
    tool("DT_Thumb_Tool_3_2.png", "DT_Use_Tool_3_2.png", {874.32f, 129.02f}, 110, {-60, 50}, kStep34Points[1],
         Hide, true),
    scanner(),
    tool("DT_Thumb_Tool_4_6.png", "DT_Use_Tool_4_6.png", {875.08f, 99.33f}, 110, {0, 0}, kPlacePoint),
    tool("DT_Thumb_Tool_1_7.png", "DT_Use_Tool_1_7.png", {875.85f, 84.99f}, 110, {0, 0}, kFood1Point),
    tool("DT_Thumb_Tool_1_8.png", "DT_Use_Tool_1_8.png", {879.69f, 84.99f}, 110, {0, 0}, kFood2Point, Keep),
}};

inline constexpr FrameSettings kFrame = [] {
    FrameSettings frame = kTrayFrame;
    // The frame holds the addresses of the two globals, which are constants, while the pointers
    // stored there may change at run time.
    frame.handGlobal = &Hand_D4;
    frame.coinGlobal = &D4_Coin;
    frame.background = "DT_Bg_1.png";
    frame.shadow = "DT_Dino_Shadow_4.png";
    frame.shadowAt = {519.68f, 122.88f};
    frame.dinosaurAt = {523.51f, 83.97f};
    frame.tools = kTools;
    return frame;
}();

// The sprays keep their looping sound from the pick and play nothing per rub.
inline constexpr RubSpec kSpray1{
    .k = 5,
    .p = 0.4f,
    .sound = nullptr,
    .clipLength = 0,
    .logFormat = nullptr,
    .firstOnly = true,
    .stopSoundEachSpot = false,
};

// The format takes two integers, so a new text needs two %d as well. The clip length belongs to
// the named sound and has to change with it.
inline constexpr RubSpec kCotton{
    .k = 5,
    .p = 0.4f,
    .sound = "DT_cotton_rub.mp3",
    .clipLength = 0.63f,
    .logFormat = "Tool3_Dirt[%d]=%d",
    .firstOnly = true,
    .stopSoundEachSpot = false,
};

// Same numbers as kSpray1, but with a log line. With no rub sound the clip length stays 0.
inline constexpr RubSpec kSpray4{
    .k = 5,
    .p = 0.4f,
    .sound = nullptr,
    .clipLength = 0,
    .logFormat = "Tool4_Dirt[%d]=%d",
    .firstOnly = true,
    .stopSoundEachSpot = false,
};

}  // namespace d4
