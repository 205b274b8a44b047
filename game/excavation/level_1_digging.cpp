/*
 * Runs the digging game as a chain of actions started by one drag. While the pickaxe is held, an
 * unobtrusive dot follows its head and is tested against the visible cracks; the first overlap
 * starts a strike and ends the drag. The strike's sequence swings the pickaxe, grows the hole and
 * the part with each blow, brings the pickaxe home, launches the part towards its slot and then
 * reports to the gate. A plain delay running on the background serves as the busy timer that
 * blocks a new pick.
 */
#include "excavation/level_1_digging.h"

#include "app/globals.h"
#include "common/hand_indication.h"
#include "common/parking.h"
#include "common/sound_action.h"
#include "common/stopped_particle.h"
#include "eng/actions.h"
#include "eng/audio.h"
#include "eng/particle_system.h"
#include "eng/sprite.h"
#include "flow/scene_switch.h"

namespace {

constexpr int kHoleZ = 5;
constexpr int kPartZ = 5;
constexpr int kUpperGroundZ = 3;
constexpr int kCrackZ = 4;
constexpr int kMarkZ = 5;
constexpr int kPickaxeZ = 10;
constexpr int kHitDotZ = -3;
constexpr int kDustZ = 9;

constexpr eng::Vec2 kPickaxeParkedOffset{500, 0};
constexpr eng::Vec2 kStrikeOffset{90, -123};
constexpr eng::Vec2 kDustParked{512000, 384000};
constexpr eng::Vec2 kScreenCentre{512, 384};
constexpr float kHitDotScale = 1.5f;
constexpr float kEntryMove = 0.5f;

// One strike: five blows, each a swing down, the blow itself with the hammer sound, a swing back.
constexpr int kBlows = 5;
constexpr float kSwing = 0.2f;
constexpr float kSwingAngle = -20;
constexpr float kHammerSound = 0.17f;
constexpr float kGrowPerBlow = 0.2f;
constexpr float kGrowTime = 0.3f;
constexpr float kReturnHome = 0.2f;
// A new pick waits this long after a hit, a little less than the strike itself.
constexpr float kBusyAfterHit = 2.5f;
constexpr float kPraiseDelay = 3;

constexpr float kMarkGrow = 0.2f;
constexpr float kMarkPulse = 0.2f;
constexpr float kMarkPulseScale = 1.1f;

}  // namespace

Level_1_Digging::Level_1_Digging() : ExcavationScene(ExcavationGame::Digging) {}

eng::Scene* Level_1_Digging::createScene() {
    return sceneHolding<Level_1_Digging>();
}

bool Level_1_Digging::init() {
    if (!beginSetUp()) return false;
    addBackground();
    // Fills spots_, from which the holes, parts and cracks below take their positions.
    Set_Position();
    drawPartOrder();
    for (int k = 1; k <= kParts; ++k) {
        holes_[k - 1] = addSprite("L1_hole.png", spot(k), kHoleZ);
        // Holes and parts start at scale 0 and gain size only through blow.
        holes_[k - 1]->setScale(0);
        parts_[k - 1] = addSprite(partImage(k), spot(k), kPartZ);
        parts_[k - 1]->setScale(0);
    }
    upperGround_ = addSprite("L1_up_bg.png", kScreenCentre, kUpperGroundZ);
    for (int k = 1; k <= kParts; ++k) cracks_[k - 1] = addSprite("L1_crack.png", spot(k), kCrackZ);
    mark_ = addSprite("L1_Mark.png", kParking, kMarkZ);
    mark_->setScale(0);
    addPanel();
    pickaxe_ = addSprite("L1_piccone.png", kPickaxeHome + kPickaxeParkedOffset, kPickaxeZ);
    // The anchor near the lower end puts the finger on the handle and makes the swings turn the
    // head around it.
    pickaxe_->setAnchorPoint({0.5f, 0.1f});
    hitDot_ = addSprite("dummy_dot.png", kScreenCentre, kHitDotZ);
    hitDot_->setScale(kHitDotScale);
    dust_ = addStoppedParticle(this, "L1_Dust.plist", kDustParked, kDustZ);
    finishSetUp();
    return true;
}

void Level_1_Digging::Set_Position() {
    spots_ = partSpotsFor(which_level);
}

void Level_1_Digging::Panal_Entry() {
    enterPanel();
    pickaxe_->runAction(
        eng::Spawn::create({eng::EaseBackOut::create(eng::MoveTo::create(kEntryMove, kPickaxeHome)),
                            eng::Call::create([] { eng::Audio::instance().playEffect("Entry_SFX.mp3"); })}));
    if (hint()) hint()->OneWayMove(kPickaxeHome, spot(1), 0, 0.6f, 1, -1);
}

void Level_1_Digging::Show_Hint() {
    // The pulse repeats forever, so an earlier one has to be stopped before a new one starts.
    mark_->stopAllActions();
    mark_->setPosition(spot(hintIndex_));
    mark_->setScale(0);
    mark_->runAction(eng::Sequence::create(
        {eng::EaseBackOut::create(eng::ScaleTo::create(kMarkGrow, 1)),
         eng::RepeatForever::create(eng::Sequence::create(
             {eng::ScaleTo::create(kMarkPulse, kMarkPulseScale), eng::ScaleTo::create(kMarkPulse, 1)}))}));
}

void Level_1_Digging::Hide_Hint() {
    mark_->stopAllActions();
    mark_->setPosition(kParking);
    mark_->setScale(0);
}

bool Level_1_Digging::onTouchesBegan(eng::Touch*, eng::Event*) {
    if (held_ || !pickaxe_->boundingBox().containsPoint(touchPoint())) return true;
    // The background's only action started here is the delay from strike, so a running action
    // means that a strike is still busy.
    if (background()->numberOfRunningActions() > 0) return true;
    eng::Audio::instance().playEffect("tapbutton.mp3");
    held_ = true;
    // hintIndex_ leaves 1 with the first strike, so the mark appears on each pick up to then and
    // not afterwards.
    if (hintIndex_ == 1) {
        if (hint()) hint()->HideHand();
        Show_Hint();
    }
    return true;
}

void Level_1_Digging::onTouchesMoved(eng::Touch*, eng::Event*) {
    if (!held_) return;
    pickaxe_->setPosition(touchPoint());
    // The dot sits up and to the left of the finger, where the head is: a touch at (400, 300) puts
    // it at (355, 440).
    hitDot_->setPosition(touchPoint() + kHitDotOffset);
    if (const int k = crackUnderHead()) strike(k);
}

void Level_1_Digging::onTouchesEnded(eng::Touch*, eng::Event*) {
    // A strike has already cleared held_, so letting go during it does not pull the pickaxe away
    // from the crack.
    if (!held_) return;
    pickaxe_->setPosition(kPickaxeHome);
    Hide_Hint();
    held_ = false;
}

int Level_1_Digging::crackUnderHead() const {
    const eng::Rect head = hitDot_->boundingBox();
    for (int k = 1; k <= kParts; ++k) {
        const eng::Sprite* c = crack(k);
        // A struck crack is invisible and no longer counts, so each spot can be dug once.
        if (c->isVisible() && c->boundingBox().intersectsRect(head)) return k;
    }
    return 0;
}

// Digs out spot k. The crack is hidden at once, before the swings begin, so it cannot be hit a
// second time.
void Level_1_Digging::strike(int k) {
    background()->runAction(eng::Delay::create(kBusyAfterHit));
    addFound();
    // The slot is read now and captured by value, so the part keeps it however long the swings
    // take.
    const int slot = foundCount();
    Hide_Hint();
    crack(k)->setVisible(false);
    if (dust_) dust_->setPosition(crack(k)->position());

    pickaxe_->setPosition(spot(k) + kStrikeOffset);
    // Each swing calls blow when the head is down. Counting the sound's 0.17 s, a swing lasts 0.57
    // s and five last 2.85 s.
    eng::FiniteTimeAction* swing = eng::Sequence::create(
        {eng::RotateTo::create(kSwing, kSwingAngle), eng::Call::create([this, k] { blow(k); }),
         SoundAction::create("L1_Hammer.mp3", kHammerSound), eng::RotateTo::create(kSwing, 0)});
    // The flight runs on the part, not on the pickaxe, so complete_part_find follows as the flight
    // starts and does not wait for it to land.
    pickaxe_->runAction(eng::Sequence::create(
        {eng::Repeat::create(swing, kBlows), eng::MoveTo::create(kReturnHome, kPickaxeHome),
         eng::Call::create([this, k, slot] { part(k)->runAction(flightToSlot(slot)); }),
         eng::Call::create([this] { complete_part_find(); })}));

    if (hint()) hint()->Particle(spot(k), kPraiseDelay, false);
    held_ = false;
    ++hintIndex_;
}

// Adds 0.2 to the scale the sprite has at that moment, so five blows take it from 0 to 1. Growing
// takes 0.3 s and must finish before the next blow; if it did not, the next step would start from
// a smaller value and the part would end below full size.
void Level_1_Digging::blow(int k) {
    if (dust_) dust_->resetSystem();
    for (eng::Sprite* grown : {hole(k), part(k)}) {
        grown->runAction(
            eng::ScaleTo::create(kGrowTime, grown->scaleX() + kGrowPerBlow, grown->scaleY() + kGrowPerBlow));
    }
}

void Level_1_Digging::complete_part_find() {
    passGate();
}
