#pragma once

#include <string>
#include <string_view>

#include "eng/catalogue.h"
#include "eng/image.h"

namespace eng {

// Stand-in pictures for images that have no file: a look per catalogue kind (filled background
// with a grid, rounded sprite, button, tool with a stripe, translucent target ellipse, dot,
// blocker, lens circle usable as a stencil, bar, frame, large text, hand and arrow shapes) in the
// row's colour, most with the short name written in black or white, whichever contrasts.
// Deterministic: the same name and entry always give the same bytes.
class PlaceholderPainter {
  public:
    static Image paint(std::string_view name, const CatalogueEntry& entry);
    // File name without extension and family prefix, underscores as spaces: "DT_Use_Tool_3.png"
    // -> "Use Tool 3".
    static std::string shortName(std::string_view name);
};

}  // namespace eng
