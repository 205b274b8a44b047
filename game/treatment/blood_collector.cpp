/*
 * Starts the sound, the burst and the patch's growth at once, but leaves the collector's own moves
 * to the caller, who must run the returned list.
 */
#include "treatment/blood_collector.h"

#include "common/hand_indication.h"
#include "common/sound_action.h"
#include "eng/actions.h"
#include "eng/sprite.h"
#include "treatment/target_tags.h"

std::vector<eng::FiniteTimeAction*> collectBlood(eng::Node* soundNode, Hand_Indication* hints,
                                                 eng::Sprite* collector, eng::Sprite* patch,
                                                 eng::Vec2 collectorAt, eng::Vec2 home) {
    soundNode->runAction(eng::Repeat::create(SoundAction::create("DT_blood_collect.mp3", 0.63f), 2));
    patch->setTag(Tag_Done);
    collector->setPosition(collectorAt);
    hints->Particle(collectorAt, 1.0f, false);
    patch->runAction(eng::Sequence::create(
        {eng::Delay::create(0.2), eng::EaseBackOut::create(eng::ScaleTo::create(0.4, 1.0f))}));
    // The pulses and the wait take 1.0 s and the way home 0.2 s. The patch is at full size after
    // 0.6 s, so it has finished growing before the collector leaves.
    return {
        eng::ScaleTo::create(0.2, 1.1f),
        eng::ScaleTo::create(0.2, 1.0f),
        eng::ScaleTo::create(0.2, 1.1f),
        eng::ScaleTo::create(0.2, 1.0f),
        eng::Delay::create(0.2),
        eng::MoveTo::create(0.2, home),
        eng::Hide::create(),
    };
}
