/*
 * Exercises the test harness against the engine singletons it drives: director, scene registry,
 * key-value store, host calls, audio and random streams. A test builds a Harness, usually runs a
 * scene on it, feeds it input or time, then compares what the harness recorded with what the
 * engine reports. Time passes in frames of 1/60 s, so frame counts are exact and stand in for
 * durations. The singletons outlive a single test body, which is why several tests also check that
 * reset() puts them back to their starting state.
 */
#include "eng/testing/harness.h"

#include <gtest/gtest.h>

#include "eng/application.h"
#include "eng/audio.h"
#include "eng/director.h"
#include "eng/layer.h"
#include "eng/log.h"
#include "eng/rng.h"
#include "eng/scene.h"
#include "eng/testing/stub_scene.h"

namespace eng::testing {
namespace {

// A scene whose layer records the design locations of the touches it claims.
Scene* touchScene(std::vector<std::string>* seen) {
    Scene* s = Scene::create();
    s->setName("touchy");
    Layer* layer = Layer::create();
    s->addChild(layer);
    TouchListener* l = TouchListener::create();
    // The lambda copies the pointer, not the vector, so the caller's vector has to stay alive for
    // as long as touches can reach this layer. %g prints six significant digits, which keeps tiny
    // rounding from the unit conversion out of the compared strings.
    auto record = [seen](const char* what, Touch* t) {
        seen->push_back(format("%s %g,%g", what, t->location().x, t->location().y));
    };
    // The comma expression records first and then yields true, which is what claims the touch, so
    // that its moves and its end are delivered here as well.
    l->onBegan = [record](Touch* t, Event*) { return record("began", t), true; };
    l->onMoved = [record](Touch* t, Event*) { record("moved", t); };
    l->onEnded = [record](Touch* t, Event*) { record("ended", t); };
    Director::instance().eventDispatcher().addListener(l, layer);
    return s;
}

TEST(Harness, TouchesInDesignUnitsSurviveTheDeviceConversion) {
    // The three sizes have different aspect ratios (4:3, 16:9 and 20:9), so a conversion that is
    // right for just one screen shape fails on another.
    for (Size device : {Size(2048, 1536), Size(1920, 1080), Size(2400, 1080)}) {
        Harness h;
        h.setDeviceSize(device.width, device.height);
        std::vector<std::string> seen;
        h.runScene(touchScene(&seen));
        h.tap({100, 200});
        // A drag of 2/60 s is two frames long, so the path is cut into two moves: 30,15 at the
        // half and 60,30 at the end. The lift then repeats the last point.
        h.drag({0, 0}, {60, 30}, 2.0 / 60.0);
        EXPECT_EQ(seen, (std::vector<std::string>{"began 100,200", "ended 100,200", "began 0,0",
                                                  "moved 30,15", "moved 60,30", "ended 60,30"}))
            << device.width << "x" << device.height;
        // One frame passes per touch event: two for the tap, and four for the drag's press, two
        // moves and lift.
        EXPECT_EQ(h.frame(), 6u);
        ASSERT_EQ(h.touches().size(), 6u);
        // Index 4 is the drag's second move: 0 and 1 are the tap, 2 is the drag's press and 3 its
        // first move.
        EXPECT_EQ(h.touches()[4].phase, TouchPhase::Moved);
    }
}

TEST(Harness, ClockStepsWholeFramesOnly) {
    Harness h;
    h.runScene(Scene::create());
    h.advance(1.0);
    EXPECT_EQ(h.frame(), 60u);
    EXPECT_NEAR(h.now(), 1.0, 1e-9);
    int frames = 0;
    // The condition is tested before the first step. It turns true on its 11th call, by which time
    // 10 frames have run, so the counter goes from 60 to 70.
    EXPECT_TRUE(h.advanceUntil([&] { return ++frames > 10; }, 1.0));
    EXPECT_EQ(h.frame(), 70u);
    // On a timeout the whole allowance is used up: 0.5 s is 30 frames, from 70 to 100.
    EXPECT_FALSE(h.advanceUntil([] { return false; }, 0.5));
    EXPECT_EQ(h.frame(), 100u);
}

TEST(Harness, RegistryOverridesAndStubsReportWhatOpened) {
    Harness h;
    // The real entry is registered under the same name as the override below, so the test shows
    // that an override wins over an existing registration and not just over a gap.
    SceneRegistry::add("Real_Popup", [] { return static_cast<Scene*>(StubScene::create("Real_Popup")); });
    h.registry().override("Real_Popup", StubScene::factory("Fake_Popup", StubOptions::popping(0.5)));
    h.registry().override("Menu", StubScene::factory("Menu", StubOptions::replacing("Next", 0.2)));
    h.registry().override("Next", StubScene::factory("Next"));
    h.runScene(SceneRegistry::create("Menu"));
    // The Menu stub replaces itself after 0.2 s, which is 12 frames; 0.25 s runs 15 and leaves
    // room for the switch to happen.
    h.advance(0.25);
    EXPECT_EQ(h.runningSceneName(), "Next");
    Director::instance().pushScene(SceneRegistry::create("Real_Popup"));
    h.step();
    // Names are listed from the bottom of the stack to the top, and the popup shows the name of
    // the stub that opened, not the name that was asked for.
    EXPECT_EQ(h.sceneNames(), (std::vector<std::string>{"Next", "Fake_Popup"}));
    h.advance(0.6);
    EXPECT_EQ(h.stackDepth(), 1);
    // Next appears twice: once when it replaced Menu and again when the popup's pop uncovered it.
    // Filtering by "pop" keeps just that second entry.
    EXPECT_EQ(h.scenes().opened(), (std::vector<std::string>{"Menu", "Next", "Fake_Popup", "Next"}));
    EXPECT_EQ(h.scenes().opened("pop"), std::vector<std::string>{"Next"});

    EXPECT_EQ(SceneRegistry::create("Unknown"), nullptr);
    EXPECT_TRUE(h.log().contains("engine", "Unknown"));
}

TEST(Harness, QueriesFindShownNodesByClassNameAndTag) {
    Harness h;
    Scene* s = Scene::create();
    Layer* layer = Layer::create();
    s->addChild(layer);
    Node* hiddenParent = Node::create();
    hiddenParent->setVisible(false);
    layer->addChild(hiddenParent);
    Node* a = Node::create();
    a->setName("target");
    // Both nodes carry the same name and tag, so only visibility can tell them apart. This one is
    // visible itself but sits under a hidden parent, and comes first in the tree, so a plain
    // search by name finds it.
    hiddenParent->addChild(a, 0, 4);
    Node* b = Node::create();
    b->setName("target");
    layer->addChild(b, 0, 4);
    h.runScene(s);

    EXPECT_EQ(h.find(Query::named("target")), a);
    EXPECT_EQ(h.find(Query::named("target").shown()), b);
    EXPECT_EQ(h.findAll(Query::tagged(4)).size(), 2u);
    EXPECT_EQ(h.find(Query::ofClass("Layer")), layer);
    // A zero scale on a single axis is enough to count as not shown, even though the node's
    // visible flag is still set.
    b->setScaleY(0);
    EXPECT_EQ(h.find(Query::named("target").shown()), nullptr);
    EXPECT_NE(h.describe(b).find("name='target' tag=4"), std::string::npos);
}

TEST(Harness, BackKeyAndResetLeaveNothingBehind) {
    struct BackLayer : Layer {
        int backs = 0;
        // Adds 1 for the back key and 0 for another key, so a stray key release doesn't disturb
        // the count.
        void onKeyReleased(KeyCode code, Event*) override { backs += code == KeyCode::Back; }
    };
    Harness h;
    Scene* s = Scene::create();
    auto* layer = make<BackLayer>();
    s->addChild(layer);
    h.runScene(s);
    layer->setKeyboardEnabled(true);
    h.back();
    EXPECT_EQ(layer->backs, 1);

    h.reset();
    EXPECT_EQ(h.runningScene(), nullptr);
    EXPECT_EQ(h.frame(), 0u);
    EXPECT_TRUE(h.scenes().events().empty());
    h.runScene(Scene::create());
    // Exactly one event, for the scene just run: the entries from before the reset must not come
    // back.
    EXPECT_EQ(h.scenes().events().size(), 1u);
}

}  // namespace
}  // namespace eng::testing

namespace eng::testing {
namespace {

TEST(Harness, StoreStartsEmptyAndRecordsTheGamesChangesOnly) {
    Harness h;
    // Seeding through the harness puts the value in the store without recording an event. The read
    // below passes true as its default, so getting false proves that the seeded value was found.
    h.store().set("isFirst", StoreValue::ofBool(false));
    EXPECT_FALSE(KeyValueStore::instance().getBool("isFirst", true));
    KeyValueStore::instance().setInt("OpenLevelNo", 3);
    KeyValueStore::instance().flush();
    // The two events are the setInt and the flush; neither the seeding nor the read is counted.
    ASSERT_EQ(h.store().events().size(), 2u);
    EXPECT_EQ(h.store().events()[0], (StoreEvent{StoreEvent::Op::SetInt, "OpenLevelNo", 3}));
    EXPECT_EQ(h.store().flushCount(), 1);
    h.reset();
    EXPECT_TRUE(h.store().contents().empty());
    EXPECT_TRUE(h.store().events().empty());
}

}  // namespace
}  // namespace eng::testing

TEST(HarnessServices, HostAnswersAndAudioAreRecorded) {
    eng::testing::Harness h;
    h.host().answer("org/x/App", "mode", "()I", int32_t(4));
    EXPECT_EQ(eng::host::callInt("org/x/App", "mode", "()I"), 4);
    // A call without a prepared answer returns 0 but is still recorded, with found set to false.
    // That flag is what tells it apart from a method that really answered 0.
    EXPECT_EQ(eng::host::callInt("org/x/App", "missing", "()I"), 0);
    ASSERT_EQ(h.host().calls().size(), 2u);
    EXPECT_TRUE(h.host().calls()[0].found);
    EXPECT_FALSE(h.host().calls()[1].found);
    h.host().remove("org/x/App", "mode");
    EXPECT_EQ(eng::host::callInt("org/x/App", "mode", "()I"), 0);

    const uint32_t id = eng::Audio::instance().playEffect("a.mp3");
    EXPECT_EQ(id, 1u);
    eng::Audio::instance().playMusic("m.mp3", true);
    EXPECT_EQ(h.audio().effectsPlayed(), std::vector<std::string>{"a.mp3"});
    EXPECT_EQ(h.audio().events().size(), 2u);
    h.reset();
    EXPECT_TRUE(h.audio().events().empty());
    EXPECT_FALSE(eng::Audio::instance().isMusicPlaying());
}

namespace eng::testing {
namespace {

// Background and foreground as a host makes them: the application's handlers, and the sound output
// silenced in between without a single event the game or the trace would see.
TEST(Harness, BackgroundReachesTheApplicationAndSilencesTheOutput) {
    struct App : Application {
        std::vector<std::string> calls;
        bool onLaunched() override { return true; }
        void onBackground() override {
            calls.push_back("background");
            // Stopping the director here is what makes the ten steps below leave the frame counter
            // where it was.
            Director::instance().stopAnimation();
        }
        void onForeground() override {
            calls.push_back("foreground");
            Director::instance().startAnimation();
        }
    };
    Harness h;
    // The object is never handed to the harness; constructing it is enough for background() and
    // foreground() to reach its handlers.
    App app;
    h.runScene(Scene::create());
    Audio::instance().playMusic("m.mp3", true);
    h.background();
    auto* output = dynamic_cast<RecordingAudioBackend*>(&Audio::instance().backend());
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(output->outputSuspensions(), 1);
    const uint64_t frame = h.frame();
    h.step(10);
    EXPECT_EQ(h.frame(), frame);
    h.foreground();
    h.step();
    EXPECT_EQ(h.frame(), frame + 1);
    EXPECT_EQ(app.calls, (std::vector<std::string>{"background", "foreground"}));
    EXPECT_TRUE(Audio::instance().isMusicPlaying());
    // The single event is the playMusic call; suspending and resuming the output added none.
    EXPECT_EQ(h.audio().events().size(), 1u);
}

}  // namespace
}  // namespace eng::testing

namespace eng::testing {
namespace {

// After reset the engine is as a fresh harness finds it: whatever the previous case left
// switched off, advanced or registered is back to its start.
TEST(Harness, ResetLeavesNothingOfThePreviousCase) {
    Harness h;
    // Taking this snapshot changes the engine: it draws from both random streams and plays an
    // effect, which uses up an id. Two snapshots are comparable only if a reset comes between
    // them, hence the reset right after the first one. Strings are used so that a mismatch names
    // the state that leaked.
    auto fresh = [&h] {
        std::vector<std::string> state;
        state.push_back(format("frame %llu", static_cast<unsigned long long>(h.frame())));
        state.push_back(h.inputEnabled() ? "input on" : "input off");
        state.push_back(Director::instance().isAnimating() ? "animating" : "stopped");
        state.push_back(format("draw %u", rng::shared().nextU32()));
        state.push_back(format("crt %d", rng::crt().rand()));
        state.push_back(format("effect id %u", Audio::instance().playEffect("x.mp3")));
        state.push_back(format("store %zu", h.store().contents().size()));
        state.push_back(Director::instance().view() ? "view" : "no view");
        state.push_back(SceneRegistry::create("Popup_Only_Here") ? "override" : "no override");
        return state;
    };
    const std::vector<std::string> atStart = fresh();
    h.reset();

    h.registry().override("Popup_Only_Here", StubScene::factory("Popup_Only_Here"));
    h.runScene(Scene::create());
    h.step(10);
    // Reseeding and then drawing five numbers moves the shared stream away from its start in two
    // ways; the next reset has to undo both for the first draw to match again.
    h.seed(99);
    for (int i = 0; i < 5; ++i) rng::shared().nextU32();
    Audio::instance().playEffect("y.mp3");
    KeyValueStore::instance().setInt("OpenLevelNo", 4);
    Director::instance().eventDispatcher().setEnabled(false);
    Director::instance().stopAnimation();

    h.reset();
    EXPECT_EQ(fresh(), atStart);
}

}  // namespace
}  // namespace eng::testing
