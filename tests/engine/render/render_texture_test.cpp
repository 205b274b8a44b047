/*
 * Checks RenderTexture both as a canvas and as a node. Drawing goes between begin() or
 * beginWithClear() and end(), with visit() rendering a node tree that needs no scene, and image()
 * gives the pixels. Once added to the scene, the same object is drawn by frame() with its own
 * position and opacity. Sprites without a parent are held in RefPtr while the test uses them.
 */
#include "eng/render_texture.h"
#include "render_fixture.h"

namespace eng::test {
namespace {

using Canvas = RenderFixture;

TEST_F(Canvas, ClearInsideADrawingWipesWhatWasVisitedBeforeIt) {
    RenderTexture* rt = RenderTexture::create(16, 16);
    RefPtr<Sprite> red = Sprite::createWithTexture(solidTexture(16, 16, kRed));
    red->setPosition(8, 8);
    rt->begin();
    rt->visit(red.get());
    rt->clear(0, 0, 1, 1);
    // Read before end(), so the visit and the clear must already have reached the image.
    EXPECT_EQ(at(rt->image(), 8, 8), kBlue);
    RefPtr<Sprite> dot = Sprite::createWithTexture(solidTexture(2, 2, kGreen));
    dot->setPosition(4, 4);
    rt->visit(dot.get());
    rt->end();
    EXPECT_EQ(at(rt->image(), 4, 4), kGreen);
    EXPECT_EQ(at(rt->image(), 12, 12), kBlue);
    // beginWithClear starts from the colour, begin from what is there.
    rt->beginWithClear(1, 0, 0, 1);
    rt->end();
    EXPECT_EQ(at(rt->image(), 4, 4), kRed);
    rt->begin();
    rt->visit(dot.get());
    rt->end();
    EXPECT_EQ(at(rt->image(), 12, 12), kRed);
    EXPECT_EQ(at(rt->image(), 4, 4), kGreen);
    // A new canvas is transparent.
    EXPECT_EQ(at(RenderTexture::create(4, 4)->image(), 1, 1), (Color4B{0, 0, 0, 0}));
}

// Children are placed from the picture's corner at (2, 2): glow covers (12, 12)-(16, 16), hidden
// (2, 2)-(6, 6) and cut (18, 2)-(22, 6). The picture has to be drawn before its children, because
// glow adds green to its red to make yellow. The erasing child works on the canvas itself, so it
// removes the blue background along with the red.
TEST_F(Canvas, VisitDrawsTheVisibleSubtreeWithEachNodesOwnBlend) {
    RenderTexture* rt = RenderTexture::create(32, 32);
    rt->beginWithClear(0, 0, 1, 1);
    RefPtr<Sprite> picture = Sprite::createWithTexture(solidTexture(20, 20, kRed));
    picture->setAnchorPoint({0, 0});
    picture->setPosition(2, 2);
    Sprite* glow = block(picture.get(), {10, 10}, 4, 4, {0, 255, 0, 255});
    glow->setBlendFunc(BlendFunc::additive());
    Sprite* hidden = block(picture.get(), {0, 0}, 4, 4, {255, 255, 255, 255});
    hidden->setVisible(false);
    Sprite* cut = block(picture.get(), {16, 0}, 4, 4, {255, 255, 255, 255});
    cut->setBlendFunc(BlendFunc::erase());
    rt->visit(picture.get());
    rt->end();
    const Image& img = rt->image();
    EXPECT_EQ(at(img, 13, 13), (Color4B{255, 255, 0, 255}));  // child offset by its parent, added
    EXPECT_EQ(at(img, 3, 3), kRed);                           // the hidden child left nothing
    EXPECT_EQ(at(img, 19, 3), (Color4B{0, 0, 0, 0}));         // erased through to transparent
    EXPECT_EQ(at(img, 1, 1), kBlue);                          // outside the picture
}

TEST_F(Canvas, IsShownLikeASpriteOfItsSize) {
    RenderTexture* rt = RenderTexture::create(20, 10);
    EXPECT_EQ(rt->contentSize(), Size(20, 10));
    EXPECT_EQ(rt->anchorPoint(), Vec2(0.5f, 0.5f));
    rt->beginWithClear(0, 1, 0, 1);
    RefPtr<Sprite> corner = Sprite::createWithTexture(solidTexture(2, 2, kRed));
    corner->setAnchorPoint({0, 0});
    rt->visit(corner.get());  // its bottom-left corner
    rt->end();
    rt->setPosition(30, 20);  // shown at (20, 15)-(40, 25)
    scene->addChild(rt);
    Image img = frame();
    // Red at the bottom-left shows that the canvas is not turned upside down when displayed.
    EXPECT_EQ(at(img, 20, 15), kRed);
    EXPECT_EQ(at(img, 30, 20), kGreen);
    EXPECT_EQ(at(img, 39, 24), kGreen);
    // x = 40 and x = 19 are the first pixels past the right and left edges.
    EXPECT_EQ(at(img, 40, 20), kBlack);
    EXPECT_EQ(at(img, 19, 20), kBlack);
    rt->setOpacity(0);
    EXPECT_EQ(at(frame(), 30, 20), kBlack);
}

TEST_F(Canvas, NonsenseSizesAreClampedWithALogLine) {
    for (auto [w, h] : {std::pair{0, 10}, std::pair{-5, -5}, std::pair{100000, 4}}) {
        // Emptied per size so the count covers one create() call: -5 x -5 is wrong on both sides
        // yet logs a single line.
        logs.clear();
        RenderTexture* rt = RenderTexture::create(w, h);
        ASSERT_NE(rt, nullptr);
        EXPECT_GE(rt->image().width(), 1);
        EXPECT_LE(rt->image().width(), 8192);
        EXPECT_GE(rt->image().height(), 1);
        EXPECT_EQ(logs.size(), 1u) << w << "x" << h;
    }
}

}  // namespace
}  // namespace eng::test
