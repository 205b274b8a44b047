#pragma once

#include <array>

#include "popups/clinic_popup.h"

class Hand_Indication;
class coin_panal;
namespace eng {
class Scene;
}

extern Hand_Indication* Hand_D2_Dust;
extern coin_panal* D2_Dust_Coin;
extern Hand_Indication* Hand_D3_Dust;
extern coin_panal* D3_Dust_Coin;

// What one dust game shows: its look, its bits of dust and how each falls into the bin.
struct DustValues {
    static constexpr int kMaxBits = 7;

    PopupLook look;
    int bits;
    const char* bitPicture;  // %d: the bit number
    int bitOpacity;
    // What the tweezers hold before their first pluck (never seen: each pluck sets its own bit).
    const char* firstHeldPicture;
    // A dropped bit also shrinks to half its size as it falls.
    bool dropShrinks;
    // Each pluck passes the overlay's ad gate before the tweezers are free again.
    bool gated;
    std::array<eng::Vec2, kMaxBits + 1> spots;  // entry 0 unused
};

// Bits of dust lie on the dinosaur inside the popup frame. A tap on one sends the tweezers down
// from above the screen; they grip the bit, carry it to the bin in the corner and let it fall in.
// One bit at a time; when every bit is in the bin the popup ends itself.
class DustPopup : public ClinicPopup {
  public:
    bool onTouchesBegan(eng::Touch* touch, eng::Event* event) override;

    void Enter_Dustbin();
    void view_complete();

    eng::Sprite* bit(int n) const { return bits_[static_cast<std::size_t>(n)]; }
    eng::Sprite* tweezers() const { return tweezers_; }
    eng::Sprite* heldBit() const { return held_bit; }
    eng::Sprite* dropBit() const { return drop_bit; }
    eng::Sprite* dustbin() const { return dustbin_; }
    int pluckedCount() const { return plucked_count; }
    bool tweezersBusy() const { return tweezers_busy; }

  protected:
    explicit DustPopup(const DustValues& values) : ClinicPopup(values.look), values_(values) {}
    void buildGame() override;

  private:
    void pluck(int k);
    void carry();
    void drop();
    void finish();

    const DustValues& values_;
    eng::Sprite* dustbin_ = nullptr;
    eng::Sprite* drop_bit = nullptr;
    eng::Sprite* bin_front = nullptr;
    std::array<eng::Sprite*, DustValues::kMaxBits + 1> bits_{};
    eng::Sprite* tweezers_ = nullptr;
    eng::Sprite* held_bit = nullptr;
    int picked_bit = 0;
    bool tweezers_busy = false;
    float pluck_height = 0;
    int plucked_count = 0;
};

// The dust game of dinosaur 2: seven bits, with the ad gate after each pluck.
class Dino_2_Dust_popup : public DustPopup {
  public:
    ENG_CLASS(Dino_2_Dust_popup)
    ENG_CREATE(Dino_2_Dust_popup)
    static eng::Scene* createScene();
    Dino_2_Dust_popup();
};

// The dust game of dinosaurs 3, 8 and 13: five paler bits that shrink as they fall, no ad gate.
class Dino_3_Dust_popup : public DustPopup {
  public:
    ENG_CLASS(Dino_3_Dust_popup)
    ENG_CREATE(Dino_3_Dust_popup)
    static eng::Scene* createScene();
    Dino_3_Dust_popup();
};
