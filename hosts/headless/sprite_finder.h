#pragma once

#include <optional>
#include <string>

#include "eng/math.h"

namespace eng {
class Node;
}

namespace headless {

// Neither the node nor any ancestor is scaled to nothing.
bool noZeroScaleOnChain(const eng::Node* node);

// A file may be a pattern where '*' stands for any run of characters.
// World centre (design units) of the n-th (1-based) shown node of the running scene drawn with
// image `file` (a sprite's texture or a button's normal image), counted front-most first. Shown: the node and
// every ancestor visible, and no zero scale on the chain.
// With `settledOnly`, nodes running an action (still growing in, say) are not counted.
std::optional<eng::Vec2> findShownSpriteCentre(const std::string& file, int n, bool settledOnly = false);

// World centre of the front-most shown node drawn with `file` whose centre lies in `area` (design
// coordinates, edges included).
std::optional<eng::Vec2> findSpriteCentreIn(const std::string& file, const eng::Rect& area);

}  // namespace headless
