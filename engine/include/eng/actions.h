#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "eng/action.h"
#include "eng/math.h"

namespace eng {

// ---- Interval actions -------------------------------------------------------------------------
// Every property action captures its start value when it starts and sets
// start + (end - start) * f(t) through the node's setters, so the last one stepped wins.

class Delay : public IntervalAction {
  public:
    ENG_CLASS(Delay)
    static Delay* create(double duration);
    bool init(double duration) { return initWithDuration(duration); }
    Delay* clone() const override;
    Delay* reverse() const override;
};

class MoveTo : public IntervalAction {
  public:
    ENG_CLASS(MoveTo)
    static MoveTo* create(double duration, Vec2 position);
    bool init(double duration, Vec2 position);
    void startWithTarget(Node* target) override;
    void update(double t) override;
    MoveTo* clone() const override;
    MoveTo* reverse() const override;

  private:
    Vec2 end_;
    Vec2 start_;
};

class MoveBy : public IntervalAction {
  public:
    ENG_CLASS(MoveBy)
    static MoveBy* create(double duration, Vec2 delta);
    bool init(double duration, Vec2 delta);
    void startWithTarget(Node* target) override;
    void update(double t) override;
    MoveBy* clone() const override;
    MoveBy* reverse() const override;

  private:
    Vec2 delta_;
    Vec2 start_;
};

// Hops `jumps` times with the given height while moving by delta; ends exactly at start + delta.
class JumpBy : public IntervalAction {
  public:
    ENG_CLASS(JumpBy)
    static JumpBy* create(double duration, Vec2 delta, float height, int jumps);
    bool init(double duration, Vec2 delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(double t) override;
    JumpBy* clone() const override;
    JumpBy* reverse() const override;

  private:
    Vec2 delta_;
    float height_ = 0;
    int jumps_ = 1;
    Vec2 start_;
};

class ScaleTo : public IntervalAction {
  public:
    ENG_CLASS(ScaleTo)
    static ScaleTo* create(double duration, float scale);
    static ScaleTo* create(double duration, float scaleX, float scaleY);
    bool init(double duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(double t) override;
    ScaleTo* clone() const override;
    ScaleTo* reverse() const override;

  private:
    float endX_ = 1, endY_ = 1;
    float startX_ = 1, startY_ = 1;
};

// Literal angles: from 0 to 720 is two full turns.
class RotateTo : public IntervalAction {
  public:
    ENG_CLASS(RotateTo)
    static RotateTo* create(double duration, float degrees);
    bool init(double duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(double t) override;
    RotateTo* clone() const override;
    RotateTo* reverse() const override;

  private:
    float end_ = 0;
    float start_ = 0;
};

class RotateBy : public IntervalAction {
  public:
    ENG_CLASS(RotateBy)
    static RotateBy* create(double duration, float degrees);
    bool init(double duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(double t) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

  private:
    float delta_ = 0;
    float start_ = 0;
};

// Fades from the opacity at start to the target, rounded to the nearest step.
class FadeTo : public IntervalAction {
  public:
    ENG_CLASS(FadeTo)
    static FadeTo* create(double duration, int opacity);
    bool init(double duration, int opacity);
    void startWithTarget(Node* target) override;
    void update(double t) override;
    FadeTo* clone() const override;
    FadeTo* reverse() const override;

  private:
    int end_ = 255;
    int start_ = 255;
};

class FadeIn : public FadeTo {
  public:
    ENG_CLASS(FadeIn)
    static FadeIn* create(double duration);
    bool init(double duration) { return FadeTo::init(duration, 255); }
    FadeIn* clone() const override;
    FadeIn* reverse() const override;
};

class FadeOut : public FadeTo {
  public:
    ENG_CLASS(FadeOut)
    static FadeOut* create(double duration);
    bool init(double duration) { return FadeTo::init(duration, 0); }
    FadeOut* clone() const override;
    FadeOut* reverse() const override;
};

// ---- Easing -----------------------------------------------------------------------------------
// Wraps an interval action and feeds it an eased progress; the wrapper owns the inner action.

class EaseAction : public IntervalAction {
  public:
    ENG_CLASS(EaseAction)
    bool init(IntervalAction* inner);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;
    IntervalAction* inner() const { return inner_.get(); }

  protected:
    virtual double ease(double t) const = 0;

  private:
    RefPtr<IntervalAction> inner_;
};

class EaseBackIn : public EaseAction {
  public:
    ENG_CLASS(EaseBackIn)
    static constexpr double kOvershoot = 1.70158;
    static EaseBackIn* create(IntervalAction* inner);
    EaseBackIn* clone() const override;
    EaseBackIn* reverse() const override;

  protected:
    double ease(double t) const override;
};

class EaseBackOut : public EaseAction {
  public:
    ENG_CLASS(EaseBackOut)
    static constexpr double kOvershoot = 1.70158;
    static EaseBackOut* create(IntervalAction* inner);
    EaseBackOut* clone() const override;
    EaseBackOut* reverse() const override;

  protected:
    double ease(double t) const override;
};

// Period 0 means the default 0.45.
class EaseElasticInOut : public EaseAction {
  public:
    ENG_CLASS(EaseElasticInOut)
    static EaseElasticInOut* create(IntervalAction* inner, double period = 0.3);
    bool init(IntervalAction* inner, double period);
    EaseElasticInOut* clone() const override;
    EaseElasticInOut* reverse() const override;
    double period() const { return period_; }

  protected:
    double ease(double t) const override;

  private:
    double period_ = 0.3;
};

// ---- Instant actions --------------------------------------------------------------------------

class Place : public InstantAction {
  public:
    ENG_CLASS(Place)
    static Place* create(Vec2 position);
    bool init(Vec2 position);
    Place* clone() const override;
    Place* reverse() const override;

  protected:
    void execute() override;

  private:
    Vec2 position_;
};

class Show : public InstantAction {
  public:
    ENG_CLASS(Show)
    static Show* create();
    bool init() { return true; }
    Show* clone() const override;
    Show* reverse() const override;

  protected:
    void execute() override;
};

class Hide : public InstantAction {
  public:
    ENG_CLASS(Hide)
    static Hide* create();
    bool init() { return true; }
    Hide* clone() const override;
    Hide* reverse() const override;

  protected:
    void execute() override;
};

// Runs a closure. The closure is released with the action, so what it captures lives no longer.
class Call : public InstantAction {
  public:
    ENG_CLASS(Call)
    static Call* create(std::function<void()> fn);
    bool init(std::function<void()> fn);
    Call* clone() const override;
    Call* reverse() const override;

  protected:
    void execute() override;

  private:
    std::function<void()> fn_;
};

// ---- Composites -------------------------------------------------------------------------------
// Composites retain their elements, start each one when it is first reached and stop it when it
// ends or when the composite is stopped. A null element is an engine error.

// Runs its elements one after another; time left over by one element flows into the next, so
// instants and zero-length elements complete in the step that reaches them.
class Sequence : public FiniteTimeAction {
  public:
    ENG_CLASS(Sequence)
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    double step(double dt) override;
    bool isDone() const override { return done_; }
    Sequence* clone() const override;
    Sequence* reverse() const override;

  private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::size_t current_ = 0;
    bool currentRunning_ = false;
    bool done_ = false;
};

// Starts all members together; lasts as long as the longest; each member is stopped when its own
// time is up.
class Spawn : public FiniteTimeAction {
  public:
    ENG_CLASS(Spawn)
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    double step(double dt) override;
    bool isDone() const override { return done_; }
    Spawn* clone() const override;
    Spawn* reverse() const override;

  private:
    struct Member {
        RefPtr<FiniteTimeAction> action;
        bool running = false;
        bool finished = false;
    };
    std::vector<Member> members_;
    bool done_ = false;
};

// Runs its inner action `times` times, stopping and starting it between cycles. A cycle that takes
// no time ends the step, so a zero-length inner action runs at most one cycle per frame.
class Repeat : public FiniteTimeAction {
  public:
    ENG_CLASS(Repeat)
    static Repeat* create(FiniteTimeAction* inner, uint32_t times);
    bool init(FiniteTimeAction* inner, uint32_t times);
    void startWithTarget(Node* target) override;
    void stop() override;
    double step(double dt) override;
    bool isDone() const override { return done_; }
    Repeat* clone() const override;
    Repeat* reverse() const override;
    uint32_t times() const { return times_; }
    uint32_t completedCycles() const { return completed_; }

  protected:
    bool initInner(FiniteTimeAction* inner);

    RefPtr<FiniteTimeAction> inner_;
    uint32_t times_ = 0;
    uint32_t completed_ = 0;
    bool forever_ = false;
    bool innerRunning_ = false;
    bool done_ = false;
};

// Repeats its inner action until stopped; never done.
class RepeatForever : public Repeat {
  public:
    ENG_CLASS(RepeatForever)
    static RepeatForever* create(FiniteTimeAction* inner);
    bool init(FiniteTimeAction* inner);
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
};

}  // namespace eng
