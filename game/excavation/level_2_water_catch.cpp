/*
 * Runs a catching game in which two timers float items along water lanes and a tap throws the rope
 * from the boat. A tap on an item stops it, aims and stretches the rope to the touch, swaps the
 * item for a copy on the handle, pulls back and releases it: a part flies to its slot, junk falls.
 * A tap on nothing makes the same throw empty. Items and rope share the tags Tag_Todo and
 * Tag_Done, and together with catching_ and the rope's running actions these admit one throw at a
 * time. While a throw runs, update keeps the handle from stretching with the rope.
 */
#include "excavation/level_2_water_catch.h"

#include <cmath>

#include "app/globals.h"
#include "common/hand_indication.h"
#include "common/input_blackout.h"
#include "common/sound_action.h"
#include "eng/actions.h"
#include "eng/audio.h"
#include "eng/log.h"
#include "eng/particle_system.h"
#include "eng/rng.h"
#include "eng/sprite.h"
#include "flow/scene_switch.h"
#include "treatment/target_tags.h"

// What tells the part spawner from the junk spawner: how many items it cycles over, how far a
// floating item rocks, and how a run names its cursor in the log.
struct FloatSpawner {
    // Must not exceed the length of the array given to spawn, because the cursor runs from 1 to
    // this number and indexes that array.
    int items;
    float rockAngle;
    const char* logFormat;
};

namespace {

constexpr FloatSpawner kPartSpawner{6, 15, "Dino_Part_count %d"};
constexpr FloatSpawner kJunkSpawner{8, 10, "Object_count %d"};

constexpr int kSceneZ = 0;
constexpr int kFloatingZ = 1;
constexpr int kDeliveredZ = 3;

constexpr eng::Vec2 kBubblesAt{512, 296};
constexpr eng::Vec2 kBoatStart{1300, 586.8f};
constexpr eng::Vec2 kRopeOnBoat{120.27f, 90.3f};
constexpr eng::Vec2 kHandleOnRope{1.37f, 0};
constexpr eng::Vec2 kCarriedOnHandle{40, 25};
constexpr eng::Vec2 kFirstPartStart{1200, 361.47f};
constexpr eng::Vec2 kHandAt{787.57f, 345};
constexpr float kCarriedScale = 0.8f;
constexpr float kRadToDeg = 57.29578f;

// Eight junk items share four pictures; the order matches the index in junk_.
constexpr const char* kJunkImages[] = {"L2_Obj_1.png", "L2_Obj_2.png", "L2_Obj_3.png", "L2_Obj_4.png",
                                       "L2_Obj_1.png", "L2_Obj_2.png", "L2_Obj_3.png", "L2_Obj_4.png"};

// The boat waits, then sails in rocking; a second after it stops the rope unrolls.
constexpr float kBoatWaits = 1;
constexpr int kBoatRocks = 10;
constexpr float kBoatRockSwing = 0.2f;
constexpr float kBoatRockAngle = 5;
constexpr float kBoatSails = 3.7f;
constexpr float kBoatSound = 4.2f;
constexpr float kRopeAfterBoat = 1;
constexpr float kRopeUnrolls = 1.46f;

constexpr float kTouchEnableAfter = 5;
constexpr float kFirstPartMove = 3;
constexpr float kHandDelay = 3.2f;

// A float lasts 16 to 20 s and rocks for its first half.
constexpr int kShortestFloat = 16;
constexpr int kLongestFloat = 20;
constexpr float kRockSwing = 0.5f;

// One throw: out in 0.3 s, a rest, back in 0.4 s; a catch then delivers its item and waits
// before the gate.
constexpr float kReachOut = 0.3f;
constexpr float kRestAtReach = 0.5f;
constexpr float kPullBack = 0.4f;
constexpr float kBeforeDelivery = 0.4f;
constexpr float kAfterDelivery = 0.4f;
constexpr float kBeforeGate = 0.3f;
constexpr float kEmptyRestAtHome = 0.5f;
constexpr float kEmptyBeforeFree = 0.3f;
constexpr float kParticleDelay = 0.1f;
constexpr float kHandleOpensAfter = 0.2f;
constexpr float kJunkFall = 0.5f;
constexpr eng::Vec2 kJunkFallBy{0, -500};
constexpr float kRefusalLength = 1.02f;

constexpr const char* kJunkTimer = "Object_Move";
constexpr const char* kPartTimer = "Dino_Move";

void playSound(const char* file) {
    eng::Audio::instance().playEffect(file);
}

int randomInt(int lowest, int highest) {
    return static_cast<int>(eng::rng::shared().uniformInt(lowest, highest));
}

}  // namespace

Level_2_Water_Catch::Level_2_Water_Catch() : ExcavationScene(ExcavationGame::WaterCatch) {}

eng::Scene* Level_2_Water_Catch::createScene() {
    return sceneHolding<Level_2_Water_Catch>();
}

bool Level_2_Water_Catch::init() {
    if (!beginSetUp()) return false;
    handleBaseScale_ = 1;
    addBackground();
    if (eng::ParticleSystem* bubbles = eng::ParticleSystem::create("L2_Bubbles.plist")) {
        bubbles->setPosition(kBubblesAt);
        addChild(bubbles, kSceneZ);
    }

    boat_ = addSprite("L2_ship.png", kBoatStart, kSceneZ);
    // Each rock turns the boat by -5 and back by 5 degrees, so it ends where it began; ten rocks
    // of 0.4 s take 4 s. Rocking and sailing are separate actions that start after the same wait.
    boat_->runAction(eng::Sequence::create(
        {eng::Delay::create(kBoatWaits),
         eng::Repeat::create(eng::Sequence::create({eng::RotateBy::create(kBoatRockSwing, -kBoatRockAngle),
                                                    eng::RotateBy::create(kBoatRockSwing, kBoatRockAngle)}),
                             kBoatRocks)}));
    boat_->runAction(
        eng::Sequence::create({eng::Delay::create(kBoatWaits),
                               eng::Spawn::create({eng::MoveTo::create(kBoatSails, kBoatTarget),
                                                   SoundAction::create("L2_Boat_Enter.mp3", kBoatSound)}),
                               eng::RotateTo::create(0, 0), eng::Delay::create(kRopeAfterBoat),
                               eng::Call::create([this] { Action_Rope(); })}));

    // The rope hangs from the boat, the handle from the rope and the carried picture from the
    // handle, so each follows its parent's position, rotation and scale. The anchor at the top
    // edge makes the rope stretch downwards from where it is fixed.
    rope_ = eng::Sprite::create("L2_Rope.png");
    rope_->setPosition(kRopeOnBoat);
    rope_->setAnchorPoint({0.5f, 1});
    // Scale 0 hides the rope and also makes ropeBusy refuse throws until Action_Rope has run.
    rope_->setScale(0);
    boat_->addChild(rope_);
    handle_ = eng::Sprite::create("L2_Handle_1.png");
    handle_->setPosition(kHandleOnRope);
    handle_->setAnchorPoint({0.5f, 1});
    rope_->addChild(handle_);
    carried_ = eng::Sprite::create("JP_Thumb_Item_1_1.png");
    carried_->setPosition(kCarriedOnHandle);
    carried_->setScale(kCarriedScale);
    carried_->setVisible(false);
    handle_->addChild(carried_);

    laneStarts_ = drawLaneStarts(eng::rng::shared());
    drawPartOrder();
    for (int k = 1; k <= kJunkItems; ++k) {
        if (k <= kParts) {
            parts_[k - 1] = addSprite(partImage(k), laneStart(1), kFloatingZ);
            // The name holds the image file, because grip loads the carried picture from
            // item->name(). A different name would show the wrong picture on the handle.
            parts_[k - 1]->setName(partImage(k));
        }
        junk_[k - 1] = addSprite(kJunkImages[k - 1], laneStart(1), kFloatingZ);
        junk_[k - 1]->setName(kJunkImages[k - 1]);
    }
    addPanel();

    finishSetUp();
    // Nothing acts for the first seconds: no touch, no overlay button, no back key.
    blackOutInput(this, kTouchEnableAfter);
    // The interval is drawn once, here, and then stays the same for every tick of this timer.
    schedule([this](float) { Object_Move(); }, kJunkTimer, static_cast<float>(randomInt(2, 3)));

    // Part 1 comes in alone and without the spawner, to wait as the first thing to catch. The
    // other parts stay at their start until armPartSpawner is called.
    part(1)->setPosition(kFirstPartStart);
    part(1)->runAction(eng::MoveTo::create(kFirstPartMove, kFirstPartWaits));
    if (hint()) hint()->Blink(kHandAt, 0, kHandDelay, 1, -1);
    return true;
}

void Level_2_Water_Catch::Touch_Enable() {
    switchInputOn(this);
}

void Level_2_Water_Catch::Panal_Entry() {
    enterPanel();
}

void Level_2_Water_Catch::Action_Rope() {
    // The width is set at once, so the unrolling that follows only grows the height.
    rope_->setScaleX(1);
    rope_->runAction(
        eng::Spawn::create({eng::ScaleTo::create(kRopeUnrolls, 1),
                            eng::Repeat::create(SoundAction::create("L2_rope.mp3", kRopeUnrolls), 1)}));
}

void Level_2_Water_Catch::Object_Move() {
    spawn(kJunkSpawner, junk_, junkSpawner_);
}

void Level_2_Water_Catch::Dino_Move() {
    spawn(kPartSpawner, parts_, partSpawner_);
}

// Sends the next item in turn down a random lane. Both timers use it, each with its own items and
// its own state, so the two cycles do not disturb each other.
void Level_2_Water_Catch::spawn(const FloatSpawner& spawner, std::span<eng::Sprite* const> items,
                                SpawnerState& state) {
    const int floatFor = randomInt(kShortestFloat, kLongestFloat);
    // One rock takes two swings of 0.5 s, so half the seconds gives the count: a float of 17 s
    // gets 8 rocks and rocks for 8 s.
    const auto swings = static_cast<uint32_t>(std::floor(floatFor * 0.5f));
    eng::FiniteTimeAction* rocking =
        eng::Repeat::create(eng::Sequence::create({eng::RotateBy::create(kRockSwing, -spawner.rockAngle),
                                                   eng::RotateTo::create(kRockSwing, spawner.rockAngle)}),
                            swings);

    // The cursor counts from 1 and wraps after the last item: with 6 items, 5 goes to 6 and 6 goes
    // to 1.
    state.cursor = state.cursor > spawner.items - 1 ? 1 : state.cursor + 1;
    eng::log(spawner.logFormat, state.cursor);
    eng::Sprite* item = items[state.cursor - 1];
    // An item that is caught or still moving loses its turn: nothing new floats on this tick, and
    // the next tick tries the item after it.
    if (item->tag() != Tag_Todo || item->numberOfRunningActions() > 0) return;

    state.lane = randomInt(1, kWaterLanes);
    item->setPosition(laneStart(state.lane));
    // The item keeps the height of its lane and moves only sideways.
    const eng::Vec2 destination{waterLane(state.lane).floatsToX, item->position().y};
    item->runAction(
        eng::Spawn::create({rocking, eng::MoveTo::create(static_cast<float>(floatFor), destination)}));
}

// Busy means not yet unrolled or in the middle of an action. Unrolling, a catch and an empty throw
// all run as actions on the rope, so this one test covers them.
bool Level_2_Water_Catch::ropeBusy() const {
    return rope_->scaleX() == 0 || rope_->scaleY() == 0 || rope_->numberOfRunningActions() > 0;
}

bool Level_2_Water_Catch::onTouchesBegan(eng::Touch*, eng::Event*) {
    // The rope takes one throw at a time, and none before it has unrolled.
    if (ropeBusy()) return true;
    const eng::Vec2 at = touchPoint();
    auto catchable = [&](const eng::Sprite* item) {
        return item->boundingBox().containsPoint(at) && item->tag() == Tag_Todo && rope_->tag() == Tag_Todo;
    };
    // Part k is tested before junk k, and low numbers before high ones. Where junk 1 overlaps part
    // 2, the tap therefore takes junk 1.
    for (int k = 1; k <= kJunkItems; ++k) {
        if (k <= kParts && catchable(part(k))) {
            armPartSpawner();
            if (hint()) hint()->HideHand();
            catching_ = true;
            playSound("tapbutton.mp3");
            tappedPart_ = k;
            rope_->setTag(Tag_Done);
            // Stopping the float fixes the item where it was tapped while the rope reaches out,
            // and Tag_Done keeps the spawner from sending it off again.
            part(k)->stopAllActions();
            part(k)->setTag(Tag_Done);
            Click_Dino();
            return true;
        }
        if (catchable(junk(k))) {
            catching_ = true;
            playSound("tapbutton.mp3");
            tappedJunk_ = k;
            rope_->setTag(Tag_Done);
            junk(k)->stopAllActions();
            junk(k)->setTag(Tag_Done);
            Click_Water_Object();
            return true;
        }
    }
    // After a catch the rope's actions may be over before the gate's callback has run; catching_
    // stays set until then and prevents an empty throw in between.
    if (!catching_) simple_rope_move();
    return true;
}

// Starts the part timer with the first caught part; the flag keeps later catches from scheduling
// it again.
void Level_2_Water_Catch::armPartSpawner() {
    if (partSpawnerStarted_) return;
    schedule([this](float) { Dino_Move(); }, kPartTimer, static_cast<float>(randomInt(1, 2)));
    partSpawnerStarted_ = true;
}

// The rope's position is in the boat's space, so it goes through world space into the scene's, the
// one touchPoint is compared in.
eng::Vec2 Level_2_Water_Catch::ropeTop() const {
    return convertToNodeSpace(boat_->convertToWorldSpace(rope_->position()));
}

// Turns the rope towards the touch and returns the vertical scale that makes it reach there. It
// also switches update on, so each throw that calls it must call unscheduleUpdate at its end.
float Level_2_Water_Catch::aimRope() {
    const eng::Vec2 top = ropeTop();
    const eng::Vec2 target = touchPoint();
    // The angle is measured from straight down, hence x before y. With the top at (500, 600), a
    // touch at (500, 300) gives 0 degrees and one at (200, 300) gives 45 degrees at a distance of
    // about 424; a rope 200 long would then need a stretch of about 2.12.
    rope_->setRotation(eng::portableAtan2(top.x - target.x, top.y - target.y) * kRadToDeg);
    const float distance = (top - target).length();
    eng::log("Distance_value %.2f", distance);
    const float length = rope_->contentSize().height;
    const float stretch = length > 0 ? distance / length : 1;
    eng::log("scale %.2f", stretch);
    scheduleUpdate();
    return stretch;
}

// Cancels the rope's scale on its child: at a rope scale of 2 the handle gets 0.5 and keeps its
// size on screen. It has to run on each frame of a throw because the rope's scale changes
// throughout.
void Level_2_Water_Catch::update(float) {
    // An axis the rope has no length on keeps the handle's last scale.
    if (rope_->scaleX() != 0) handle_->setScaleX(handleBaseScale_ / rope_->scaleX());
    if (rope_->scaleY() != 0) handle_->setScaleY(handleBaseScale_ / rope_->scaleY());
    eng::log("Handle->scale %.2f,%.2f", handle_->scaleX(), handle_->scaleY());
}

void Level_2_Water_Catch::ropeSoundOn() {
    // Only the latest id is kept, so a sound has to be stopped with ropeSoundOff before the next
    // one starts, or it can no longer be reached.
    ropeSoundId_ = eng::Audio::instance().playEffect("L2_rope.mp3");
}

void Level_2_Water_Catch::ropeSoundOff() {
    eng::Audio::instance().stopEffect(ropeSoundId_);
}

// Stretches the rope to the touch with its sound. The sound is not stopped here; the caller's
// sequence does that in its next step.
eng::FiniteTimeAction* Level_2_Water_Catch::reachOut(float stretch) {
    return eng::Spawn::create(
        {eng::ScaleTo::create(kReachOut, 1, stretch), eng::Call::create([this] { ropeSoundOn(); })});
}

// Brings length and angle back together, undoing both reachOut and the rotation from aimRope. As
// there, stopping the sound is left to the caller.
eng::FiniteTimeAction* Level_2_Water_Catch::pullBack() {
    return eng::Spawn::create({eng::ScaleTo::create(kPullBack, 1, 1), eng::RotateTo::create(kPullBack, 0),
                               eng::Call::create([this] { ropeSoundOn(); })});
}

// Closes the handle and lets the carried picture stand in for the item, which is hidden. The item
// itself does not move; it is repositioned on release.
void Level_2_Water_Catch::grip(eng::Sprite* item) {
    handle_->setTexture("L2_Handle_2.png");
    playSound("Pluck.mp3");
    carried_->setTexture(item->name());
    carried_->setVisible(true);
    item->setVisible(false);
}

// Hides the carried picture and returns its place in the scene's space. The caller puts the real
// item there at the same scale of 0.8, so the swap does not show as a jump.
eng::Vec2 Level_2_Water_Catch::releaseCarried() {
    carried_->setVisible(false);
    return convertToNodeSpace(handle_->convertToWorldSpace(carried_->position()));
}

void Level_2_Water_Catch::openHandle() {
    handle_->setTexture("L2_Handle_1.png");
}

// Catches a part. The rope's sequence delivers it after 0.3 + 0.5 + 0.4 + 0.4 = 1.6 s, stops
// update at 2.0 s and reaches the gate at 2.3 s.
void Level_2_Water_Catch::Click_Dino() {
    const float stretch = aimRope();
    addFound();
    // The slot is taken at the tap, so each part has its own even when catches follow closely.
    const int slot = foundCount();
    // Taken into a local and captured by value, so the delayed steps do not depend on tappedPart_.
    eng::Sprite* caught = part(tappedPart_);
    rope_->runAction(eng::Sequence::create(
        {reachOut(stretch), eng::Call::create([this, caught] {
             ropeSoundOff();
             if (hint()) hint()->Particle(caught->position(), kParticleDelay, false);
             grip(caught);
         }),
         eng::Delay::create(kRestAtReach), pullBack(), eng::Delay::create(kBeforeDelivery),
         eng::Call::create([this, caught, slot] {
             ropeSoundOff();
             caught->setScale(kCarriedScale);
             caught->setVisible(true);
             caught->setPosition(releaseCarried());
             caught->setLocalZOrder(kDeliveredZ);
             // Delivery runs on the part itself, so the rope's sequence goes on without waiting
             // for the flight. The zero-length scale restores full size from 0.8 on arrival.
             caught->runAction(eng::Sequence::create({eng::Delay::create(kHandleOpensAfter),
                                                      eng::Call::create([this] { openHandle(); }),
                                                      flightToSlot(slot), eng::ScaleTo::create(0, 1),
                                                      eng::Call::create([] { playSound("put_sfx.mp3"); })}));
         }),
         eng::Delay::create(kAfterDelivery), eng::Call::create([this] { unscheduleUpdate(); }),
         eng::Delay::create(kBeforeGate), eng::Call::create([this] {
             // Only the rope is freed here. The part keeps Tag_Done, so it is neither spawned nor
             // caught again.
             passGate([this] {
                 rope_->setTag(Tag_Todo);
                 catching_ = false;
             });
         })}));
}

// Follows the timing of Click_Dino but counts nothing as found and takes no slot: the junk drops
// out of the handle, turning once as it falls by 500.
void Level_2_Water_Catch::Click_Water_Object() {
    const float stretch = aimRope();
    eng::Sprite* caught = junk(tappedJunk_);
    rope_->runAction(eng::Sequence::create(
        {reachOut(stretch), eng::Call::create([this, caught] {
             ropeSoundOff();
             grip(caught);
         }),
         eng::Delay::create(kRestAtReach), pullBack(), eng::Delay::create(kBeforeDelivery),
         eng::Call::create([this, caught] {
             ropeSoundOff();
             caught->setScale(kCarriedScale);
             caught->setVisible(true);
             caught->setPosition(releaseCarried());
             caught->runAction(eng::Sequence::create(
                 {eng::Delay::create(kHandleOpensAfter), eng::Call::create([this] { openHandle(); }),
                  eng::Spawn::create({eng::MoveBy::create(kJunkFall, kJunkFallBy),
                                      eng::RotateBy::create(kJunkFall, 360),
                                      SoundAction::create("L2_No_Sound.mp3", kRefusalLength)})}));
         }),
         eng::Delay::create(kAfterDelivery), eng::Call::create([this] { unscheduleUpdate(); }),
         eng::Delay::create(kBeforeGate), eng::Call::create([this, caught] {
             // Unlike a part, the junk becomes Tag_Todo again, so its spawner can send it down a
             // lane once its fall has ended.
             passGate([this, caught] {
                 rope_->setTag(Tag_Todo);
                 caught->setTag(Tag_Todo);
                 catching_ = false;
             });
         })}));
}

// An empty throw needs no tag or catching_, since the rope's sequence itself blocks taps through
// ropeBusy. It lasts 0.3 + 0.5 + 0.4 + 0.5 + 0.3 = 2.0 s.
void Level_2_Water_Catch::simple_rope_move() {
    const float stretch = aimRope();
    rope_->runAction(eng::Sequence::create(
        {reachOut(stretch), eng::Call::create([this] { ropeSoundOff(); }), eng::Delay::create(kRestAtReach),
         pullBack(), eng::Call::create([this] { ropeSoundOff(); }), eng::Delay::create(kEmptyRestAtHome),
         eng::Call::create([this] { unscheduleUpdate(); }), eng::Delay::create(kEmptyBeforeFree),
         eng::Call::create([this] { rope_->setTag(Tag_Todo); })}));
}

// Stops both spawners by the names they were scheduled under. Items already afloat keep their
// actions; only new floats cease.
void Level_2_Water_Catch::completionBegins() {
    unschedule(kPartTimer);
    unschedule(kJunkTimer);
}
