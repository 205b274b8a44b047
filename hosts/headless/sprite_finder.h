#pragma once

#include <optional>
#include <string>

#include "eng/math.h"

namespace headless {

// World centre (design units) of the n-th (1-based) shown node of the running scene drawn with
// image `file` (a sprite's texture or a button's normal image), counted front-most first. Shown: the node and
// every ancestor visible, and no zero scale on the chain.
std::optional<eng::Vec2> findShownSpriteCentre(const std::string& file, int n);

// World centre of the front-most shown node drawn with `file` whose centre lies on the screen
// (inside the design rectangle).
std::optional<eng::Vec2> findSpriteCentreOnScreen(const std::string& file);

}  // namespace headless
