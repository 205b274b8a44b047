/*
 * Plays the first five steps of the popup: two injections, a dettol rub, a line drawn with a pen,
 * the same line cut, and a heart put in place. Each action tests the held tool against its target,
 * records the progress, and at the end of its step calls completeStep and puts the tool away. In
 * steps 1 to 4 a closing sequence then takes the plate out and brings the next one in. The steps
 * share done_count, so each one that counts leaves it at 0 for the next.
 */
#include "common/guarded_sound.h"
#include "common/hand_indication.h"
#include "common/parking.h"
#include "eng/actions.h"
#include "eng/audio.h"
#include "eng/log.h"
#include "eng/particle_system.h"
#include "eng/progress_timer.h"
#include "eng/render_actions.h"
#include "eng/sprite.h"
#include "popups/dino_6_popup.h"
#include "popups/dino_6_popup_tables.h"
#include "popups/raising_rub.h"
#include "treatment/target_tags.h"

using namespace d6p;

namespace {

constexpr RaisingRub kDettolRub{
    .step = 2,
    .barStep = 0.8f,
    .full = 250,
    .sound = "DT_cotton_rub.mp3",
    .clipLength = 0.63f,
    .logFormat = "Tool2_Dirt=%d",
};

// How the pen and the cutter take the dots of the line.
struct LinePass {
    int from;
    int to;
    const char* sound;
    float clipLength;
};
constexpr LinePass kPen{Tag_Todo, Tag_Done, "DT_Draw.mp3", 3.94f};
// The cutter starts from Tag_Done, the tag the pen's pass ends on, so both tools work through one
// set of dots in turn. The two rows have to change together.
constexpr LinePass kCutter{Tag_Done, Tag_Done_Twice, "DT_cutter.mp3", 0.36f};

}  // namespace

// Returns after the first hit, so one call gives at most one injection even if the tip meets both
// spots.
void Dino_6_Popup::Tool1_Action() {
    for (int k = 1; k <= 2; ++k) {
        if (tipMeets(injectionSpot(k)) && injectionSpot(k)->tag() == Tag_Todo) {
            inject(k);
            return;
        }
    }
}

void Dino_6_Popup::inject(int k) {
    eng::Sprite* spot = injectionSpot(k);
    ++done_count;
    // The tag is changed before the animation starts, so Tool1_Action can't take the same spot
    // again while the syringe is still moving.
    spot->setTag(Tag_Done);
    spot->setVisible(false);
    spot->stopAllActions();
    hitDot->setPosition(kParking);
    eng::Audio::instance().playEffect("DT_Injection.mp3");
    if (done_count >= 2) completeStep(1);
    eng::Sprite* syringe = useSprite(1);
    // The syringe jumps to a point beside the spot, so that its tip rather than its centre is
    // there. For spot 1, {607.95, 617.47} plus the tip offset {-55, -70} gives {552.95, 547.47},
    // close to the spot at {545.01, 546.82}.
    syringe->runAction(eng::Sequence::create({
        eng::Place::create(kInjectionPoints[static_cast<std::size_t>(k)]),
        eng::FrameAnimation::create(
            {"DT_Popup_Use_Tool_6_1.png", "DT_Popup_Use_Tool_6_1_1.png", "DT_Popup_Use_Tool_6_1_2.png"}, 0.5),
        eng::MoveTo::create(0.2, home(1)),
        eng::Hide::create(),
        eng::Call::create([this, syringe] {
            thumb(1)->setVisible(true);
            syringe->setTexture("DT_Popup_Use_Tool_6_1.png");
        }),
        eng::Call::create([this] {
            // The first injection stops here and leaves the count at 1. The count is cleared only
            // after this test, because clearing it in inject itself would keep the plates from
            // ever changing.
            if (done_count < 2) return;
            Exit_Plate_With_Tool(1, 1.0f);
            Enter_Plate_With_Tool(2, 2.0f);
            done_count = 0;
        }),
    }));
    endDrag();
    hints()->Particle(spot->position(), 1.0f, false);
}

// The cotton has two phases under one tool: until cotton_dipped is set only the bowl counts, and
// after that only the patch.
void Dino_6_Popup::cottonStep() {
    if (!cotton_dipped) {
        Tool2_dettol_apply_Action();
    } else {
        cottonParticle()->setPosition(touch_point.x, touch_point.y + 100);
        Tool2_Action();
    }
}

void Dino_6_Popup::Tool2_dettol_apply_Action() {
    if (!tipMeets(kBowlZone) || cotton_dipped) return;
    hints()->HideHand();
    hints()->HideArrow1();
    // Set before the dip is animated, so further moves over the bowl can't start a second dip.
    cotton_dipped = true;
    tool_in_hand = false;
    eng::Sprite* cotton = useSprite(2);
    cotton->runAction(eng::Sequence::create({
        eng::Place::create(kAboveBowl),
        eng::Call::create([cotton] { cotton->setLocalZOrder(10); }),
        eng::MoveTo::create(0.2, kInBowl),
        eng::Call::create([cotton] {
            eng::Audio::instance().playEffect("DT_snd_liquidsuck.mp3");
            cotton->setTexture("DT_Thumb_Use_4_3_1.png");
        }),
        eng::MoveTo::create(0.2, kAboveBowl),
        eng::Call::create([this] {
            show_hand_hint(2);
            // The thumb takes the dipped picture and waits above the bowl, so the cotton is picked
            // up again from there. patchClean undoes both changes.
            thumb(2)->setTexture("DT_Thumb_Use_4_3_1.png");
            thumb(2)->setPosition(kAboveBowl);
        }),
    }));
}

void Dino_6_Popup::Tool2_Action() {
    // A patch at full opacity takes no more rubbing, which keeps patchClean from running again on
    // it.
    if (!tipMeets(dettolPatch()) || dettolPatch()->opacity() == 255) return;
    hints()->HideHand();
    hints()->HideArrow1();
    if (kDettolRub.rub(dettolPatch(), barTimer(), backdrop_, cottonParticle(), loop_sfx_id)) patchClean();
}

void Dino_6_Popup::patchClean() {
    completeStep(2);
    hints()->Particle(kPatchAt, 0.1f, false);
    ++done_count;
    show_arrow_hint();
    cottonParticle()->stopSystem();
    cottonParticle()->setVisible(false);
    bowlRim()->setVisible(false);
    bowlBase()->runAction(eng::ScaleTo::create(0.3, 0.0f));
    stopLoopSound();
    barTimer()->setPercentage(100);
    done_count = 0;
    useSprite(2)->runAction(eng::Sequence::create({
        eng::MoveTo::create(0.2, home(2)),
        eng::Hide::create(),
        eng::Call::create([this] {
            thumb(current_tool)->setVisible(true);
            // Puts back the dry picture and the tray place that the dip replaced.
            thumb(2)->setTexture("DT_Thumb_Tool_4_3.png");
            thumb(2)->setPosition(kCottonThumbBack);
        }),
        eng::Delay::create(0.5),
        eng::Call::create([this] {
            Exit_Plate_With_Tool(2, 0);
            Enter_Plate_With_Tool(3, 1.0f);
            Exit_Progress_Bar();
        }),
    }));
    tool_in_hand = false;
}

void Dino_6_Popup::Tool3_Action() {
    // This test comes before the take, so the call that takes the last dot only moves the lines,
    // and the next call ends the step.
    if (lineDots().done(done_count)) {
        lineDone(3);
        dettolPatch()->runAction(eng::FadeOut::create(0.2));
        return;
    }
    if (!lineDots().take(hitDot, done_count, kPen.from, kPen.to)) return;
    hints()->HideArrow1();
    playGuarded(backdrop_, kPen.sound, kPen.clipLength, loop_sfx_id);
    // The guide gives way to the drawn line at the same rate. With sixteen dots a step is 100 / 16
    // = 6.25, so four dots move each line by 25 and all sixteen by 100.
    guideLine()->setPercentage(guideLine()->percentage() - kLineStep);
    drawnLine()->setPercentage(drawnLine()->percentage() + kLineStep);
    eng::log("counter %d", done_count);
}

void Dino_6_Popup::Tool4_Action() {
    if (lineDots().done(done_count)) {
        lineDone(4);
        return;
    }
    if (!lineDots().take(hitDot, done_count, kCutter.from, kCutter.to)) return;
    hints()->HideArrow1();
    playGuarded(backdrop_, kCutter.sound, kCutter.clipLength, loop_sfx_id);
    cutLine()->setPercentage(cutLine()->percentage() + kLineStep);
    eng::log("counter %d", done_count);
}

// Shared ending of the pen and the cutter. The count goes back to 0 at once, because the next tool
// starts over on the same dots.
void Dino_6_Popup::lineDone(int tool) {
    completeStep(tool);
    stopLoopSound();
    done_count = 0;
    std::vector<eng::FiniteTimeAction*> home = homeAndThumb(tool);
    // Added behind the homeward actions, so the plate changes only when they have finished. The
    // next plate is tool + 1: the pen brings the cutter, and the cutter brings tool 5.
    home.push_back(eng::Call::create([this, tool] {
        Exit_Plate_With_Tool(tool, 0);
        Enter_Plate_With_Tool(tool + 1, 1.0f);
    }));
    useSprite(tool)->runAction(eng::Sequence::create(home));
    hints()->Particle(kLineBurst, 0.0f, false);
    tool_in_hand = false;
}

void Dino_6_Popup::Tool5_Action() {
    // The tool's own tag serves as the used mark here, since there is only one thing to place.
    if (!tipMeets(kChestZone) || useSprite(5)->tag() != Tag_Todo) return;
    completeStep(5);
    useSprite(5)->setTag(Tag_Done);
    eng::Audio::instance().playEffect("DT_Put_Sound.mp3");
    tool_in_hand = false;
    heart()->setVisible(true);
    // No next plate is called in this step. The heart is left in its waiting stage with an arrow
    // on it, and only plate 5 goes out.
    heart()->setTag(kHeartWaiting);
    hints()->HideHand();
    hints()->HideArrow1();
    hints()->Particle(kHeartSpot, 0.1f, false);
    useSprite(5)->runAction(eng::Sequence::create({
        eng::Hide::create(),
        eng::Delay::create(0.5),
        eng::Call::create([this] { Exit_Plate_With_Tool(5, 0); }),
    }));
    hints()->Arrow1Indi(kHeartSpot, 0.5f, 0.6f, -1);
}
