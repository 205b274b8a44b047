/*
 * Takes the process's memory figures from Linux's /proc/self/status. Each sscanf matches one
 * label, so a missing line or file leaves that figure at 0.
 */
#include "memory.h"

#include <cstdio>
#include <cstring>

namespace headless {

MemoryUse memoryUse() {
    MemoryUse use;
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return use;
    char line[256];
    while (std::fgets(line, sizeof line, f)) {
        long kb = 0;
        if (std::sscanf(line, "VmRSS: %ld", &kb) == 1) use.residentKb = kb;
        if (std::sscanf(line, "VmHWM: %ld", &kb) == 1) use.peakKb = kb;
    }
    std::fclose(f);
    return use;
}

}  // namespace headless
