/*
 * Checks the generated placeholder figure, the committed dinosaur files and the drawing of a
 * skeleton node. makePlaceholderFigure returns JSON, atlas text and a page image in memory; the
 * tests load the first two through test::load, and the page is never handed to the node, so the
 * drawing tests work with the texture cache's placeholder picture. The drawing fixture renders its
 * scene into a framebuffer and compares single pixels as colour, opacity, visibility or pose
 * change.
 */
#include <gtest/gtest.h>

#include <set>

#include "eng/assets.h"
#include "eng/placeholder_figure.h"
#include "eng/png.h"
#include "eng/renderer.h"
#include "eng/scene.h"
#include "eng/scene_renderer.h"
#include "eng/skeleton.h"
#include "eng/testing/harness.h"
#include "fixtures.h"

namespace eng {
namespace {

// The names are independent of the motions: the tests look animations up by these names and expect
// the durations given here to come back unchanged.
const std::vector<FigureAnimation> kMotions{{"calm", FigureMotion::Breathe, 2},
                                            {"nod", FigureMotion::Nod, 1.6f},
                                            {"red", FigureMotion::RedEyeBlink, 2},
                                            {"hop", FigureMotion::Jump, 1}};

TEST(PlaceholderFigure, IsDeterministicAndNumbered) {
    const FigureFiles a = makePlaceholderFigure(3, kMotions, "p.png");
    const FigureFiles b = makePlaceholderFigure(3, kMotions, "p.png");
    EXPECT_EQ(a.json, b.json);
    EXPECT_EQ(a.atlas, b.atlas);
    EXPECT_EQ(encodePng(a.page), encodePng(b.page));
    EXPECT_EQ(a.page.width(), 256);
    // Another number: another hue and another number on the body, the same rig.
    const FigureFiles c = makePlaceholderFigure(4, kMotions, "p.png");
    EXPECT_NE(Image::diff(a.page, c.page), 0u);
    EXPECT_NE(a.json, c.json);  // only its hash line
    EXPECT_EQ(a.atlas, c.atlas);
}

TEST(PlaceholderFigure, EveryAnimationUsesEveryCurveKindAndMovesDifferently) {
    const FigureFiles f = makePlaceholderFigure(1, kMotions, "p.png");
    const auto data = test::load(f.json, f.atlas);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->skin.entries.size(), 14u);
    for (const FigureAnimation& m : kMotions) {
        SCOPED_TRACE(m.name);
        const AnimationData* a = data->findAnimation(m.name);
        ASSERT_NE(a, nullptr);
        EXPECT_FLOAT_EQ(a->duration, m.duration);
        std::set<CurveTimeline::Curve> kinds;
        for (const BoneTimeline& t : a->bones) {
            // The last key starts no segment, so its curve is left out. The kinds are gathered
            // over all bone timelines of one animation, which must use three different ones
            // between them.
            for (std::size_t i = 0; i + 1 < t.curve.times.size(); ++i) kinds.insert(t.curve.curves[i]);
        }
        EXPECT_EQ(kinds.size(), 3u);
    }
    // Poses a quarter into each animation: the hop lifts the hip, the nod turns the head.
    auto poseAt = [&](const char* name, const char* bone) {
        // World positions are only brought up to date by updateWorldTransforms, so it has to
        // follow apply. The time is 0.4 of the animation's own length, 0.4 s for "hop" and 0.8 s
        // for "calm". The bone is returned as a copy because the skeleton ends with the call.
        Skeleton s(data);
        s.apply(*data->findAnimation(name), data->findAnimation(name)->duration * 0.4f);
        s.updateWorldTransforms();
        return *s.findBone(bone);
    };
    EXPECT_GT(poseAt("hop", "hip").world.ty, poseAt("calm", "hip").world.ty + 40);
    // The nod turns the head in the negative direction, by more than 5 degrees beyond the calm
    // pose.
    EXPECT_LT(poseAt("nod", "head").rotation, poseAt("calm", "head").rotation - 5);
    Skeleton red(data);
    red.apply(*data->findAnimation("red"), 0.1f);
    EXPECT_EQ(red.findSlot("eye")->attachment->name, "eye_red");
}

TEST(PlaceholderFigure, CommittedDinosaurFilesLoadWithTheirAnimations) {
    testing::Harness h;
    AssetLocator::instance().setAssetsDir(BRIMVALE_ASSETS_DIR);
    for (int n = 1; n <= 13; ++n) {
        SCOPED_TRACE(n);
        const std::string base = "dino_" + std::to_string(n);
        SkeletonNode* node = SkeletonNode::create(base + ".json", base + ".atlas");
        ASSERT_NE(node, nullptr);
        // A node that is not null proves little, because create also returns one, with the
        // placeholder figure, when the files cannot be loaded.
        EXPECT_FALSE(node->isPlaceholderFigure());
        for (const char* name : {"1_normal_after_puzzle_view", "2_trtment_view_normal",
                                 "2_trtment_view_redeye", "3_trtment_view_happy2"}) {
            const auto names = node->animationNames();
            EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
        }
    }
    // The log is never cleared in the loop, so one asset line from any of the 13 figures fails the
    // test.
    EXPECT_TRUE(h.log().lines("asset").empty());
    // The locator is shared by the whole process, so the directory set above is undone for the
    // tests that follow.
    AssetLocator::instance().setAssetsDir("");
}

// The figure drawn at the centre of a 1024 x 768 frame, sampled at its body.
class FigureDrawing : public ::testing::Test {
  protected:
    void SetUp() override {
        scene_ = Scene::create();
        const FigureFiles f = makePlaceholderFigure(1, kMotions, "figure_test_page.png");
        node_ = SkeletonNode::createWithData(test::load(f.json, f.atlas));
        node_->setPosition(512, 200);
        scene_->addChild(node_);
        h_.runScene(scene_);
    }
    Color4B bodyPixel() {
        Framebuffer fb(1024, 768);
        renderScene(scene_, fb, {1024, 768});
        // Framebuffer rows count from the top and scene coordinates from the bottom, hence the
        // subtraction from 768. The sample lies 170 units above the node's origin and 40 to its
        // left, at column 472, row 398.
        return fb.color().at(512 - 40, 768 - 200 - 170);  // left of the number on the body
    }

    testing::Harness h_;
    Scene* scene_ = nullptr;
    SkeletonNode* node_ = nullptr;
};

TEST_F(FigureDrawing, SlotsAreTintedByNodeColourAndOpacity) {
    // The page is not a file: the cache gives a placeholder picture, still drawn.
    const Color4B plain = bodyPixel();
    // Opaque black is what an empty frame shows, so any other colour means that the figure covers
    // this pixel.
    EXPECT_NE(plain, (Color4B{0, 0, 0, 255}));
    node_->setColor({255, 0, 0});
    const Color4B red = bodyPixel();
    // The node colour multiplies the picture's own, so pure red leaves no green or blue.
    EXPECT_EQ(red.g, 0);
    EXPECT_EQ(red.b, 0);
    node_->setOpacity(0);
    EXPECT_EQ(bodyPixel(), (Color4B{0, 0, 0, 255}));
    // Opacity is restored first, so that the black pixel below can only come from the node being
    // hidden.
    node_->setOpacity(255);
    node_->setVisible(false);
    EXPECT_EQ(bodyPixel(), (Color4B{0, 0, 0, 255}));
}

TEST_F(FigureDrawing, HopMovesThePictureUp) {
    const Color4B standing = bodyPixel();
    node_->setAnimation(0, "hop", true);
    // 0.4 s into the 1 s hop is the moment at which the pose test finds the hip more than 40 units
    // above the calm one.
    h_.advance(0.4);
    Framebuffer fb(1024, 768);
    renderScene(scene_, fb, {1024, 768});
    // The hip is about 70 units up: the lower part of the body's old place shows something else.
    EXPECT_NE(fb.color().at(512 - 40, 768 - 200 - 100), standing);
}

}  // namespace
}  // namespace eng
