#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>

#include "eng/math.h"
#include "eng/sprite.h"

// A scene's targets kept in tables counted from one, and the searches its hints make over them.

// Entries 1 to N-1 of a table counted from one, in the order they are tested.
template <std::size_t N>
std::span<eng::Sprite* const> numbered(const std::array<eng::Sprite*, N>& table) {
    return {table.begin() + 1, N - 1};
}

// Where the first of `targets` whose tag is `tag` stands, if any.
inline std::optional<eng::Vec2> firstTagged(std::span<eng::Sprite* const> targets, int tag) {
    for (eng::Sprite* t : targets)
        if (t->tag() == tag) return t->position();
    return std::nullopt;
}

// Where the first of `targets` that is not yet rubbed clean stands, if any.
inline std::optional<eng::Vec2> firstUnclean(std::span<eng::Sprite* const> targets) {
    for (eng::Sprite* t : targets)
        if (t->opacity() != 0) return t->position();
    return std::nullopt;
}
