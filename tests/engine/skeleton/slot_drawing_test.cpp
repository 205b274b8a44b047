#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "eng/assets.h"
#include "eng/png.h"
#include "eng/renderer.h"
#include "eng/scene.h"
#include "eng/scene_renderer.h"
#include "eng/skeleton.h"
#include "eng/testing/harness.h"
#include "eng/texture.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

constexpr Color4B kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255};

// A 12 x 4 page: red left square "r", blue right square "b", each colour running on into the gap
// between them so that filtering at a region's edge stays inside its colour.
const char* kAtlas =
    "\nslot_page.png\nsize: 12,4\nr\n  xy: 0, 0\n  size: 4, 4\nb\n  xy: 8, 0\n  size: 4, 4\n";

// Two 40 x 40 squares on the root, red under blue; a red triangle mesh over the lower-left half of
// a square 100 units to the right; a blue square added onto a red one 100 units up.
const char* kSkeleton = R"({
  "bones": [{"name": "root"}],
  "slots": [{"name": "under", "bone": "root", "attachment": "r"},
            {"name": "over", "bone": "root", "attachment": "b"},
            {"name": "mesh", "bone": "root", "attachment": "tri"},
            {"name": "base", "bone": "root", "attachment": "r"},
            {"name": "glow", "bone": "root", "attachment": "b", "blend": "additive"}],
  "skins": {"default": {
    "under": {"r": {"width": 40, "height": 40}},
    "over": {"b": {"width": 40, "height": 40}, "half": {"path": "b", "width": 20, "height": 20}},
    "mesh": {"tri": {"type": "mesh", "path": "r", "uvs": [0, 1, 1, 1, 0, 0], "triangles": [0, 1, 2],
                     "hull": 3, "vertices": [80, -20, 120, -20, 80, 20]}},
    "base": {"r": {"y": 100, "width": 40, "height": 40}},
    "glow": {"b": {"y": 100, "width": 40, "height": 40}}
  }},
  "animations": {
    "swap": {"drawOrder": [{"time": 0, "offsets": [{"slot": "under", "offset": 1}]}]},
    "fade": {"slots": {"over": {"color": [{"time": 0, "color": "ffffff00"}]}}},
    "shrink": {"slots": {"over": {"attachment": [{"time": 0, "name": "half"}]}}}
  }
})";

class SlotDrawing : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("slot_drawing_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        Image page(12, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 12; ++x) page.set(x, y, x < 6 ? kRed : kBlue);
        ASSERT_TRUE(writePng(page, (dir_ / "slot_page.png").string()));
        std::ofstream(dir_ / "slots.json") << kSkeleton;
        std::ofstream(dir_ / "slots.atlas") << kAtlas;
        AssetLocator::instance().setAssetsDir(dir_.string());
        TextureCache::instance().clear();

        scene_ = Scene::create();
        node_ = SkeletonNode::create("slots.json", "slots.atlas");
        ASSERT_FALSE(node_->isPlaceholderFigure());
        node_->setPosition(300, 300);
        scene_->addChild(node_);
        h_.runScene(scene_);
    }
    void TearDown() override {
        TextureCache::instance().clear();
        AssetLocator::instance().setAssetsDir("");
        fs::remove_all(dir_);
    }
    // The pixel at a point of the skeleton's own space.
    Color4B at(Vec2 local) {
        Framebuffer fb(1024, 768);
        renderScene(scene_, fb, {1024, 768});
        return fb.color().at(int(300 + local.x), 767 - int(300 + local.y));
    }

    testing::Harness h_;
    fs::path dir_;
    Scene* scene_ = nullptr;
    SkeletonNode* node_ = nullptr;
};

TEST_F(SlotDrawing, SlotsDrawInOrderAndTheDrawOrderTimelineReordersThem) {
    EXPECT_EQ(at({0, 0}), kBlue);  // the later slot on top
    EXPECT_EQ(at({-15, 15}), kBlue);
    EXPECT_EQ(at({0, 25}), kBlack);
    node_->setAnimation(0, "swap", true);
    h_.advance(0.1);
    EXPECT_EQ(at({0, 0}), kRed);
}

TEST_F(SlotDrawing, MeshesDrawAsTheirTrianglesOnly) {
    EXPECT_EQ(at({85, -15}), kRed);  // inside the triangle
    EXPECT_EQ(at({115, 15}), kBlack);
    EXPECT_EQ(at({75, 0}), kBlack);
}

TEST_F(SlotDrawing, SlotColourAttachmentKeysAndSlotBlendShowOnScreen) {
    // Additive blue onto red.
    EXPECT_EQ(at({0, 100}), (Color4B{255, 0, 255, 255}));
    node_->setAnimation(0, "fade", false);
    h_.advance(0.1);
    EXPECT_EQ(at({0, 0}), kRed);  // the transparent slot lets the one under it through
    node_->setAnimation(0, "shrink", false);
    h_.advance(0.1);
    EXPECT_EQ(at({0, 0}), kBlue);
    EXPECT_EQ(at({-15, 15}), kRed);  // outside the smaller attachment
}

}  // namespace
}  // namespace eng
