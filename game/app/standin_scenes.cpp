#include <string>

#include "app/scene_list.h"
#include "eng/label.h"
#include "eng/layer.h"
#include "eng/scene.h"
#include "eng/scene_registry.h"

namespace {

// A layer that carries the class name of the screen it stands in for, so the scene is named
// after that screen, and says on screen that the screen is not built yet.
class StandinLayer : public eng::Layer {
  public:
    const char* className() const override { return name_.c_str(); }

    static StandinLayer* create(const std::string& name) { return eng::make<StandinLayer>(name); }
    bool init(const std::string& name) {
        if (!eng::Layer::init()) return false;
        name_ = name;
        if (eng::Label* label = eng::Label::createWithTTF(name + " - not built yet", "KT_arialbd.ttf", 32)) {
            label->setPosition(512, 384);
            addChild(label);
        }
        return true;
    }

  private:
    std::string name_;
};

eng::Scene* standinScene(const std::string& name) {
    StandinLayer* layer = StandinLayer::create(name);
    if (!layer) return nullptr;
    eng::Scene* scene = eng::Scene::create();
    if (!scene) return nullptr;
    scene->addChild(layer);
    return scene;
}

// Play scenes the menus open that are still to come.
constexpr const char* kStandins[] = {
    "Dino_Treatment_5",  "Dino_Treatment_6",  "Dino_Treatment_7",  "Dino_Treatment_8",  "Dino_Treatment_9",
    "Dino_Treatment_10", "Dino_Treatment_11", "Dino_Treatment_12", "Dino_Treatment_13",
};

}  // namespace

void registerStandinScenes() {
    for (const char* name : kStandins) {
        eng::SceneRegistry::add(name, [n = std::string(name)] { return standinScene(n); });
    }
}
