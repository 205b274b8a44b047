/*
 * Carries the eight treatment steps from a tool meeting its target to the next tool coming in.
 * Tools 1 to 3 hand their work to the shared pluck and rub routines, with a callback that ends the
 * step; tools 4 to 7 tag the four places they treat and count them in done_count. These steps
 * share that count, so it goes back to 0 as each of them ends. An index from 1 to 4 means the same
 * place in the sprite arrays and in kPlaces. Step 7 passes through the watch layer, step 8 through
 * the popup to the end of the treatment.
 */
#include "common/coin_panal.h"
#include "common/hand_indication.h"
#include "eng/actions.h"
#include "eng/audio.h"
#include "eng/particle_system.h"
#include "eng/skeleton.h"
#include "eng/sprite.h"
#include "treatment/blood_collector.h"
#include "treatment/dino_treatment_10.h"
#include "treatment/dino_treatment_10_tables.h"
#include "treatment/dropper.h"
#include "treatment/met_target.h"
#include "treatment/needle_pass.h"
#include "treatment/step_actions.h"
#include "treatment/target_tags.h"
#include "treatment/treatment_effects.h"
#include "treatment/watch_layer.h"

using namespace d10;

void Dino_Treatment_10::Tool1_Action() {
    pluck(1, numbered(pluck_bit), kTweezers, [this] {
        Exit_Plate_With_Tool(1, 1.0f);
        gateAfter(2.0f, 2);
    });
}

void Dino_Treatment_10::Tool2_Action() {
    rub(2, numbered(towel_dirt), kTowel, dust_particle, [this] {
        Exit_Plate_With_Tool(2, 0);
        Exit_Progress_Bar();
        gateAfter(1.0f, 3);
    });
    // Checked after rub, so that a drag which ended inside it hides the dust as well.
    if (!tool_in_hand) dust_particle->setVisible(false);
}

void Dino_Treatment_10::Tool3_Action() {
    // An absolute scale: setting it again on each call does not widen the dot further.
    hitDot->setScaleX(3);
    rub(3, numbered(spray_dirt), kSpray, spray_particle, [this] {
        Exit_Plate_With_Tool(3, 0);
        Exit_Progress_Bar();
        gateAfter(1.0f, 4);
    });
    if (!tool_in_hand) spray_particle->setVisible(false);
}

// Called at the end of a tool's sequence, once per treated place. With done_count at 1 to 3 the
// tool stays in play; at 4 it is sent away and the next one is booked by number, so tool 4 leads
// to tool 5. The next tool counts from 0 again.
void Dino_Treatment_10::stepEndAfterHit(int tool) {
    if (done_count < kSpots) return;
    Exit_Plate_With_Tool(tool, 1.0f);
    gateAfter(2.0f, tool + 1);
    done_count = 0;
}

void Dino_Treatment_10::Tool4_Action() {
    const int i = firstMet(numbered(blood_patches), Tag_Todo, [this](eng::Sprite* p) { return tipMeets(p); });
    // 0 means that the tip meets no patch still to do; real places start at 1.
    if (i == 0) return;
    ++done_count;
    endDrag();
    std::vector<eng::FiniteTimeAction*> collect = collectBlood(
        background_, hints(), uses_[4], blood_patches[i], kPlaces[i].collector, toolSpec(4).home);
    // The step is complete as soon as the fourth patch is hit, but the tool leaves only when the
    // sequence below has played out.
    if (done_count >= kSpots) completeStep(4);
    collect.push_back(showThumb(4));
    collect.push_back(call([this] { stepEndAfterHit(4); }));
    runToolSequence(4, std::move(collect));
}

void Dino_Treatment_10::Tool5_Action() {
    // Searches the same patches as tool 4, but for Tag_Done, so a patch has to carry that tag
    // before drops can treat it. Tag_Done_Twice then takes it out of the search, and touching it
    // again during the fade counts nothing.
    const int i = firstMet(numbered(blood_patches), Tag_Done, [this](eng::Sprite* p) { return tipMeets(p); });
    if (i == 0) return;
    endDrag();
    ++done_count;
    blood_patches[i]->setTag(Tag_Done_Twice);
    blood_patches[i]->runAction(eng::FadeOut::create(1.0));
    if (done_count >= kSpots) completeStep(5);
    std::vector<eng::FiniteTimeAction*> drops =
        DropperDrops(uses_[5], drop_particle, kPlaces[i].dropper, toolSpec(5).home);
    drops.push_back(showThumb(5));
    drops.push_back(call([this] { stepEndAfterHit(5); }));
    runToolSequence(5, std::move(drops));
    hints()->Particle(kPlaces[i].blood, 2.0f, false);
}

void Dino_Treatment_10::Tool6_Action() {
    const int w = firstMet(numbered(wounds), Tag_Todo, [this](eng::Sprite* s) { return tipMeets(s); });
    if (w == 0) return;
    endDrag();
    ++done_count;
    // Tagged before the needle starts, so the same wound cannot be found and counted twice while
    // the sequence runs.
    wounds[w]->setTag(Tag_Done);
    if (done_count >= kSpots) completeStep(6);
    const PlaceRow& row = kPlaces[w];
    runToolSequence(6, {
                           NeedlePass(uses_[6], row.needleStart, row.needleEnd, numbered(stitches[w])),
                           eng::MoveTo::create(0.2, toolSpec(6).home),
                           eng::Hide::create(),
                           showThumb(6),
                           call([this] {
                               show_hand_hint(6);
                               stepEndAfterHit(6);
                           }),
                       });
    hints()->Particle(row.wound, 1.5f, false);
}

void Dino_Treatment_10::Tool7_Action() {
    for (int w = 1; w <= kSpots; ++w) {
        // Progress is kept in the bandage's tag, but the touch is tested against the wound, since
        // the bandage grows to full size only after the hit.
        if (bandages[w]->tag() != Tag_Todo || !tipMeets(wounds[w])) continue;
        tool_in_hand = false;
        ++done_count;
        hints()->HideArrow1();
        bandages[w]->setTag(Tag_Done);
        bandages[w]->runAction(eng::ScaleTo::create(0.2, 1.0f));
        play("DT_Cream.mp3");
        hints()->Particle(wounds[w]->position(), 0.5f, false);
        if (done_count >= kSpots) completeStep(7);
        runToolSequence(7, {
                               eng::MoveTo::create(0, toolSpec(7).home),
                               eng::Hide::create(),
                               call([this] {
                                   show_hand_hint(7);
                                   if (done_count < kSpots) return;
                                   // The wounds are gone after 2 s, while open_watch_layer keeps
                                   // the bandages over them for 7 s, so healed skin appears when
                                   // the bandages fade.
                                   for (int i = 1; i <= kSpots; ++i)
                                       wounds[i]->runAction(eng::Sequence::create(
                                           {eng::Delay::create(1.0), eng::FadeOut::create(1.0)}));
                                   Exit_Plate_With_Tool(7, 0);
                                   open_watch_layer();
                                   done_count = 0;
                               }),
                           });
    }
}

void Dino_Treatment_10::open_watch_layer() {
    // Tool 8 is booked only in this callback, so step 8 cannot begin before the watch layer calls
    // back.
    watch_->open([this] {
        close_watch_layer();
        gateAfter(1.0f, 8);
    });
    for (int i = 1; i <= kSpots; ++i) {
        bandages[i]->runAction(eng::Sequence::create({eng::Delay::create(7.0), eng::FadeOut::create(0.5)}));
        for (int k = 1; k <= kStitchesPerWound; ++k) stitches[i][k]->setVisible(false);
    }
}

void Dino_Treatment_10::close_watch_layer() {
    watch_->close();
}

void Dino_Treatment_10::Tool8_Action() {
    if (xray_.take(hitDot, hints()) == 0) return;
    DoubleBeep(background_);
    completeStep(8);
    // The delays depend on each other: afterPopup starts moves of 0.2 s, tidyUp comes 0.5 s after
    // it and so shrinks sprites that have come to rest, and TreatmentEnd follows 1 s later.
    runToolSequence(8, {
                           PulseTwice(1.05f),
                           eng::Delay::create(1.0),
                           PopupPush("Dino_10_Xray_Puzzle"),
                           eng::Delay::create(0.1),
                           call([this] { afterPopup(); }),
                           eng::Delay::create(0.5),
                           call([this] { tidyUp(); }),
                           eng::Delay::create(1.0),
                           call([this] { TreatmentEnd(); }),
                       });
    endDrag();
}

void Dino_Treatment_10::afterPopup() {
    xray_.frame()->setVisible(false);
    hints()->Particle(kAfterPopupPoint, 0.5f, false);
    thumbs_[8]->runAction(eng::MoveTo::create(0.2, toolSpec(8).home));
    // A relative move: a tool at x 673 ends at -727, out of view on the left.
    uses_[8]->runAction(eng::MoveBy::create(0.2, {-1400, 0}));
}

void Dino_Treatment_10::tidyUp() {
    Exit_Plate_With_Tool(8, 1.0f);
    uses_[8]->setScale(0);
    thumbs_[8]->setScale(0);
}

void Dino_Treatment_10::TreatmentEnd() {
    hints()->Particle({512, 384}, 0.5f, true);
    dinosaur_->addAnimation(0, "3_trtment_view_happy2", true);
    // NextCall waits 1 s on the scene's own action, while OpenLevelUnlock below is called at once
    // and so comes first.
    runAction(eng::Sequence::create({eng::Delay::create(1.0), call([this] { overlay()->NextCall(); })}));
    OpenLevelUnlock();
}
