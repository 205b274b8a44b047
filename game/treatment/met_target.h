#pragma once

#include <cstddef>
#include <span>

#include "eng/sprite.h"

// The first of `targets` whose tag is `tag` and that `meets` accepts, counted from 1, or 0 for none:
// the target a tool treats on this move.
template <class Meets>
int firstMet(std::span<eng::Sprite* const> targets, int tag, Meets meets) {
    for (std::size_t i = 0; i < targets.size(); ++i)
        if (targets[i]->tag() == tag && meets(targets[i])) return static_cast<int>(i + 1);
    return 0;
}
