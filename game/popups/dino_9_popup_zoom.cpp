/*
 * Builds the eye close-up as one layer and shows or hides it by scaling and moving that layer, so
 * both pictures follow together. build must run before open or close, which use the layer it
 * creates.
 */
#include "popups/dino_9_popup_zoom.h"

#include "common/parking.h"
#include "common/placed_sprite.h"
#include "common/sound_action.h"
#include "eng/actions.h"
#include "eng/layer.h"
#include "eng/sprite.h"

namespace {

constexpr int kZ = 9;
constexpr eng::Vec2 kCentre{512, 384};

eng::FiniteTimeAction* scaleWithSound(float scale) {
    return eng::Spawn::create({
        eng::EaseBackOut::create(eng::ScaleTo::create(0.5, scale)),
        SoundAction::create("Entry_SFX.mp3", 0.26f),
    });
}

}  // namespace

void EyeZoom::build(eng::Node* popup) {
    layer_ = eng::Layer::create();
    layer_->setScale(0);
    layer_->setPosition(kParking);
    popup->addChild(layer_, kZ);
    picture_ = addSprite(layer_, "DT_Zoom_9.png", kCentre, kZ);
    // Added after the picture at the same z-order, so it is drawn over it.
    redEye_ = addSprite(layer_, "DT_Zoom_Red_Eye.png", kCentre, kZ);
}

void EyeZoom::open() {
    layer_->runAction(scaleWithSound(1));
    layer_->setPosition(0, 0);
}

void EyeZoom::close() {
    layer_->runAction(scaleWithSound(0));
    layer_->setPosition(kParking);
}
