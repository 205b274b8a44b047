/*
 * Drives the engine's director one frame at a time for tests, while recorders listen to scenes,
 * log, input, store, host and audio. Construction resets the director, attaches the recorders,
 * seeds the random generator and installs a view factory; runScene then supplies a view if there
 * is none and starts a scene. Waiting, tapping, dragging and the back key all run their frames
 * through step. Touches are given in design coordinates and need a view, so they come after a
 * scene or the application has started. The director and the services are process-wide, so two
 * harnesses alive together would disturb each other.
 */
#include "eng/testing/harness.h"

#include <algorithm>
#include <cmath>

#include "eng/application.h"
#include "eng/audio.h"
#include "eng/director.h"
#include "eng/log.h"
#include "eng/rng.h"
#include "eng/scene.h"
#include "eng/view.h"

namespace eng::testing {

namespace {
Director& director() {
    return Director::instance();
}
}  // namespace

Harness::Harness(HarnessOptions options) : device_(options.device) {
    // The old state is torn down before the recorders attach, so whatever the teardown reports
    // does not land in the new test's events.
    director().reset();
    SceneRegistry::instance().clearOverrides();
    scenes_ = std::make_unique<SceneRecorder>();
    log_ = std::make_unique<LogRecorder>();
    input_ = std::make_unique<InputRecorder>();
    store_ = std::make_unique<StoreRecorder>();
    host_ = std::make_unique<HostRecorder>();
    audio_ = std::make_unique<AudioRecorder>();
    rng::setMasterSeed(1, true);
    installViewFactory();
}

void Harness::seed(uint64_t n) {
    rng::setMasterSeed(n, true);
}

Harness::~Harness() {
    // Members are destroyed after this body, so the recorders are still attached while the
    // director resets.
    director().reset();
    SceneRegistry::instance().clearOverrides();
    View::setFactory(nullptr);
}

void Harness::installViewFactory() {
    const Size size = device_;
    // The size is captured by value: the factory keeps the size it was installed with, and a
    // change of device_ takes effect only after a new installation.
    View::setFactory([size](const std::string& title) {
        View* v = makePlainView(title);
        v->setFrameSize(size.width, size.height);
        return v;
    });
}

void Harness::setDeviceSize(float width, float height) {
    device_ = Size(width, height);
    installViewFactory();
    // The factory reaches only views made later, so a view that already exists is resized here.
    if (View* v = director().view()) v->setFrameSize(width, height);
}

void Harness::runScene(Scene* scene) {
    // A view that is already set, for example by a launched application, keeps its own design
    // size.
    if (!director().view()) {
        View* v = View::create("harness");
        v->setDesignResolutionSize(1024, 768, View::Policy::ExactFit);
        director().setView(v);
    }
    director().runWithScene(scene);
}

void Harness::step(int frames) {
    for (int i = 0; i < frames; ++i) director().mainLoop();
}

void Harness::advance(double seconds) {
    // Rounds to the nearest whole frame: at 1/60 s per frame, 0.5 s runs 30 frames, while 0.005 s
    // is 0.3 of a frame and runs none.
    step(static_cast<int>(std::lround(seconds / frameInterval())));
}

// The condition is tested before each frame and once more after the last, so one that already
// holds costs no frame and one that comes true in the final frame still counts.
bool Harness::advanceUntil(const std::function<bool()>& pred, double maxSeconds) {
    const long frames = std::lround(maxSeconds / frameInterval());
    for (long i = 0; i < frames; ++i) {
        if (pred()) return true;
        step();
    }
    return pred();
}

double Harness::now() const {
    return director().time();
}

uint64_t Harness::frame() const {
    return director().frameIndex();
}

double Harness::frameInterval() const {
    return director().animationInterval();
}

void Harness::inject(TouchPhase phase, Vec2 design, int id) {
    View* v = director().view();
    ENG_ASSERT(v != nullptr, "touch injected before any view exists");
    director().eventDispatcher().injectTouch(phase, id, v->designToView(design));
}

void Harness::touchDown(Vec2 p, int id) {
    inject(TouchPhase::Began, p, id);
}
void Harness::touchMove(Vec2 p, int id) {
    inject(TouchPhase::Moved, p, id);
}
void Harness::touchUp(Vec2 p, int id) {
    inject(TouchPhase::Ended, p, id);
}
void Harness::touchCancel(Vec2 p, int id) {
    inject(TouchPhase::Cancelled, p, id);
}

// The frame between press and release lets the game see the touch held; the second frame lets it
// act on the release.
void Harness::tap(Vec2 p) {
    touchDown(p);
    step();
    touchUp(p);
    step();
}

void Harness::drag(Vec2 a, Vec2 b, double seconds) {
    // At least one move is sent, even for a duration of zero. At 1/60 s per frame, 0.1 s gives n =
    // 6, with moves at 1/6, 2/6 and so on up to 6/6 of the way.
    const long n = std::max(1L, std::lround(seconds / frameInterval()));
    touchDown(a);
    step();
    for (long k = 1; k <= n; ++k) {
        const float f = static_cast<float>(double(k) / double(n));
        // The last move uses b itself, since the interpolated point could miss it by a rounding
        // error.
        touchMove(k == n ? b : a + (b - a) * f);
        step();
    }
    touchUp(b);
    step();
}

void Harness::back() {
    director().eventDispatcher().injectKey(KeyCode::Back, true);
    director().eventDispatcher().injectKey(KeyCode::Back, false);
    step();
}

// The application's handler runs before the sound is suspended, and foreground goes through the
// two in reverse order. Without an application only the sound is affected.
void Harness::background() {
    if (Application* app = Application::instance()) app->onBackground();
    Audio::instance().suspendOutput();
}

void Harness::foreground() {
    Audio::instance().resumeOutput();
    if (Application* app = Application::instance()) app->onForeground();
}

bool Harness::inputEnabled() const {
    return director().eventDispatcher().isEnabled();
}

Scene* Harness::runningScene() const {
    return director().runningScene();
}

int Harness::stackDepth() const {
    return director().stackDepth();
}

std::vector<std::string> Harness::sceneNames() const {
    std::vector<std::string> names;
    for (int i = 0; i < director().stackDepth(); ++i) names.push_back(director().sceneAt(i)->displayName());
    return names;
}

std::string Harness::runningSceneName() const {
    Scene* s = runningScene();
    return s ? s->displayName() : std::string();
}

Node* Harness::find(const Query& q) const {
    return testing::find(runningScene(), q);
}

std::vector<Node*> Harness::findAll(const Query& q) const {
    return testing::findAll(runningScene(), q);
}

// The host recorder stays in place and loses only its recorded calls, so scripted answers survive
// a reset, as does the device size.
void Harness::reset() {
    director().reset();
    SceneRegistry::instance().clearOverrides();
    log_->clear();
    scenes_ = std::make_unique<SceneRecorder>();
    input_ = std::make_unique<InputRecorder>();
    // The old recorder has to go first: its destructor clears the store's recording, which would
    // detach a new recorder already attached. The same holds for audio below, whereas scene and
    // input recorders remove just their own observer.
    store_.reset();
    store_ = std::make_unique<StoreRecorder>();
    host_->clear();
    audio_.reset();
    audio_ = std::make_unique<AudioRecorder>();
    rng::setMasterSeed(1, true);
    installViewFactory();
}

}  // namespace eng::testing
