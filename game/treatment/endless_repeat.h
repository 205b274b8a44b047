#pragma once

#include <cstdint>

#include "eng/actions.h"

// The largest repeat count there is: hints, wanders and loops that go on as long as their node.
inline constexpr uint32_t kEndlessRepeats = 4294967295u;

inline eng::Repeat* repeatEndlessly(eng::FiniteTimeAction* inner) {
    return eng::Repeat::create(inner, kEndlessRepeats);
}
