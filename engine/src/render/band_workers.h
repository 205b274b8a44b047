#pragma once

#include <functional>

namespace eng {

// Runs jobs 0..count-1, each exactly once, on the calling thread and the render worker threads
// (see setRenderThreads), and returns when all are done. Jobs must not depend on each other.
void runOnRenderThreads(int count, const std::function<void(int)>& job);

}  // namespace eng
