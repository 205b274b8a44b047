/*
 * Checks which skeleton files the loader refuses, what it reads past, and what a node shows when
 * its files are missing or broken. The first tests hand JSON text to loadSkeletonJson: a
 * structural fault gives no data and an error, while content it cannot use is dropped and listed
 * as skipped. The fixture tests write files into a temporary directory, point the shared
 * AssetLocator at it and create nodes by file name. There a failed load turns into the placeholder
 * figure, so the caller still gets a node.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "eng/assets.h"
#include "eng/placeholder_figure.h"
#include "eng/scene.h"
#include "eng/skeleton.h"
#include "eng/testing/harness.h"
#include "fixtures.h"

namespace eng {
namespace {

TEST(SkeletonLoader, StructurallyBrokenFilesGiveNoData) {
    // Beyond plain syntax errors, the cases break these rules: bones is a non-empty array of named
    // objects, a parent is the name of a bone listed earlier, and each slot is an object naming an
    // existing bone. The last text lacks only its closing brace.
    const char* cases[] = {
        "",
        "not json at all",
        "[1, 2, 3]",
        "{}",
        R"({"bones": {}})",
        R"({"bones": []})",
        R"({"bones": [{"name": "root"}, 7]})",
        R"({"bones": [{"x": 1}]})",
        R"({"bones": [{"name": "a", "parent": "later"}, {"name": "later"}]})",
        R"({"bones": [{"name": "a", "parent": 3}]})",
        R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "nobody"}]})",
        R"({"bones": [{"name": "a"}], "slots": [{"name": "s"}]})",
        R"({"bones": [{"name": "a"}], "slots": ["s"]})",
        R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}])",
    };
    for (const char* json : cases) {
        SCOPED_TRACE(json);
        const SkeletonLoadResult r = loadSkeletonJson(json, Atlas{});
        EXPECT_EQ(r.data, nullptr);
        EXPECT_FALSE(r.error.empty());
    }
}

TEST(SkeletonLoader, ReadsPastWhatItCannotUse) {
    const auto r = loadSkeletonJson(R"({
      "skeleton": {"spine": "3.8.99", "unknown": {"deep": [1, 2]}},
      "bones": [{"name": "root", "x": "left", "rotation": 1e300, "scaleX": null, "future": true}],
      "slots": [{"name": "s", "bone": "root", "color": "zz00zzzz", "blend": "weird", "attachment": "m"}],
      "ik": [{"name": "reach"}],
      "events": {"step": {}},
      "skins": {"default": {"s": {
         "m": {"type": "mesh", "uvs": [0, 0, 1, 0], "triangles": [0, 1, 5], "vertices": [0, 0, 1, 1]},
         "b": {"type": "boundingbox", "vertexCount": 1},
         "r": {"width": 5}}}, "ghost": {"s": {}}},
      "animations": {
        "walk": {"bones": {"root": {"rotate": [{"time": 1, "angle": 5, "curve": [1, 2]}, {"time": 0.5}],
                                    "wobble": []},
                           "nobody": {"rotate": []}},
                 "events": [{"time": 0.2, "name": "step"}],
                 "drawOrder": [{"time": 0.1, "offsets": [{"slot": "s", "offset": 5}]}]},
        "broken": 3
      }
    })",
                                    Atlas{});
    ASSERT_NE(r.data, nullptr) << r.error;
    const SkeletonData& d = *r.data;
    // Values of the wrong type or too large for a float fall back to the field's default, which is
    // 0 for position and rotation but 1 for scale.
    EXPECT_EQ(d.bones[0].x, 0);
    EXPECT_EQ(d.bones[0].rotation, 0);
    EXPECT_EQ(d.bones[0].scaleX, 1);
    EXPECT_EQ(d.slots[0].color, Color4F{});
    EXPECT_EQ(d.slots[0].blend, SlotBlend::Normal);
    EXPECT_EQ(d.skin.name, "default");
    // The mesh has two vertices, yet a triangle refers to index 5. The "r" entry stays although it
    // gives only a width.
    ASSERT_EQ(d.skin.entries.size(), 1u);  // the bad mesh and the bounding box are dropped
    EXPECT_EQ(d.skin.entries[0].attachment.name, "r");
    ASSERT_NE(d.findAnimation("walk"), nullptr);
    EXPECT_EQ(d.findAnimation("broken"), nullptr);
    const AnimationData& walk = *d.findAnimation("walk");
    // Only the rotate timeline of "root" is left: "wobble" is no known timeline kind and "nobody"
    // is no bone.
    ASSERT_EQ(walk.bones.size(), 1u);
    // Keys out of time order are held at the earlier time; a malformed curve is linear.
    EXPECT_EQ(walk.bones[0].curve.times, (std::vector<float>{1, 1}));
    // The curve has two numbers where a Bezier segment needs four.
    EXPECT_EQ(walk.bones[0].curve.curves[0], CurveTimeline::Curve::Linear);
    // With a single slot there is no place 5 to move it to, so the whole draw order key is
    // dropped.
    EXPECT_TRUE(walk.drawOrder.times.empty());
    // Dropped content is also reported by kind, so a loss can be noticed even though the load
    // succeeds.
    for (const char* skipped :
         {"ik constraints", "events", "boundingbox attachments", "malformed meshes", "bone timeline 'wobble'",
          "timelines of unknown bones", "malformed draw orders"}) {
        EXPECT_NE(std::find(r.skipped.begin(), r.skipped.end(), skipped), r.skipped.end()) << skipped;
    }
}

class SkeletonFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time out of each
        // other's directories.
        dir_ = std::filesystem::temp_directory_path() /
               ("skeleton_files_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        AssetLocator::instance().setAssetsDir(dir_.string());
    }
    void TearDown() override {
        // The shared locator is reset before the directory it points to is deleted.
        AssetLocator::instance().setAssetsDir("");
        std::filesystem::remove_all(dir_);
    }
    void write(const std::string& name, const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete when write returns. Binary mode keeps the line endings as given.
        std::ofstream(dir_ / name, std::ios::binary) << text;
    }

    testing::Harness h_;
    std::filesystem::path dir_;
};

TEST_F(SkeletonFiles, MissingOrBrokenFilesGiveThePlaceholderFigure) {
    write("broken.json", R"({"bones": [{"name": "a", "parent": "zz"}]})");
    write("good.json", test::oneBone(R"({"wave": {}})"));
    // This setting outlives the test, which is why it is set again at the end. Two names that
    // differ from the files' own show that the placeholder takes its animations from here.
    setFallbackFigureAnimations({{"stand", FigureMotion::Breathe, 2}, {"hop", FigureMotion::Jump, 1}});
    struct Case {
        const char* json;
        bool placeholder;
    };
    for (const Case& c : {Case{"absent.json", true}, Case{"broken.json", true}, Case{"good.json", false}}) {
        SCOPED_TRACE(c.json);
        h_.log().clear();
        SkeletonNode* node = SkeletonNode::create(c.json, "absent.atlas");
        ASSERT_NE(node, nullptr);
        // The atlas is absent in all three cases, so "good.json" shows that a missing atlas alone
        // is logged but does not bring in the placeholder.
        EXPECT_EQ(node->isPlaceholderFigure(), c.placeholder);
        const auto lines = h_.log().lines("asset");
        ASSERT_FALSE(lines.empty());
        if (c.placeholder) {
            // One line per failed figure, naming the JSON file, even though the atlas is missing
            // as well.
            EXPECT_EQ(lines.size(), 1u);
            EXPECT_NE(lines[0].find(c.json), std::string::npos);
            auto names = node->animationNames();
            // Sorted so that the check does not depend on the order in which the node lists its
            // animations.
            std::sort(names.begin(), names.end());
            EXPECT_EQ(names, (std::vector<std::string>{"hop", "stand"}));
            node->setAnimation(0, "hop", true);
            EXPECT_EQ(node->currentAnimation(0), "hop");
        }
    }
    setFallbackFigureAnimations({{"idle", FigureMotion::Breathe, 2}});
}

TEST_F(SkeletonFiles, AtlasPagesComeFromTheTextureCache) {
    write("fig.json", test::oneBone(R"({})"));
    write("fig.atlas", "\nfig_page.png\nsize: 64,64\npic\n  xy: 0, 0\n  size: 10, 10\n");
    h_.log().clear();
    SkeletonNode* node = SkeletonNode::create("fig.json", "fig.atlas", 2);
    ASSERT_NE(node, nullptr);
    EXPECT_FALSE(node->isPlaceholderFigure());
    // The load scale applies to bone positions too: setup x 1 times 2.
    EXPECT_EQ(node->skeleton().findBone("b")->x, 2);
    EXPECT_TRUE(h_.log().lines("asset").size() <= 2u);  // at most the missing page's own line
}

}  // namespace
}  // namespace eng
