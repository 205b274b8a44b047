/*
 * Declares the popup layer, whose buttons are wired through member-function handlers and whose
 * dinosaur row keeps its buttons, tags and places in parallel arrays. The handlers that leave the
 * popup are tied together by a single flag.
 */
#pragma once

#include <array>

#include "eng/button.h"
#include "eng/layer.h"
#include "eng/scroll_view.h"
#include "eng/sprite.h"

// The pause popup pushed over a play scene: resume, home, more games, video, share, and a row of
// dinosaurs that jumps straight to any dinosaur's treatment.
class Exit_PopUp_Ad_View : public eng::Layer {
  public:
    ENG_CLASS(Exit_PopUp_Ad_View)
    static eng::Scene* scene();
    static Exit_PopUp_Ad_View* create() { return eng::make<Exit_PopUp_Ad_View>(); }
    bool init() override;

    void Resume_touchEvent(eng::Ref* sender, eng::TouchEvent event);
    void Close_touchEvent(eng::Ref* sender, eng::TouchEvent event);
    void Home_touchEvent(eng::Ref* sender, eng::TouchEvent event);
    void More_touchEvent(eng::Ref* sender, eng::TouchEvent event);
    void Video_touchEvent(eng::Ref* sender, eng::TouchEvent event);
    void Chat_touchEvent(eng::Ref* sender, eng::TouchEvent event);
    void OnButtonClick(eng::Ref* sender, eng::TouchEvent event);
    void Change_Scene();

  private:
    using Handler = void (Exit_PopUp_Ad_View::*)(eng::Ref*, eng::TouchEvent);
    // Takes the handler as a member pointer, adds the button to the layer and returns it for the
    // matching field.
    eng::Button* addButton(const char* image, eng::Vec2 position, Handler handler);
    void addDinosaurList();
    void resumeGame();

    eng::Sprite* background_ = nullptr;
    // Set by the first accepted exit and not cleared again, so one popup object serves one exit.
    bool button_clicked = false;
    std::array<eng::Vec2, 20> slotPositions_{};
    eng::ScrollView* dinosaurList_ = nullptr;
    // Indexed by dinosaur number with entry 0 left null, so 20 entries allow dinosaurs up to 19.
    std::array<eng::Button*, 20> dinosaurButtons_{};
    std::array<eng::Sprite*, 20> newTags_{};
    eng::Button* resumeButton_ = nullptr;
    eng::Button* homeButton_ = nullptr;
    eng::Button* moreButton_ = nullptr;
    eng::Button* videoButton_ = nullptr;
    eng::Button* shareButton_ = nullptr;
    eng::Button* closeButton_ = nullptr;
    eng::Button* pausePanel_ = nullptr;
};
