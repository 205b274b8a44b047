/*
 * Runs the dust game for two sets of values, one for each popup class. A tap picks a bit and
 * starts two timed sequences side by side: one moves the tweezers, the other calls pluck, carry
 * and drop at the moments that fit those moves. finish then frees the tweezers for the next tap
 * or, after the last bit, ends the popup. tweezers_busy is held from the tap until finish, so
 * picks never overlap.
 */
#include "popups/dust_popup.h"

#include "common/coin_panal.h"
#include "common/hand_indication.h"
#include "common/placed_sprite.h"
#include "common/sound_action.h"
#include "eng/actions.h"
#include "eng/log.h"
#include "eng/sprite.h"
#include "treatment/scene_factory.h"
#include "treatment/step_actions.h"
#include "treatment/target_tags.h"

Hand_Indication* Hand_D2_Dust = nullptr;
coin_panal* D2_Dust_Coin = nullptr;
Hand_Indication* Hand_D3_Dust = nullptr;
coin_panal* D3_Dust_Coin = nullptr;

namespace {

constexpr DustValues kDino2{
    .look = {&Hand_D2_Dust, &D2_Dust_Coin, "DT_Bg_2.png", nullptr, "DT_2_popup.png", {512, 384}},
    .bits = 7,
    .bitPicture = "DT_2_Popup_Dust_%d.png",
    .bitOpacity = 255,
    .firstHeldPicture = "DT_2_Popup_Dust_7.png",
    .dropShrinks = false,
    .gated = true,
    .spots = {{{},
               {653.24f, 317.44f},
               {524.28f, 236.54f},
               {609.49f, 400.38f},
               {552.68f, 337.92f},
               {642.49f, 360.45f},
               {479.76f, 311.3f},
               {584.16f, 269.31f}}},
};

// Only five bits are used here, so the last two spots stay empty and are never read.
constexpr DustValues kDino3{
    .look = {&Hand_D3_Dust, &D3_Dust_Coin, "DT_Bg_1.png", nullptr, "DT_2_popup.png", {512, 384}},
    .bits = 5,
    .bitPicture = "DT_3_Popup_Dust_%d.png",
    .bitOpacity = 200,
    .firstHeldPicture = "DT_3_Popup_Dust_1.png",
    .dropShrinks = true,
    .gated = false,
    .spots = {{{},
               {672.43f, 369.66f},
               {610.25f, 269.31f},
               {610.25f, 432.13f},
               {553.45f, 330.75f},
               {474.39f, 251.9f},
               {},
               {}}},
};

constexpr eng::Vec2 kBinHome{97.49f, 91.14f};
constexpr eng::Vec2 kDropBitAt{97.1f, 202.47f};
constexpr eng::Vec2 kTweezersRest{350, 1100};
constexpr float kGripY = 37.34f;
constexpr float kBinX = 99.79f;
constexpr eng::Vec2 kBinParticle{91.35f, 184.32f};

}  // namespace

void DustPopup::buildGame() {
    // Starts 300 to the left of its home, at x -202.51, and slides in when Enter_Dustbin runs.
    dustbin_ = addSprite(this, "DT_Thumb_Tool_2_1.png", {kBinHome.x - 300, kBinHome.y}, 0);
    drop_bit = addSprite(dustbin_, "DT_2_Popup_Dust_7.png", kDropBitAt, 0);
    drop_bit->setVisible(false);
    const eng::Size binSize = dustbin_->contentSize();
    // Added after drop_bit, so a falling bit passes behind the front of the bin.
    bin_front = addSprite(dustbin_, "DT_Use_Tool_2_1.png", {binSize.width / 2, binSize.height / 2}, 0);

    for (int n = 1; n <= values_.bits; ++n) {
        eng::Sprite* bit = addSprite(this, eng::format(values_.bitPicture, n), values_.spots[n], 0);
        bit->setScale(0);
        bit->setOpacity(values_.bitOpacity);
        bit->runAction(eng::Sequence::create({
            eng::Delay::create(0.5),
            eng::Delay::create(0.3 * n),
            eng::Spawn::create({eng::EaseBackOut::create(eng::ScaleTo::create(0.3, 1.0f)),
                                eng::Call::create([] { play("Panel Entry.mp3"); })}),
        }));
        bits_[n] = bit;
    }

    tweezers_ = addSprite(this, "DT_2_pluker_1.png", kTweezersRest, 0);
    // A child of the tweezers, so it travels with them; z-order -1 draws it behind them.
    held_bit =
        addSprite(tweezers_, values_.firstHeldPicture, {tweezers_->contentSize().width / 2, kGripY}, -1);
    held_bit->setVisible(false);

    scheduleOnce(&DustPopup::Enter_Dustbin, 1.0f);
}

void DustPopup::Enter_Dustbin() {
    dustbin_->runAction(eng::Spawn::create({eng::EaseBackOut::create(eng::MoveTo::create(1.0, kBinHome)),
                                            eng::Call::create([] { play("Entry_SFX.mp3"); })}));
    hints()->Blink(values_.spots[1], 0, 1.0f, 1.0f, -1);
}

// Takes the lowest-numbered bit still lying under the touch, so where two overlap one tap picks
// only one. Taps made while the tweezers are busy are swallowed.
bool DustPopup::onTouchesBegan(eng::Touch*, eng::Event*) {
    if (tweezers_busy) return true;
    int k = 1;
    while (k <= values_.bits &&
           !(bits_[k]->tag() == Tag_Todo && bits_[k]->boundingBox().containsPoint(touch_point)))
        ++k;
    if (k > values_.bits) return true;

    eng::Sprite* bit = bits_[k];
    hints()->HideHand();
    play("tapbutton.mp3");
    picked_bit = k;
    bit->setTag(Tag_Done);
    tweezers_busy = true;
    ++plucked_count;
    tweezers_->runAction(eng::Sequence::create({
        eng::MoveTo::create(1.0, {bit->position().x, kTweezersRest.y}),
        eng::MoveBy::create(1.0, {0, bit->position().y - 500}),
    }));
    held_bit->runAction(eng::Sequence::create({
        eng::Delay::create(2.0),
        eng::Call::create([this, k] { pluck(k); }),
        eng::Call::create([this] { carry(); }),
        eng::Delay::create(1.0),
        eng::Call::create([this] { drop(); }),
    }));
    return true;
}

// Swaps the lying bit for held_bit in the same picture, so the dust seems to be lifted. drop_bit
// gets that picture now too but stays hidden until drop.
void DustPopup::pluck(int k) {
    play("Pluck.mp3");
    tweezers_->setTexture("DT_2_pluker_2.png");
    const std::string picture = eng::format(values_.bitPicture, k);
    held_bit->setTexture(picture);
    held_bit->runAction(
        eng::Sequence::create({eng::ScaleTo::create(0.2, 1.1f), eng::ScaleTo::create(0.2, 1.0f)}));
    drop_bit->setTexture(picture);
    held_bit->setVisible(true);
    bits_[k]->setVisible(false);
    // Kept so that carry can move straight sideways to the bin before it rises.
    pluck_height = tweezers_->position().y;
    eng::log("p1 %.2f", pluck_height);
}

void DustPopup::carry() {
    tweezers_->runAction(eng::Sequence::create({
        eng::MoveTo::create(0.5, {kBinX, pluck_height}),
        eng::Delay::create(0.1),
        eng::MoveTo::create(0.5, {kBinX, 768}),
    }));
}

// Hides the held bit and lets its twin inside the bin fall instead, so the fall does not depend on
// where the tweezers are.
void DustPopup::drop() {
    drop_bit->setVisible(true);
    tweezers_->setTexture("DT_2_pluker_1.png");
    held_bit->setVisible(false);
    hints()->Particle(kBinParticle, 1.0f, false);
    // The last fall left the bit at half size and 100 lower, so both are put back before it falls
    // again. The full turn needs no reset.
    if (values_.dropShrinks) drop_bit->setScale(1.0f);
    drop_bit->setPosition(kDropBitAt);
    std::vector<eng::FiniteTimeAction*> fall{
        eng::RotateBy::create(0.3, 360),
        eng::MoveBy::create(0.3, {0, -100}),
        SoundAction::create("DT_Dustbin_Catch.mp3", 0.76f),
    };
    if (values_.dropShrinks) fall.push_back(eng::ScaleTo::create(0.3, 0.5f));
    drop_bit->runAction(eng::Sequence::create({
        eng::Delay::create(0.2),
        eng::Spawn::create(fall),
        eng::Call::create([this] {
            // With the gate on, the tweezers stay busy until the overlay calls back; only then can
            // another bit be picked.
            if (values_.gated) return overlay()->Native_NextCall([this] { finish(); });
            finish();
        }),
    }));
}

// Runs once per bit. The count went up at the tap, so with seven bits the seventh call is the
// first to get past the check.
void DustPopup::finish() {
    tweezers_->setPosition(kTweezersRest);
    tweezers_busy = false;
    if (plucked_count < values_.bits) return;
    plucked_count = 0;
    eng::log("Complete");
    scheduleOnce(&DustPopup::view_complete, 1.0f);
}

void DustPopup::view_complete() {
    PopupEnd();
}

// The base class keeps only a reference to these values, so they must outlive the popup; kDino2
// and kDino3 do, being constants at namespace scope.
Dino_2_Dust_popup::Dino_2_Dust_popup() : DustPopup(kDino2) {}
eng::Scene* Dino_2_Dust_popup::createScene() {
    return sceneWithLayer<Dino_2_Dust_popup>();
}

Dino_3_Dust_popup::Dino_3_Dust_popup() : DustPopup(kDino3) {}
eng::Scene* Dino_3_Dust_popup::createScene() {
    return sceneWithLayer<Dino_3_Dust_popup>();
}
