/*
 * Declares the layer shown between sub-levels, with its timer callbacks, its list handlers and the
 * nodes they share. init must have succeeded before any callback runs, because the callbacks use
 * the node pointers without a null check.
 */
#pragma once

#include <array>

#include "eng/button.h"
#include "eng/label.h"
#include "eng/layer.h"
#include "eng/progress_timer.h"
#include "eng/scroll_view.h"
#include "eng/sprite.h"

// Between two sub-levels: a bar fills in about ten seconds and then the next sub-level opens; the
// dinosaur list beside it jumps straight to any dinosaur's treatment.
class Loading_AD : public eng::Layer {
  public:
    ENG_CLASS(Loading_AD)
    static eng::Scene* createScene();
    static Loading_AD* create() { return eng::make<Loading_AD>(); }
    bool init() override;

    void progressbar_fill_start(float dt);
    void progress_done(float dt);
    void Open_Level(float dt);
    void OnButtonClick(eng::Ref* sender, eng::TouchEvent event);
    void Change_Scene();
    void color_testScroll(eng::Ref* sender, eng::ScrollEvent event);

  private:
    void addBar();
    void addDinosaurList();
    void onTouchBegan(eng::Vec2 point);

    eng::Sprite* background_ = nullptr;
    eng::Sprite* moreButton_ = nullptr;
    eng::Sprite* iconAdFrame_ = nullptr;
    eng::Sprite* videoButton_ = nullptr;
    eng::Sprite* barFrame_ = nullptr;
    eng::ProgressTimer* barFill_ = nullptr;
    eng::Label* percentLabel_ = nullptr;
    eng::Sprite* loadingWord_ = nullptr;
    eng::Sprite* track_ = nullptr;
    eng::Sprite* knob_ = nullptr;
    eng::ScrollView* list_view = nullptr;
    // Slot centres counted from 0, first slot at the top of the list.
    std::array<eng::Vec2, 30> slot_pos{};
    // Indexed by dinosaur number, so entry 0 stays null and 29 is the highest number that fits.
    std::array<eng::Button*, 30> dino_button{};
    std::array<eng::Sprite*, 30> dino_new_tag{};
    // Set by the first accepted tap on a dinosaur; it starts false with each new layer.
    bool button_clicked = false;
    bool rate_asked = false;
};
