#pragma once

#include <array>

#include "popups/clinic_popup.h"

class Hand_Indication;
class coin_panal;
namespace eng {
class Scene;
}

extern Hand_Indication* Hand_Germs_Kill;
extern coin_panal* Kill_Coin;
extern Hand_Indication* Hand_Germs_Kill_3;
extern coin_panal* Kill_Coin_3;

// What one germ game shows: its look and where its six germs live.
struct GermsValues {
    PopupLook look;
    // The frame's picture when the popup opens for dinosaur 8.
    const char* frameForDinosaur8;
    std::array<eng::Vec2, 7> homes;  // entry 0 unused
};

// Six germs grow onto the frame one after another, each turning and wandering on a loop of its
// own; every tap on a live germ removes it, and 3 s after the sixth the popup ends itself.
class GermsKillPopup : public ClinicPopup {
  public:
    static constexpr int kGerms = 6;

    bool onTouchesBegan(eng::Touch* touch, eng::Event* event) override;

    int killCount() const { return kill_count; }
    eng::Sprite* germ(int i) const { return germs_[i]; }
    eng::Sprite* tapMark(int i) const { return tapMarks_[i]; }

  protected:
    explicit GermsKillPopup(const GermsValues& values) : ClinicPopup(values.look), values_(values) {}
    void buildGame() override;

  private:
    void kill(int i);

    const GermsValues& values_;
    std::array<eng::Sprite*, kGerms + 1> germs_{};
    std::array<eng::Sprite*, kGerms + 1> tapMarks_{};
    int kill_count = 0;
};

// The germ game of dinosaur 1, over its clinic picture.
class Dino_1_Germs_Kill : public GermsKillPopup {
  public:
    ENG_CLASS(Dino_1_Germs_Kill)
    ENG_CREATE(Dino_1_Germs_Kill)
    static eng::Scene* createScene();
    Dino_1_Germs_Kill();
};

// The germ game of dinosaurs 3 and 8, on its frame alone.
class Dino_3_Germs_Kill : public GermsKillPopup {
  public:
    ENG_CLASS(Dino_3_Germs_Kill)
    ENG_CREATE(Dino_3_Germs_Kill)
    static eng::Scene* createScene();
    Dino_3_Germs_Kill();
};
