/*
 * Checks the outline and fill of painted placeholders by probing single pixels. A table gives a
 * few probes for each listed kind, and one test paints them all at the same size and colour and
 * compares. A second test looks for stray colours in kinds that should be plain.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "eng/catalogue.h"
#include "eng/placeholder.h"

namespace eng {
namespace {

// Probes in picture coordinates (row 0 at the top) of a 120 x 90 placeholder of colour (40, 120, 200).
struct Probe {
    int x, y;
    // Clear wants alpha 0 and Opaque wants alpha 255 with any colour, while Colour wants the
    // entry's exact colour at full alpha.
    enum { Clear, Opaque, Colour } want;
};

struct LookCase {
    AssetKind kind;
    const char* name;
    std::vector<Probe> probes;
};

// The probes sit where shapes differ. A frame has colour 2 pixels in from the left and right edges
// (2 and 119 - 2 = 117) but is clear in the middle, while a bar has colour from corner to corner.
const LookCase kLooks[] = {
    {AssetKind::Dot,
     "dummy_dot.png",
     {{60, 45, Probe::Colour}, {1, 1, Probe::Clear}, {119, 89, Probe::Clear}}},
    {AssetKind::Lens,
     "DT_Lens.png",
     {{60, 45, Probe::Opaque}, {30, 45, Probe::Opaque}, {0, 0, Probe::Clear}}},
    {AssetKind::Bar,
     "DT_Progressbar.png",
     {{0, 0, Probe::Colour}, {60, 45, Probe::Colour}, {119, 89, Probe::Colour}}},
    {AssetKind::Frame,
     "Frame.png",
     {{2, 45, Probe::Colour}, {117, 45, Probe::Colour}, {60, 45, Probe::Clear}}},
    {AssetKind::Sprite, "DT_Box.png", {{0, 0, Probe::Clear}, {10, 45, Probe::Opaque}}},
    {AssetKind::Hand, "Hand_Indication.png", {{36, 1, Probe::Opaque}, {110, 5, Probe::Clear}}},
    {AssetKind::Arrow, "arrow.png", {{60, 2, Probe::Colour}, {60, 85, Probe::Colour}, {5, 85, Probe::Clear}}},
    {AssetKind::Bg, "DT_Bg_1.png", {{100, 80, Probe::Opaque}, {119, 89, Probe::Opaque}}},
};

TEST(PlaceholderLook, EachKindHasItsShape) {
    for (const LookCase& c : kLooks) {
        SCOPED_TRACE(c.name);
        CatalogueEntry e;
        e.width = 120;
        e.height = 90;
        e.kind = c.kind;
        e.colour = {40, 120, 200, 255};
        const Image img = PlaceholderPainter::paint(c.name, e);
        // The probes reach (119, 89), the last pixel, so a picture of another size ends the test
        // before at() is called.
        ASSERT_EQ(img.width(), 120);
        ASSERT_EQ(img.height(), 90);
        for (const Probe& p : c.probes) {
            const Color4B px = img.at(p.x, p.y);
            switch (p.want) {
                case Probe::Clear:
                    EXPECT_EQ(px.a, 0) << p.x << "," << p.y;
                    break;
                case Probe::Opaque:
                    EXPECT_EQ(px.a, 255) << p.x << "," << p.y;
                    break;
                case Probe::Colour:
                    EXPECT_EQ(px, (Color4B{40, 120, 200, 255})) << p.x << "," << p.y;
                    break;
            }
        }
    }
}

TEST(PlaceholderLook, TextlessKindsCarryNoLetters) {
    // A dot, a blocker and a bar are one colour wherever they are painted.
    for (AssetKind kind : {AssetKind::Dot, AssetKind::Blocker, AssetKind::Bar}) {
        CatalogueEntry e;
        e.width = 200;
        e.height = 200;
        e.kind = kind;
        e.colour = {250, 250, 250, 255};
        const Image img = PlaceholderPainter::paint("Some_Long_Name_For_Letters.png", e);
        std::set<uint32_t> seen;
        // The middle 80 x 80 square lies inside the dot as well: its corners are about 57 pixels
        // from the centre, well short of the radius of 100, so no soft rim is sampled.
        for (int y = 60; y < 140; ++y)
            for (int x = 60; x < 140; ++x) {
                const Color4B c = img.at(x, y);
                // Each channel gets its own byte, so two pixels share a key only if colour and
                // alpha both match. The casts come before the shifts because 250 << 24 does not
                // fit a signed int.
                seen.insert(uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | c.a);
            }
        EXPECT_EQ(seen.size(), 1u) << int(kind);
    }
}

}  // namespace
}  // namespace eng
