/*
 * Starts the double beep on its own node at the moment of the call, then builds the list of
 * actions for the use sprite, which do nothing until the caller runs them.
 */
#include "treatment/germ_detector.h"

#include "common/hand_indication.h"
#include "eng/actions.h"
#include "eng/sprite.h"
#include "treatment/target_tags.h"
#include "treatment/treatment_effects.h"

std::vector<eng::FiniteTimeAction*> germsFound(Hand_Indication* hints, eng::Node* beeper,
                                               const GermDetector& detector, const char* popup) {
    DoubleBeep(beeper);
    // The call-backs run long after this call has returned, so they hold `detector` by copy.
    // `popup` travels on as a bare pointer, so its text must live until the popup is pushed.
    return {
        eng::Call::create([detector] { detector.use->setTag(Tag_Done); }),
        PulseTwice(1.1f),
        PopupPush(popup),
        eng::Delay::create(0.1),
        eng::MoveTo::create(0.2, detector.home),
        eng::Hide::create(),
        eng::Call::create([hints, detector] {
            if (detector.shrinksAtBurst) detector.use->setScale(0);
            hints->Particle(detector.burstAt, 0.5f, false);
            detector.thumb->setVisible(true);
        }),
        eng::Delay::create(0.5),
    };
}
