#pragma once

#include <array>

#include "eng/button.h"
#include "eng/layer.h"
#include "eng/scene.h"
#include "eng/sprite.h"
#include "flow/menu_widgets.h"

// The three sub-levels of the chosen dinosaur: its excavation game, the jigsaw and the treatment.
class subLevelScreen : public eng::Layer {
  public:
    ENG_CLASS(subLevelScreen)
    static eng::Scene* createScene();
    static subLevelScreen* create() { return eng::make<subLevelScreen>(); }
    bool init() override;

    void OnButtonClick(eng::Ref* sender, eng::TouchEvent event);
    void Change_Scene();

  private:
    eng::Sprite* background_ = nullptr;
    MenuCorner corner_;
    std::array<eng::Button*, 3> subLevelButtons_{};
    std::array<eng::Sprite*, 3> newTags_{};
    bool button_clicked = false;
};
