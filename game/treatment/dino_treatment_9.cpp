/*
 * Plays a whole treatment as one chain of actions started by a single tap. init builds the
 * pictures, the hint layer and the overlay and points the arrow at the eye; a tap inside the eye's
 * box then runs the popup, happy and finish in that order, all in one sequence on the eye sprite.
 * The eye's tag is the only state that decides whether a tap counts.
 */
#include "treatment/dino_treatment_9.h"

#include "app/globals.h"
#include "bridge/quorvex.h"
#include "common/coin_panal.h"
#include "common/hand_indication.h"
#include "common/placed_sprite.h"
#include "common/touch_forwarding.h"
#include "common/view_scale.h"
#include "eng/actions.h"
#include "eng/audio.h"
#include "eng/log.h"
#include "eng/skeleton.h"
#include "eng/sprite.h"
#include "treatment/scene_factory.h"
#include "treatment/target_tags.h"
#include "treatment/treatment_effects.h"

Hand_Indication* Hand_D9 = nullptr;
coin_panal* D9_Coin = nullptr;

namespace {

constexpr eng::Vec2 kDinosaurAt{563.43f, 37.89f};
constexpr eng::Vec2 kRedEyeAt{335.45f, 468.99f};
constexpr eng::Vec2 kFinishingAt{367.69f, 460.8f};
constexpr eng::Vec2 kShadowAt{521.21f, 167.94f};
constexpr eng::Vec2 kCentre{512, 384};

}  // namespace

eng::Scene* Dino_Treatment_9::createScene() {
    return sceneWithLayer<Dino_Treatment_9>();
}

bool Dino_Treatment_9::init() {
    if (!eng::Layer::init()) return false;
    Quorvex::removeQuorvexRewardListener();
    Hand_D9 = Hand_Indication::create();
    addChild(Hand_D9, 100);
    D9_Coin = coin_panal::create();
    addChild(D9_Coin, 200);

    background_ = addSprite(this, "DT_Bg_1.png", kCentre, 0);
    shadow_ = addSprite(this, "DT_Dino_Shadow_9.png", kShadowAt, 1);
    // The skeleton files follow the current level: with which_level at 9 they are dino_9.json and
    // dino_9.atlas.
    dinosaur_ = eng::SkeletonNode::create(eng::format("dino_%d.json", which_level),
                                          eng::format("dino_%d.atlas", which_level), 1.0f);
    dinosaur_->setPosition(kDinosaurAt);
    addChild(dinosaur_, 1);
    dinosaur_->addAnimation(0, "2_trtment_view_redeye", true);
    // Half speed stays in force for the animations that happy queues later, as nothing here sets
    // it back.
    dinosaur_->setTimeScale(0.5f);
    // The eye is never drawn: its box is where the tap lands.
    redEye_ = addSprite(this, "DT_Dino_Main_Eye_Red.png", kRedEyeAt, 1);
    redEye_->setVisible(false);
    finishing_ = addSprite(this, "DT_Thumb_Tool_9_13.png", kFinishingAt, 1);
    finishing_->setVisible(false);
    Hand_D9->Arrow1Indi(redEye_->position(), 1.0f, 0.6f, -1);

    forwardTouches(this);
    scheduleOnce(&Dino_Treatment_9::EnabledKeyBack, 1.5f);
    viewScale(this);
    return true;
}

// Swallows key releases, so a key does nothing here even after EnabledKeyBack has turned the
// keyboard on.
void Dino_Treatment_9::onKeyReleased(eng::KeyCode, eng::Event*) {}

void Dino_Treatment_9::EnabledKeyBack() {
    setKeyboardEnabled(true);
}

void Dino_Treatment_9::storeTouch(eng::Touch* touch) {
    // The eye's box is given in this layer's space, so the touch has to be converted to it before
    // the two can be compared.
    touch_point = convertTouchToNodeSpace(touch);
}

bool Dino_Treatment_9::onTouchesBegan(eng::Touch* touch, eng::Event*) {
    storeTouch(touch);
    if (redEye_->tag() != Tag_Todo || !redEye_->boundingBox().containsPoint(touch_point)) return true;
    eng::Audio::instance().playEffect("tapbutton.mp3");
    Hand_D9->HideArrow1();
    // Marked before the sequence starts, so a second tap during the popup or the delays fails the
    // tag test and cannot open the popup again.
    redEye_->setTag(Tag_Done);
    redEye_->runAction(eng::Sequence::create({
        PopupPush("Dino_9_Popup"),
        eng::Delay::create(1.0),
        eng::Call::create([this] { happy(); }),
        eng::Delay::create(2.0),
        eng::Call::create([this] { finish(); }),
    }));
    return true;
}

void Dino_Treatment_9::onTouchesMoved(eng::Touch* touch, eng::Event*) {
    storeTouch(touch);
}

void Dino_Treatment_9::onTouchesEnded(eng::Touch* touch, eng::Event*) {
    storeTouch(touch);
}

void Dino_Treatment_9::happy() {
    Hand_D9->Particle(redEye_->position(), 0.0f, false);
    // The red-eye animation loops, so it is cleared first; the normal look then plays once and the
    // happy one loops after it.
    dinosaur_->clearTracks();
    dinosaur_->addAnimation(0, "2_trtment_view_normal", false);
    dinosaur_->addAnimation(0, "3_trtment_view_happy2", true);
    finishing_->setVisible(true);
}

void Dino_Treatment_9::finish() {
    Hand_D9->Particle(kCentre, 0.0f, true);
    OpenLevelUnlock();
    D9_Coin->NextCall();
}
