/*
 * Drives the director through scene changes, stopped animation and queued work, and checks what a
 * scene observer and the layers themselves report. The stack changes asked for by replace, push
 * and pop wait for the next frame, so the tests make requests, call step() and then compare. Two
 * records are kept apart: events_ lists the director's stack operations, journal_ the enter, exit
 * and cleanup calls of layers built by journalScene. Timers and actions that stop and go on again
 * show which scenes are paused.
 */
#include <gtest/gtest.h>

#include "eng/actions.h"
#include "eng/log.h"
#include "scene_fixture.h"

namespace eng {
namespace {

using testing_support::JournalLayer;
using testing_support::SceneTest;

class DirectorTest : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The depth is the one after the operation: pushing c onto a lone b is noted as "push c
        // 2".
        director().addSceneObserver([this](const SceneEvent& e) {
            events_.push_back(e.op + " " + e.name + " " + std::to_string(e.depth));
        });
    }
    Scene* journalScene(const std::string& name) {
        Scene* s = Scene::create();
        s->setName(name);
        s->addChild(JournalLayer::create(&journal_, name));
        return s;
    }
    std::vector<std::string> events_;
    std::vector<std::string> journal_;
};

TEST_F(DirectorTest, RequestsApplyInTheSceneChangePhaseInRequestOrder) {
    director().runWithScene(journalScene("a"));
    director().replaceScene(journalScene("b"));
    director().pushScene(journalScene("c"));
    director().pushScene(journalScene("d"));
    director().popScene();
    // runWithScene has already made a the running scene, while the four later requests are still
    // waiting. The step then gives depths 1 (b for a), 2 (c), 3 (d) and 2 again (d popped).
    EXPECT_EQ(director().runningScene()->displayName(), "a");
    step();
    EXPECT_EQ(director().runningScene()->displayName(), "c");
    EXPECT_EQ(director().stackDepth(), 2);
    EXPECT_EQ(director().sceneAt(0)->displayName(), "b");
    EXPECT_EQ(events_,
              (std::vector<std::string>{"run a 1", "replace b 1", "push c 2", "push d 3", "pop c 2"}));
    // The old scene is gone before the new one starts; covered scenes get neither exit nor enter.
    EXPECT_EQ(journal_, (std::vector<std::string>{"a:enter", "a:exit", "a:cleanup", "b:enter", "c:enter",
                                                  "d:enter", "d:exit", "d:cleanup"}));
}

// The replacement is requested while the first touch is being dispatched, but the scene changes
// after input, so a's listener also gets the second finger and asks for a replacement again.
TEST_F(DirectorTest, ReplacedSceneStillTakesTheRestOfTheFramesInput) {
    Scene* a = runScene("a");
    int taps = 0;
    TouchListener* l = TouchListener::create();
    l->onBegan = [&](Touch*, Event*) {
        ++taps;
        director().replaceScene(makeScene("b"));
        return true;
    };
    dispatcher().addListener(l, layerOf(a));
    touch(TouchPhase::Began, {10, 10}, 0);
    touch(TouchPhase::Began, {10, 10}, 1);
    step();
    EXPECT_EQ(taps, 2);
    EXPECT_EQ(events_.back(), "replace b 1");
}

TEST_F(DirectorTest, ReplaceStackTearsDownEverySceneAndLeavesDepthOne) {
    director().runWithScene(journalScene("a"));
    director().pushScene(journalScene("b"));
    director().pushScene(journalScene("c"));
    step();
    // Forgets the three enter calls, so that the journal below starts with the teardown, which
    // runs from the top of the stack down before d enters.
    journal_.clear();
    director().replaceStack(journalScene("d"));
    step();
    EXPECT_EQ(director().stackDepth(), 1);
    EXPECT_EQ(events_.back(), "replace_all d 1");
    EXPECT_EQ(journal_, (std::vector<std::string>{"c:exit", "c:cleanup", "b:exit", "b:cleanup", "a:exit",
                                                  "a:cleanup", "d:enter"}));
}

TEST_F(DirectorTest, NullRequestsAreDroppedWithALogLineAndPauseNothing) {
    std::vector<std::string> lines;
    setLogSink([&](std::string_view tag, std::string_view text) {
        lines.push_back(std::string(tag) + ": " + std::string(text));
    });
    Scene* a = runScene("a");
    int fired = 0;
    layerOf(a)->scheduleOnce([&](float) { ++fired; }, 0.1f, "k");
    director().pushScene(nullptr);
    director().replaceScene(nullptr);
    director().replaceStack(nullptr);
    // A push pauses the covered scene at the request, so a null one must be turned away before
    // that step; the timer firing below confirms that a kept running.
    EXPECT_FALSE(layerOf(a)->isPaused());
    step(framesFor(0.1));
    // The sink holds a reference to the local lines, so it has to be gone before the test returns.
    resetLogSink();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(director().runningScene(), a);
    EXPECT_EQ(events_.size(), 1u);
    EXPECT_EQ(lines.size(), 3u);
}

TEST_F(DirectorTest, PushPausesAtOnceAndPopResumes) {
    Scene* a = runScene("a");
    Node* n = Node::create();
    layerOf(a)->addChild(n);
    std::vector<std::string> log;
    n->schedule(
        [&](float) {
            log.push_back("tick");
            // Pushes on the first tick alone. The tick after the pop finds two entries in the log
            // and adds one more without opening another popup.
            if (log.size() == 1) {
                director().pushScene(makeScene("popup"));
                // Paused from the request on, not from the scene-change phase.
                log.push_back(n->isPaused() ? "paused" : "running");
            }
        },
        "tick", 0.1f);
    step(framesFor(0.1));
    EXPECT_EQ(log, (std::vector<std::string>{"tick", "paused"}));
    // Covered is not the same as exited: the node still counts as running while its timer is
    // paused.
    EXPECT_TRUE(n->isRunning());
    step(framesFor(1.0));
    EXPECT_EQ(log.size(), 2u);
    director().popScene();
    // The extra frame is the one that applies the pop; the timer then gets its full 0.1 s.
    step(framesFor(0.1) + 1);
    EXPECT_EQ(log.size(), 3u);
    EXPECT_FALSE(n->isPaused());
}

TEST_F(DirectorTest, DeepStacksWorkAndPoppingTheLastSceneIsAnError) {
    runScene("a");
    director().pushScene(makeScene("b"));
    step();
    director().pushScene(makeScene("c"));
    step();
    EXPECT_EQ(director().stackDepth(), 3);
    EXPECT_TRUE(layerOf(director().sceneAt(0))->isPaused());
    EXPECT_TRUE(layerOf(director().sceneAt(1))->isPaused());
    director().popScene();
    director().popScene();
    step();
    EXPECT_EQ(director().runningScene()->displayName(), "a");
    EXPECT_FALSE(layerOf(director().runningScene())->isPaused());
    // The threadsafe style starts the test program again for the death check and runs this test
    // from the top, so the child process builds the same stack before it makes the fatal pop.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            director().popScene();
            step();
        },
        "only scene");
}

TEST_F(DirectorTest, RunWithSceneTwiceIsAnError) {
    runScene("a");
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The call itself must fail, since no step() follows inside the death check.
    EXPECT_DEATH(director().runWithScene(makeScene("b")), "already running");
}

TEST_F(DirectorTest, StoppedAnimationRunsNoFrameAndDropsInput) {
    Scene* a = runScene("a");
    int began = 0;
    TouchListener* l = TouchListener::create();
    l->onBegan = [&](Touch*, Event*) { return ++began, true; };
    dispatcher().addListener(l, layerOf(a));
    director().stopAnimation();
    const uint64_t frame = director().frameIndex();
    const double time = director().time();
    touch(TouchPhase::Began, {1, 1});
    step(10);
    EXPECT_EQ(director().frameIndex(), frame);
    EXPECT_EQ(director().time(), time);
    director().startAnimation();
    step();
    // The touch made while stopped is dropped for good, not held back until the restart. Time also
    // moves by a single dt, without catching up on the ten idle steps.
    EXPECT_EQ(began, 0);
    EXPECT_NEAR(director().time(), time + dt(), 1e-12);
}

TEST_F(DirectorTest, CrossThreadWorkRunsAtTheStartOfTheNextFrame) {
    runScene("a");
    std::vector<FramePhase> phases;
    // Posting does not run the work on the spot, even from the test's own thread; the phase noted
    // inside it shows where in the frame it ran.
    director().runOnFrameThread([&] { phases.push_back(director().phase()); });
    EXPECT_TRUE(phases.empty());
    step();
    EXPECT_EQ(phases, std::vector<FramePhase>{FramePhase::Queue});
    EXPECT_EQ(director().phase(), FramePhase::Idle);
}

TEST_F(DirectorTest, PushFromAnActionCallResumesTheSequenceAfterThePop) {
    Scene* a = runScene("a");
    std::vector<uint64_t> marks;
    int sibling = 0;
    Node* other = Node::create();
    layerOf(a)->addChild(other);
    layerOf(a)->runAction(Sequence::create(
        {Delay::create(0.5), Call::create([&] { director().pushScene(makeScene("popup")); }),
         Delay::create(0.1), Call::create([&] { marks.push_back(director().frameIndex()); })}));
    other->runAction(
        RepeatForever::create(Sequence::create({Delay::create(0.05), Call::create([&] { ++sibling; })})));
    step(framesFor(0.5));
    EXPECT_EQ(director().runningScene()->displayName(), "popup");
    const int siblingAtPush = sibling;
    // Three seconds would be ample for the remaining 0.1 s delay, so an empty marks shows that the
    // covered scene's actions stand still.
    step(framesFor(3.0));
    EXPECT_TRUE(marks.empty());
    EXPECT_EQ(sibling, siblingAtPush);
    director().popScene();
    step();
    const uint64_t poppedIn = director().frameIndex();
    step(framesFor(0.2));
    ASSERT_EQ(marks.size(), 1u);
    // The second delay starts counting in the frame after the pop, so none of the covered time is
    // charged to it.
    EXPECT_EQ(marks[0], poppedIn + framesFor(0.1));
    EXPECT_GT(sibling, siblingAtPush);
}

TEST(DirectorWindow, WinSizeIsTheFrameSizeUntilTheDesignSizeIsSet) {
    // There is no fixture here, so the test resets the shared director itself, before and after.
    Director::instance().reset();
    View* v = makePlainView("t");
    v->setFrameSize(1920, 1080);
    Director::instance().setView(v);
    EXPECT_EQ(Director::instance().winSize(), Size(1920, 1080));
    v->setDesignResolutionSize(1024, 768, View::Policy::ExactFit);
    EXPECT_EQ(Director::instance().winSize(), Size(1024, 768));
    Director::instance().reset();
}

}  // namespace
}  // namespace eng
