#pragma once

#include <array>

#include "eng/math.h"
#include "eng/node.h"
#include "treatment/frame_settings.h"

// The bath tub that dinosaurs 5 and 11 are washed in: its background, its small tray low on the
// right, the bar in front of the water, and the places in the water where its three toys go.
inline constexpr FrameSettings kBathTubFrame = [] {
    FrameSettings frame = kTrayFrame;
    frame.background = "DT_Bg_5.png";
    frame.shadowZ = -1;
    frame.thumbZ = 7;
    frame.trayFile = "DT_5_tool_tray.png";
    frame.trayRest = {1200, 40.96f};
    frame.trayEntry = {871.24f, 40.96f};
    frame.trayZ = 6;
    frame.trayVisibility = TrayVisibility::AfterDelay;
    frame.barZ = 10;
    frame.hitDotPark = {853.59f, 190.46f};
    return frame;
}();

inline constexpr std::array<eng::Vec2, 3> kBathToySlots{
    {{551.92f, 43.01f}, {727.7f, 166.91f}, {247.17f, 144.38f}}};
inline constexpr std::array<int, 3> kBathToyThumbZ{9, 8, 7};

// The tub's rim and the water's surface, drawn over the dinosaur.
void addTubFronts(eng::Node* layer);
