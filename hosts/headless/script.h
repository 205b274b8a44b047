#pragma once

#include <optional>
#include <string>
#include <vector>

#include "eng/math.h"

namespace headless {

// One line of an input script. Coordinates are design units, times seconds.
struct Command {
    enum class Kind {
        Wait,
        Tap,
        Down,
        Move,
        Up,
        Drag,
        Back,
        Background,
        Foreground,
        Shot,
        ExpectScene,
        WaitScene,
        TapSprite,
        DragSprite,
        WaitSprite,
        TapIfShown,
        DragUntilShown,
        Points,
        Monkey,
        MonkeyIn,
        Recover,
        Quit,
    };
    Kind kind = Kind::Wait;
    int line = 0;
    eng::Vec2 a, b;      // points (tap/down/move/up: a; drag: a -> b; wait-sprite's area: a, b corners)
    double seconds = 0;  // wait, drag, wait-scene, drag-sprite
    std::string name;    // shot, expect-scene, wait-scene, tap-sprite, drag-sprite's first file, wait-sprite
    std::string target;  // drag-sprite's second file ("" when it is a point in b)
    int index = 1;       // tap-sprite's N (1-based)
    bool layerPoints = false;         // points: true for "layer", false for "screen"
    bool area = false;                // wait-sprite was given an area
    std::vector<std::string> scenes;  // recover's menus; the scenes that end a monkey's play, or keep it
    std::vector<std::string> ways;    // recover's pictures after "via"
};

struct Script {
    std::string file;
    std::vector<Command> commands;
};

struct ParseError {
    std::string message;  // "FILE:LINE: ..."
};

// Parses the whole script up front; the first bad line is reported with its file and line.
std::optional<Script> parseScript(const std::string& file, const std::string& text, ParseError& error);
std::optional<Script> loadScript(const std::string& file, ParseError& error);

}  // namespace headless
