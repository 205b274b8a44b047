#pragma once

#include <functional>
#include <string>

#include "trace.h"

namespace desktop {

// Replays an input script in the window: the headless runner carries out the commands and steps
// the frames; after each frame `showFrame` puts it on screen (false when the window asks to
// close), then the replay waits for that frame's real time, so the script plays at normal speed.
// Returns the runner's exit code, or its bad-input code when the script cannot be read.
int replayScript(const std::string& file, headless::Trace& trace, const std::function<bool()>& showFrame);

}  // namespace desktop
