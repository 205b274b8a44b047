// A whole frame is drawn band by band (rows that stay in the processor's cache). The bands must
// not show: the frame has the bytes of drawing every primitive once over the whole target, with
// clipping groups, turned and stretched pictures and blends crossing the band edges.
#include <gtest/gtest.h>

#include "eng/clipping_node.h"
#include "eng/renderer.h"
#include "eng/rng.h"
#include "eng/scene.h"
#include "eng/scene_renderer.h"
#include "eng/sprite.h"
#include "eng/texture.h"

namespace eng {
namespace {

Texture* noisyTexture(int w, int h, uint64_t seed) {
    Rng rng(seed);
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const auto a = uint8_t((x + y) % 5 == 0 ? 0 : rng.uniformInt(0, 255));
            auto ch = [&] { return uint8_t(rng.uniformInt(0, a)); };
            img.row(y)[x] = packPixel(ch(), ch(), ch(), a);
        }
    return Texture::createFromImage("noisy", img);
}

Sprite* placed(Node* parent, Texture* t, Vec2 at, float rotation, float scale, int z = 0) {
    Sprite* s = Sprite::createWithTexture(t);
    s->setPosition(at);
    s->setRotation(rotation);
    s->setScale(scale);
    parent->addChild(s, z);
    return s;
}

Scene* crossingScene() {
    Scene* scene = Scene::create();
    placed(scene, noisyTexture(1024, 768, 1), {512, 384}, 0, 1);
    placed(scene, noisyTexture(300, 500, 2), {400, 380}, 33, 1.3f, 2)->setOpacity(170);
    placed(scene, noisyTexture(90, 700, 3), {700, 400}, -8, 1, 1)->setBlendFunc(BlendFunc::additive());
    // A turned window clipping a tall picture, and an inverted one beside it.
    for (const bool inverted : {false, true}) {
        Sprite* window = Sprite::createWithTexture(noisyTexture(200, 400, 4));
        window->setPosition(inverted ? 800 : 250, 420);
        window->setRotation(20);
        ClippingNode* clip = ClippingNode::create(window);
        clip->setAlphaThreshold(0.4f);
        clip->setInverted(inverted);
        scene->addChild(clip, 3);
        placed(clip, noisyTexture(260, 760, 5), {inverted ? 800.0f : 250.0f, 380}, 5, 1);
    }
    scene->retain();
    return scene;
}

TEST(BandedFrame, EveryFrameSizeHasTheBytesOfOneWholePass) {
    Scene* scene = crossingScene();
    // Wide and narrow frames give bands of a few rows up to one band for the whole frame.
    const int sizes[][2] = {{2048, 300}, {1600, 130}, {333, 1000}, {64, 48}, {1024, 768}};
    for (const auto& size : sizes) {
        Framebuffer banded(size[0], size[1]);
        renderScene(scene, banded, {1024, 768});

        Framebuffer whole(size[0], size[1]);
        whole.clear({0, 0, 0, 255});
        whole.clearStencil();
        DrawContext ctx(whole,
                        Affine::translate(0, size[1]) * Affine::scale(size[0] / 1024.0, -size[1] / 768.0));
        drawSubtree(ctx, scene, Affine::identity());

        EXPECT_EQ(Image::diff(banded.color(), whole.color()), 0u) << size[0] << "x" << size[1];
    }
    scene->release();
    autorelease_pool::drain();
}

TEST(BandedFrame, AnyNumberOfThreadsGivesTheBytesOfOne) {
    Scene* scene = crossingScene();
    const int sizes[][2] = {{2048, 1536}, {1024, 768}, {333, 1000}, {64, 48}};
    for (const auto& size : sizes) {
        setRenderThreads(1);
        Framebuffer one(size[0], size[1]);
        renderScene(scene, one, {1024, 768});
        for (const int threads : {2, 4, 7}) {
            setRenderThreads(threads);
            // Twice on the same pool: the workers wait for and take the next frame too.
            for (int frame = 0; frame < 2; ++frame) {
                Framebuffer many(size[0], size[1]);
                renderScene(scene, many, {1024, 768});
                EXPECT_EQ(Image::diff(one.color(), many.color()), 0u)
                    << size[0] << "x" << size[1] << " on " << threads << " threads";
            }
        }
    }
    setRenderThreads(1);
    EXPECT_EQ(renderThreads(), 1);
    scene->release();
    autorelease_pool::drain();
}

}  // namespace
}  // namespace eng
