/*
 * Builds small actions for treatment scenes to put into their own sequences, and keeps the record
 * of the highest opened level. `PulseTwice`, `PopupPush` and `EyeDropFall` only return an action
 * for the caller to run, whereas `DoubleBeep` and `OpenLevelUnlock` take effect when called.
 */
#include "treatment/treatment_effects.h"

#include "app/globals.h"
#include "common/sound_action.h"
#include "eng/actions.h"
#include "eng/audio.h"
#include "eng/director.h"
#include "eng/log.h"
#include "eng/node.h"
#include "eng/scene_registry.h"
#include "eng/store.h"

eng::FiniteTimeAction* PulseTwice(float scale) {
    return eng::Repeat::create(eng::Sequence::create({
                                   eng::EaseBackOut::create(eng::ScaleTo::create(0.2, scale)),
                                   eng::EaseBackOut::create(eng::ScaleTo::create(0.2, 1.0f)),
                               }),
                               2);
}

void DoubleBeep(eng::Node* guard) {
    guard->runAction(eng::Repeat::create(SoundAction::create("DT_wrong_item.mp3", 0.41f), 2));
}

eng::FiniteTimeAction* PopupPush(const char* popupClass) {
    // The popup is created when this instant is reached, not when the sequence is built. Only the
    // pointer is kept, so `popupClass` must stay valid until then; a string literal does.
    return eng::Call::create([popupClass] {
        if (eng::Scene* popup = eng::SceneRegistry::create(popupClass)) {
            eng::Director::instance().pushScene(popup);
        } else {
            eng::log("popup %s could not be opened", popupClass);
        }
    });
}

// Each round begins by placing the sprite at `start` again. Without that the falls would add up,
// and the fifth drop would end at (-50, -75) from `start`.
eng::FiniteTimeAction* EyeDropFall(eng::Vec2 start) {
    return eng::Repeat::create(
        eng::Sequence::create({
            eng::Place::create(start),
            eng::Spawn::create({
                eng::FadeIn::create(0.1),
                eng::MoveBy::create(0.2, {-10, -15}),
                eng::Call::create([] { eng::Audio::instance().playEffect("DT_drop.mp3"); }),
            }),
            eng::FadeOut::create(0.1),
            eng::Delay::create(0.1),
        }),
        5);
}

void OpenLevelUnlock() {
    // Replaying an earlier level changes nothing: with level 4 the highest opened, finishing 2
    // returns here, while finishing 4 opens and stores 5.
    if (which_level < Open_Level_No) return;
    Open_Level_No = Open_Level_No + 1;
    eng::log("Open s No %d", Open_Level_No);
    eng::KeyValueStore& store = eng::KeyValueStore::instance();
    store.setInt("OpenLevelNo", Open_Level_No);
    store.flush();
}
