/*
 * Renders small scenes and compares single pixels with sums that can be worked out by hand, so the
 * colour arithmetic is pinned down to the unit. Tint and opacity come first, then a picture that
 * travels through a PNG file, the asset locator and the texture cache, then four blend functions
 * over one blue backdrop. Expected colours are premultiplied: their channels are already scaled by
 * alpha.
 */
#include <unistd.h>

#include <filesystem>

#include "eng/assets.h"
#include "eng/png.h"
#include "render_fixture.h"

namespace eng::test {
namespace {

namespace fs = std::filesystem;

using Tint = RenderFixture;

// A channel is texel times colour times opacity, over 255 at both steps, then blended over the
// black frame. For "both", green is 255 * 128 / 255 = 128, then 128 * 128 / 255 = 64; alpha is 128
// plus 127 kept from the frame, so 255.
TEST_F(Tint, ColourMultipliesTheTexelsAndOpacityEveryChannel) {
    struct Case {
        const char* name;
        Color4B texel;
        Color3B colour;
        uint8_t opacity;
        Color4B overBlack;
    } cases[] = {
        {"colour only", {200, 100, 50, 255}, {128, 255, 0}, 255, {100, 100, 0, 255}},
        {"opacity only", {255, 255, 255, 255}, {255, 255, 255}, 128, {128, 128, 128, 255}},
        {"both", {255, 255, 255, 255}, {255, 128, 0}, 128, {128, 64, 0, 255}},
        {"black wound at half opacity", {255, 255, 255, 255}, {0, 0, 0}, 128, {0, 0, 0, 255}},
        {"opacity 0 draws nothing", {255, 255, 255, 255}, {255, 255, 255}, 0, {0, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* s = block(scene, {0, 0}, 8, 8, c.texel);
        s->setColor(c.colour);
        s->setOpacity(c.opacity);
        EXPECT_EQ(at(frame(), 4, 4), c.overBlack);
        // A sprite left in the scene would show through the next case, most plainly at opacity 0.
        s->removeFromParent();
    }
    // Over a white backdrop the black, half-transparent wound darkens it by half.
    block(scene, {0, 0}, 8, 8, {255, 255, 255, 255});
    Sprite* wound = block(scene, {0, 0}, 8, 8, {255, 255, 255, 255});
    wound->setColor({0, 0, 0});
    wound->setOpacity(128);
    EXPECT_EQ(at(frame(), 4, 4), (Color4B{127, 127, 127, 255}));
}

TEST_F(Tint, DecodedFilesArePremultipliedAndSpritesBlendAsPremultipliedOver) {
    // The process id keeps test runs side by side out of one another's folder.
    const fs::path dir = fs::temp_directory_path() / ("tint_premultiply_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Straight (200, 100, 50) at alpha 128 on disk.
    Image straight(4, 4, packPixel(premultiply({200, 100, 50, 128})));
    ASSERT_TRUE(writePng(straight, (dir / "glass.png").string()));
    AssetLocator::instance().setAssetsDir(dir.string());
    TextureCache::instance().clear();

    const std::optional<Image> decoded = readPng((dir / "glass.png").string());
    ASSERT_TRUE(decoded);
    // 200 * 128 / 255 rounds to 100; 100 and 50 become 50 and 25 in the same way.
    EXPECT_EQ(decoded->at(1, 1), (Color4B{100, 50, 25, 128}));

    block(scene, {0, 0}, 10, 10, kRed);
    Sprite* glass = Sprite::create("glass.png");
    glass->setAnchorPoint({0, 0});
    glass->setPosition(2, 2);
    scene->addChild(glass);
    // Source plus the backdrop times (1 - source alpha), channel by channel.
    EXPECT_EQ(at(frame(), 3, 3), (Color4B{100 + 127, 50, 25, 255}));

    TextureCache::instance().clear();
    AssetLocator::instance().setAssetsDir("");
    fs::remove_all(dir);
}

// The half-transparent red enters the blend as (128, 0, 0, 128), and faded blue keeps 255 - 128 =
// 127. Multiply shows no red because its 128 is scaled by the backdrop's red, which is 0.
TEST_F(Tint, EachSpriteDrawsWithItsOwnBlendFunction) {
    struct Case {
        const char* name;
        BlendFunc blend;
        Color4B result;
    } cases[] = {
        {"normal", BlendFunc::normal(), {128, 0, 127, 255}},
        {"additive", BlendFunc::additive(), {128, 0, 255, 255}},
        {"erase", BlendFunc::erase(), {0, 0, 127, 127}},
        {"multiply", {blend::DST_COLOR, blend::ONE_MINUS_SRC_ALPHA}, {0, 0, 127, 255}},
    };
    block(scene, {0, 0}, 10, 10, kBlue);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* top = block(scene, {0, 0}, 10, 10, {255, 0, 0, 128});
        top->setBlendFunc(c.blend);
        EXPECT_EQ(at(frame(), 5, 5), c.result);
        top->removeFromParent();
    }
}

}  // namespace
}  // namespace eng::test
