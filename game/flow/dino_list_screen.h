#pragma once

#include <array>

#include "eng/button.h"
#include "eng/layer.h"
#include "eng/scroll_view.h"
#include "eng/sprite.h"
#include "flow/menu_widgets.h"

// What sets the two dinosaur list screens apart.
struct DinoListStyle {
    // Analytics screen name sent at set-up.
    const char* screenName;
    // What the screen asks the host for at set-up.
    void (*readHostValues)();
    // Where each dinosaur's button goes: slot[L] for dinosaur L (1..MaxLevel).
    void (*arrangeSlots)(std::array<int, 30>& slotOf);
    // The banners when a dinosaur is picked.
    void (*bannersOnPick)();
};

// Thirteen dinosaur buttons in a scrolling grid of three columns; a tap picks the dinosaur, counts
// a play and opens its sub-level chooser.
class DinoListScreen : public eng::Layer {
  public:
    bool init() override;
    void OnButtonClick(eng::Ref* sender, eng::TouchEvent event);
    void color_testScroll(eng::Ref* sender, eng::ScrollEvent event);

  protected:
    explicit DinoListScreen(const DinoListStyle& style) : style_(style) {}

  private:
    void addListView();

    const DinoListStyle& style_;
    eng::Vec2 touch_point;
    eng::Sprite* background_ = nullptr;
    MenuCorner corner_;
    eng::Sprite* listPanel_ = nullptr;
    std::array<eng::Sprite*, 30> dino_new_tag{};
    std::array<eng::Vec2, 30> slot_pos{};
    eng::ScrollView* list_view = nullptr;
    std::array<eng::Button*, 30> dino_button{};
    bool button_clicked = false;
    eng::Sprite* scrollKnob_ = nullptr;
    eng::Sprite* scrollTrack_ = nullptr;
};

// The ordinary dinosaur list; its grid follows the display slots the host serves.
class LevelScreenScrollNew : public DinoListScreen {
  public:
    ENG_CLASS(LevelScreenScrollNew)
    static eng::Scene* createScene();
    static LevelScreenScrollNew* create() { return eng::make<LevelScreenScrollNew>(); }
    LevelScreenScrollNew();
};

// The list shown when the host opens the game from its own list: least-played dinosaurs first.
class UnLockNewLevelScreen : public DinoListScreen {
  public:
    ENG_CLASS(UnLockNewLevelScreen)
    static eng::Scene* createScene();
    static UnLockNewLevelScreen* create() { return eng::make<UnLockNewLevelScreen>(); }
    UnLockNewLevelScreen();
};
