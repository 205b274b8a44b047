#pragma once

#include "eng/math.h"
#include "treatment/frame_settings.h"

// The usual tool of a tray: picked on its thumb, which hides while its use sprite is carried above
// the finger, and sent home with its thumb shown again when let go before its step is done.
struct CarriedTool {
    const char* thumbFile;
    const char* useFile;
    eng::Vec2 home;
    float lift;
    eng::Vec2 tip;
    eng::Vec2 hint;
    bool barTool = false;
};

constexpr ToolSpec carried(const CarriedTool& r) {
    return {.home = r.home,
            .lift = r.lift,
            .tip = r.tip,
            .thumbAtPick = ThumbAtPick::Hide,
            .release = ToolReturn::HomeHideThumb,
            .rest = {},
            .trayShown = true,
            .barTool = r.barTool,
            .hint = r.hint,
            .thumbFile = r.thumbFile,
            .useFile = r.useFile};
}
