#pragma once

#include <optional>
#include <span>

#include "eng/math.h"

class Hand_Indication;
class coin_panal;

// What one treatment scene tells the shared frame: its pictures and places, its tools, and the
// ways its step cycle departs from the common one. A scene's tables are constexpr data of these.

// Where the ad gate sits between two steps: in the step ends (the scene calls it) or in the entry
// of every tool after the first.
enum class GatePlacement { AtStepEnd, AtStepEntry };

// When the tray takes the visibility of the entering tool: at the call, or when its delay is over.
enum class TrayVisibility { AtCall, AfterDelay };

// What a pick does with the tool's thumb.
enum class ThumbAtPick { Hide, Show, Keep };

// Where a tool goes when it is let go before its step is done: home, hidden, with its thumb shown
// again; home and hidden only; back to its resting point, still in view; or wherever the scene's
// own release sends it.
enum class ToolReturn { HomeHideThumb, HomeHide, Rest, ByScene };

// The sprite the finger moves: the tool's use sprite, its thumb itself, or one the scene chooses
// (such as a piece lying on the dinosaur).
enum class DraggedSprite { Use, Thumb, Chosen };

// The node whose running delay blocks an act.
enum class GuardNode { Shadow, Background };

struct ToolSpec {
    eng::Vec2 home;
    // The tool hangs this far above the finger while dragged.
    float lift;
    // The working tip (the hitDot) relative to the dragged tool.
    eng::Vec2 tip;
    ThumbAtPick thumbAtPick;
    ToolReturn release;
    // Where the tool waits between drags when it returns to a resting point.
    eng::Vec2 rest;
    // The tray is seen while this tool is on it.
    bool trayShown;
    // The first pick of this tool brings the progress bar in.
    bool barTool;
    // Where the hand hint points from the tool home.
    eng::Vec2 hint;
    DraggedSprite dragged = DraggedSprite::Use;
    // The working tip stays where it is while the tool is dragged (a bin's opening).
    bool tipStays = false;
    // False for a thumb that is only a picture: its tool is never picked from the tray.
    bool thumbPicks = true;
    // Pictures of the thumb and the use sprite; null takes the dinosaur's numbered file.
    const char* thumbFile = nullptr;
    const char* useFile = nullptr;
    // The dragged tool also hangs this far to the right of the finger (negative: to its left).
    float liftX = 0;
};

struct FrameSettings {
    Hand_Indication** handGlobal;
    coin_panal** coinGlobal;

    const char* background;
    int backgroundZ;
    const char* shadow;
    eng::Vec2 shadowAt;
    int shadowZ;
    eng::Vec2 dinosaurAt;
    // 0 leaves the skeleton's time scale as it is.
    float dinosaurTimeScale;

    std::span<const ToolSpec> tools;  // entry 0 stays unused: tools count from 1
    int thumbZ;
    int useZ;
    // Thumbs wait this far beside their homes before they enter, and leave to this x.
    float thumbParkOffsetX;
    float thumbExitX;

    // Null for a scene without a tray: its tools come and go alone, and no entry sound plays.
    const char* trayFile;
    eng::Vec2 trayRest;
    eng::Vec2 trayEntry;
    int trayZ;
    TrayVisibility trayVisibility;
    // Where the tray leaves to, when not back to where it was made.
    std::optional<eng::Vec2> trayExit = std::nullopt;
    // The tray takes the visibility of the leaving tool as the tool leaves, too.
    bool trayVisibilityAtExit = false;

    // False for a scene without a progress bar.
    bool progressBar = true;
    int barZ;
    // Every pick of a bar tool moves the bar in again (instead of the first only).
    bool barMovesEveryPick;

    eng::Vec2 hitDotPark;
    int hitDotZ;

    GatePlacement gate;
    GuardNode pickGuard;
    GuardNode soundGuard;
    // A tool whose hit or closing sequence still runs, or whose step is complete, cannot be
    // picked again.
    bool lockBusyTools;
};

// The frame the treatment scenes with a tool tray share; each scene sets its own pictures, places, tools and
// the few settings where it differs.
inline constexpr FrameSettings kTrayFrame{
    .handGlobal = nullptr,
    .coinGlobal = nullptr,
    .background = nullptr,
    .backgroundZ = 0,
    .shadow = nullptr,
    .shadowAt = {},
    .shadowZ = 1,
    .dinosaurAt = {},
    .dinosaurTimeScale = 0.5f,
    .tools = {},
    .thumbZ = 2,
    .useZ = 10,
    .thumbParkOffsetX = 500,
    .thumbExitX = 1200,
    .trayFile = "DT_tool_tray.png",
    .trayRest = {1200, 92},
    .trayEntry = {866.051f, 92},
    .trayZ = 1,
    .trayVisibility = TrayVisibility::AtCall,
    .barZ = 1,
    .barMovesEveryPick = false,
    .hitDotPark = {1200, 92},
    .hitDotZ = -100,
    .gate = GatePlacement::AtStepEntry,
    .pickGuard = GuardNode::Shadow,
    .soundGuard = GuardNode::Background,
    .lockBusyTools = true,
};
