#include "treatment/injection_shot.h"

#include "common/hand_indication.h"
#include "eng/actions.h"
#include "eng/audio.h"
#include "eng/render_actions.h"
#include "eng/sprite.h"
#include "treatment/target_tags.h"

eng::FiniteTimeAction* injectAt(Hand_Indication* hints, eng::Sprite* syringe, eng::Sprite* mark,
                                eng::Sprite* hintMark, eng::Vec2 syringeAt) {
    mark->runAction(eng::Sequence::create({eng::Delay::create(1.0), eng::FadeOut::create(0.2)}));
    eng::Audio::instance().playEffect("DT_Injection.mp3");
    hints->HideArrow1();
    mark->setTag(Tag_Done);
    syringe->setPosition(syringeAt);
    hintMark->setVisible(false);
    hintMark->stopAllActions();
    hints->Particle(mark->position(), 1.0f, false);
    return eng::FrameAnimation::create(
        {"DT_Use_Tool_1_4.png", "DT_Use_Tool_1_4_1.png", "DT_Use_Tool_1_4_2.png"}, 0.5);
}

void spinInjectionHints(std::span<eng::Sprite* const> hintMarks) {
    for (eng::Sprite* hint : hintMarks) {
        hint->setVisible(true);
        hint->runAction(eng::RepeatForever::create(eng::RotateBy::create(2.0, 360)));
    }
}
