/*
 * Carries out the eight tool steps of dinosaur 12. Steps 5 to 8 take a target under the tip, mark
 * it and count it in done_count straight away, then run a sequence whose last callbacks read the
 * count again to choose between another round and the next tool. The count is shared, so it is set
 * back to zero before the next step can use it. The wounds link steps 5 to 7: their tags go from
 * to do to done to done twice, and the bandages are then laid by testing against them.
 */
#include "common/coin_panal.h"
#include "common/hand_indication.h"
#include "eng/actions.h"

#include "eng/particle_system.h"
#include "eng/skeleton.h"
#include "eng/sprite.h"
#include "treatment/dino_treatment_12.h"
#include "treatment/dino_treatment_12_tables.h"
#include "treatment/dropper.h"
#include "treatment/step_actions.h"
#include "treatment/target_tags.h"
#include "treatment/treatment_effects.h"
#include "treatment/watch_layer.h"

using namespace d12;

// The bits are children of the scene and not of the tray, so they need a move of their own. Its
// one-second delay matches the exit delay that steps 1 and 2 give the plate; change one and the
// bits no longer leave with the tray.
template <std::size_t N>
void Dino_Treatment_12::sendAwayWithTheTray(const std::array<eng::Sprite*, N>& bits) {
    for (eng::Sprite* bit : numbered(bits))
        bit->runAction(eng::Sequence::create({eng::Delay::create(1.0), eng::MoveTo::create(0.5, kTrayGone)}));
}

void Dino_Treatment_12::Tool1_Action() {
    pluck(1, numbered(first_bits), kFirstTweezers, [this] {
        Exit_Plate_With_Tool(1, 1.0f);
        // Both delays start together: the first plate leaves after one second and the second comes
        // after two, when the bits have gone.
        Enter_Plate_With_Tool(2, 2.0f);
        shadow_->runAction(eng::Delay::create(1.0));
        sendAwayWithTheTray(first_bits);
    });
}

void Dino_Treatment_12::Tool2_Action() {
    pluck(2, numbered(second_bits), kSecondTweezers, [this] {
        Exit_Plate_With_Tool(2, 1.0f);
        Enter_Plate_With_Tool(3, 2.0f);
        sendAwayWithTheTray(second_bits);
    });
}

void Dino_Treatment_12::Tool3_Action() {
    rub(3, {&towel_dirt, 1}, kTowel, dust_particle, [this] { stepEnd(3, 0, 1.0f); });
    // Checked after rub, because the drag may be over by then and the dust should not stay on the
    // screen.
    if (!tool_in_hand) dust_particle->setVisible(false);
}

void Dino_Treatment_12::Tool4_Action() {
    // Makes the hit dot three times as wide before rub tests it, so the spray reaches spots on
    // either side of the nozzle.
    hitDot->setScaleX(3);
    rub(4, numbered(spray_spots), kSpray, spray_particle, [this] { stepEnd(4, 0, 1.0f); });
    if (!tool_in_hand) spray_particle->setVisible(false);
}

void Dino_Treatment_12::Tool5_Action() {
    // The wounds count from 1, which leaves 0 free to mean that none is under the tip.
    const int w = firstUnderTip(numbered(wounds), Tag_Todo);
    if (w == 0) return;
    DoubleBeep(background_);
    ++done_count;
    hints()->HideArrow1();
    // Tagged before the sequence starts, so that the hint shown at its end already points to the
    // next wound, and step 6 can find this one.
    wounds[w]->setTag(Tag_Done);
    if (done_count >= kWounds) completeStep(5);
    // Sets the tool exactly on the wound for the two pulses, wherever the finger had brought it.
    uses_[5]->setPosition(kWoundRows[w].wound);
    runToolSequence(5, {
                           PulseTwice(1.1f),
                           PopupPush("Dino_12_cut_stich"),
                           eng::Delay::create(0.1),
                           eng::MoveTo::create(0.2, toolSpec(5).home),
                           eng::Hide::create(),
                           call([this, w] { afterStitch(w); }),
                           eng::Delay::create(0.5),
                           call([this] {
                               // After the first and second wound the step stays open for another
                               // drag; only the third sends the tool away and calls the dropper.
                               if (done_count < kWounds) return;
                               uses_[5]->setScale(0);
                               Exit_Plate_With_Tool(5, 1.0f);
                               Enter_Plate_With_Tool(6, 2.0f);
                               done_count = 0;
                           }),
                       });
    tool_in_hand = false;
}

void Dino_Treatment_12::afterStitch(int wound) {
    hints()->Particle(kStitchedParticle, 0.5f, false);
    thumbs_[current_tool]->setVisible(true);
    // Black at an opacity of 150 out of 255 turns the stitched wound into a faint dark mark. It
    // stays visible for the dropper and is faded out later under the watch.
    wounds[wound]->setColor({0, 0, 0});
    wounds[wound]->setOpacity(150);
    // After the third wound no target is left for tool 5, so this shows nothing.
    show_hand_hint(5);
}

void Dino_Treatment_12::Tool6_Action() {
    // Only stitched wounds count here, and the second tag set below keeps a wound from getting
    // drops twice.
    const int w = firstUnderTip(numbered(wounds), Tag_Done);
    if (w == 0) return;
    endDrag();
    ++done_count;
    wounds[w]->setTag(Tag_Done_Twice);
    if (done_count >= kWounds) completeStep(6);
    std::vector<eng::FiniteTimeAction*> drops =
        DropperDrops(uses_[6], drop_particle, kWoundRows[w].dropper, toolSpec(6).home);
    // The closing callback is added behind the dropper's own actions, so the thumb comes back and
    // the count is checked only when the drops are finished.
    drops.push_back(call([this] {
        thumbs_[current_tool]->setVisible(true);
        if (done_count < kWounds) return;
        Exit_Plate_With_Tool(6, 1.0f);
        Enter_Plate_With_Tool(7, 2.0f);
        done_count = 0;
    }));
    runToolSequence(6, std::move(drops));
    hints()->Particle(kWoundRows[w].wound, 2.0f, false);
}

void Dino_Treatment_12::Tool7_Action() {
    for (int w = 1; w <= kWounds; ++w) {
        // The tag is read from the bandage but the tip is tested against the wound, because a
        // bandage not yet laid is scaled to nothing.
        if (bandages[w]->tag() != Tag_Todo || !tipMeets(wounds[w])) continue;
        tool_in_hand = false;
        ++done_count;
        hints()->HideArrow1();
        bandages[w]->setTag(Tag_Done);
        bandages[w]->runAction(eng::ScaleTo::create(0.2, 0.7f));
        play("DT_Cream.mp3");
        hints()->Particle(wounds[w]->position(), 0.5f, false);
        if (done_count >= kWounds) completeStep(7);
        runToolSequence(7, {
                               eng::MoveTo::create(0, toolSpec(7).home),
                               eng::Hide::create(),
                               call([this] {
                                   show_hand_hint(7);
                                   if (done_count < kWounds) return;
                                   // This step brings in no plate itself: the watch opens first,
                                   // and its callback fetches the next tool.
                                   Exit_Plate_With_Tool(7, 0);
                                   open_watch_layer();
                                   done_count = 0;
                               }),
                           });
    }
}

void Dino_Treatment_12::open_watch_layer() {
    watch_->open([this] {
        close_watch_layer();
        // No other tool has been brought in since the bandages, so current_tool is still 7 and
        // this fetches the X-ray tool.
        Enter_Plate_With_Tool(current_tool + 1, 1.0f);
    });
    for (int w = 1; w <= kWounds; ++w) {
        for (eng::Sprite* healed : {bandages[w], wounds[w]})
            healed->runAction(eng::Sequence::create({eng::Delay::create(7.0), eng::FadeOut::create(0.5)}));
    }
}

void Dino_Treatment_12::close_watch_layer() {
    watch_->close();
}

void Dino_Treatment_12::Tool8_Action() {
    // Areas count from 1, and 0 means that nothing was found on this move.
    const int area = xray_.take(hitDot, hints());
    if (area == 0) return;
    const AreaRow& row = kAreaRows[area];
    // The one bone sprite and the one hint are reused for both areas, so they are set from the
    // area's row before the game opens.
    xray_.bone()->setTexture(row.bone);
    xray_.hint()->setPosition(row.hintAt);
    ++done_count;
    DoubleBeep(background_);
    if (done_count >= kAreas) completeStep(8);
    runToolSequence(8, {
                           PulseTwice(1.05f),
                           eng::Delay::create(1.0),
                           PopupPush(row.popup),
                           eng::Delay::create(0.1),
                           call([this, area] { afterPopup(area); }),
                           eng::Delay::create(0.5),
                           eng::Delay::create(1.0),
                           call([this] {
                               if (done_count >= kAreas) TreatmentEnd();
                           }),
                       });
    endDrag();
}

void Dino_Treatment_12::afterPopup(int area) {
    xray_.frame()->setVisible(false);
    // The zones are stored from 0 while areas count from 1, so area 2 reads zone 1.
    hints()->Particle(kXrayZones[static_cast<std::size_t>(area - 1)].arrow, 0.5f, false);
    // After the second bone the tool slides off to the left. The sequence then waits another 1.5 s
    // before TreatmentEnd, so the slide of 0.2 s is over when the tool is scaled to nothing.
    if (done_count >= kAreas) uses_[8]->runAction(eng::MoveBy::create(0.2, {-1400, 0}));
}

// Runs once both areas are done. The overlay is called at once, as the waiting has already been
// done in the sequence of step 8.
void Dino_Treatment_12::TreatmentEnd() {
    uses_[8]->setScale(0);
    Exit_Plate_With_Tool(8, 1.0f);
    hints()->Particle({512, 384}, 0.5f, true);
    dinosaur_->addAnimation(0, "3_trtment_view_happy2", true);
    overlay()->NextCall();
    OpenLevelUnlock();
    done_count = 0;
}
