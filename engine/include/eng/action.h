#pragma once

#include "eng/ref.h"

namespace eng {

class Node;

// An action changes its target over time. The action manager drives it:
//   startWithTarget(node)  once per run, before the first step;
//   step(dt)               once per frame with the time since the last step (the first may be 0);
//   stop()                 exactly once per run, when it is done or stopped early.
// Composites drive their inner actions the same way, so every action sees the same life cycle
// whether it runs alone or inside a sequence, spawn or repeat.
class Action : public Ref {
  public:
    static constexpr int kNoTag = -1;
    // Completion tolerance for time comparisons: an action whose elapsed time is within this of its
    // duration is done, so sums of frame intervals land on the frame they should.
    static constexpr double kTimeEpsilon = 1e-6;

    ENG_CLASS(Action)

    // A fresh, unstarted copy.
    virtual Action* clone() const = 0;
    // A reversed copy where that makes sense, else a clone (never null).
    virtual Action* reverse() const = 0;

    virtual void startWithTarget(Node* target);
    virtual void stop();
    // Advances by dt seconds. Returns the time left over past the action's end (meaningful once
    // isDone(); may be a hair below 0 when the end was reached within the tolerance).
    virtual double step(double dt) = 0;
    virtual bool isDone() const = 0;

    // True between startWithTarget and stop.
    bool isRunning() const { return running_; }
    Node* target() const { return target_; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

  protected:
    Action() = default;
    // True when a step in progress must end at once: the action was stopped from inside the step,
    // or its target was paused (a scene pushed over it) by something the step did.
    bool mustHalt() const;

    Node* target_ = nullptr;

  private:
    friend class ActionManager;

    int tag_ = kNoTag;
    bool running_ = false;
    // Held by the action manager (running or waiting for its node to run).
    bool held_ = false;
};

// An action with a known duration (instants have 0).
class FiniteTimeAction : public Action {
  public:
    ENG_CLASS(FiniteTimeAction)

    double duration() const { return duration_; }
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override = 0;

  protected:
    double duration_ = 0;
};

// An action driven by its progress: each step maps the elapsed time to t = elapsed / duration in
// [0, 1] and calls update(t); a zero duration gives update(1) in the first step. Derive custom
// timed actions from this: call initWithDuration from init, override update(t), and override
// startWithTarget / stop (calling the base first) for work at the ends.
class IntervalAction : public FiniteTimeAction {
  public:
    ENG_CLASS(IntervalAction)

    bool initWithDuration(double duration);
    void startWithTarget(Node* target) override;
    double step(double dt) override;
    bool isDone() const override { return done_; }
    // Progress hook, t in [0, 1]; the default does nothing.
    virtual void update(double t);

    double elapsed() const { return elapsed_; }
    IntervalAction* clone() const override = 0;
    IntervalAction* reverse() const override = 0;

  private:
    double elapsed_ = 0;
    bool done_ = false;
};

// An action that completes in its first step: execute() runs once, then it is done.
class InstantAction : public FiniteTimeAction {
  public:
    ENG_CLASS(InstantAction)

    void startWithTarget(Node* target) override;
    double step(double dt) override;
    bool isDone() const override { return done_; }
    InstantAction* clone() const override = 0;
    InstantAction* reverse() const override = 0;

  protected:
    virtual void execute() = 0;

  private:
    bool done_ = false;
};

}  // namespace eng
