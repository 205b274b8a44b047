#pragma once

#include <array>

#include "eng/math.h"
#include "popups/choice_test.h"
#include "popups/popup_cycle_settings.h"

class Hand_Indication;
class coin_panal;

extern Hand_Indication* Hand_Popup_D9;
extern coin_panal* D9_Popup_Coin;

// The tables of the eye popup: its tools, the places of its targets and the two answer charts.
namespace d9 {

inline constexpr int kTools = 12;

inline constexpr eng::Vec2 kLidHint{535.8f, 431.1f};
inline constexpr eng::Vec2 kTool6Hint{535.03f, 432.13f};
inline constexpr eng::Vec2 kHintRingSpot{699.3f, 237.57f};
inline constexpr eng::Vec2 kTool10Target{541.17f, 422.91f};
inline constexpr eng::Vec2 kTool12Target{541.94f, 425.98f};
// Where the lid tool goes back on the tray once it has been brought down in step 11.
inline constexpr eng::Vec2 kLidHome{896.58f, 100.35f};
inline constexpr eng::Vec2 kBottleSpot{923.965f, 92.643f};

// clang-format off
inline constexpr std::array<PopupTool, kTools + 1> kToolTable{{
    {},
    {.thumbFile = "DT_Thumb_Tool_9_1.png", .useFile = "DT_Use_Tool_9_1.png", .home = {896.58f, 100.35f},
     .dragOffset = {0, 180}, .tip = {0, -140}, .hint = kLidHint},
    {.thumbFile = "DT_Thumb_Tool_9_2.png", .useFile = "DT_Use_Tool_9_2.png", .home = {879.69f, 83.97f},
     .dragOffset = {0, 160}, .tip = {-65, -60}, .hint = eng::Vec2{399.16f, 473.09f}},
    {.thumbFile = "DT_Thumb_Tool_1_6.png", .useFile = "DT_Use_Tool_1_6.png", .home = {830.904f, 115.798f},
     .dragOffset = {0, 110}, .tip = {-30, -45}, .hideThumbAtPick = false,
     .release = PopupToolReturn::Rest, .rest = kBottleSpot},
    {.thumbFile = "DT_Thumb_Tool_7_1.png", .useFile = "DT_Use_Tool_9_4.png", .home = {884.29f, 84.99f},
     .dragOffset = {0, 110}, .tip = {0, 0}, .hideThumbAtPick = false, .hint = eng::Vec2{438.31f, 352.26f}},
    {.thumbFile = "DT_Thumb_Tool_9_5.png", .useFile = "DT_Use_Tool_9_5.png", .home = {878.92f, 82.94f},
     .dragOffset = {0, 110}, .tip = {0, 85}, .hint = eng::Vec2{505.86f, 423.94f}},
    {.thumbFile = "DT_Thumb_Tool_9_6.png", .useFile = "DT_Use_Tool_9_6.png", .home = {878.92f, 89.09f},
     .dragOffset = {0, 110}, .tip = {0, 60}, .hint = kTool6Hint},
    {.thumbFile = "DT_Thumb_Tool_9_7.png", .useFile = "DT_Use_Tool_9_7_1.png", .home = {878.15f, 83.97f},
     .dragOffset = {-40, 110}, .tip = {-100, -160}, .hint = kHintRingSpot},
    {.thumbFile = "DT_Thumb_Tool_9_8.png", .useFile = "DT_Use_Tool_9_8.png", .home = {888.9f, 94.21f},
     .pickOffset = {0, -150}, .dragOffset = {0, -150}, .tip = {-60, 380}, .hint = eng::Vec2{247.94f, 322.56f}},
    {},  // no step uses a tool 9
    {.thumbFile = "DT_Thumb_Tool_9_10.png", .useFile = "DT_Use_Tool_9_10.png", .home = {889.67f, 93.18f},
     .dragOffset = {0, 110}, .tip = {0, 0}, .hint = kTool10Target},
    {.thumbFile = "DT_9_Use_Tool_12.png", .useFile = nullptr, .home = {534.26f, 756.74f},
     .dragOffset = {0, 180}, .tip = {0, -280}, .hideThumbAtPick = false,
     .release = PopupToolReturn::ThumbHome, .hint = kLidHome, .thumbStartsParked = true},
    {.thumbFile = "DT_Use_Tool_9_13.png", .useFile = "DT_Use_Tool_9_13_1.png", .home = {893.51f, 94.21f},
     .dragOffset = {0, 180}, .tip = {0, 0}, .hint = kTool12Target},
}};
// clang-format on

inline constexpr CycleSettings kCycle{
    .look = {&Hand_Popup_D9, &D9_Popup_Coin, "DT_Bg_1.png", "DT_Black.png", "DT_9_big_dino.png", {512, 384}},
    .tools = kToolTable,
    .trayEntry = {879, 92},
    .trayExit = {1200, 72},
    .trayShownOnEntry = true,
    .gateOnEntry = false,
    .pickGuard = PickGuard::Backdrop,
    .hitDotZ = -1000,
    .progressBar = true,
    .firstTool = 1,
    .boltLimit = 0,
};

// The head's pictures over the frame, all centred on it.
inline constexpr eng::Vec2 kHeadAt{512, 384};
// The lid tool reaches the eye anywhere in this rectangle.
inline constexpr eng::Rect kEyeRect{397.63f, 356.35f, 250, 250};
// The close-up opens when this rectangle is tapped after tool 6 has gone on.
inline constexpr eng::Rect kEyeTapRect{379, 368, 250, 150};

// Entries 1, 2: the left and the right eye.
inline constexpr std::array<eng::Vec2, 3> kEyeSpots{{{}, {444.45f, 427.01f}, {617.16f, 424.96f}}};
// Where the drops start over each eye, and where the bottle is held over it.
inline constexpr std::array<eng::Vec2, 3> kDropStarts{{{}, {446.75f, 386.05f}, {614.86f, 385.02f}}};
inline constexpr std::array<eng::Vec2, 3> kBottleOverEye{{{}, {494.34f, 442}, {660.92f, 442}}};
inline constexpr std::array<eng::Vec2, 3> kTearBarSpots{{{}, {438.31f, 352.26f}, {628.68f, 351.23f}}};
inline constexpr std::array<eng::Vec2, 3> kTearStarts{{{}, {447.52f, 335}, {623.3f, 335}}};

inline constexpr int kDirtBits = 8;
inline constexpr std::array<eng::Vec2, kDirtBits + 1> kDirtBitSpots{{{},
                                                                     {399.16f, 473.09f},
                                                                     {398.39f, 375.81f},
                                                                     {502.79f, 467.97f},
                                                                     {505.86f, 407.55f},
                                                                     {572.64f, 468.99f},
                                                                     {571.11f, 369.66f},
                                                                     {675.5f, 462.85f},
                                                                     {677.81f, 402.43f}}};

inline constexpr int kSmudges = 4;
inline constexpr std::array<eng::Vec2, kSmudges + 1> kSmudgeSpots{
    {{}, {505.86f, 423.94f}, {383.04f, 435.2f}, {682.41f, 433.15f}, {558.06f, 425.98f}}};
inline constexpr std::array<const char*, kSmudges + 1> kSmudgeFiles{
    {nullptr, "DT_9_Dirt_5_1.png", "DT_9_Dirt_5_2.png", "DT_9_Dirt_5_1.png", "DT_9_Dirt_5_2.png"}};

// What tool 6 leaves on the eyes: a piece over both, and one on each eye that slides aside at
// the eye tap.
inline constexpr std::array<eng::Vec2, 4> kTool6Pieces{
    {{}, {512, 384}, {421.42f, 430.08f}, {589.53f, 432.13f}}};
inline constexpr std::array<const char*, 4> kTool6PieceFiles{
    {nullptr, "DT_Use_Tool_9_6_1.png", "DT_Use_Tool_9_6_2.png", "DT_Use_Tool_9_6_2.png"}};

inline constexpr std::array<eng::Vec2, 3> kLaserDirtSpots{{{}, {247.94f, 322.56f}, {822.12f, 425.98f}}};
inline constexpr std::array<eng::Vec2, 3> kLensSpots{{{}, {446.75f, 421.89f}, {639.42f, 422.91f}}};

inline constexpr std::array<eng::Vec2, 4> kNumberHomes{
    {{}, {934.19f, 444.1f}, {934.19f, 288.46f}, {934.19f, 135.88f}}};
inline constexpr std::array<eng::Vec2, 5> kLensHomes{
    {{}, {934.19f, 460}, {934.19f, 345}, {934.19f, 230}, {934.19f, 115}}};
inline constexpr ChoiceChart kNumberChart{"DT_9_Nummber_panal_%d.png", "DT_9_Number_Thumb_%d.png",
                                          kNumberHomes, 1.0f};
inline constexpr ChoiceChart kLensChart{"DT_9_Abcd_%d.png", "DT_9_Thumb_Lence_%d.png", kLensHomes, 0.2f};
// The lens that fits: the child taps it once for each eye.
inline constexpr int kRightLens = 4;

// How each of the first five steps hands over: its tool leaves after `exitDelay`, and `gateDelay`
// later the ad gate leads to the next tool.
struct StepEnd {
    float exitDelay;
    float gateDelay;
};
inline constexpr std::array<StepEnd, 6> kFirstStepEnds{{{}, {1, 2}, {0, 1}, {1, 2}, {1, 2}, {1, 2}}};

// How one rubbing step wears its spots away, one move at a time.
struct RubValues {
    float barStep;
    // The rub sound starts again at most once per clip.
    float clipLength;
    const char* sound;
};
inline constexpr RubValues kTowel{1.0f, 0.79f, "L3_towel_rub.mp3"};
inline constexpr RubValues kCotton{0.5f, 0.63f, "DT_cotton_rub.mp3"};

}  // namespace d9
