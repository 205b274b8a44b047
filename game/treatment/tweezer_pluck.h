#pragma once

// The tweezers' pictures while they hold a plucked bit and when they have let it go.
struct PluckSpec {
    const char* holding;
    const char* open;
};
