#include <cmath>

#include "eng/clipping_node.h"
#include "eng/label.h"
#include "eng/progress_timer.h"
#include "eng/render_texture.h"
#include "render_fixture.h"

namespace eng::test {
namespace {

using SceneRender = RenderFixture;

TEST_F(SceneRender, GlobalZBeatsTreeOrderAndNegativeZGoesBehindTheParent) {
    Sprite* parent = block(scene, {0, 0}, 20, 20, kRed);
    block(parent, {0, 0}, 30, 30, kGreen, -1);  // behind its parent
    Sprite* later = block(scene, {10, 10}, 20, 20, kBlue);
    Sprite* front = block(scene, {5, 5}, 4, 4, kBlack);
    const Image a = frame();
    EXPECT_EQ(at(a, 2, 2), kRed);     // parent over its negative-z child
    EXPECT_EQ(at(a, 25, 25), kBlue);  // tree order: later sibling over the child's far corner
    EXPECT_EQ(at(a, 15, 15), kBlue);
    EXPECT_EQ(at(a, 6, 6), kBlack);
    // Global z draws the first sprite over everything, whatever the tree says.
    parent->setGlobalZOrder(5);
    const Image b = frame();
    EXPECT_EQ(at(b, 15, 15), kRed);
    EXPECT_EQ(at(b, 6, 6), kRed);
    EXPECT_EQ(at(b, 25, 25), kBlue);  // the child keeps z 0 globally
    (void)later;
    (void)front;
}

TEST_F(SceneRender, InvisibleSubtreesAreNotDrawnAndColourMultiplies) {
    Sprite* hidden = block(scene, {0, 0}, 10, 10, kRed);
    block(hidden, {0, 0}, 10, 10, kGreen);
    hidden->setVisible(false);
    Sprite* tinted = block(scene, {20, 0}, 10, 10, {255, 255, 255, 255});
    tinted->setColor({0, 0, 0});
    tinted->setOpacity(128);
    const Image img = frame();
    EXPECT_EQ(at(img, 5, 5), kBlack);  // the cleared frame
    EXPECT_EQ(at(img, 25, 5), (Color4B{0, 0, 0, 255}));
}

TEST_F(SceneRender, DesignSpaceMapsByExactFitOntoEveryFrameSize) {
    block(scene, {0, 0}, 10, 10, kRed);         // bottom-left corner
    block(scene, {1014, 758}, 10, 10, kGreen);  // top-right corner
    struct Case {
        int w, h;
    } cases[] = {{2048, 1536}, {1920, 1080}, {1024, 768}};
    for (const Case& c : cases) {
        const Image img = frame({1024, 768}, c.w, c.h);
        const double sx = c.w / 1024.0, sy = c.h / 768.0;
        // A pixel belongs to a box when its centre does.
        const int redRight = int(std::ceil(10 * sx - 0.5)) - 1;
        const int redTop = int(std::floor(c.h - 10 * sy - 0.5)) + 1;
        const int greenLeft = int(std::floor(1014 * sx - 0.5)) + 1;
        EXPECT_EQ(img.at(0, c.h - 1), kRed) << c.w;
        EXPECT_EQ(img.at(redRight, redTop), kRed) << c.w;
        EXPECT_EQ(img.at(redRight + 1, redTop), kBlack) << c.w;
        EXPECT_EQ(img.at(redRight, redTop - 1), kBlack) << c.w;
        EXPECT_EQ(img.at(c.w - 1, 0), kGreen) << c.w;
        EXPECT_EQ(img.at(greenLeft, 0), kGreen) << c.w;
        EXPECT_EQ(img.at(greenLeft - 1, 0), kBlack) << c.w;
    }
}

TEST_F(SceneRender, SameSceneRendersToTheSameBytes) {
    for (int i = 0; i < 12; ++i) {
        Sprite* s = block(scene, {3.7f * i, 2.9f * i}, 9, 13, {uint8_t(20 * i), 100, 200, 255});
        s->setRotation(11.0f * i);
        s->setScale(1.0f + 0.05f * i, i % 2 ? -1.0f : 0.8f);
        s->setOpacity(90 + 10 * i);
    }
    const Image a = frame(), b = frame();
    EXPECT_EQ(Image::diff(a, b), 0u);
}

TEST_F(SceneRender, HalfFullBottomUpBarFillsTheLowerHalf) {
    Sprite* barSprite = Sprite::createWithTexture(solidTexture(10, 40, kGreen));
    ProgressTimer* bar = ProgressTimer::create(barSprite);
    bar->setMidpoint({0.5f, 0});
    bar->setBarChangeRate({0, 1});
    bar->setPercentage(50);
    bar->setPosition(20, 24);  // box (15, 4)-(25, 44)
    scene->addChild(bar);
    const Image img = frame();
    EXPECT_EQ(at(img, 20, 5), kGreen);
    EXPECT_EQ(at(img, 20, 23), kGreen);
    EXPECT_EQ(at(img, 20, 24), kBlack);
    EXPECT_EQ(at(img, 20, 43), kBlack);
    EXPECT_EQ(bar->boundingBox(), Rect(15, 4, 10, 40));  // the box ignores the percentage
    // Left to right from midpoint (0, y) with rate (1, 0).
    bar->setMidpoint({0, 1});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(30);
    const Image lr = frame();
    EXPECT_EQ(at(lr, 17, 40), kGreen);
    EXPECT_EQ(at(lr, 18, 40), kBlack);
    bar->setPercentage(250);
    EXPECT_EQ(bar->percentage(), 100.0f);
    bar->setPercentage(99.94f);
    EXPECT_EQ(bar->percentage(), 99.94f);
}

// A stencil picture: opaque left half, alpha 40 right half.
Texture* halfStencil() {
    Image img(20, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) img.set(x, y, premultiply({255, 255, 255, uint8_t(x < 10 ? 255 : 40)}));
    return Texture::createFromImage("stencil", std::move(img));
}

TEST_F(SceneRender, ClippingShowsContentOnlyWhereTheStencilPassesTheThreshold) {
    // The stencil is a child of a moved "tool" elsewhere in the tree: it clips where it is drawn.
    Node* tool = Node::create();
    tool->setPosition(30, 10);
    scene->addChild(tool);
    Sprite* window = Sprite::createWithTexture(halfStencil());
    window->setAnchorPoint({0, 0});
    window->setPosition(2, 4);  // on screen at (32, 14)-(52, 34)
    tool->addChild(window);
    ClippingNode* clip = ClippingNode::create(window);
    clip->setAlphaThreshold(0.2f);
    scene->addChild(clip, 10);
    block(clip, {0, 0}, kW, kH, kRed);

    Image img = frame();
    EXPECT_EQ(at(img, 35, 20), kRed);                        // opaque stencil texels
    EXPECT_EQ(at(img, 45, 20), (Color4B{40, 40, 40, 255}));  // below the threshold: the window only
    EXPECT_EQ(at(img, 10, 20), kBlack);                      // outside the window
    EXPECT_EQ(at(img, 2, 4), kBlack);  // the window's position inside the tool does not clip

    // Threshold 1 (the default): every covered texel passes.
    clip->setAlphaThreshold(1);
    img = frame();
    EXPECT_EQ(at(img, 45, 20), kRed);

    // Inverted: content everywhere but the window.
    clip->setAlphaThreshold(0.2f);
    clip->setInverted(true);
    img = frame();
    EXPECT_EQ(at(img, 35, 20), (Color4B{255, 255, 255, 255}));
    EXPECT_EQ(at(img, 10, 20), kRed);
    clip->setInverted(false);

    // A hidden stencil, or a hidden ancestor of it, shows nothing of the content.
    window->setVisible(false);
    EXPECT_EQ(at(frame(), 35, 20), kBlack);
    window->setVisible(true);
    tool->setVisible(false);
    EXPECT_EQ(at(frame(), 35, 20), kBlack);
}

TEST_F(SceneRender, EraseStampsVisitedIntoARenderTextureCutHoles) {
    RenderTexture* canvas = RenderTexture::create(kW, kH);
    canvas->setPosition(kW / 2, kH / 2);
    scene->addChild(canvas);
    // The picture is drawn once from a hidden sprite made visible for the visit.
    RefPtr<Sprite> picture = Sprite::createWithTexture(solidTexture(kW, kH, kGreen));
    picture->setPosition(kW / 2, kH / 2);
    picture->setVisible(true);
    canvas->begin();
    canvas->visit(picture.get());
    canvas->end();
    picture->setVisible(false);

    {
        RefVector<Sprite> stamps;  // kept outside the tree, as the game does
        Sprite* stamp = Sprite::createWithTexture(solidTexture(4, 4, {255, 255, 255, 255}));
        stamp->setScale(2);
        stamp->setBlendFunc(BlendFunc::erase());
        stamps.push_back(stamp);
        stamp->setPosition(10, 10);  // erases (6, 6)-(14, 14)
        canvas->begin();
        canvas->visit(stamp);
        canvas->end();
    }
    autorelease_pool::drain();
    EXPECT_EQ(at(canvas->image(), 10, 10), (Color4B{0, 0, 0, 0}));
    EXPECT_EQ(at(canvas->image(), 6, 6).a, 0);
    EXPECT_EQ(at(canvas->image(), 30, 30), kGreen);
    EXPECT_EQ(at(canvas->image(), 14, 14), kGreen);

    // On screen the hole shows what is below the canvas.
    const Image img = frame();
    EXPECT_EQ(at(img, 10, 10), kBlack);
    EXPECT_EQ(at(img, 30, 30), kGreen);

    // begin() keeps the picture, clear() paints it one colour, an invisible node draws nothing.
    canvas->begin();
    canvas->visit(picture.get());
    canvas->end();
    EXPECT_EQ(at(canvas->image(), 10, 10).a, 0);
    canvas->clear(0, 0, 1, 0.5f);
    EXPECT_EQ(at(canvas->image(), 30, 30), (Color4B{0, 0, 128, 128}));
    EXPECT_EQ(canvas->operations().back(), "clear");
}

TEST_F(SceneRender, VisitUsesOnlyTheNodesOwnTransform) {
    Node* far = Node::create();
    far->setPosition(500, 500);
    scene->addChild(far);
    Sprite* s = block(far, {4, 4}, 2, 2, kRed);
    RenderTexture* rt = RenderTexture::create(16, 16);
    rt->beginWithClear(0, 0, 0, 0);
    rt->visit(s);
    rt->end();
    EXPECT_EQ(at(rt->image(), 4, 4), kRed);
    EXPECT_EQ(at(rt->image(), 6, 6).a, 0);
}

}  // namespace
}  // namespace eng::test
