#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "eng/events.h"
#include "eng/math.h"
#include "eng/ref.h"

namespace eng {

class Scene;
class View;

// Where the director is inside a frame. Idle between frames.
enum class FramePhase { Idle, Queue, Input, Timers, Actions, SceneChange, Draw };

// One applied scene-stack change, as the trace and recorders see it.
struct SceneEvent {
    std::string op;    // "run", "replace", "push", "pop", "replace_all"
    std::string name;  // running scene after the change
    int depth;         // stack depth after the change
};

// Runs the frame loop and owns the scene stack. A frame: the cross-thread queue, input, timers,
// actions, scene changes (requests applied in request order), draw, autorelease drain.
class Director {
  public:
    using Phase = FramePhase;
    using SceneObserver = std::function<void(const SceneEvent&)>;
    using DrawHook = std::function<void(Scene* running)>;

    static Director& instance();

    // --- scene stack ---
    // Applied at once; only while no scene runs.
    void runWithScene(Scene* scene);
    // Queued for this frame's scene-change phase; a null scene is dropped with a log line.
    void replaceScene(Scene* scene);
    // Queued like replace, but the running scene is paused at once.
    void pushScene(Scene* scene);
    void popScene();
    // Replaces the whole stack by one scene.
    void replaceStack(Scene* scene);
    Scene* runningScene() const;
    int stackDepth() const { return static_cast<int>(stack_.size()); }
    // 0 is the bottom of the stack.
    Scene* sceneAt(int i) const;

    // --- frame loop ---
    void setAnimationInterval(double seconds);
    double animationInterval() const { return interval_; }
    // No frames run while stopped; restarting does not catch up.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayingStats() const { return displayStats_; }
    // One frame step of one animation interval (hosts call it once per step).
    void mainLoop();
    // Game time: the sum of the frames run.
    double time() const { return time_; }
    // Index of the current (or last) frame; 0 before the first frame.
    uint64_t frameIndex() const { return frame_; }
    FramePhase phase() const { return phase_; }
    // Thread-safe: runs fn at the start of the next frame.
    void runOnFrameThread(std::function<void()> fn);
    // Drawing into render textures is immediate; nothing to flush.
    void renderNow() {}
    void setDrawHook(DrawHook hook) { drawHook_ = std::move(hook); }

    // --- view ---
    View* view() const { return view_.get(); }
    void setView(View* view);
    // The view's frame size until the design resolution is set, then the design size.
    Size winSize() const;
    // Device pixels (y down) to design units (y up).
    Vec2 convertToGL(Vec2 viewPoint) const;

    EventDispatcher& eventDispatcher() { return dispatcher_; }

    int addSceneObserver(SceneObserver observer);
    void removeSceneObserver(int id);

    // Tears every scene down and returns to the state before launch (tests, harness).
    void reset();

  private:
    enum class Op { Replace, Push, Pop, ReplaceAll };
    struct Request {
        Op op;
        RefPtr<Scene> scene;
    };

    Director() = default;
    void applyRequests();
    void apply(const Request& r);
    void enterScene(Scene* scene);
    void tearDown(Scene* scene);
    void notify(const char* op);
    void drainCrossThreadQueue();

    std::vector<RefPtr<Scene>> stack_;
    std::vector<Request> requests_;
    double interval_ = 1.0 / 60.0;
    bool animating_ = true;
    bool displayStats_ = false;
    double time_ = 0;
    uint64_t frame_ = 0;
    FramePhase phase_ = FramePhase::Idle;
    RefPtr<View> view_;
    EventDispatcher dispatcher_;
    DrawHook drawHook_;
    std::map<int, SceneObserver> observers_;
    int nextObserver_ = 1;
    std::mutex crossThreadMutex_;
    std::vector<std::function<void()>> crossThread_;
};

}  // namespace eng
