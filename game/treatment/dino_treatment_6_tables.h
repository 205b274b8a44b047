/*
 * Lays out the dinosaur 6 check-up as compile-time constants: resting and working places, target
 * zones and one ToolSpec per tool. The helpers tool() and scanner() build the entries of kTools,
 * and kFrame copies kTrayFrame, overrides what differs here and takes kTools in. Offsets count x
 * to the right and y upwards. Tables that open with an empty entry are indexed from 1.
 */
#pragma once

#include <array>

#include "eng/math.h"
#include "treatment/dino_treatment_6.h"
#include "treatment/frame_settings.h"

// The places, tools and targets of the dinosaur 6 check-up, in design coordinates.
namespace d6 {

inline constexpr int kToolsInUse = 6;

inline constexpr eng::Vec2 kXrayPicturePoint{531.96f, 337.92f};
inline constexpr eng::Vec2 kScanPoint{580.32f, 377.86f};
inline constexpr eng::Vec2 kLensWindowAt{1053.58f, 139.1f};

// The scanner hangs 500 to the left of and 200 above the finger; its tip works 470 to the right of
// and 80 below the scanner's centre. Done, it rests at work, then leaves beyond the left edge.
inline constexpr eng::Vec2 kScannerGrip{-500, 200};
inline constexpr eng::Vec2 kScannerTip{470, -80};
inline constexpr eng::Vec2 kScannerHome{-200, 635};
inline constexpr eng::Vec2 kScannerAtWork{142.01f, 449.54f};
inline constexpr eng::Vec2 kScannerExit{-700, 635};

// Entry 0 is a placeholder, so electrode 1 sits at index 1. The size follows kElectrodes: a larger
// count would quietly leave default points at the end, a smaller one would not compile.
inline constexpr std::array<eng::Vec2, Dino_Treatment_6::kElectrodes + 1> kElectrodePoints{
    {{}, {548.08f, 387.07f}, {577.25f, 385.02f}, {606.42f, 384}}};
inline constexpr std::array<eng::Vec2, Dino_Treatment_6::kElectrodes + 1> kLeadPoints{
    {{}, {558.82f, 211.97f}, {584.16f, 208.9f}, {591.06f, 212.99f}}};
inline constexpr float kElectrodeBox = 5;

inline constexpr eng::Vec2 kMonitorParked{-1000, 115.71f};
inline constexpr eng::Vec2 kMonitorAtWork{514.3f, 115.71f};
inline constexpr float kMonitorScale = 0.85f;
inline constexpr eng::Vec2 kMonitorButtonAt{333.28f, 62.24f};
inline constexpr eng::Vec2 kMonitorButtonArrow{581.85f, 52.22f};
inline constexpr eng::Vec2 kHeartParticle{578.02f, 373.76f};

inline constexpr eng::Rect kReadingZone{693.93f, 475.14f, 30, 20};
inline constexpr eng::Vec2 kReadingHint{692.39f, 478.21f};
inline constexpr eng::Vec2 kReadingPoint{747.66f, 544.77f};

inline constexpr eng::Rect kCuffZone{517.37f, 289.79f, 50, 50};
inline constexpr eng::Vec2 kCuffPoint{581.85f, 320.51f};

inline constexpr eng::Rect kSurgeryZone{589.53f, 504.83f, 100, 40};
inline constexpr eng::Vec2 kSurgeryHint{674.73f, 499.71f};
inline constexpr eng::Vec2 kSurgeryPoint{907.32f, 250.88f};
// The surgery tool hangs 140 to the right of and 180 below the finger.
inline constexpr eng::Vec2 kSurgeryGrip{140, -180};

using enum ThumbAtPick;
using enum ToolReturn;

// The grip is split: its y goes into the initialiser list, its x into liftX afterwards. Grip and
// tip add up: the surgery tool's centre hangs (140, -180) from the finger and its tip (-250, 260)
// from that centre, so it works at (-110, 80) from the finger.
constexpr ToolSpec tool(eng::Vec2 home, eng::Vec2 grip, eng::Vec2 tip, eng::Vec2 hint, ThumbAtPick thumb) {
    ToolSpec t{home, grip.y, tip, thumb, HomeHideThumb, {}, true, false, hint};
    t.liftX = grip.x;
    return t;
}

// Thumb and tool in use share one picture. Grip and tip together put the working point at (-30,
// 120) from the finger, so a finger at (610.32, 257.86) brings the tip onto kScanPoint.
constexpr ToolSpec scanner() {
    ToolSpec t = tool(kScannerHome, kScannerGrip, kScannerTip, kScanPoint, Hide);
    t.trayShown = false;
    t.thumbFile = "DT_Thumb_Tool_5_1.png";
    t.useFile = "DT_Thumb_Tool_5_1.png";
    return t;
}

inline constexpr std::array<ToolSpec, kToolsInUse + 1> kTools{{
    {},
    scanner(),
    tool({871.24f, 82.94f}, {0, 110}, {0, 0}, kElectrodePoints[1], Keep),
    tool({869.71f, 80.9f}, {0, 110}, {-15, 170}, kElectrodePoints[1], Keep),
    tool({869.71f, 86.02f}, {0, 110}, {-55, -60}, kReadingHint, Hide),
    tool({881.22f, 96.26f}, {0, 110}, {-40, 0}, kCuffPoint, Hide),
    tool({864.34f, 150.53f}, kSurgeryGrip, {-250, 260}, kSurgeryHint, Hide),
}};

// The frame stores the addresses of the two globals, not their values, so it can be a constant
// although the pointers change at run time.
inline constexpr FrameSettings kFrame = [] {
    FrameSettings frame = kTrayFrame;
    frame.handGlobal = &Hand_D6;
    frame.coinGlobal = &D6_Coin;
    frame.background = "DT_Bg_6.png";
    frame.shadow = "DT_Dino_Shadow_6.png";
    frame.shadowAt = {512, 384};
    frame.dinosaurAt = {521.21f, 40.96f};
    frame.tools = kTools;
    frame.trayVisibility = TrayVisibility::AfterDelay;
    frame.hitDotPark = {853.59f, 190.46f};
    frame.progressBar = false;
    return frame;
}();

}  // namespace d6
