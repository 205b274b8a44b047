#pragma once

#include <optional>

#include "eng/math.h"
#include "eng/sprite.h"
#include "treatment/target_tags.h"
#include "treatment/wash_pass.h"

namespace treatment_test {

// Where the next spot of a wash pass is for each of its tools: the first foam in `tag` (still to
// soap, or foamed and waiting for the shower), or the first drop still to wipe, where it is now.
inline std::optional<eng::Vec2> firstFoam(const WashPass& pass, int tag) {
    for (int i = 1; i <= pass.spots(); ++i)
        if (pass.foam(i)->tag() == tag) return pass.foam(i)->position();
    return std::nullopt;
}

inline std::optional<eng::Vec2> firstDrop(const WashPass& pass) {
    for (int i = 1; i <= pass.spots(); ++i)
        if (pass.drop(i)->tag() == Tag_Todo) return pass.drop(i)->position();
    return std::nullopt;
}

}  // namespace treatment_test
