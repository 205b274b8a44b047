#pragma once

namespace headless {

// The process's resident memory now and at its peak, in KiB (0 where the system does not say).
struct MemoryUse {
    long residentKb = 0;
    long peakKb = 0;
};
MemoryUse memoryUse();

}  // namespace headless
