/*
 * Owns the scene stack and drives each frame. A frame runs queued work from other threads, input,
 * timers, actions, scene changes and drawing, in that order. Replace, push and pop requests are
 * only recorded when called and are applied in the scene-change phase, so a callback never has its
 * scene torn down beneath it by its own request. The top of the stack is the running scene, and
 * observers are told after each change.
 */
#include "eng/director.h"

#include "eng/action_manager.h"
#include "eng/log.h"
#include "eng/scene.h"
#include "eng/scheduler.h"
#include "eng/view.h"

namespace eng {

namespace {
// Marks the current frame phase for the duration of a scope.
class PhaseScope {
  public:
    PhaseScope(FramePhase& slot, FramePhase phase) : slot_(slot) { slot_ = phase; }
    // The destructor resets the phase, so it returns to Idle even when the scope is left by an
    // exception.
    ~PhaseScope() { slot_ = FramePhase::Idle; }
    PhaseScope(const PhaseScope&) = delete;
    PhaseScope& operator=(const PhaseScope&) = delete;

  private:
    FramePhase& slot_;
};
}  // namespace

Director& Director::instance() {
    // Never destroyed: scenes still on the stack at process exit would otherwise be torn down after
    // the dispatcher, scheduler and action manager they unregister from.
    static Director* director = new Director();
    return *director;
}

Scene* Director::runningScene() const {
    return stack_.empty() ? nullptr : stack_.back().get();
}

Scene* Director::sceneAt(int i) const {
    if (i < 0 || i >= stackDepth()) return nullptr;
    return stack_[static_cast<std::size_t>(i)].get();
}

void Director::runWithScene(Scene* scene) {
    ENG_ASSERT(scene != nullptr, "runWithScene: null scene");
    // Takes effect at once, unlike the queued requests, and so is accepted only on an empty stack.
    ENG_ASSERT(stack_.empty(), "runWithScene: a scene is already running");
    // Placed on the stack before it is entered, so runningScene() already returns it inside
    // onEnter.
    stack_.emplace_back(scene);
    enterScene(scene);
    notify("run");
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        logTagged("engine", "replaceScene: no scene given; the current scene stays");
        return;
    }
    requests_.push_back({Op::Replace, scene});
}

void Director::pushScene(Scene* scene) {
    if (!scene) {
        logTagged("engine", "pushScene: no scene given; the current scene stays");
        return;
    }
    // The covered scene stands still from this moment, not from the scene-change phase.
    if (Scene* covered = runningScene()) covered->setPausedRecursive(true);
    requests_.push_back({Op::Push, scene});
}

void Director::popScene() {
    requests_.push_back({Op::Pop, nullptr});
}

void Director::replaceStack(Scene* scene) {
    if (!scene) {
        logTagged("engine", "replaceStack: no scene given; the current scenes stay");
        return;
    }
    requests_.push_back({Op::ReplaceAll, scene});
}

void Director::enterScene(Scene* scene) {
    scene->onEnter();
}

void Director::tearDown(Scene* scene) {
    // A scene that is not running gets no onExit, but cleanup runs in either case.
    if (scene->isRunning()) scene->onExit();
    scene->cleanup();
}

void Director::applyRequests() {
    std::vector<Request> pending;
    // Taken out before applying, so a request made by onEnter, onExit or an observer waits for the
    // next frame and does not alter the list being walked.
    pending.swap(requests_);
    for (const Request& r : pending) apply(r);
}

void Director::apply(const Request& r) {
    switch (r.op) {
        case Op::Replace: {
            if (!stack_.empty()) {
                // The reference keeps the scene alive through its teardown after it has left the
                // stack. During onExit, runningScene() is therefore the scene below, or null.
                RefPtr<Scene> old = stack_.back();
                stack_.pop_back();
                tearDown(old.get());
            }
            stack_.push_back(r.scene);
            enterScene(r.scene.get());
            notify("replace");
            break;
        }
        case Op::Push: {
            if (Scene* covered = runningScene()) {
                // Pausing in pushScene is not enough when two pushes share a frame. With S running
                // and A then B pushed, both calls pause S; A becomes the running scene only when
                // its push is applied, and this line pauses it before B covers it.
                covered->setPausedRecursive(true);
                // Touches held by the covered scene are cancelled here, as its listeners will be
                // inactive and would not hear the end of the touch.
                dispatcher_.cancelClaimsInScene(covered);
            }
            stack_.push_back(r.scene);
            enterScene(r.scene.get());
            notify("push");
            break;
        }
        case Op::Pop: {
            // Checked when the request is applied, so a push queued earlier in the same frame
            // counts towards the two scenes.
            ENG_ASSERT(stack_.size() >= 2, "popScene: the only scene cannot be popped");
            RefPtr<Scene> old = stack_.back();
            stack_.pop_back();
            tearDown(old.get());
            // The uncovered scene never left the stack, so it is resumed and not entered again.
            stack_.back()->setPausedRecursive(false);
            notify("pop");
            break;
        }
        case Op::ReplaceAll: {
            // Torn down from the top to the bottom, and the new scene is entered only when the
            // stack is empty.
            while (!stack_.empty()) {
                RefPtr<Scene> old = stack_.back();
                stack_.pop_back();
                tearDown(old.get());
            }
            stack_.push_back(r.scene);
            enterScene(r.scene.get());
            notify("replace_all");
            break;
        }
    }
}

void Director::notify(const char* op) {
    const SceneEvent event{op, runningScene() ? runningScene()->displayName() : std::string(), stackDepth()};
    // Iterates over a copy, since an observer may add or remove observers. One removed during the
    // round is still called for this event.
    const auto observers = observers_;
    for (const auto& [id, observer] : observers) observer(event);
}

int Director::addSceneObserver(SceneObserver observer) {
    observers_[nextObserver_] = std::move(observer);
    return nextObserver_++;
}

void Director::removeSceneObserver(int id) {
    observers_.erase(id);
}

void Director::setAnimationInterval(double seconds) {
    ENG_ASSERT(seconds > 0, "setAnimationInterval: interval must be positive");
    interval_ = seconds;
}

void Director::runOnFrameThread(std::function<void()> fn) {
    // crossThread_ is guarded by this mutex; other threads should reach the director through this
    // method, as the remaining state has no lock.
    std::lock_guard lock(crossThreadMutex_);
    crossThread_.push_back(std::move(fn));
}

void Director::drainCrossThreadQueue() {
    std::vector<std::function<void()>> work;
    {
        // Only the swap is done under the lock. A function that calls runOnFrameThread would
        // otherwise block on the mutex, and its new work now runs in the next frame.
        std::lock_guard lock(crossThreadMutex_);
        work.swap(crossThread_);
    }
    for (auto& fn : work) fn();
}

void Director::mainLoop() {
    // While not animating nothing advances: the queued work stays queued and neither the frame
    // number nor the time changes.
    if (!animating_) return;
    ++frame_;
    // Time moves by the fixed interval and not by a measured clock, so the same number of frames
    // gives the same time.
    time_ += interval_;
    {
        PhaseScope p(phase_, FramePhase::Queue);
        drainCrossThreadQueue();
    }
    {
        PhaseScope p(phase_, FramePhase::Input);
        dispatcher_.dispatchQueued();
    }
    {
        PhaseScope p(phase_, FramePhase::Timers);
        Scheduler::instance().update(interval_);
    }
    {
        PhaseScope p(phase_, FramePhase::Actions);
        ActionManager::instance().update(interval_);
    }
    {
        PhaseScope p(phase_, FramePhase::SceneChange);
        applyRequests();
    }
    if (drawHook_) {
        PhaseScope p(phase_, FramePhase::Draw);
        drawHook_(runningScene());
    }
    // Drained last, so objects autoreleased during the frame stay valid through drawing.
    autorelease_pool::drain();
}

void Director::setView(View* view) {
    view_ = view;
}

Size Director::winSize() const {
    if (!view_) return Size();
    return view_->designResolutionSize();
}

// Without a view, points pass through unchanged.
Vec2 Director::convertToGL(Vec2 viewPoint) const {
    return view_ ? view_->viewToDesign(viewPoint) : viewPoint;
}

void Director::reset() {
    // Dropped first, so no pending scene change survives the reset.
    requests_.clear();
    while (!stack_.empty()) {
        RefPtr<Scene> old = stack_.back();
        stack_.pop_back();
        tearDown(old.get());
    }
    // Comes after the teardown, because scenes unregister from these services while they are
    // cleaned up.
    dispatcher_.reset();
    Scheduler::instance().reset();
    ActionManager::instance().reset();
    {
        std::lock_guard lock(crossThreadMutex_);
        crossThread_.clear();
    }
    observers_.clear();
    view_.reset();
    interval_ = 1.0 / 60.0;
    animating_ = true;
    displayStats_ = false;
    time_ = 0;
    frame_ = 0;
    phase_ = FramePhase::Idle;
    autorelease_pool::drain();
}

}  // namespace eng
