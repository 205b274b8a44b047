/*
 * Runs a tapping game in which six germs grow in, spin and wander around their homes until each is
 * tapped. buildGame starts their endless actions, onTouchesBegan finds the germ under a touch, and
 * kill stops it and counts it. The sixth kill ends the popup after a pause. A germ's tag tells
 * whether it is still alive, and its number links it to its picture, its home and its tap mark.
 */
#include "popups/germs_kill.h"

#include "app/globals.h"
#include "common/hand_indication.h"
#include "eng/actions.h"
#include "eng/audio.h"
#include "eng/rng.h"
#include "eng/sprite.h"
#include "treatment/scene_factory.h"
#include "treatment/target_tags.h"

Hand_Indication* Hand_Germs_Kill = nullptr;
coin_panal* Kill_Coin = nullptr;
Hand_Indication* Hand_Germs_Kill_3 = nullptr;
coin_panal* Kill_Coin_3 = nullptr;

namespace {

// Entry 0 is empty because germs are numbered from 1; the three pictures are each used twice.
constexpr std::array<const char*, 7> kGermPictures = {
    nullptr,
    "DT_Tool_Dirt_1_5_1.png",
    "DT_Tool_Dirt_1_5_2.png",
    "DT_Tool_Dirt_1_5_3.png",
    "DT_Tool_Dirt_1_5_1.png",
    "DT_Tool_Dirt_1_5_2.png",
    "DT_Tool_Dirt_1_5_3.png",
};

constexpr GermsValues kDino1{
    .look = {&Hand_Germs_Kill, &Kill_Coin, "DT_Bg_1.png", nullptr, "DT_1_popup.png", {512, 384}},
    .frameForDinosaur8 = nullptr,
    .homes = {{{},
               {373.83f, 263.17f},
               {569.57f, 545.79f},
               {379.97f, 502.78f},
               {746.89f, 413.7f},
               {644.8f, 197.63f},
               {535.03f, 364.54f}}},
};

constexpr GermsValues kDino3{
    .look = {&Hand_Germs_Kill_3, &Kill_Coin_3, nullptr, nullptr, "DT_3_popup.png", {512, 384}},
    .frameForDinosaur8 = "DT_8_popup.png",
    .homes = {{{},
               {183.46f, 218.11f},
               {418.35f, 441.34f},
               {176.55f, 534.53f},
               {774.52f, 430.08f},
               {568.8f, 232.45f},
               {904.25f, 285.7f}}},
};

// The delay comes before the growth, so germs given rising delays pop up in turn: the first after
// 0.2 seconds, the sixth after 1.2.
eng::FiniteTimeAction* growIn(float delay) {
    return eng::Sequence::create(
        {eng::Delay::create(delay), eng::EaseBackOut::create(eng::ScaleTo::create(0.5, 1.0f))});
}

// The loop a germ repeats as long as it lives; odd germs wander up and left, even ones left and up.
eng::FiniteTimeAction* wanderLoop(int i, eng::Vec2 home, eng::Rng& rng) {
    const bool odd = i % 2 == 1;
    const auto a = static_cast<float>(odd ? rng.uniformInt(10, 15) : rng.uniformInt(20, 30));
    const auto b = static_cast<float>(odd ? rng.uniformInt(10, 15) : rng.uniformInt(20, 30));
    const double r = rng.uniformReal(1.0, 1.5);
    return eng::Sequence::create({
        eng::MoveBy::create(3.0, odd ? eng::Vec2{10, a} : eng::Vec2{-a, 10}),
        eng::MoveBy::create(3.0, odd ? eng::Vec2{-b, 10} : eng::Vec2{10, b}),
        eng::MoveTo::create(r, home),
    });
}

}  // namespace

void GermsKillPopup::buildGame() {
    // Only the second set of values names a frame for level 8; the first leaves it null and keeps
    // its own.
    if (values_.frameForDinosaur8 && which_level == 8) frame_->setTexture(values_.frameForDinosaur8);
    eng::Rng& rng = eng::rng::shared();
    for (int i = 1; i <= kGerms; ++i) {
        const float delay = 0.2f * static_cast<float>(i);
        const eng::Vec2 home = values_.homes[static_cast<std::size_t>(i)];
        eng::Sprite* germ = eng::Sprite::create(kGermPictures[static_cast<std::size_t>(i)]);
        germ->setPosition(home);
        germ->setScale(0);
        germ->runAction(growIn(delay));
        addChild(germ, 0);
        const auto turn = static_cast<double>(rng.uniformInt(10, 12));
        // Turning, growing and wandering are separate actions on the same sprite and run at the
        // same time, each changing a different property.
        germ->runAction(eng::RepeatForever::create(eng::RotateBy::create(turn, 360)));

        eng::Sprite* mark = eng::Sprite::create("DT_Tap.png");
        // The mark stays 100 above the germ's home and does not follow it as it wanders.
        mark->setPosition(home.x, home.y + 100);
        mark->setScale(0);
        mark->runAction(growIn(delay));
        addChild(mark, 0);

        germ->runAction(eng::RepeatForever::create(wanderLoop(i, home, rng)));
        germs_[static_cast<std::size_t>(i)] = germ;
        tapMarks_[static_cast<std::size_t>(i)] = mark;
    }
}

// The box is tested where the germ is now, not at its home. The search stops at the first hit, so
// one touch kills at most one germ even where two overlap.
bool GermsKillPopup::onTouchesBegan(eng::Touch*, eng::Event*) {
    for (int i = 1; i <= kGerms; ++i) {
        eng::Sprite* germ = germs_[static_cast<std::size_t>(i)];
        if (germ->tag() == Tag_Todo && germ->boundingBox().containsPoint(touch_point)) {
            kill(i);
            break;
        }
    }
    return true;
}

void GermsKillPopup::kill(int i) {
    eng::Sprite* germ = germs_[static_cast<std::size_t>(i)];
    eng::Audio::instance().playEffect("DT_Kill_Germ.mp3");
    ++kill_count;
    // Set before the death animation starts, so further taps on the shrinking germ are ignored and
    // it is counted once.
    germ->setTag(Tag_Done);
    // The endless turn and wander must end here; the germ then dies on the spot where it was hit,
    // which is also where the particles appear.
    germ->stopAllActions();
    germ->runAction(eng::Sequence::create({
        eng::EaseBackOut::create(eng::ScaleTo::create(0.2, 1.1f)),
        eng::EaseBackOut::create(eng::ScaleTo::create(0.2, 1.0f)),
        eng::ScaleTo::create(0.2, 0.0f),
    }));
    tapMarks_[static_cast<std::size_t>(i)]->setScale(0);
    hints()->Particle(germ->position(), 0.5f, false);
    if (kill_count < kGerms) return;
    // The pause runs on the frame, which outlasts the germs' own 0.6 second ending and leaves time
    // to see the last one go.
    frame_->runAction(
        eng::Sequence::create({eng::Delay::create(3.0), eng::Call::create([this] { PopupEnd(); })}));
}

Dino_1_Germs_Kill::Dino_1_Germs_Kill() : GermsKillPopup(kDino1) {}
eng::Scene* Dino_1_Germs_Kill::createScene() {
    return sceneWithLayer<Dino_1_Germs_Kill>();
}

Dino_3_Germs_Kill::Dino_3_Germs_Kill() : GermsKillPopup(kDino3) {}
eng::Scene* Dino_3_Germs_Kill::createScene() {
    return sceneWithLayer<Dino_3_Germs_Kill>();
}
