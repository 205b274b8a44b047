/*
 * Boots the game inside the test process and checks what start-up leaves behind: store writes,
 * globals, log lines, audio events, host calls and the first scene. Each test prepares its store,
 * device size, host answers or scene override first and boots afterwards, because start-up reads
 * them while it runs. The harness `h` then serves as the record to compare with, and can also move
 * time on or send the game to the background.
 */
#include "app/game_application.h"
#include "common/view_scale.h"
#include "eng/application.h"
#include "eng/director.h"
#include "eng/skeleton.h"
#include "eng/store.h"
#include "eng/view.h"
#include "play_fixture.h"

namespace {

using namespace play_test;
using eng::StoreEvent;
using eng::StoreValue;

class StartUpTest : public PlayFixture {
  protected:
    void SetUp() override { stub("loading_screen"); }
};

struct StoreCase {
    // Becomes part of the test's name, so it must be unique and hold only characters that gtest
    // accepts there, with no spaces.
    const char* name;
    eng::StoreEntries before;
    // Compared in order and in full, flushes included, so an extra write or a swapped pair fails
    // the case.
    std::vector<StoreEvent> writes;
    int flushes;
    int openLevel;
};

class StoreAtStartUp : public StartUpTest, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(StoreAtStartUp, FirstRunIsRecordedAndTheOpenLevelRestored) {
    const StoreCase& c = GetParam();
    // Seeding does not count as a write: the LaterRun case seeds two entries and still expects an
    // empty event list after the boot.
    for (const auto& [key, value] : c.before) h.store().set(key, value);
    h.boot();
    EXPECT_EQ(h.store().events(), c.writes);
    EXPECT_EQ(h.store().flushCount(), c.flushes);
    EXPECT_EQ(Open_Level_No, c.openLevel);
    EXPECT_EQ(h.log().lines("log"), std::vector<std::string>{eng::format("Open s No %d", c.openLevel)});
}

// The flag alone decides whether this is a first run. With an empty store, the flag and level 1
// are written, each followed by its own flush. With the flag set but no level, nothing is written
// and the open level reads 0, not 1.
INSTANTIATE_TEST_SUITE_P(
    GameApplication, StoreAtStartUp,
    ::testing::Values(StoreCase{"EmptyStore",
                                {},
                                {{StoreEvent::Op::SetBool, "isFirst", 1},
                                 {StoreEvent::Op::Flush, "", 0},
                                 {StoreEvent::Op::SetInt, "OpenLevelNo", 1},
                                 {StoreEvent::Op::Flush, "", 0}},
                                2,
                                1},
                      StoreCase{
                          "LaterRun",
                          {{"isFirst", StoreValue::ofBool(true)}, {"OpenLevelNo", StoreValue::ofInt(5)}},
                          {},
                          0,
                          5},
                      StoreCase{"FlagWithoutLevel", {{"isFirst", StoreValue::ofBool(true)}}, {}, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct DeviceCase {
    float width, height;
};

class DeviceAtStartUp : public StartUpTest, public ::testing::WithParamInterface<DeviceCase> {};

// The design space stays 1024 x 768 whatever the shape of the screen, so on 1920 x 1080 one unit
// is 1.875 pixels wide but about 1.41 high. Device_Resosultion_Height holds the pixel height, here
// 1080, and not the design height of 768.
TEST_P(DeviceAtStartUp, EveryDeviceSeesTheDesignSpaceAndKeepsItsPixelHeight) {
    h.setDeviceSize(GetParam().width, GetParam().height);
    h.boot();
    EXPECT_EQ(eng::Director::instance().winSize(), (eng::Size{1024, 768}));
    EXPECT_FLOAT_EQ(Device_Resosultion_Height, GetParam().height);
    EXPECT_EQ(eng::Director::instance().view()->frameSize(),
              (eng::Size{GetParam().width, GetParam().height}));
}

INSTANTIATE_TEST_SUITE_P(GameApplication, DeviceAtStartUp,
                         ::testing::Values(DeviceCase{1920, 1080}, DeviceCase{2400, 1080},
                                           DeviceCase{2048, 1536}));

TEST_F(StartUpTest, EngineIsSetUpAndTheStartScreenRunsFirst) {
    h.boot();
    const eng::GLContextAttrs attrs = eng::View::glContextAttrs();
    EXPECT_EQ((std::vector<int>{attrs.red, attrs.green, attrs.blue, attrs.alpha, attrs.depth, attrs.stencil,
                                attrs.samples}),
              (std::vector<int>{8, 8, 8, 8, 24, 8, 0}));
    EXPECT_FALSE(eng::Director::instance().isDisplayingStats());
    EXPECT_DOUBLE_EQ(eng::Director::instance().animationInterval(), 1.0 / 60.0);
    EXPECT_EQ(eng::Director::instance().view()->title(), "Brimvale");
    ASSERT_FALSE(h.scenes().events().empty());
    const eng::SceneEvent& first = h.scenes().events().front();
    EXPECT_EQ(first.op, "run");
    EXPECT_EQ(first.name, "loading_screen");
    EXPECT_EQ(h.log().lines("main").size(), 1u);
}

TEST_F(StartUpTest, MusicStartsWithItsVolumes) {
    h.boot();
    using eng::AudioEvent;
    // The whole list is compared, so order counts and no further audio event may occur during the
    // boot. The effects volume is above 1 and must arrive as 1.2, not clamped.
    EXPECT_EQ(audio->events(),
              (std::vector<AudioEvent>{AudioEvent::musicPlay("ZR_bg.mp3", true),
                                       AudioEvent::volume(AudioEvent::Op::MusicVolume, 0.2f),
                                       AudioEvent::volume(AudioEvent::Op::EffectsVolume, 1.2f)}));
}

TEST_F(StartUpTest, LaunchModeComesFromTheHostWhenItHasOne) {
    // The signature is in JNI form: no arguments, int result. The answer is therefore typed
    // int32_t.
    host->answer(kActivity, "isOpenFromList", "()I", int32_t{2});
    h.boot();
    EXPECT_EQ(UnistallSelect, 2);
    EXPECT_EQ(hostCalls("isOpenFromList"), 1);
}

TEST_F(StartUpTest, HostWithoutLaunchModeLeavesItAsItWas) {
    UnistallSelect = 7;
    // Without an answer from the host the call returns the global's current value, so storing its
    // result during the boot changes nothing.
    EXPECT_EQ(GameApplication::isOpenFromList(), 7);
    h.boot();
    EXPECT_EQ(UnistallSelect, 7);
}

TEST_F(StartUpTest, ASecondEntryHookCallReplacesTheApplication) {
    eng::applicationEntryHook();
    eng::Application* first = eng::Application::instance();
    ASSERT_NE(first, nullptr);
    // From here on `first` is only compared, not dereferenced, as the hook has put another
    // application in its place. Start-up is then run by calling onLaunched directly instead of
    // h.boot().
    eng::applicationEntryHook();
    eng::Application* second = eng::Application::instance();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_TRUE(second->onLaunched());
    EXPECT_EQ(h.runningSceneName(), "loading_screen");
}

TEST_F(StartUpTest, BackgroundHoldsTheTickAndForegroundResumesIt) {
    // Replaces the plain stub from SetUp with one that calls viewScale on the scene's first child
    // as it enters, which is what gets FullADTimeCount counting in this test. It has to be in
    // place before the boot runs the scene.
    h.registry().override("loading_screen", eng::testing::StubScene::factory("loading_screen", [] {
                              eng::testing::StubOptions o;
                              o.onEnter = [](eng::Scene* s) { viewScale(s->children().front()); };
                              return o;
                          }()));
    h.boot();
    h.advance(2.05);
    EXPECT_EQ(FullADTimeCount, 3);
    h.background();
    EXPECT_FALSE(eng::Director::instance().isAnimating());
    h.advance(10.0);
    // The count stands at 3 after 2.05 s and reaches 4 after one more second in the foreground.
    // The ten seconds between them add nothing, neither here nor as a burst of catch-up ticks on
    // resuming.
    EXPECT_EQ(FullADTimeCount, 3);
    h.foreground();
    h.advance(1.0);
    EXPECT_EQ(FullADTimeCount, 4);
}

}  // namespace

// A dinosaur whose skeleton files cannot be read still plays the game's animations.
TEST_F(StartUpTest, StandInSkeletonCarriesTheGameAnimations) {
    h.boot();
    eng::SkeletonNode* dino = eng::SkeletonNode::create("no_such_dino.json", "no_such_dino.atlas");
    // Taken after create, so anything logged about the unreadable files is already in the baseline
    // and only lines from the setAnimation calls can break the final check.
    const size_t linesBefore = h.log().lines("asset").size();
    for (const char* name : {"1_normal_after_puzzle_view", "2_trtment_view_normal", "2_trtment_view_redeye",
                             "3_trtment_view_happy2"}) {
        dino->setAnimation(0, name, true);
        EXPECT_EQ(dino->currentAnimation(0), name);
    }
    EXPECT_EQ(h.log().lines("asset").size(), linesBefore);  // no "unknown animation" line
}
