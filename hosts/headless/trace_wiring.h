#pragma once

#include <functional>

#include "trace.h"

namespace headless {

// Sends every scene change, input event, store change, sound, host call and log line of the run
// to the trace, stamped with the runner's clock.
void connectTrace(Trace& trace, std::function<double()> clock);

}  // namespace headless
