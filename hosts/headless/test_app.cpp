// A small stand-in application the runner hosts until the game's own start-up is linked in:
// a start screen with a target to tap, a second screen with an animated dinosaur and a particle
// emitter, and a popup pushed by the back key.
#include "eng/actions.h"
#include "eng/application.h"
#include "eng/audio.h"
#include "eng/director.h"
#include "eng/layer.h"
#include "eng/particle_system.h"
#include "eng/scene.h"
#include "eng/skeleton.h"
#include "eng/sprite.h"
#include "eng/store.h"
#include "eng/view.h"

namespace {

// Wraps one layer in a new scene, so each screen change below hands the director a scene with a
// single child.
eng::Scene* sceneWith(eng::Layer* layer) {
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(layer);
    return scene;
}

// Places the sprite in the layer's coordinates and attaches it before returning. That order
// matters to listenForTaps, whose handler calls target->parent() and needs a parent to be there.
eng::Sprite* addTarget(eng::Layer* layer, const char* file, eng::Vec2 at) {
    eng::Sprite* s = eng::Sprite::create(file);
    s->setPosition(at);
    layer->addChild(s);
    return s;
}

// Taps anywhere on its target call `onTap`.
void listenForTaps(eng::Layer* layer, eng::Sprite* target, std::function<void()> onTap) {
    auto* listener = eng::TouchListener::create();
    // The touch is converted into the space of the target's parent because the bounding box is
    // compared in those coordinates. The box is tested only when the touch begins; onEnded calls
    // onTap without testing the position again.
    listener->onBegan = [target](eng::Touch* t, eng::Event*) {
        return target->boundingBox().containsPoint(target->parent()->convertTouchToNodeSpace(t));
    };
    listener->onEnded = [onTap](eng::Touch*, eng::Event*) { onTap(); };
    eng::Director::instance().eventDispatcher().addListener(listener, layer);
}

class RunnerPopupLayer : public eng::Layer {
  public:
    ENG_CREATE(RunnerPopupLayer)
    ENG_CLASS(RunnerPopupLayer)
    bool init() override {
        if (!Layer::init()) return false;
        eng::Sprite* close = addTarget(this, "runner_close.png", {512, 384});
        // Popping returns to the scene beneath, which is the second screen that pushed this popup.
        listenForTaps(this, close, [] { eng::Director::instance().popScene(); });
        return true;
    }
};

class RunnerSecondLayer : public eng::Layer {
  public:
    ENG_CREATE(RunnerSecondLayer)
    ENG_CLASS(RunnerSecondLayer)
    bool init() override {
        if (!Layer::init()) return false;
        addTarget(this, "runner_second.png", {300, 300});
        // Something that moves on its own for screenshots: an animated dinosaur and a burning emitter.
        eng::SkeletonNode* dino = eng::SkeletonNode::create("dino_1.json", "dino_1.atlas", 0.8f);
        dino->setPosition(700, 120);
        dino->setAnimation(0, "3_trtment_view_happy2", true);
        addChild(dino);
        eng::ParticleSystem* stars = eng::ParticleSystem::create("DT_Cotton_Particle.plist");
        stars->setPosition(300, 600);
        addChild(stars);
        setKeyboardEnabled(true);
        return true;
    }
    // Reacts to the release of the back key and ignores other keys. Pushing, unlike the
    // replaceScene used by the home screen, keeps this scene on the stack for the popup to return
    // to.
    void onKeyReleased(eng::KeyCode code, eng::Event*) override {
        if (code == eng::KeyCode::Back)
            eng::Director::instance().pushScene(sceneWith(RunnerPopupLayer::create()));
    }
};

class RunnerHomeLayer : public eng::Layer {
  public:
    ENG_CREATE(RunnerHomeLayer)
    ENG_CLASS(RunnerHomeLayer)
    bool init() override {
        if (!Layer::init()) return false;
        eng::Sprite* target = addTarget(this, "runner_target.png", {700, 400});
        // Grows to 1.1 and shrinks back to 1.0 in half a second each, so the pulse repeats once a
        // second.
        target->runAction(eng::RepeatForever::create(
            eng::Sequence::create({eng::ScaleTo::create(0.5, 1.1f), eng::ScaleTo::create(0.5, 1.0f)})));
        listenForTaps(this, target, [this] {
            eng::Audio::instance().playEffect("runner_tap.mp3");
            auto& store = eng::KeyValueStore::instance();
            // Reads the count, adds one and writes it back, so a stored 4 becomes 5. The flush
            // follows the write so that it covers the new value.
            store.setInt("RunnerTaps", store.getInt("RunnerTaps") + 1);
            store.flush();
            // The layer itself runs the delay, so the scene changes half a second after the tap.
            runAction(eng::Sequence::create({eng::Delay::create(0.5), eng::Call::create([] {
                                                 eng::Director::instance().replaceScene(
                                                     sceneWith(RunnerSecondLayer::create()));
                                             })}));
        });
        return true;
    }
};

class RunnerApplication : public eng::Application {
  public:
    bool onLaunched() override {
        auto& director = eng::Director::instance();
        // A view that is already set is kept. The design size below is set on whichever view
        // results, so this has to come first.
        if (!director.view()) director.setView(eng::View::create("Runner"));
        director.setAnimationInterval(1.0 / 60.0);
        // Positions in the layers are in this 1024x768 space; the popup's {512, 384} is its
        // centre.
        director.view()->setDesignResolutionSize(1024, 768, eng::View::Policy::ExactFit);
        eng::Audio::instance().playMusic("runner_music.mp3", true);
        director.runWithScene(sceneWith(RunnerHomeLayer::create()));
        return true;
    }
    void onBackground() override { eng::Director::instance().stopAnimation(); }
    void onForeground() override { eng::Director::instance().startAnimation(); }
};

// Owns the application beyond the return of the entry hook.
std::unique_ptr<RunnerApplication> g_app;

}  // namespace

void eng::applicationEntryHook() {
    g_app = std::make_unique<RunnerApplication>();
}
