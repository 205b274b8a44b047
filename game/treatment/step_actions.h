#pragma once

#include <functional>

#include "eng/actions.h"
#include "eng/audio.h"

// The two small pieces every treatment step is written with: a sound started once, and an
// instant of a sequence that runs a call-back.

inline void play(const char* file) {
    eng::Audio::instance().playEffect(file);
}

inline eng::FiniteTimeAction* call(std::function<void()> fn) {
    return eng::Call::create(std::move(fn));
}
