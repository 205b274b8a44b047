/*
 * Splits the dust tool's find into what happens at once and a returned list for the use sprite to
 * run later.
 */
#include "treatment/dust_tool.h"

#include "common/hand_indication.h"
#include "eng/actions.h"
#include "eng/sprite.h"
#include "treatment/target_tags.h"
#include "treatment/treatment_effects.h"

std::vector<eng::FiniteTimeAction*> dustFound(Hand_Indication* hints, eng::Node* beeper, const DustTool& tool,
                                              const char* popup) {
    tool.thumb->setPosition(tool.foundAt);
    hints->HideArrow1();
    tool.use->setTag(Tag_Done);
    DoubleBeep(beeper);
    tool.use->setTexture("DT_Use_Tool_2_6.png");
    // The closure keeps its own copy of tool, because a caller may pass a temporary that is gone
    // when the popup closes.
    return {
        PulseTwice(1.1f),
        PopupPush(popup),
        eng::Delay::create(0.1),
        eng::Call::create([hints, tool] {
            hints->Particle(tool.burstAt, 0.5f, false);
            tool.thumb->runAction(eng::MoveTo::create(0.2, tool.home));
            tool.use->runAction(eng::MoveBy::create(0.2, {-400, 0}));
        }),
        eng::Delay::create(0.5),
    };
}
