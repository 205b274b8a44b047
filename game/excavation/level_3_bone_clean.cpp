/*
 * Cleans one part at a time through a chain of touch-driven steps. A touch sets held_ and a pick,
 * moves carry the held part to the station or feed the held tool to its step method, and the step
 * that completes a tool dims its thumb and lights the next one, if there is one. Tags and
 * opacities carry the state between steps: a station tagged Tag_Todo is free for a part. Soap,
 * spray and towel share stepCounter_ and the progress bar, so each finish clears both for the
 * next. After the towel the part flies to the panel and reset_item frees the station.
 */
#include "excavation/level_3_bone_clean.h"

#include <algorithm>
#include <string>
#include "common/stopped_particle.h"

#include "app/globals.h"
#include "bridge/quorvex.h"
#include "common/coin_panal.h"
#include "common/hand_indication.h"
#include "common/parking.h"
#include "eng/actions.h"
#include "eng/audio.h"
#include "eng/log.h"
#include "eng/particle_system.h"
#include "eng/progress_timer.h"
#include "eng/rng.h"
#include "eng/sprite.h"
#include "excavation/bubble_spot_table.h"
#include "excavation/centre_box.h"
#include "flow/scene_switch.h"
#include "treatment/target_tags.h"

namespace {

constexpr int kPartZ = 1;
constexpr int kHeldPartZ = 100;
constexpr int kUseZ = 1000;
constexpr int kSoapZ = 500;
constexpr int kSprayZ = -1;

constexpr float kDirtSlotX = 901.18f;
constexpr float kDirtSlotYs[] = {575.49f, 486.4f, 389.12f, 294.91f, 198.66f, 107.52f};
constexpr eng::Vec2 kDirtPanelStart{1200, 346};
constexpr eng::Vec2 kDirtPanelEntry{913.83f, 346};
// One resting spot per water drop, found by drop number less one. startDripping puts a drop back
// here after each fall, so the list needs kDrops entries.
constexpr eng::Vec2 kDropSpots[] = {{512, 456.7f},      {478.99f, 390.14f}, {492.04f, 315.39f},
                                    {539.63f, 391.17f}, {445.22f, 455.68f}, {422.96f, 384},
                                    {426.79f, 321.54f}, {561.9f, 326.66f},  {574.18f, 439.3f}};
constexpr eng::Vec2 kBarOut{-300, 374.78f};
constexpr eng::Vec2 kBarIn{233.36f, 374.78f};
constexpr eng::Vec2 kSprayOnTool{30, 110};
constexpr eng::Vec2 kSoapParked{512000, 384000};
constexpr eng::Vec2 kIconAdAway{10000, 10000};
constexpr float kIconAdHidden = -20000;

// Each tool: where its thumb waits, and the rub sound its strokes play with the sound's length.
struct ToolRow {
    eng::Vec2 home;
    const char* rubSound;
    float rubLength;
};
// Rows follow the Tool enum, which counts from 1, so a tool's row is tool - 1. Chisel and spray
// have no rub sound here: the chisel plays a hammer sound at each blow and the spray a looping
// effect started by its pick.
constexpr ToolRow kToolRows[] = {
    {{303.98f, 77.82f}, "L3_snd_Soap_Rub.mp3", 1.28f},
    {{436.77f, 76.8f}, nullptr, 0},
    {{572.64f, 73.73f}, nullptr, 0},
    {{706.97f, 73.73f}, "L3_towel_rub.mp3", 0.79f},
};
constexpr float kThumbsBelow = 300;
constexpr int kThumbDimmed = 150;
// Full opacity doubles as the flag that a tool may be picked: onTouchesBegan compares a thumb with
// exactly this value, so a thumb at any other opacity ignores taps.
constexpr int kThumbLit = 255;

constexpr float kEntryMove = 0.5f;
constexpr float kPartsAfterPanel = 0.5f;
constexpr float kStagger = 0.3f;
constexpr float kSlide = 0.3f;
constexpr float kBarSlide = 1;
constexpr float kToolHome = 0.2f;
constexpr float kBackToSlot = 0.3f;
constexpr float kPickPulse = 0.2f;
constexpr float kPickPulseScale = 1.1f;
constexpr float kToolsAfterPlacing = 0.5f;

// Boxes of the station's hit tests, standing on each sprite's centre.
constexpr float kPartBox = 50;
constexpr float kBubbleBox = 30;
constexpr float kSprayBox = 30;
constexpr float kDropWakeBox = 20;
constexpr float kSprayReach = 80;
constexpr float kDropBox = 5;
constexpr float kTowelBox = 20;

// How each stroke changes the part: soap, spray and towel take dirt away; the chisel and the
// towel bring the clean picture out.
constexpr int kSoapDirt = 13;
// Nine bubbles at 13 each take the dirt from 255 to 138, and fewer bubbles leave more. The soap's
// finish sets 135 whatever the count, so the spray starts from one known value.
constexpr int kDirtAfterSoap = 135;
constexpr int kSprayDirt = 2;
constexpr int kSprayDoneAt = 50;
// From 135 in steps of 2 the dirt reaches 51 after 42 strokes, which still passes this minimum;
// the 43rd takes it to 49, at or below kSprayDoneAt, and ends the spray.
constexpr int kSprayMinDirt = 51;
// Reached after 33 spray strokes (135 - 66), so drops begin to show during the last ten.
constexpr int kDropsWakeAt = 69;
// 43 strokes at 2.3 bring the bar to 98.9, and the spray's finish sets the full 100.
constexpr float kSprayProgress = 2.3f;
constexpr int kTowelDirt = 5;
constexpr int kTowelClean = 5;
constexpr float kTowelProgress = 12;
// Must match kDrops, because a stroke counts only when it wipes off a drop. Eight strokes bring
// the bar to 96 and the ninth finishes it.
constexpr int kTowelStrokes = 9;
constexpr int kCleanAfterChisel = 150;
constexpr float kChiselFade = 1.8f;
constexpr eng::Vec2 kChiselRest{530, 384};
// Five blows of 0.4 s, out and back, last 2 s, which is also the delay chiselStep gives before the
// spray lights up.
constexpr int kChiselBlows = 5;
constexpr float kChiselSwing = 0.2f;
constexpr float kChiselAngle = -10;
constexpr float kBubblePulse = 1;
constexpr float kBubbleFade = 1;
constexpr float kPauseAfterTool = 1;
constexpr float kFlightScale = 0.5f;

// The part pictures of each dinosaur of this game, filled with the part number: in the dirt panel,
// dirty on the station, clean on the station.
struct PartPictures {
    int dinosaur;
    const char* inPanel;
    const char* dirty;
    const char* clean;
};
constexpr PartPictures kPartPictures[] = {
    {3, "L3_Dirt_Part_Panal_3_%d.png", "L3_Dirty_Part_Use_3_%d.png", "L3_Normal_Part_Use_3_%d.png"},
    {7, "L3_Dirt_Part_Panal_7_%d.png", "L3_Dirty_Part_Use_7_%d.png", "L3_Normal_Part_Use_7_%d.png"},
    {11, "L3_Dirt_Part_Panal_11_%d.png", "L3_Dirty_Part_Use_11_%d.png", "L3_Normal_Part_Use_11_%d.png"},
};

// A dinosaur this game does not serve shows the first one's pictures.
const PartPictures& partPicturesFor(int dinosaur) {
    for (const PartPictures& p : kPartPictures)
        if (p.dinosaur == dinosaur) return p;
    eng::log("no cleaning pictures for dinosaur %d", dinosaur);
    return kPartPictures[0];
}

std::string picture(const char* family, int part) {
    return eng::format(family, part);
}

void playSound(const char* file) {
    eng::Audio::instance().playEffect(file);
}

// The slide and its sound start together, and the ease overshoots the target slightly before
// settling. Only the pointer to the sound's name is captured, so pass a literal or other text that
// outlives the action.
eng::FiniteTimeAction* slideWithSound(float duration, eng::Vec2 to, const char* sound) {
    return eng::Spawn::create({eng::EaseBackOut::create(eng::MoveTo::create(duration, to)),
                               eng::Call::create([sound] { playSound(sound); })});
}

}  // namespace

Level_3_Bone_Clean::Level_3_Bone_Clean() : ExcavationScene(ExcavationGame::BoneClean) {}

eng::Scene* Level_3_Bone_Clean::createScene() {
    return sceneHolding<Level_3_Bone_Clean>();
}

eng::Vec2 Level_3_Bone_Clean::toolHome(int tool) const {
    return kToolRows[tool - 1].home;
}

eng::Vec2 Level_3_Bone_Clean::dirtSlot(int k) const {
    return {kDirtSlotX, kDirtSlotYs[k - 1]};
}

bool Level_3_Bone_Clean::init() {
    if (!beginSetUp()) return false;
    hideIconAd();
    addBackground();
    barBase_ = addSprite("L2_Progress_down.png", kBarOut, 0);
    const eng::Vec2 barMiddle{barBase_->contentSize().width / 2, barBase_->contentSize().height / 2};
    eng::Sprite* centre = eng::Sprite::create("L2_Progress_center.png");
    centre->setPosition(barMiddle);
    barBase_->addChild(centre);
    progress_ = eng::ProgressTimer::create(eng::Sprite::create("L2_Progress_up.png"));
    progress_->setType(eng::ProgressTimer::Type::Bar);
    progress_->setMidpoint({0.5f, 0});
    // With the midpoint at the bottom and change along y only, the bar grows upward from its lower
    // edge.
    progress_->setBarChangeRate({0, 1});
    progress_->setPercentage(0);
    progress_->setPosition(barMiddle);
    barBase_->addChild(progress_);
    addPanel();
    dirtPanel_ = addSprite("JP_panal.png", kDirtPanelStart, 0);
    // The order has to be drawn before the loop below asks partNumber for each slot's picture.
    drawPartOrder();
    for (int k = 1; k <= kParts; ++k) {
        foundThumbs_[k - 1] = addSprite("JP_Thumb_Item_1_1.png", slotPoint(k), kPartZ);
        foundThumbs_[k - 1]->setVisible(false);
        dirtyParts_[k - 1] =
            addSprite(picture(partPicturesFor(which_level).inPanel, partNumber(k)), dirtSlot(k), kPartZ);
        dirtyParts_[k - 1]->setScale(0);
        // There are more parts than tools and thumbs_ holds just kTools entries, so later rounds
        // stop here.
        if (k > kTools) continue;
        thumbs_[k - 1] =
            addSprite(eng::format("L3_Panal_Tool_%d.png", k), toolHome(k) - eng::Vec2(0, kThumbsBelow), 0);
        // Soap comes first and keeps its full opacity. It still can't be tapped, because every
        // thumb starts 300 below its home, under the screen's lower edge.
        if (k != Soap) thumbs_[k - 1]->setOpacity(kThumbDimmed);
    }
    // placePart gives both station sprites the pictures of the placed part. dirty_ is shown and
    // hidden by visibility, while clean_ stays visible and only its opacity decides how much of it
    // shows through.
    dirty_ = addSprite("L3_Dirty_Part_Use_15_5.png", kStation, 0);
    dirty_->setVisible(false);
    clean_ = addSprite("L3_Normal_Part_Use_15_5.png", kStation, 0);
    clean_->setOpacity(0);
    for (int i = 1; i <= kBubbles; ++i) {
        bubbles_[i - 1] = addSprite("L3_Bubble.png", kParking, 0);
        bubbles_[i - 1]->setVisible(false);
        drops_[i - 1] = addSprite("water_drop.png", kDropSpots[i - 1], 0);
        drops_[i - 1]->setVisible(false);
    }
    use_ = addSprite("L3_Use_Tool_3.png", kStation, kUseZ);
    use_->setVisible(false);
    // The spray is a child of the tool sprite, so it follows the tool and is drawn behind it. The
    // soap foam belongs to the scene, so pickTool and soapStep have to move it themselves.
    spray_ = addStoppedParticle(use_, "L3_spray.plist", kSprayOnTool, kSprayZ, true);
    soap_ = addStoppedParticle(this, "L3_bubblesSoap.plist", kSoapParked, kSoapZ);
    finishSetUp();
    return true;
}

// This game never shows the icon ad.
void Level_3_Bone_Clean::hideIconAd() {
    // Outside dinosaurs 3, 7 and 11, or past the first sub-level, the ad's position and
    // StoreiconadX are left as they are.
    if (which_level != 3 && which_level != 7 && which_level != 11) return;
    if (sub_which_level != 1) return;
    if (overlay() && overlay()->iconAdFrame()) overlay()->iconAdFrame()->setPosition(kIconAdAway);
    StoreiconadX = kIconAdHidden;
    Quorvex::hideIconAd();
}

void Level_3_Bone_Clean::Panal_Entry() {
    enterPanel();
    dirtPanel_->runAction(slideWithSound(kEntryMove, kDirtPanelEntry, "Entry_SFX.mp3"));
    for (int k = 1; k <= kParts; ++k) {
        // Part k pops up from scale 0 after 0.5 + 0.3 k seconds: the first at 0.8 s, the sixth at
        // 2.3 s, once the panel has arrived.
        dirtyPart(k)->runAction(eng::Sequence::create(
            {eng::Delay::create(kPartsAfterPanel), eng::Delay::create(k * kStagger),
             eng::Spawn::create({eng::EaseBackOut::create(eng::ScaleTo::create(kSlide, 1)),
                                 eng::Call::create([] { playSound("Panel Entry.mp3"); })})}));
    }
    if (hint()) hint()->OneWayMove(dirtyPart(1)->position(), dirty_->position(), 0, 3, 1, -1);
}

// Looks up the spots by the picked part's number, so it must run before placePart clears
// pickedPart_.
void Level_3_Bone_Clean::Get_Bubble_Position() {
    const BubbleSpots found = bubbleSpotsFor(which_level, partNumber(pickedPart_));
    if (found.count == 0) {
        eng::log("no soap bubbles for dinosaur %d part %d", which_level, partNumber(pickedPart_));
        return;
    }
    bubbleCount_ = found.count;
    std::copy(found.spots.begin(), found.spots.end(), bubbleSpots_.begin());
}

// Soap was dimmed when the previous part was soaped, so it is lit again here; the other tools wait
// for Enable_Tool. The thumbs rise one after another, 0.3 s apart.
void Level_3_Bone_Clean::Tool_Enter() {
    thumb(Soap)->setOpacity(kThumbLit);
    for (int t = 1; t <= kTools; ++t)
        thumb(t)->runAction(eng::Sequence::create(
            {eng::Delay::create(t * kStagger), slideWithSound(kSlide, toolHome(t), "Panel Entry.mp3")}));
}

void Level_3_Bone_Clean::Tool_Exit() {
    for (int t = 1; t <= kTools; ++t)
        thumb(t)->runAction(eng::Sequence::create(
            {eng::Delay::create(t * kStagger),
             slideWithSound(kSlide, toolHome(t) - eng::Vec2(0, kThumbsBelow), "Panel Entry.mp3")}));
}

// The tag on progress_ records whether the bar is in: Tag_Done while it is shown, Tag_Todo once it
// has been sent out. pickTool reads it, so picking a released tool up again doesn't replay the
// entry.
void Level_3_Bone_Clean::Enter_Progress_Bar() {
    progress_->setTag(Tag_Done);
    barBase_->runAction(slideWithSound(kBarSlide, kBarIn, "Entry_SFX.mp3"));
}

void Level_3_Bone_Clean::Exit_Progress_Bar() {
    progress_->setTag(Tag_Todo);
    progress_->setPercentage(0);
    barBase_->runAction(slideWithSound(kBarSlide, kBarOut, "Entry_SFX.mp3"));
}

// The fade lasts 0 s and serves as a delayed switch: the thumb becomes pickable at the moment it
// is lit, not before.
void Level_3_Bone_Clean::Enable_Tool(int tool, int delay) {
    thumb(tool)->runAction(
        eng::Sequence::create({eng::Delay::create(delay), eng::FadeTo::create(0, kThumbLit)}));
    if (hint()) hint()->OneWayMove(toolHome(tool), kStation, 0, static_cast<float>(delay), 1, -1);
}

bool Level_3_Bone_Clean::onTouchesBegan(eng::Touch*, eng::Event*) {
    // One thing is held at a time, so another finger landing during a drag changes nothing.
    if (held_) return true;
    const eng::Vec2 p = touchPoint();
    for (int k = 1; k <= kParts; ++k) {
        if (dirtyPart(k)->tag() == Tag_Todo && dirtyPart(k)->boundingBox().containsPoint(p)) {
            pickPart(k);
            return true;
        }
        // A visible use_ means the last tool is still travelling home, so no new one can be picked
        // until it hides. The k <= kTools test comes first to keep thumb(k) inside its array.
        if (k <= kTools && !use_->isVisible() && thumb(k)->opacity() == kThumbLit &&
            thumb(k)->boundingBox().containsPoint(p)) {
            pickTool(k);
            return true;
        }
    }
    return true;
}

void Level_3_Bone_Clean::pickPart(int k) {
    if (hint()) hint()->HideHand();
    pickedPart_ = k;
    held_ = true;
    playSound("tapbutton.mp3");
    eng::Sprite* part = dirtyPart(k);
    part->setLocalZOrder(kHeldPartZ);
    part->runAction(eng::Sequence::create(
        {eng::ScaleTo::create(kPickPulse, kPickPulseScale), eng::ScaleTo::create(kPickPulse, 1)}));
}

void Level_3_Bone_Clean::pickTool(int tool) {
    if (hint()) hint()->HideHand();
    pickedTool_ = tool;
    held_ = true;
    // The chisel has no progress to show, so it never calls the bar in.
    if (tool != Chisel && progress_->tag() == Tag_Todo) Enter_Progress_Bar();
    use_->setPosition(touchPoint());
    use_->setVisible(true);
    use_->setTexture(eng::format("L3_Use_Tool_%d.png", tool));
    playSound("tapbutton.mp3");
    if (tool == Spray && spray_) {
        spray_->setVisible(true);
        spray_->resetSystem();
        // This effect loops, so it plays until stopToolSound; soundId_ is the handle needed to
        // stop it.
        soundId_ = eng::Audio::instance().playEffect("Spray.mp3", true);
    }
    if (tool == Soap && soap_) {
        soap_->setVisible(true);
        soap_->resetSystem();
        soap_->setPosition(touchPoint());
    }
}

void Level_3_Bone_Clean::onTouchesMoved(eng::Touch*, eng::Event*) {
    if (!held_) return;
    // The part is tested first because pickedTool_ keeps its value after a tool is put down,
    // whereas pickedPart_ returns to 0 once a part is placed or released.
    if (pickedPart_ >= 1) {
        dragPart();
        return;
    }
    if (pickedTool_ < 1) return;
    use_->setPosition(touchPoint() + kAboveFinger);
    switch (pickedTool_) {
        case Soap:
            soapStep();
            break;
        case Chisel:
            chiselStep();
            break;
        case Spray:
            sprayStep();
            break;
        case Towel:
            towelStep();
            break;
        default:
            break;
    }
}

void Level_3_Bone_Clean::dragPart() {
    eng::Sprite* part = dirtyPart(pickedPart_);
    part->setPosition(touchPoint() + kAboveFinger);
    // While a part lies on the station, dirty_ is tagged Tag_Done. Another part can then be
    // dragged around but not placed, and flies back to its slot on release.
    if (dirty_->tag() == Tag_Todo && centreBoxesMeet(part, kPartBox, dirty_, kPartBox)) placePart();
}

void Level_3_Bone_Clean::placePart() {
    if (hint()) hint()->Particle(kStation, 0.2f, false);
    playSound("Puzzle_Put.mp3");
    const int number = partNumber(pickedPart_);
    dirty_->setVisible(true);
    dirty_->setTag(Tag_Done);
    const PartPictures& pictures = partPicturesFor(which_level);
    dirty_->setTexture(picture(pictures.dirty, number));
    const std::string cleanImage = picture(pictures.clean, number);
    clean_->setTexture(cleanImage);
    clean_->setName(cleanImage);
    // currentItem_ rises once per finished part, so it names the slot this part will take. The
    // thumbnail gets its picture now and stays hidden until the clean part lands there.
    foundThumbnail(currentItem_)->setTexture(eng::format("JP_Thumb_Item_%d_%d.png", which_level, number));
    eng::Sprite* part = dirtyPart(pickedPart_);
    part->setOpacity(0);
    part->setTag(Tag_Done);
    // With held_ cleared, lifting the finger returns early from onTouchesEnded and starts no
    // flight back to the panel.
    held_ = false;
    scheduleOnce(&Level_3_Bone_Clean::Tool_Enter, kToolsAfterPlacing);
    if (hint()) hint()->OneWayMove(toolHome(Soap), kStation, 0, 1.3f, 1, -1);
    Get_Bubble_Position();
    for (int i = 1; i <= bubbleCount_; ++i) {
        bubble(i)->setPosition(bubbleSpots_[i - 1]);
        bubble(i)->setVisible(false);
        bubble(i)->setTag(Tag_Todo);
    }
    pickedPart_ = 0;
}

// Keeps rub sounds from piling up while moves stream in. A delay as long as the sound runs on the
// background as a timer, and calls made meanwhile do nothing, so any other action on the
// background would mute the rubbing too.
void Level_3_Bone_Clean::rubSound(const char* file, float length) {
    if (background()->numberOfRunningActions() > 0) return;
    soundId_ = eng::Audio::instance().playEffect(file);
    background()->runAction(eng::Delay::create(length));
}

void Level_3_Bone_Clean::addProgress(float amount) {
    progress_->setPercentage(progress_->percentage() + amount);
}

void Level_3_Bone_Clean::stopToolSound() {
    eng::Audio::instance().stopEffect(soundId_);
}

void Level_3_Bone_Clean::soapStep() {
    if (soap_) soap_->setPosition(touchPoint() + kAboveFinger);
    rubSound(kToolRows[Soap - 1].rubSound, kToolRows[Soap - 1].rubLength);
    int hit = 0;
    // At most one bubble is taken per move. Its tag then becomes Tag_Done, so rubbing the same
    // place again adds nothing to the count.
    for (int i = 1; i <= bubbleCount_ && !hit; ++i)
        if (bubble(i)->tag() == Tag_Todo && centreBoxesMeet(bubble(i), kBubbleBox, use_, kBubbleBox)) hit = i;
    if (!hit) return;
    eng::Sprite* b = bubble(hit);
    b->setTag(Tag_Done);
    b->setVisible(true);
    b->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::ScaleTo::create(kBubblePulse, 0.9f), eng::ScaleTo::create(kBubblePulse, 1.1f)})));
    dirty_->setOpacity(dirty_->opacity() - kSoapDirt);
    // Integer division: seven bubbles give 14 each, 98 in all, and the finish sets 100. Getting
    // here takes a hit, so bubbleCount_ is at least 1.
    addProgress(static_cast<float>(100 / bubbleCount_));
    ++stepCounter_;
    eng::log("counter %d", stepCounter_);
    if (stepCounter_ < bubbleCount_) return;

    dirty_->setOpacity(kDirtAfterSoap);
    stepCounter_ = 0;
    stopToolSound();
    progress_->setPercentage(100);
    eng::log("tool 1 complete");
    if (hint()) hint()->Particle(kStation, 0, false);
    // The bar leaves a second after the tool is home. It can linger because the chisel, which is
    // next, doesn't use it.
    use_->runAction(eng::Sequence::create(
        {eng::MoveTo::create(kToolHome, toolHome(Soap)), eng::Hide::create(), eng::Call::create([this] {
             for (int i = 1; i <= bubbleCount_; ++i) {
                 bubble(i)->stopAllActions();
                 bubble(i)->runAction(
                     eng::Sequence::create({eng::FadeOut::create(kBubbleFade), eng::Hide::create()}));
             }
             thumb(Soap)->setOpacity(kThumbDimmed);
         }),
         eng::Delay::create(kPauseAfterTool), eng::Call::create([this] { Exit_Progress_Bar(); })}));
    Enable_Tool(Chisel, 0);
    held_ = false;
    if (soap_) {
        soap_->setVisible(false);
        soap_->stopSystem();
    }
}

void Level_3_Bone_Clean::chiselStep() {
    // The fade started on clean_ below also acts as a lock: while it runs, further contact can't
    // start a second round of blows.
    if (clean_->numberOfRunningActions() > 0 || !centreBoxesMeet(dirty_, kPartBox, use_, kPartBox)) return;
    if (hint()) hint()->Particle(kStation, 2, false);
    use_->setPosition(kChiselRest);
    eng::FiniteTimeAction* blow = eng::Sequence::create(
        {eng::RotateBy::create(kChiselSwing, kChiselAngle),
         eng::Call::create([] { playSound("L1_Hammer.mp3"); }), eng::RotateTo::create(kChiselSwing, 0)});
    use_->runAction(eng::Sequence::create(
        {eng::Repeat::create(blow, kChiselBlows), eng::MoveTo::create(kToolHome, toolHome(Chisel)),
         eng::Hide::create(), eng::Call::create([this] { thumb(Chisel)->setOpacity(kThumbDimmed); }),
         eng::Delay::create(kPauseAfterTool)}));
    clean_->runAction(eng::FadeTo::create(kChiselFade, kCleanAfterChisel));
    Enable_Tool(Spray, 2);
    // Dropping the hold at once lets the blows play by themselves: moves no longer drag the
    // chisel, and lifting the finger doesn't send it home early.
    held_ = false;
}

void Level_3_Bone_Clean::sprayStep() {
    if (dirty_->opacity() >= kSprayMinDirt && centreBoxesMeet(dirty_, kPartBox, use_, kSprayBox)) {
        dirty_->setOpacity(dirty_->opacity() - kSprayDirt);
        eng::log("Opacity %d", dirty_->opacity());
        ++stepCounter_;
        eng::log("counter %d", stepCounter_);
        addProgress(kSprayProgress);
        if (dirty_->opacity() <= kSprayDoneAt) {
            progress_->setPercentage(100);
            stepCounter_ = 0;
            stopToolSound();
            if (hint()) hint()->Particle(kStation, 0.5f, false);
            use_->runAction(eng::Sequence::create({eng::MoveTo::create(kToolHome, toolHome(Spray)),
                                                   eng::Hide::create(), eng::Call::create([this] {
                                                       // The bar is sent out as soon as the spray hides,
                                                       // with no pause, so its tag is back to Tag_Todo
                                                       // before the towel can be picked and call it in
                                                       // again.
                                                       thumb(Spray)->setOpacity(kThumbDimmed);
                                                       Exit_Progress_Bar();
                                                   })}));
            Enable_Tool(Towel, 0);
            held_ = false;
            if (spray_) {
                spray_->setVisible(false);
                spray_->stopSystem();
            }
            // Wakes the drops the spray missed as well, since the towel needs all nine to finish.
            for (int i = 1; i <= kDrops; ++i) {
                drop(i)->setTag(Tag_Done);
                drop(i)->setVisible(true);
                startDripping(i);
            }
            return;
        }
    }
    if (dirty_->opacity() > kDropsWakeAt) return;
    for (int i = 1; i <= kDrops; ++i) {
        eng::Sprite* d = drop(i);
        // For drops Tag_Todo means dry and Tag_Done means wet and ready for the towel. One drop
        // wakes per move, whenever the spray comes near it.
        if (d->tag() == Tag_Todo && centreBoxesMeet(d, kDropWakeBox, use_, kSprayReach)) {
            d->setTag(Tag_Done);
            d->setVisible(true);
            startDripping(i);
            return;
        }
    }
}

// Each drop draws its own two falls of 5 to 10 and its own wait, so the drops run out of step. The
// falls are relative moves, so without the Place the drop would sink further on every round.
void Level_3_Bone_Clean::startDripping(int i) {
    eng::Rng& rng = eng::rng::shared();
    const float a = static_cast<float>(rng.uniformInt(5, 10));
    const float b = static_cast<float>(rng.uniformInt(5, 10));
    const double wait = rng.uniformReal(0.5, 0.7);
    drop(i)->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::MoveBy::create(1, {0, -a}), eng::MoveBy::create(1, {0, -b}), eng::FadeOut::create(1),
         eng::Place::create(kDropSpots[i - 1]), eng::Delay::create(wait), eng::FadeIn::create(0)})));
}

void Level_3_Bone_Clean::towelStep() {
    rubSound(kToolRows[Towel - 1].rubSound, kToolRows[Towel - 1].rubLength);
    int hit = 0;
    // Only wet drops count. Wiping one sets it back to Tag_Todo, so each gives a single stroke.
    for (int i = 1; i <= kDrops && !hit; ++i)
        if (drop(i)->tag() == Tag_Done && centreBoxesMeet(drop(i), kDropBox, use_, kTowelBox)) hit = i;
    if (!hit) return;
    addProgress(kTowelProgress);
    ++stepCounter_;
    eng::Sprite* d = drop(hit);
    d->setTag(Tag_Todo);
    d->stopAllActions();
    d->setVisible(false);
    dirty_->setOpacity(dirty_->opacity() - kTowelDirt);
    clean_->setOpacity(clean_->opacity() + kTowelClean);
    if (stepCounter_ < kTowelStrokes) return;

    progress_->setPercentage(100);
    stopToolSound();
    // Nine strokes take the dirt from 49 to 4 and the clean picture from 150 to 195; these lines
    // close the remaining gap.
    dirty_->setOpacity(0);
    clean_->setOpacity(255);
    stepCounter_ = 0;
    if (hint()) hint()->Particle(kStation, 0.5f, false);
    use_->runAction(eng::Sequence::create(
        {eng::MoveTo::create(kToolHome, toolHome(Towel)), eng::Hide::create(), eng::Call::create([this] {
             thumb(Towel)->setOpacity(kThumbDimmed);
             Tool_Exit();
         }),
         eng::Delay::create(kPauseAfterTool), eng::Call::create([this] { Exit_Progress_Bar(); })}));
    // The count must rise before it is read, as it then names the slot for this part. The slot is
    // captured by value for the callback that runs after the flight.
    addFound();
    const int slot = foundCount();
    clean_->runAction(eng::Sequence::create(
        {flightToSlot(slot), eng::ScaleTo::create(0, kFlightScale), eng::Call::create([this, slot] {
             foundThumbnail(slot)->setVisible(true);
             passGate([this] { reset_item(); });
         })}));
    held_ = false;
}

void Level_3_Bone_Clean::onTouchesEnded(eng::Touch*, eng::Event*) {
    if (!held_) return;
    if (pickedPart_ >= 1) {
        // The part flies back on its own; the pick ends now, so a tool picked during the flight
        // is the one dragged.
        eng::Sprite* part = dirtyPart(pickedPart_);
        // The callback keeps its own pointer to the part because pickedPart_ is cleared right
        // away. The part stays in front of the others until it lands.
        part->runAction(eng::Sequence::create({eng::MoveTo::create(kBackToSlot, dirtSlot(pickedPart_)),
                                               eng::Call::create([part] { part->setLocalZOrder(kPartZ); })}));
        pickedPart_ = 0;
    } else if (pickedTool_ >= 1) {
        // A tool put down early keeps its progress: stepCounter_, the bar and the tags are left
        // alone, so the next pick carries on from there.
        use_->runAction(eng::Sequence::create({eng::MoveTo::create(kToolHome, toolHome(pickedTool_)),
                                               eng::Hide::create(), eng::Place::create(kParking)}));
        if (pickedTool_ == Spray && spray_) {
            spray_->setVisible(false);
            spray_->stopSystem();
        }
        if (pickedTool_ == Soap && soap_) {
            soap_->setVisible(false);
            soap_->stopSystem();
        }
        stopToolSound();
    }
    held_ = false;
}

// Undoes what cleaning left behind: the clean sprite's half scale and place in the panel, the
// faded bubbles and the pulse they stopped in. Setting dirty_ back to Tag_Todo is what lets
// dragPart accept another part.
void Level_3_Bone_Clean::reset_item() {
    ++currentItem_;
    clean_->setScale(1);
    clean_->setPosition(kStation);
    clean_->setOpacity(0);
    dirty_->setOpacity(255);
    dirty_->setVisible(false);
    dirty_->setTag(Tag_Todo);
    for (eng::Sprite* b : bubbles_) {
        b->setScale(1);
        b->setOpacity(255);
        b->setTag(Tag_Todo);
        b->setVisible(false);
    }
    for (eng::Sprite* d : drops_) {
        d->setTag(Tag_Todo);
        d->setVisible(false);
    }
}

void Level_3_Bone_Clean::completionBegins() {
    eng::log("View complete");
}
