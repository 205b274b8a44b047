#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "eng/action.h"
#include "eng/action_manager.h"
#include "eng/actions.h"
#include "eng/director.h"
#include "eng/node.h"
#include "eng/scene.h"

namespace eng::test {

// What a custom timed action saw, in order: "start@<frame>", "stop@<frame>"; updates are kept apart.
struct ProbeLog {
    std::vector<std::string> events;
    std::vector<double> updates;
    int starts = 0;
    int stops = 0;
};

// A custom action built on the public interval base the way game code builds its own (a sound that
// lasts as long as the action): work at start and at stop, nothing per frame but the record.
class Probe : public IntervalAction {
  public:
    ENG_CLASS(Probe)
    static Probe* create(double duration, ProbeLog* log) { return make<Probe>(duration, log); }
    bool init(double duration, ProbeLog* log) {
        log_ = log;
        return initWithDuration(duration);
    }
    void startWithTarget(Node* target) override {
        IntervalAction::startWithTarget(target);
        ++log_->starts;
        log_->events.push_back("start@" + std::to_string(Director::instance().frameIndex()));
    }
    void stop() override {
        IntervalAction::stop();
        ++log_->stops;
        log_->events.push_back("stop@" + std::to_string(Director::instance().frameIndex()));
    }
    void update(double t) override { log_->updates.push_back(t); }
    Probe* clone() const override { return create(duration_, log_); }
    Probe* reverse() const override { return clone(); }

  private:
    ProbeLog* log_ = nullptr;
};

// A running scene with one node in it; frames are stepped by hand at 60 per second.
class ActionTest : public ::testing::Test {
  protected:
    static constexpr double kDt = 1.0 / 60.0;

    void SetUp() override {
        Director::instance().reset();
        scene = Scene::create();
        Director::instance().runWithScene(scene);
        node = Node::create();
        scene->addChild(node);
    }
    void TearDown() override { Director::instance().reset(); }

    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Director::instance().mainLoop();
    }
    // Logs outlive every action: the director is reset in TearDown, before they go.
    ProbeLog& newLog() { return logs_.emplace_back(); }
    static uint64_t frame() { return Director::instance().frameIndex(); }
    // A closure that notes the frame it ran in.
    static Call* mark(std::vector<uint64_t>& frames) {
        return Call::create([&frames] { frames.push_back(Director::instance().frameIndex()); });
    }

    Scene* scene = nullptr;
    Node* node = nullptr;

  private:
    std::deque<ProbeLog> logs_;
};

}  // namespace eng::test
