/*
 * Checks the atlas text parser on well-formed, malformed and meaningless input. Each test passes
 * text straight to Atlas::parse, so no files are involved, and looks at the pages, the regions and
 * the collected errors. A bad value costs its own region and one error, while the rest of the text
 * is still read.
 */
#include <gtest/gtest.h>

#include "eng/atlas.h"

namespace eng {
namespace {

TEST(Atlas, ReadsOlderAndNewerLayouts) {
    // The text mixes line endings, indentation and both key styles. In the newer style, bounds
    // holds x, y, width and height, and offsets holds the two offsets followed by the original
    // size, so "eye" gets offset 5, 6 and original size 7 x 8. A rotate value of true means 90
    // degrees.
    const Atlas atlas = Atlas::parse(
        "\r\nfirst.png\r\nsize: 512,256\r\nformat: RGBA8888\r\nfilter: Linear,Linear\r\nrepeat: none\r\n"
        "arm\r\n  rotate: true\r\n  xy: 2, 4\r\n  size: 30, 10\r\n  orig: 34, 12\r\n  offset: 1, 2\r\n  "
        "index: 3\r\n"
        "leg\n  rotate: false\n  xy: 40, 4\n  size: 8, 9\n  split: 1, 1, 1, 1\n"
        "\n"
        "second.png\n\tsize: 64, 64\n\tpma: true\n"
        "eye\n\tbounds: 1, 2, 3, 4\n\toffsets: 5, 6, 7, 8\n\trotate: 270\n"
        "tooth\nbounds:9,9,2,2\n");
    ASSERT_EQ(atlas.pages().size(), 2u);
    EXPECT_EQ(atlas.pages()[0].name, "first.png");
    EXPECT_EQ(atlas.pages()[0].width, 512);
    EXPECT_EQ(atlas.pages()[1].height, 64);

    struct Want {
        const char* name;
        int page, x, y, w, h, origW, origH, degrees;
        float offX, offY;
    };
    const Want want[] = {
        {"arm", 0, 2, 4, 30, 10, 34, 12, 90, 1, 2},
        {"leg", 0, 40, 4, 8, 9, 8, 9, 0, 0, 0},  // no orig: the packed size
        {"eye", 1, 1, 2, 3, 4, 7, 8, 270, 5, 6},
        {"tooth", 1, 9, 9, 2, 2, 2, 2, 0, 0, 0},
    };
    // Comparing the counts first catches extra regions, such as a key line taken for a region
    // name, which the lookups by name would miss.
    ASSERT_EQ(atlas.regions().size(), std::size(want));
    for (const Want& w : want) {
        SCOPED_TRACE(w.name);
        const AtlasRegion* r = atlas.find(w.name);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->page, w.page);
        EXPECT_EQ(r->x, w.x);
        EXPECT_EQ(r->y, w.y);
        EXPECT_EQ(r->width, w.w);
        EXPECT_EQ(r->height, w.h);
        EXPECT_EQ(r->originalWidth, w.origW);
        EXPECT_EQ(r->originalHeight, w.origH);
        EXPECT_EQ(r->degrees, w.degrees);
        EXPECT_EQ(r->offsetX, w.offX);
        EXPECT_EQ(r->offsetY, w.offY);
    }
    EXPECT_EQ(atlas.find("arm")->index, 3);
    EXPECT_EQ(atlas.find("missing"), nullptr);
}

TEST(Atlas, MalformedRegionsAreDroppedOthersKept) {
    const char* cases[] = {
        "xy: a, 4",   "xy: 1",        "size: -3, 4", "size: 1e9, 4", "bounds: 1, 2, 3",
        "rotate: 45", "orig: 1.5, 2", "xy: 1, 2, 3", "size: ,",      "xy: nan, 1",
    };
    for (const char* bad : cases) {
        SCOPED_TRACE(bad);
        std::vector<std::string> errors;
        // The bad region stands before a good one, so finding "good" shows that reading resumes at
        // the next region name.
        const Atlas atlas = Atlas::parse(
            std::string("p.png\nsize: 8,8\nbad\n  ") + bad + "\ngood\n  xy: 1, 1\n  size: 2, 2\n", &errors);
        EXPECT_EQ(atlas.find("bad"), nullptr);
        ASSERT_NE(atlas.find("good"), nullptr);
        EXPECT_EQ(errors.size(), 1u);
    }
}

TEST(Atlas, GarbageNeverFails) {
    std::vector<std::string> errors;
    EXPECT_TRUE(Atlas::parse("", &errors).empty());
    EXPECT_TRUE(Atlas::parse("\n\n\n", &errors).empty());
    // A region with no page before it has nowhere to live.
    Atlas orphan = Atlas::parse("size: 2,2\n", &errors);
    EXPECT_TRUE(orphan.pages().empty());
    const Atlas noPage = Atlas::parse("p.png\nr\n  xy: 0, 0\n", &errors);
    // A size that is absent, unlike one that is malformed, keeps the region, with width 0.
    EXPECT_EQ(noPage.regions().size(), 1u);
    EXPECT_EQ(noPage.regions()[0].width, 0);
    // The length is passed explicitly because the text begins with a zero byte, where a plain C
    // string would end.
    const Atlas binary = Atlas::parse(std::string("\0\xff:\x01\n\n\xfe", 7), &errors);
    EXPECT_LE(binary.regions().size(), 1u);
}

}  // namespace
}  // namespace eng
