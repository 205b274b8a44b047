#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "eng/math.h"
#include "eng/scene_registry.h"
#include "eng/testing/node_query.h"
#include "eng/testing/recorders.h"
#include "eng/testing/service_recorders.h"

namespace eng {
class Scene;
}

namespace eng::testing {

struct HarnessOptions {
    Size device{2048, 1536};
};

// Drives the engine headless: a manual clock of fixed frames, input in design coordinates
// converted to device pixels through the view, and recorders for what a player or host would
// notice. One harness at a time per process; its destructor resets the engine.
class Harness {
  public:
    explicit Harness(HarnessOptions options = {});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // Device size of the view the game creates; before boot.
    void setDeviceSize(float width, float height);
    Size deviceSize() const { return device_; }
    // The host start sequence, as the runner performs it (needs the game's entry hook).
    void boot();
    // Without a game: a view with the 1024x768 design size, then run the scene.
    void runScene(Scene* scene);

    // --- clock ---
    void step(int frames = 1);
    // Whole frames, rounded.
    void advance(double seconds);
    // Steps until pred holds (checked before each frame); false after maxSeconds without it.
    bool advanceUntil(const std::function<bool()>& pred, double maxSeconds);
    double now() const;
    uint64_t frame() const;
    double frameInterval() const;

    // --- input (design coordinates; delivered in the next stepped frame) ---
    void touchDown(Vec2 p, int id = 0);
    void touchMove(Vec2 p, int id = 0);
    void touchUp(Vec2 p, int id = 0);
    void touchCancel(Vec2 p, int id = 0);
    // Down, one frame, up, one frame.
    void tap(Vec2 p);
    // Down, one frame; n = max(1, round(seconds / interval)) moves along the line, one frame each;
    // up at b, one frame.
    void drag(Vec2 a, Vec2 b, double seconds);
    // Back key pressed and released, one frame.
    void back();
    void background();
    void foreground();
    bool inputEnabled() const;

    // --- scene stack ---
    Scene* runningScene() const;
    int stackDepth() const;
    // Bottom first.
    std::vector<std::string> sceneNames() const;
    std::string runningSceneName() const;

    // --- nodes ---
    Node* find(const Query& q) const;
    std::vector<Node*> findAll(const Query& q) const;
    Node* find(Node* root, const Query& q) const { return testing::find(root, q); }
    std::vector<Node*> findAll(Node* root, const Query& q) const { return testing::findAll(root, q); }
    std::string describe(const Node* node) const { return testing::describe(node); }

    // --- recorders and registry ---
    SceneRecorder& scenes() { return *scenes_; }
    LogRecorder& log() { return *log_; }
    const std::vector<InputRecord>& touches() const { return input_->events(); }
    InputRecorder& input() { return *input_; }
    StoreRecorder& store() { return *store_; }
    HostRecorder& host() { return *host_; }
    AudioRecorder& audio() { return *audio_; }
    // Seeds every random stream (the seed stays fixed, as in headless runs).
    void seed(uint64_t n);
    SceneRegistry& registry() { return SceneRegistry::instance(); }

    // Returns the engine to its state before launch, keeping this harness usable.
    void reset();

  private:
    void inject(TouchPhase phase, Vec2 design, int id);
    void installViewFactory();

    Size device_;
    std::unique_ptr<SceneRecorder> scenes_;
    std::unique_ptr<LogRecorder> log_;
    std::unique_ptr<InputRecorder> input_;
    std::unique_ptr<StoreRecorder> store_;
    std::unique_ptr<HostRecorder> host_;
    std::unique_ptr<AudioRecorder> audio_;
};

}  // namespace eng::testing
