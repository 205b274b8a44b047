#pragma once

#include <array>

#include "eng/math.h"
#include "popups/bolt_screw.h"
#include "popups/popup_cycle_settings.h"

// The places, pictures and tools of the bone surgery.
namespace d6p {

constexpr eng::Vec2 kHeartSpot{496.65f, 366.59f};
constexpr eng::Vec2 kPatchAt{510.46f, 317.44f};
constexpr eng::Vec2 kLineAt{548.08f, 359.42f};
constexpr eng::Vec2 kCutLineAt{548.85f, 362.5f};
constexpr eng::Vec2 kScarSpot{550, 361.47f};
constexpr eng::Vec2 kLineBurst{548.85f, 355.33f};

constexpr std::array<PopupTool, 12> kTools{{
    {},
    {.thumbFile = "DT_Popup_Thumb_Tool_6_1.png",
     .useFile = "DT_Popup_Use_Tool_6_1.png",
     .home = {868.17f, 89.09f},
     .dragOffset = {0, 120},
     .tip = {-55, -70},
     .hint = eng::Vec2{545.01f, 546.82f}},
    // The cotton: its hand hint follows the dip, and its release is the popup's own.
    {.thumbFile = "DT_Thumb_Tool_4_3.png",
     .useFile = "DT_Thumb_Use_4_3.png",
     .home = {881.99f, 92.16f},
     .dragOffset = {0, 110},
     .tip = {-35, -35},
     .release = PopupToolReturn::ByScene},
    {.thumbFile = "DT_Popup_Thumb_Tool_6_3.png",
     .useFile = "DT_Popup_Use_Tool_6_3.png",
     .home = {886.6f, 81.92f},
     .dragOffset = {0, 110},
     .tip = {-100, -85},
     .hint = kLineAt},
    // The cutter is held like the screwdriver of the bolt popups.
    {.thumbFile = "DT_Popup_Thumb_Tool_6_4.png",
     .useFile = "DT_Popup_Use_Tool_6_4.png",
     .home = {896.58f, 88.06f},
     .pickOffset = BoltScrew::kGrip,
     .dragOffset = BoltScrew::kGrip,
     .tip = BoltScrew::kTip,
     .heldAtBoltLimit = true,
     .hint = kCutLineAt},
    {.thumbFile = "DT_Popup_Thumb_Tool_6_5.png",
     .useFile = "DT_Popup_Use_Tool_6_5.png",
     .home = {883.53f, 131.07f},
     .dragOffset = {0, 110},
     .hint = kHeartSpot},
    {.thumbFile = "DT_Popup_Thumb_Tool_6_6.png",
     .useFile = "DT_Popup_Use_Tool_6_6.png",
     .home = {889.67f, 97.28f},
     .dragOffset = {0, 160},
     .tip = {-180, 0},
     .hint = eng::Vec2{682.1f, 461.82f}},
    {.thumbFile = "DT_Popup_Thumb_Tool_6_7.png",
     .useFile = "DT_Popup_Use_Tool_6_7.png",
     .home = {878.15f, 83.97f},
     .dragOffset = {-40, 160},
     .tip = {-70, -80},
     .hint = eng::Vec2{588, 467.97f}},
    {.thumbFile = "DT_Popup_Thumb_Tool_6_8.png",
     .useFile = "DT_Popup_Use_Tool_6_8.png",
     .home = {888.9f, 94.21f},
     .dragOffset = {0, 120},
     .hideThumbAtPick = false,
     .hint = eng::Vec2{588, 467.97f}},
    {.thumbFile = "DT_Popup_Thumb_Tool_6_9.png",
     .useFile = "DT_Popup_Use_Tool_6_9.png",
     .home = {883.53f, 92.16f},
     .dragOffset = {0, 110},
     .hideThumbAtPick = false,
     .hint = eng::Vec2{500.49f, 466.94f}},
    {.thumbFile = "DT_Popup_Thumb_Tool_6_10.png",
     .useFile = "DT_Popup_Use_Tool_6_10.png",
     .home = {890.43f, 135.17f},
     .dragOffset = {0, 110},
     .tip = {-75, -60},
     .hint = eng::Vec2{548.08f, 514.05f}},
    // The spray: its thumb picture is also the one in the finger.
    {.thumbFile = "DT_Popup_Thumb_Tool_6_11.png",
     .useFile = "DT_Popup_Thumb_Tool_6_11.png",
     .home = {879.69f, 126.98f},
     .dragOffset = {0, 110},
     .tip = {-50, 80},
     .hint = kScarSpot},
}};

// Step 1: where the spots wait, and where the syringe plays its injection at each.
constexpr std::array<eng::Vec2, 3> kInjectionSpots{{{}, {545.01f, 546.82f}, {542.7f, 157.7f}}};
constexpr std::array<eng::Vec2, 3> kInjectionPoints{{{}, {607.95f, 617.47f}, {614.86f, 235.52f}}};

// Step 2: the bowl and the cotton's dip.
constexpr eng::Vec2 kBowlAt{897.34f, 264.19f};
constexpr eng::Rect kBowlZone{836.7f, 312.32f, 40, 10};
constexpr eng::Vec2 kBowlHint{888.13f, 307.2f};
constexpr eng::Vec2 kBowlArrow{885.83f, 313.34f};
constexpr eng::Vec2 kAboveBowl{917.3f, 380.93f};
constexpr eng::Vec2 kInBowl{917.3f, 283.65f};
// Where a released cotton's thumb lands (the pen's home).
constexpr eng::Vec2 kCottonThumbBack{886.6f, 81.92f};

// Steps 3 and 4: sixteen dots down the cut line.
constexpr int kLineDots = 16;
constexpr eng::Vec2 kFirstDot{548, 530};
constexpr float kDotSpacing = 23;
constexpr float kLineStep = 100.0f / kLineDots;

// Step 5: where the heart is dropped.
constexpr eng::Rect kChestZone{264.83f, 177.15f, 300, 400};

// Steps 6 to 8: the bones, where the plucker works on them and where the grabber takes them.
constexpr std::array<eng::Vec2, 4> kBoneSpots{{{}, {588, 467.97f}, {591.83f, 373.76f}, {590.3f, 284.67f}}};
constexpr std::array<eng::Vec2, 4> kPluckPoints{
    {{}, {832.1f, 461.82f}, {819.81f, 366.59f}, {823.65f, 275.46f}}};
constexpr std::array<eng::Vec2, 4> kGripPoints{
    {{}, {637.12f, 542.72f}, {638.66f, 449.54f}, {634.82f, 359.42f}}};

// Step 9: the pins, with the turn of each.
constexpr std::array<eng::Vec2, 7> kPinSpots{{{},
                                              {500.49f, 466.94f},
                                              {496.65f, 373.76f},
                                              {507.39f, 282.62f},
                                              {676.27f, 460.8f},
                                              {678.57f, 370.69f},
                                              {674.73f, 280.58f}}};
constexpr std::array<float, 7> kPinTurns{{0, 0, 0, -10, -5, 5, 5}};

// Step 10: the stitches, top down.
constexpr std::array<eng::Vec2, 10> kStitchSpots{{{},
                                                  {548.08f, 514.05f},
                                                  {549.61f, 485.38f},
                                                  {548.08f, 453.63f},
                                                  {547.31f, 407.55f},
                                                  {548.08f, 370.69f},
                                                  {548.08f, 336.9f},
                                                  {547.31f, 300.03f},
                                                  {548.08f, 266.24f},
                                                  {548.85f, 227.33f}}};

// Step 11: spray moves that heal the scar.
constexpr int kSprayMoves = 50;

// Bone and heart stages kept in their tags.
constexpr int kRightPlucked = 10;
constexpr int kReadyForLeft = 20;
constexpr int kBroken = 30;
constexpr int kTakenAway = 50;
constexpr int kNewBone = 80;
constexpr int kHeartWaiting = 10;
constexpr int kHeartTapped = 20;
constexpr int kPinsDone = 20;

}  // namespace d6p
