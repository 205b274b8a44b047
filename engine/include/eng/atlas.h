#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng {

// One texture page of a texture atlas. The size is what the atlas file declares (0 when it does
// not); a page image of another size is taken as the same layout scaled.
struct AtlasPage {
    std::string name;
    int width = 0, height = 0;
};

// One packed picture. x, y, width and height are texels of the page (top-left origin); width and
// height are the picture's own, unrotated size. A picture turned by 90 degrees is stored rotated
// counter-clockwise, so it covers height x width texels of the page. Trimmed pictures keep their
// original size and the offset of the packed part from the original's bottom-left corner.
struct AtlasRegion {
    std::string name;
    int page = 0;
    int x = 0, y = 0;
    int width = 0, height = 0;
    float offsetX = 0, offsetY = 0;
    int originalWidth = 0, originalHeight = 0;
    int degrees = 0;  // 0, 90, 180 or 270
    int index = -1;
};

// The text atlas format: pages separated by blank lines, each a file name followed by `key: value`
// lines, then its regions, each a name followed by its own `key: value` lines (indented or not).
// Both the older keys (`xy`, `size`, `orig`, `offset`, `rotate: true`) and the newer ones
// (`bounds`, `offsets`, `rotate: 90`) are read; unknown keys are ignored.
class Atlas {
  public:
    // Never fails: malformed regions are dropped, each problem noted in `errors` when given.
    static Atlas parse(std::string_view text, std::vector<std::string>* errors = nullptr);

    const std::vector<AtlasPage>& pages() const { return pages_; }
    const std::vector<AtlasRegion>& regions() const { return regions_; }
    // The first region of that name, or null.
    const AtlasRegion* find(std::string_view name) const;
    bool empty() const { return regions_.empty(); }

  private:
    std::vector<AtlasPage> pages_;
    std::vector<AtlasRegion> regions_;
};

}  // namespace eng
