/*
 * Builds a placeholder scene that can leave by itself. The options are stored at creation and take
 * effect on the first entry, when timers are put on the scene's single layer.
 */
#include "eng/testing/stub_scene.h"

#include "eng/director.h"
#include "eng/layer.h"

namespace eng::testing {

StubScene* StubScene::create(const std::string& name, StubOptions options) {
    auto* s = make<StubScene>();
    s->setName(name);
    s->options_ = std::move(options);
    s->addChild(Layer::create());
    return s;
}

SceneRegistry::Factory StubScene::factory(const std::string& name, StubOptions options) {
    // The lambda holds copies, so it can be called repeatedly and makes a new scene each time.
    return [name, options]() -> Scene* { return StubScene::create(name, options); };
}

void StubScene::onEnter() {
    Scene::onEnter();
    // A repeated entry runs the base class part alone, so timers and callback are not set up
    // twice.
    if (entered_) return;
    entered_ = true;
    Node* layer = children().front();
    if (options_.popAfter >= 0) {
        layer->scheduleOnce([](float) { Director::instance().popScene(); }, float(options_.popAfter),
                            "stub-pop");
    }
    if (!options_.replaceWith.empty()) {
        const std::string target = options_.replaceWith;
        // The target is created when the timer fires, so the registry's state at that moment
        // decides which scene appears.
        layer->scheduleOnce(
            [target](float) { Director::instance().replaceScene(SceneRegistry::create(target)); },
            float(options_.replaceAfter), "stub-replace");
    }
    if (options_.onEnter) options_.onEnter(this);
}

}  // namespace eng::testing
