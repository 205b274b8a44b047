#pragma once

#include <array>
#include <functional>
#include <string>

#include "eng/layer.h"
#include "eng/math.h"
#include "excavation/excavation_scene_values.h"

namespace eng {
class Event;
class FiniteTimeAction;
class Sprite;
class Touch;
}  // namespace eng

// What every sub-level 1 and 2 scene shares: its hint layer and overlay, the background, the part
// panel and its entry, the random part order, the flight of a found part into the next free slot,
// the ad gate after each part, and the end at six parts with the cheer and the Next button. A game
// adds its own sprites between beginSetUp and finishSetUp and its own play in the touch handlers.
class ExcavationScene : public eng::Layer {
  public:
    static constexpr int kParts = 6;

    explicit ExcavationScene(ExcavationGame game);

    // Every touch is taken; the handlers see the touch point in the layer's space.
    virtual bool onTouchesBegan(eng::Touch* touch, eng::Event* event);
    virtual void onTouchesMoved(eng::Touch* touch, eng::Event* event);
    virtual void onTouchesEnded(eng::Touch* touch, eng::Event* event);
    // The overlay takes the back key.
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    void EnabledKeyBack();
    virtual void Panal_Entry() = 0;
    // The cheer, and the Next button now or after the scene's wait.
    void change_scene();
    void view_complete();

    int foundCount() const { return foundCount_; }
    eng::Sprite* background() const { return background_; }
    eng::Sprite* panel() const { return panel_; }
    eng::Vec2 slotPoint(int slot) const { return values_.slots[slot - 1]; }
    Hand_Indication* hint() const { return hint_; }
    coin_panal* overlay() const { return overlay_; }

  protected:
    // The layer, the reward listener, the hint layer and the overlay. False when the layer fails.
    bool beginSetUp();
    void addBackground();
    // The panel at its start position.
    void addPanel();
    // Draws the part order into random_no[1..6] on the scene's overlay.
    void drawPartOrder();
    // Part number of the k-th part the scene shows (k 1 to 6).
    static int partNumber(int k);
    // "JP_Thumb_Item_<dinosaur>_<part>.png" for the k-th part.
    static std::string partImage(int k);
    // The touch listener, the key-back and panel-entry timers, the one-second tick.
    void finishSetUp();

    // The panel's move in, with its entry sound.
    void enterPanel();
    // A found part's flight to slot `slot` while turning once, after the scene's flight delay.
    eng::FiniteTimeAction* flightToSlot(int slot) const;
    // The ad gate; its continuation runs `clearBusy`, then starts the end once six parts are found.
    void passGate(std::function<void()> clearBusy = {});
    // The end of the game: the full-screen burst and, after the scene's wait, the end picture.
    virtual void startCompletion();
    virtual void completionBegins() {}

    void addFound() { ++foundCount_; }
    eng::Vec2 touchPoint() const { return touchPoint_; }
    const ExcavationSceneValues& values() const { return values_; }
    eng::Sprite* addSprite(const std::string& file, eng::Vec2 position, int z);

  private:
    void keepTouchPoint(eng::Touch* touch);

    const ExcavationSceneValues& values_;
    Hand_Indication* hint_ = nullptr;
    coin_panal* overlay_ = nullptr;
    eng::Sprite* background_ = nullptr;
    eng::Sprite* panel_ = nullptr;
    eng::Vec2 touchPoint_;
    int foundCount_ = 0;
};
