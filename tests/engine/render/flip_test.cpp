#include "render_fixture.h"

namespace eng::test {
namespace {

using Flip = RenderFixture;

// Left half red, right half blue, 20 x 10.
Texture* twoTone() {
    Image img(20, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) img.set(x, y, x < 10 ? kRed : kBlue);
    return Texture::createFromImage("two_tone", std::move(img));
}

TEST_F(Flip, FlipsMirrorThePictureButNotTheNodeOrItsChildren) {
    Sprite* s = Sprite::createWithTexture(twoTone());
    s->setPosition(32, 24);  // box (22, 19)-(42, 29)
    scene->addChild(s);
    Sprite* child = block(s, {0, 0}, 2, 2, kGreen);  // at the box's bottom-left corner
    const Rect box = s->boundingBox();
    const Affine before = s->nodeToWorld();

    s->setFlippedX(true);
    const Image img = frame();
    EXPECT_EQ(at(img, 24, 24), kBlue);
    EXPECT_EQ(at(img, 40, 24), kRed);
    EXPECT_EQ(at(img, 22, 19), kGreen);  // the child stays where it was
    EXPECT_EQ(s->boundingBox(), box);
    EXPECT_EQ(child->convertToWorldSpace({0, 0}), Vec2(22, 19));
    const Affine after = s->nodeToWorld();
    EXPECT_EQ(after.a, before.a);
    EXPECT_EQ(after.tx, before.tx);

    // Turned half a turn, the flipped picture reads the right way round again.
    s->setRotation(180);
    child->setVisible(false);
    const Image turned = frame();
    EXPECT_EQ(at(turned, 24, 24), kRed);
    EXPECT_EQ(at(turned, 40, 24), kBlue);
}

}  // namespace
}  // namespace eng::test
