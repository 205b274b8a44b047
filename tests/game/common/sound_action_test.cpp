/*
 * Runs SoundAction on a sprite and reads the recorded audio events to learn when its effect starts
 * and stops. SetUp puts the sprite into a running play layer; the tests then move time on and
 * match the id of the started effect against the stopped ids. They cover an action that runs out,
 * one cut off through its target, copies of a running one and a repeated one.
 */
#include "common/sound_action.h"

#include "eng/actions.h"
#include "eng/sprite.h"
#include "play_fixture.h"

namespace {

using play_test::PlayFixture;

class SoundActionTest : public PlayFixture {
  protected:
    void SetUp() override {
        layer = runPlayLayer();
        target = eng::Sprite::create("arrow.png");
        layer->addChild(target);
    }

    eng::Layer* layer = nullptr;
    eng::Sprite* target = nullptr;
};

TEST_F(SoundActionTest, LastsItsDurationInASequenceThenTheNextStepRuns) {
    bool called = false;
    target->runAction(eng::Sequence::create(
        {SoundAction::create("KT_cheer.mp3", 3.35f), eng::Call::create([&] { called = true; })}));
    h.step();
    ASSERT_EQ(played(), std::vector<std::string>{"KT_cheer.mp3"});
    const uint32_t id = audio->events().back().id;
    EXPECT_FALSE(audio->events().back().loop);

    // One frame plus 3.3 s is still short of the 3.35 s duration; the next 0.1 s carries the
    // sequence past it.
    h.advance(3.3);
    EXPECT_FALSE(called);
    EXPECT_TRUE(stoppedIds().empty());

    h.advance(0.1);
    EXPECT_TRUE(called);
    EXPECT_EQ(stoppedIds(), std::vector<uint32_t>{id});
}

TEST_F(SoundActionTest, StoppingTheTargetsActionsStopsTheSoundAtOnce) {
    target->runAction(SoundAction::create("Spray.mp3", 5.0f));
    h.advance(1.0);
    const uint32_t id = audio->events().back().id;
    target->stopAllActions();
    EXPECT_EQ(stoppedIds(), std::vector<uint32_t>{id});
    // Runs past the 5 s at which the action would have ended by itself, so a second stop of the
    // same effect would be counted.
    h.advance(5.0);
    EXPECT_EQ(stoppedIds().size(), 1u);
}

TEST_F(SoundActionTest, RemovingTheTargetFromTheSceneStopsTheSound) {
    target->runAction(SoundAction::create("Spray.mp3", 5.0f));
    h.step();
    const uint32_t id = audio->events().back().id;
    target->removeFromParent();
    EXPECT_EQ(stoppedIds(), std::vector<uint32_t>{id});
}

TEST_F(SoundActionTest, CloneAndReverseAreFreshActionsWithTheSameFileAndDuration) {
    SoundAction* running = SoundAction::create("DT_drop.mp3", 0.4f);
    target->runAction(running);
    h.step();
    ASSERT_TRUE(running->isRunning());
    ASSERT_NE(running->getID(), 0u);

    for (SoundAction* copy : {running->clone(), running->reverse()}) {
        ASSERT_NE(copy, nullptr);
        EXPECT_FALSE(copy->isRunning());
        EXPECT_EQ(copy->getFileName(), "DT_drop.mp3");
        EXPECT_DOUBLE_EQ(copy->duration(), running->duration());
        EXPECT_EQ(copy->getID(), 0u);
    }
}

TEST_F(SoundActionTest, RepeatingItPlaysTheSoundAnewEachCycle) {
    // Three cycles of 0.5 s end at 1.5 s, so waiting 2.0 s would also reveal a fourth start.
    target->runAction(eng::Repeat::create(SoundAction::create("DT_Clock.mp3", 0.5f), 3));
    h.advance(2.0);
    EXPECT_EQ(playedCount("DT_Clock.mp3"), 3);
    EXPECT_EQ(stoppedIds().size(), 3u);
    // Each cycle stops the effect it started.
    std::vector<uint32_t> started;
    for (const eng::AudioEvent& e : audio->events())
        if (e.op == eng::AudioEvent::Op::Play) started.push_back(e.id);
    EXPECT_EQ(stoppedIds(), started);
}

}  // namespace
