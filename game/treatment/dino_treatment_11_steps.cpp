/*
 * Runs the steps of the dinosaur 11 treatment, each called while its tool is dragged and returning
 * at once when the tip meets no target. Steps share done_count and tool_in_hand, so a step that
 * counts has to leave the count at zero for the next. Tags on the sprites keep a target from being
 * taken twice. Steps 2 to 14 hand on through leaveThenGate, step 1 ends by emptying its container
 * into the bin, and step 15 ends the treatment.
 */
#include "common/coin_panal.h"
#include "common/hand_indication.h"
#include "common/sound_action.h"
#include "eng/actions.h"
#include "eng/audio.h"
#include "eng/particle_system.h"
#include "eng/rng.h"
#include "eng/skeleton.h"
#include "eng/sprite.h"
#include "treatment/dino_treatment_11.h"
#include "treatment/dino_treatment_11_tables.h"
#include "treatment/step_actions.h"
#include "treatment/target_tags.h"
#include "treatment/treatment_effects.h"

using namespace d11;

// Both times count from this call, so wait has to outlast exitDelay. The callers keep one second
// between them: step 3 passes 1 and 2, so its plate leaves after one second and the gate to step 4
// follows after two.
void Dino_Treatment_11::leaveThenGate(int tool, float exitDelay, float wait, int next) {
    Exit_Plate_With_Tool(tool, exitDelay);
    gateAfter(wait, next);
}

void Dino_Treatment_11::Tool1_Action() {
    // Litter is numbered from 1. The search stops at the first item still to do under the tip, and
    // k ends at kLitter + 1 when there is none.
    int k = 1;
    while (k <= kLitter && !(litter_[k]->tag() == Tag_Todo && tipMeets(litter_[k]))) ++k;
    if (k > kLitter) return;
    ++done_count;
    eng::Sprite* item = litter_[k];
    // The item becomes a child of the container before it is placed, because kInContainer is
    // measured in the container's own space. From then on it travels with the container.
    item->reparent(thumbs_[1], 1);
    // Pauses the drag while this item drops in; the closing callback below takes it up again
    // unless this was the last one.
    tool_in_hand = false;
    play("DT_Put_Sound.mp3");
    hints()->HideArrow1();
    item->setTag(Tag_Done);
    item->setPosition(kInContainer);
    eng::Rng& rng = eng::rng::shared();
    const auto a = static_cast<float>(rng.uniformInt(25, 60));
    const auto b = static_cast<float>(rng.uniformInt(40, 70));
    if (done_count >= kLitter) completeStep(1);
    runToolSequence(1, item,
                    {
                        eng::Spawn::create({
                            eng::MoveBy::create(0.5, {a, b}),
                            eng::RotateTo::create(0.5, 720),
                            eng::ScaleTo::create(0.5, 0.95f),
                            SoundAction::create("DT_Dustbin_Catch.mp3", 0.76f),
                        }),
                        call([this] {
                            show_arrow_hint();
                            // The count is read when the drop has ended. With 8 items, the first
                            // seven resume the drag and the eighth empties the container.
                            if (done_count < kLitter) {
                                // The drag goes on with the next move, even of a new touch.
                                tool_in_hand = true;
                                return;
                            }
                            emptyTheContainer();
                        }),
                    });
    // The sparkle takes its place from the table, since the item's own position is now relative to
    // the container.
    hints()->Particle(kTargetRows[static_cast<std::size_t>(k)].litter, 1.0f, false);
}

// The times here depend on each other. The container reaches the bin at 0.2 s, just as the first
// item leaves it; the eighth leaves at 1.6 s and finishes falling at 2.3 s. The bin goes at 2.7 s
// and the container at 3.2 s, so a longer fall or more items need later exits.
void Dino_Treatment_11::emptyTheContainer() {
    Enter_Dustbin();
    done_count = 0;
    runToolSequence(1, thumbs_[1],
                    {
                        eng::MoveTo::create(0.2, kOverTheBin),
                        eng::Delay::create(kContainerWait),
                        eng::MoveBy::create(0.3, {-500, 0}),
                    });
    for (int k = 1; k <= kLitter; ++k)
        background_->runAction(eng::Sequence::create({
            // Staggers the items by their number, so they tumble into the bin one after another.
            eng::Delay::create(0.2 * k),
            call([this, k] { change_parent_Dust(k); }),
        }));
    scheduleOnce(&Dino_Treatment_11::Exit_Dustbin, kBinLeavesAfter);
    // Later steps test against the hit dot's box, as the trimmer does, so its scale goes back to 1
    // here.
    hitDot->setScale(1);
}

// Moves one item from the container to the bin. The new parent comes first because kInBin is in
// the bin's space; the fall of 400 is then relative to that point.
void Dino_Treatment_11::change_parent_Dust(int k) {
    eng::Sprite* item = litter_[k];
    item->reparent(dustbin_.bin(), k);
    item->setPosition(kInBin);
    item->runAction(eng::Spawn::create({
        eng::MoveBy::create(0.7, {0, -400}),
        eng::RotateTo::create(0.7, 720),
        SoundAction::create("DT_Put_Sound.mp3", 0.76f),
    }));
}

void Dino_Treatment_11::Tool2_Action() {
    pluck(2, numbered(pluck_bits), kTweezers, [this] { leaveThenGate(2, 0, 1.0f, 3); });
}

void Dino_Treatment_11::Tool3_Action() {
    // The hair clippings follow the trimmer on every move, including those that cut nothing, so
    // this comes before the stroke test.
    if (hair_particle) hair_particle->setPosition(uses_[3]->position() + kHairParticleShift);
    if (!trimStroke(hair_, trim_point, last_trim_point, hitDot->boundingBox(), hair_particle, hints(),
                    background_))
        return;
    // Only strokes that trimStroke accepts are counted. The step ends at 24, so the last box may
    // stay untouched.
    if (++done_count >= kTrimThreshold) finishTrimming();
}

void Dino_Treatment_11::finishTrimming() {
    stopTrimmer(loop_sfx_id, hair_particle, hints(), kTrimDoneAt, hair_);
    done_count = 0;
    tool_in_hand = false;
    completeStep(3);
    std::vector<eng::FiniteTimeAction*> closing = homeAndThumb(3);
    // The plate is told to leave only after the actions from homeAndThumb have run, so the trimmer
    // is back home by then.
    closing.push_back(call([this] { leaveThenGate(3, 1.0f, 2.0f, 4); }));
    closing.push_back(eng::Delay::create(1.0));
    runToolSequence(3, std::move(closing));
}

void Dino_Treatment_11::Tool4_Action() {
    hitDot->setScaleX(kSprayStretch);
    rub(4, numbered(stains_), kSpray, spray_particle, washStepEnd(4));
    // Read after rub, so that a drag which has ended by then also takes the spray off the screen.
    if (!tool_in_hand && spray_particle) spray_particle->setVisible(false);
}

// Builds the ending shared by steps 4, 5, 6, 9 and 10, which also take the progress bar away. The
// tool number is copied into the closure, which runs long after this call has returned; for tool 5
// it gates to 6.
std::function<void()> Dino_Treatment_11::washStepEnd(int tool) {
    return [this, tool] {
        leaveThenGate(tool, 0, 1.0f, tool + 1);
        Exit_Progress_Bar();
    };
}

void Dino_Treatment_11::Tool5_Action() {
    // Steps 5, 6 and 7 soap, rinse and dry the same pass_a, so each works on what the one before
    // left there. Steps 9 to 11 do the same with pass_b.
    soapSpot(5, pass_a, soap_particle, washStepEnd(5));
}

void Dino_Treatment_11::Tool6_Action() {
    rinseSpot(6, pass_a, shower_particle_1, washStepEnd(6));
}

void Dino_Treatment_11::Tool7_Action() {
    dryDrop(7, pass_a, [this] { leaveThenGate(7, 0, 1.0f, 8); });
}

void Dino_Treatment_11::Tool8_Action() {
    // The bottle carries the tag itself: it pours once, and later moves over the zone stop here.
    if (uses_[8]->tag() != Tag_Todo || !tipMeets(kShampooZone)) return;
    uses_[8]->setTag(Tag_Done);
    completeStep(8);
    std::vector<eng::FiniteTimeAction*> tipping{
        eng::MoveTo::create(0.2, kShampooPoint),
        eng::RotateTo::create(0.2, -90),
        call([this] {
            // Without a particle only the drops and their sound are skipped; the bottle still tips
            // back and the step still ends.
            if (!shampoo_particle) return;
            shampoo_particle->resetSystem();
            shampoo_particle->runAction(eng::Repeat::create(SoundAction::create("DT_drop.mp3", 0.36f), 4));
        }),
        eng::Delay::create(2.0),
        eng::RotateTo::create(0.2, 0),
    };
    // The way home is appended after the bottle is upright again, 2.6 s into the sequence, and the
    // hand-over to step 9 comes last.
    for (eng::FiniteTimeAction* a : homeAndThumb(8)) tipping.push_back(a);
    tipping.push_back(call([this] { leaveThenGate(8, 0, 1.0f, 9); }));
    runToolSequence(8, std::move(tipping));
    endDrag();
    hints()->Particle(kShampooDoneAt, 2.0f, false);
}

void Dino_Treatment_11::Tool9_Action() {
    soapSpot(9, pass_b, soap_particle, washStepEnd(9));
}

void Dino_Treatment_11::Tool10_Action() {
    rinseSpot(10, pass_b, shower_particle_2, washStepEnd(10));
}

void Dino_Treatment_11::Tool11_Action() {
    dryDrop(11, pass_b, [this] { leaveThenGate(11, 0, 1.0f, 12); });
}

void Dino_Treatment_11::Tool12_Toy_Action() {
    toyAction(kToys, [this] {
        done_count = 0;
        // One action serves the toy tools from 12 on, so the tool to send away is read when the
        // callback runs. The next step is 15, past the other toy numbers.
        leaveThenGate(current_tool, 1.0f, 2.0f, 15);
    });
}

void Dino_Treatment_11::Tool15_Action() {
    if (uses_[15]->tag() != Tag_Todo || !tipMeets(kMouthZone)) return;
    play("DT_Eat.mp3");
    hints()->HideArrow1();
    uses_[15]->setPosition(kMouthPoint);
    completeStep(15);
    runToolSequence(15, {
                            call([this] {
                                uses_[15]->setTag(Tag_Done);
                                if (eating_particle) eating_particle->resetSystem();
                            }),
                            eng::ScaleTo::create(1.0, 0.0f),
                            eng::Delay::create(0.1),
                            eng::Delay::create(0.5),
                            call([this] { TreatmentEnd(); }),
                        });
    endDrag();
    hints()->Particle(kMouthPoint, 1.1f, false);
}

void Dino_Treatment_11::TreatmentEnd() {
    Exit_Plate_With_Tool(current_tool, 1.0f);
    hints()->Particle({512, 384}, 2.0f, true);
    dinosaur_->addAnimation(0, "3_trtment_view_happy2", true);
    // The overlay is called two seconds later to leave time for the closing effects, while the
    // level unlock below happens at once.
    runAction(eng::Sequence::create({eng::Delay::create(2.0), call([this] { overlay()->NextCall(); })}));
    OpenLevelUnlock();
}
