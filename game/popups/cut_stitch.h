#pragma once

#include <array>
#include <cstdint>

#include "popups/clinic_popup.h"

class Hand_Indication;
class coin_panal;
namespace eng {
class ProgressTimer;
class Scene;
}  // namespace eng

extern Hand_Indication* Hand_D8_Cut;
extern coin_panal* D8_Coin_Cut;
extern Hand_Indication* Hand_D12_Cut;
extern coin_panal* D12_Coin_Cut;

// What one stitching game shows: its look and the skin picture its bars uncover.
struct CutValues {
    PopupLook look;
    const char* skinCut;
};

// A wound with four cuts side by side. A needle stands at the start of the current cut; once the
// child has grabbed it, it stays in the hand across touches, keeps its x and follows the finger's
// height. Its tip stitches the cut's invisible dots strictly in order, each dot uncovering more of
// the skin along the cut. The first move after a cut's last dot finishes it and the needle goes to
// the next cut, to be grabbed again; after the fourth, short closing frames play over the wound and
// the popup ends itself.
class CutStitchPopup : public ClinicPopup {
  public:
    static constexpr int kCuts = 4;
    static constexpr int kMaxDots = 10;

    bool onTouchesBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchesMoved(eng::Touch* touch, eng::Event* event) override;
    void onTouchesEnded(eng::Touch* touch, eng::Event* event) override;

    void show_indication();
    void Niddle_Action();
    void apply_cut_animation();

    eng::Sprite* needle() const { return niddle_; }
    eng::Sprite* hitDotSprite() const { return hitDot; }
    eng::Sprite* dot(int cut, int k) const { return dots_[cut][k]; }
    eng::Sprite* cutArrow(int cut) const { return arrows_[cut]; }
    eng::ProgressTimer* skinBar(int cut) const { return bars_[cut]; }
    eng::Sprite* cutAnimation() const { return cut_animation; }
    int currentCut() const { return current_cut; }
    bool needleHeld() const { return niddle_held; }
    // The dots of a cut, and where the needle stands when the cut begins.
    static int dotCount(int cut);
    static eng::Vec2 needleHome(int cut);

  protected:
    explicit CutStitchPopup(const CutValues& values) : ClinicPopup(values.look), values_(values) {}
    void buildGame() override;

  private:
    void finishCut();

    const CutValues& values_;
    eng::Sprite* cut_animation = nullptr;
    eng::Sprite* niddle_ = nullptr;
    eng::Sprite* hitDot = nullptr;
    std::array<eng::Sprite*, kCuts + 1> arrows_{};
    std::array<eng::ProgressTimer*, kCuts + 1> bars_{};
    std::array<std::array<eng::Sprite*, kMaxDots>, kCuts + 1> dots_{};
    int dot_counter = 0;
    bool niddle_held = false;
    int current_cut = 1;
    uint32_t draw_sfx_id = 0;
};

// The stitching game of dinosaur 8.
class Dino_8_cut_stich : public CutStitchPopup {
  public:
    ENG_CLASS(Dino_8_cut_stich)
    ENG_CREATE(Dino_8_cut_stich)
    static eng::Scene* createScene();
    Dino_8_cut_stich();
};

// The stitching game of dinosaur 12: the same game over its own wound.
class Dino_12_cut_stich : public CutStitchPopup {
  public:
    ENG_CLASS(Dino_12_cut_stich)
    ENG_CREATE(Dino_12_cut_stich)
    static eng::Scene* createScene();
    Dino_12_cut_stich();
};
