/*
 * Runs the jigsaw as a drag loop over sprites built in init. A touch picks one piece and records
 * its slot in heldIndex_ and held_; each move drags that piece and tests it against the targets,
 * so a piece is placed while the finger is still down. Placing shows the piece's picture on the
 * target and hides the dragged sprite, while lock_ refuses new picks until the gate's callback
 * clears it. Letting go earlier sends the piece back to its slot. The end hides the targets and
 * silhouette and shows the dinosaur, which was loaded hidden at the start.
 */
#include "excavation/jigsaw_puzzle.h"

#include "app/globals.h"
#include "bridge/quorvex.h"
#include "common/banner_room.h"
#include "common/coin_panal.h"
#include "common/hand_indication.h"
#include "eng/actions.h"
#include "eng/audio.h"
#include "eng/log.h"
#include "eng/skeleton.h"
#include "eng/sprite.h"
#include "excavation/snap_test.h"
#include "flow/scene_switch.h"

namespace {

constexpr int kShadowZ = 1;
constexpr int kDinosaurZ = 1;
constexpr int kTargetZ = 3;
constexpr int kPieceZ = 1;
constexpr int kHeldPieceZ = 100;
constexpr int kLocked = 1000;

constexpr eng::Vec2 kIconFrameBottomLeft{110, 110};
constexpr eng::Vec2 kIconAdBottomLeft{110, 120};
constexpr float kIconAdSize = 100;
constexpr eng::Vec2 kScreenCentre{512, 384};

constexpr float kPiecesAfterPanel = 0.5f;
constexpr float kPieceStagger = 0.3f;
constexpr float kPieceGrow = 0.3f;
constexpr float kPickPulse = 0.2f;
constexpr float kPickPulseScale = 1.1f;
constexpr float kBackToSlot = 0.3f;
constexpr float kPlacedBurstDelay = 0.2f;

}  // namespace

Jigsaw_puzzle::Jigsaw_puzzle() : ExcavationScene(ExcavationGame::Jigsaw) {}

eng::Scene* Jigsaw_puzzle::createScene() {
    return sceneHolding<Jigsaw_puzzle>();
}

bool Jigsaw_puzzle::init() {
    if (!beginSetUp()) return false;
    eng::log("which_level=%d", which_level);
    showIconAdBottomLeft();
    addBackground();
    drawPartOrder();
    // Fills layout_, so it has to run before the silhouette, the dinosaur and the targets are
    // placed from it.
    Set_Part_Position();
    shadow_ = addSprite(eng::format("JP_Dino_Shadow_%d.png", which_level), layout_.shadow, kShadowZ);
    addDinosaur();
    addPanel();
    for (int n = 1; n <= kParts; ++n) {
        eng::Sprite* t = addSprite(eng::format("JP_Shadow_Item_%d_%d.png", which_level, n),
                                   layout_.targets[n - 1], kTargetZ);
        t->setTag(n);
        targets_[n - 1] = t;
        eng::Sprite* p = addSprite(partImage(n), slotPoint(n), kPieceZ);
        // The piece stays at scale 0 until Panal_Entry grows it. Its index is the panel slot but
        // its tag is the part number, and the two can differ.
        p->setScale(0);
        p->setTag(partNumber(n));
        pieces_[n - 1] = p;
    }
    finishSetUp();
    return true;
}

// The icon ad moves to the bottom left, and shows there only when the overlay could show it.
void Jigsaw_puzzle::showIconAdBottomLeft() {
    eng::Sprite* frame = overlay() ? overlay()->iconAdFrame() : nullptr;
    if (frame) {
        frame->setVisible(true);
        frame->setPosition(kIconFrameBottomLeft);
    }
    // Only a positive StoreiconadX places the ad; otherwise the ad and its frame are hidden and
    // the value becomes -1.
    if (StoreiconadX > 0) {
        placeIconAd(frame, kIconAdBottomLeft.x, kIconAdBottomLeft.y, kIconAdSize, kIconAdSize);
        return;
    }
    Quorvex::hideIconAd();
    if (frame) frame->setVisible(false);
    StoreiconadX = -1;
}

void Jigsaw_puzzle::Set_Part_Position() {
    layout_ = jigsawLayoutFor(which_level);
}

void Jigsaw_puzzle::addDinosaur() {
    dinosaur_ = eng::SkeletonNode::create(eng::format("dino_%d.json", which_level),
                                          eng::format("dino_%d.atlas", which_level), 1);
    // The dinosaur may be missing: the game then runs without it, and Hide_Parts checks the
    // pointer again.
    if (!dinosaur_) return;
    addChild(dinosaur_, kDinosaurZ);
    dinosaur_->setPosition(layout_.skeleton);
    dinosaur_->setAnimation(0, "1_normal_after_puzzle_view", true);
    dinosaur_->setVisible(false);
    dinosaur_->setScale(layout_.skeletonScale);
    dinosaur_->setRotation(layout_.skeletonRotation);
}

void Jigsaw_puzzle::Panal_Entry() {
    enterPanel();
    for (int k = 1; k <= kParts; ++k) {
        // The pieces pop up one after another: slot 1 starts after 0.5 + 0.3 = 0.8 s, slot 6 after
        // 0.5 + 1.8 = 2.3 s.
        piece(k)->runAction(eng::Sequence::create(
            {eng::Delay::create(kPiecesAfterPanel), eng::Delay::create(kPieceStagger * static_cast<float>(k)),
             eng::Spawn::create(
                 {eng::EaseBackOut::create(eng::ScaleTo::create(kPieceGrow, 1)),
                  eng::Call::create([] { eng::Audio::instance().playEffect("Panel Entry.mp3"); })})}));
    }
    const int firstPart = piece(1)->tag();
    // The tag picks the target for the hint, so it is checked against 1 to 6 before it is used as
    // an index.
    if (hint() && firstPart >= 1 && firstPart <= kParts) {
        hint()->OneWayMove(piece(1)->position(), target(firstPart)->position(), 0, 2, 1, -1);
    }
}

bool Jigsaw_puzzle::onTouchesBegan(eng::Touch*, eng::Event*) {
    if (lock_ != 0 || held_) return true;
    // Slots are tried from 1 upwards and the first hit wins, so one touch never holds two pieces.
    for (int k = 1; k <= kParts; ++k) {
        eng::Sprite* p = piece(k);
        if (!p->boundingBox().containsPoint(touchPoint())) continue;
        if (hint()) hint()->HideHand();
        heldIndex_ = k;
        held_ = true;
        eng::Audio::instance().playEffect("tapbutton.mp3");
        p->setLocalZOrder(kHeldPieceZ);
        p->runAction(eng::Sequence::create(
            {eng::ScaleTo::create(kPickPulse, kPickPulseScale), eng::ScaleTo::create(kPickPulse, 1)}));
        break;
    }
    return true;
}

void Jigsaw_puzzle::onTouchesMoved(eng::Touch*, eng::Event*) {
    if (!held_) return;
    // The piece rides 80 above the finger so that it stays in view: a touch at (300, 200) puts it
    // at (300, 280). The fit is tested from the piece's own position, not the finger's.
    piece(heldIndex_)->setPosition(touchPoint() + kHeldAboveFinger);
    const int fit = firstFittingTarget(piece(heldIndex_), targets_, kSnapBox);
    // firstFittingTarget answers with an array index, negative for no fit, while targets are
    // numbered from 1.
    if (fit >= 0) place(fit + 1);
}

// Takes the held piece out of play and turns target n into the finished part. The target sprite
// stays and only changes its texture, so the dragged sprite can simply vanish.
void Jigsaw_puzzle::place(int n) {
    lock_ = kLocked;
    if (hint()) hint()->Particle(target(n)->position(), kPlacedBurstDelay, false);
    eng::Audio::instance().playEffect("Puzzle_Put.mp3");
    markPlaced(target(n));
    addFound();
    target(n)->setTexture(eng::format("JP_Use_Item_%d_%d.png", which_level, n));
    eng::Sprite* p = piece(heldIndex_);
    // The pick pulse would give the hidden piece its size back and make it pickable again.
    p->stopAllActions();
    p->setOpacity(0);
    p->setScale(0);
    passGate([this] { lock_ = 0; });
    // With held_ cleared, the rest of this touch does nothing: further moves are ignored and the
    // release does not send the hidden piece back to its slot.
    held_ = false;
}

void Jigsaw_puzzle::onTouchesEnded(eng::Touch*, eng::Event*) {
    if (!held_) return;
    eng::Sprite* p = piece(heldIndex_);
    // The piece keeps its raised z order during the way back and drops to kPieceZ only on arrival,
    // so it passes over the other sprites.
    p->runAction(eng::Sequence::create({eng::MoveTo::create(kBackToSlot, slotPoint(heldIndex_)),
                                        eng::Call::create([p] { p->setLocalZOrder(kPieceZ); })}));
    held_ = false;
}

void Jigsaw_puzzle::startCompletion() {
    scheduleOnce(&Jigsaw_puzzle::Hide_Parts, values().endAfter);
}

void Jigsaw_puzzle::Hide_Parts() {
    for (eng::Sprite* t : targets_) t->setVisible(false);
    shadow_->setVisible(false);
    if (hint()) hint()->Dino_Sfx();
    if (dinosaur_) dinosaur_->setVisible(true);
    if (hint()) hint()->Particle(kScreenCentre, values().completionParticleDelay, true);
    change_scene();
}
