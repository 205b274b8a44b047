#pragma once

#include <vector>

#include "eng/action.h"
#include "eng/log.h"

namespace eng::detail {

// Checks a composite's element list: at least one element, none null.
inline void checkElements(const char* kind, const std::vector<FiniteTimeAction*>& actions) {
    ENG_ASSERT(!actions.empty(), "%s needs at least one action", kind);
    for (std::size_t i = 0; i < actions.size(); ++i) {
        ENG_ASSERT(actions[i] != nullptr, "%s element %zu is null", kind, i);
    }
}

}  // namespace eng::detail
