#include <unistd.h>

#include <filesystem>
#include <limits>

#include "action_fixture.h"
#include "eng/assets.h"
#include "eng/image.h"
#include "eng/png.h"
#include "eng/progress_timer.h"
#include "eng/render_actions.h"
#include "eng/sprite.h"
#include "eng/texture.h"

namespace fs = std::filesystem;

namespace eng::test {
namespace {

// Three pictures of different sizes, so each frame shows in the sprite's box.
class PictureActionTest : public ActionTest {
  protected:
    void SetUp() override {
        ActionTest::SetUp();
        dir_ = fs::temp_directory_path() / ("picture_actions_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        const std::pair<const char*, Size> pictures[] = {
            {"held.png", {10, 10}}, {"f1.png", {4, 6}}, {"f2.png", {8, 2}}, {"f3.png", {2, 12}}};
        for (const auto& [name, size] : pictures)
            ASSERT_TRUE(writePng(Image(int(size.width), int(size.height), packPixel({9, 9, 9, 255})),
                                 (dir_ / name).string()));
        AssetLocator::instance().setAssetsDir(dir_.string());
        TextureCache::instance().clear();
        sprite = Sprite::create("held.png");
        scene->addChild(sprite);
    }
    void TearDown() override {
        ActionTest::TearDown();
        TextureCache::instance().clear();
        AssetLocator::instance().setAssetsDir("");
        fs::remove_all(dir_);
    }
    Sprite* sprite = nullptr;

  private:
    fs::path dir_;
};

// Frame i shows from i x delay on, the first in the first step, each with its own box; the last
// frame stays unless the animation was asked to restore the picture.
TEST_F(PictureActionTest, FramesShowInTurnAndTheLastStaysUnlessRestored) {
    for (bool restore : {false, true}) {
        SCOPED_TRACE(restore ? "restore" : "keep");
        sprite->setTexture("held.png");
        sprite->runAction(FrameAnimation::create({"f1.png", "f2.png", "f3.png"}, 0.5, 1, restore));
        struct Shown {
            int frames;
            const char* name;
            Size box;
        };
        for (const Shown s : {Shown{1, "f1.png", {4, 6}}, Shown{29, "f2.png", {8, 2}},
                              Shown{29, "f2.png", {8, 2}}, Shown{1, "f3.png", {2, 12}}}) {
            step(s.frames);
            EXPECT_EQ(sprite->textureName(), s.name) << "frame " << frame();
            EXPECT_EQ(sprite->contentSize(), s.box) << "frame " << frame();
        }
        EXPECT_EQ(sprite->numberOfRunningActions(), 1);
        step(30);
        EXPECT_EQ(sprite->numberOfRunningActions(), 0);
        EXPECT_EQ(sprite->textureName(), restore ? "held.png" : "f3.png");
        EXPECT_EQ(sprite->contentSize(), restore ? Size(10, 10) : Size(2, 12));
    }
}

// The spray loop: a frame animation repeated the largest count keeps cycling and stops cleanly.
TEST_F(PictureActionTest, RepeatedAnimationCyclesUntilStopped) {
    Action* loop = sprite->runAction(Repeat::create(FrameAnimation::create({"f1.png", "f2.png"}, 0.3),
                                                    std::numeric_limits<uint32_t>::max()));
    std::vector<std::string> seen;
    for (int i = 0; i < 8; ++i) {
        step(18);
        seen.push_back(sprite->textureName());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"f2.png", "f1.png", "f2.png", "f1.png", "f2.png", "f1.png",
                                              "f2.png", "f1.png"}));
    sprite->stopAction(loop);
    EXPECT_EQ(sprite->numberOfRunningActions(), 0);
    step(60);
    EXPECT_EQ(sprite->textureName(), "f1.png");
}

// A bar moves from wherever it stands when the action starts, also after a change made in between.
TEST_F(PictureActionTest, ProgressToStartsFromThePercentageAtItsStart) {
    ProgressTimer* bar = ProgressTimer::create(Sprite::create("f1.png"));
    scene->addChild(bar);
    bar->setPercentage(20);
    bar->runAction(Sequence::create({Delay::create(0.5), ProgressTo::create(3, 100)}));
    step(15);
    bar->setPercentage(40);
    step(15 + 90);
    EXPECT_NEAR(bar->percentage(), 70, 1e-3);
    step(90);
    EXPECT_FLOAT_EQ(bar->percentage(), 100);
    EXPECT_EQ(bar->numberOfRunningActions(), 0);
}

}  // namespace
}  // namespace eng::test
