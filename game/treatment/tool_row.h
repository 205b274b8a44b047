#pragma once

#include "eng/math.h"
#include "treatment/frame_settings.h"

// A tray tool in one compact row: its pictures, where it waits, how far it hangs above the finger,
// its working tip, where the hand hint points, and whether its first pick brings the bar in.
struct ToolRow {
    const char* thumbFile;
    const char* useFile;
    eng::Vec2 home;
    float lift;
    eng::Vec2 tip;
    eng::Vec2 hint;
    bool barTool = false;
};

// The common tool: carried by its use sprite, its thumb hidden meanwhile and shown again once the
// tool is back home.
constexpr ToolSpec carried(const ToolRow& r) {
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

// A tool dragged by its own thumb, which stays shown (a detector whose box finds its spot); the
// scene sends it back.
constexpr ToolSpec thumbDragged(const ToolRow& r) {
    ToolSpec t = carried(r);
    t.thumbAtPick = ThumbAtPick::Keep;
    t.release = ToolReturn::ByScene;
    t.dragged = DraggedSprite::Thumb;
    return t;
}

// A tool that, let go, waits at `rest` beside its thumb, which stays shown.
constexpr ToolSpec restingAt(const ToolRow& r, eng::Vec2 rest) {
    ToolSpec t = carried(r);
    t.thumbAtPick = ThumbAtPick::Keep;
    t.release = ToolReturn::Rest;
    t.rest = rest;
    return t;
}
