/*
 * Runs a stitching game over four cuts, steered by the height of one needle. buildGame lays out
 * arrows, skin bars and hidden dots from kCutRows. Touches then move the needle, hitDot follows as
 * the point that is tested, and Niddle_Action credits the dots one by one. current_cut and
 * dot_counter hold the progress, and a current_cut above kCuts means that all cuts are done, which
 * the code checks before it reads the table. finishCut goes on to the next cut or starts the
 * closing animation, whose last step is PopupEnd.
 */
#include "popups/cut_stitch.h"

#include "common/hand_indication.h"
#include "common/placed_sprite.h"
#include "eng/actions.h"
#include "eng/audio.h"
#include "eng/log.h"
#include "eng/progress_timer.h"
#include "eng/render_actions.h"
#include "eng/sprite.h"
#include "treatment/scene_factory.h"
#include "treatment/target_tags.h"

Hand_Indication* Hand_D8_Cut = nullptr;
coin_panal* D8_Coin_Cut = nullptr;
Hand_Indication* Hand_D12_Cut = nullptr;
coin_panal* D12_Coin_Cut = nullptr;

namespace {

constexpr eng::Vec2 kFrameAt{495.11f, 354.3f};
constexpr eng::Vec2 kWoundCentre{495.88f, 349.18f};

// CutStitchPopup keeps a reference to these values, not a copy, so they must outlive the popup; at
// namespace scope they do.
constexpr CutValues kDino8{
    .look = {&Hand_D8_Cut, &D8_Coin_Cut, "DT_Bg_2.png", "DT_Black.png", "DT_8_Cut_Popup_1.png", kFrameAt},
    .skinCut = "DT_8_Skine_cut.png",
};

constexpr CutValues kDino12{
    .look = {&Hand_D12_Cut, &D12_Coin_Cut, "DT_Bg_2.png", "DT_Black.png", "DT_12_Cut_Popup_1.png", kFrameAt},
    .skinCut = "DT_12_skine_cut.png",
};

// One cut of the wound. An upward cut is stitched with the needle's tip 120 above its foot, its
// dots climb 12 apart and its skin bar grows from the bottom; a downward cut is stitched with the
// foot itself, its dots go down and its bar grows from the top, its arrow turned upside down.
struct CutRow {
    int dots;
    float firstDotY;
    bool upward;
    eng::Vec2 needleHome;
    eng::Vec2 arrow;
    eng::Vec2 bar;
    eng::Vec2 hintFrom;
    eng::Vec2 hintTo;
};

// Row 0 is empty so that cut numbers 1 to 4 index the table directly.
constexpr std::array<CutRow, CutStitchPopup::kCuts + 1> kCutRows{{
    {},
    {5,
     315,
     true,
     {373.83f, 150},
     {373.06f, 422.91f},
     {370.76f, 367.38f},
     {369.99f, 311.3f},
     {369.99f, 367.62f}},
    {9,
     390,
     false,
     {471.32f, 380},
     {467.48f, 258.05f},
     {469.01f, 337},
     {470.55f, 386.05f},
     {470.55f, 288.77f}},
    {9, 292, true, {541.17f, 165}, {540.4f, 429.06f}, {539.63f, 350}, {540.4f, 289.79f}, {540.4f, 387.07f}},
    {5, 365, false, {642.49f, 365}, {645.57f, 274.43f}, {640.96f, 316}, {644.8f, 362.5f}, {644.8f, 318.46f}},
}};

constexpr float kDotStep = 12;
constexpr float kTipAboveFoot = 120;
// Percent added to a skin bar per dot: nine dots bring it to 99, five dots to 55.
constexpr float kBarPerDot = 11;
constexpr float kDrawClip = 3.94f;

const CutRow& row(int cut) {
    return kCutRows[static_cast<std::size_t>(cut)];
}

// Cuts 2 and 4 are the downward ones. finishCut also calls this with 5 after the last cut, which
// gets the same picture as cuts 1 and 3.
const char* needlePicture(int cut) {
    return cut == 2 || cut == 4 ? "DT_8_Cut_Niddle.png" : "DT_8_Cut_Niddle_1.png";
}

// Dots stand 4 left of the needle's x and k counts from 0. In cut 1 they climb from y 315 to 315 +
// 4 * 12 = 363; in cut 2 they go down from 390 to 390 - 8 * 12 = 294.
eng::Vec2 dotPoint(int cut, int k) {
    const CutRow& r = row(cut);
    const float step = r.upward ? kDotStep : -kDotStep;
    return {r.needleHome.x - 4, r.firstDotY + step * static_cast<float>(k)};
}

}  // namespace

int CutStitchPopup::dotCount(int cut) {
    return row(cut).dots;
}

eng::Vec2 CutStitchPopup::needleHome(int cut) {
    return row(cut).needleHome;
}

void CutStitchPopup::buildGame() {
    cut_animation = addSprite(this, "DT_8_Cut_Anim_1.png", kWoundCentre, 0);
    for (int cut = 1; cut <= kCuts; ++cut) {
        const CutRow& r = row(cut);
        eng::Sprite* arrow = addSprite(this, "DT_8_Arrow.png", r.arrow, 0);
        arrow->setFlippedY(!r.upward);
        eng::ProgressTimer* bar = eng::ProgressTimer::create(eng::Sprite::create(values_.skinCut));
        bar->setType(eng::ProgressTimer::Type::Bar);
        addChild(bar, 1);
        bar->setPercentage(0);
        // The midpoint is the edge the bar grows from, 0 for the bottom and 1 for the top; the
        // change rate below limits the growth to the height.
        bar->setMidpoint({0, r.upward ? 0.0f : 1.0f});
        bar->setBarChangeRate({0, 1});
        bar->setPosition(r.bar);
        arrows_[cut] = arrow;
        bars_[cut] = bar;
    }

    niddle_ = addSprite(this, needlePicture(1), row(1).needleHome, 5);
    // Anchored at the bottom centre, so the needle's position is its foot. The table's homes and
    // kTipAboveFoot both count on that.
    niddle_->setAnchorPoint({0.5f, 0});
    hitDot = addSprite(this, "dummy_dot.png", kWoundCentre, -1);

    for (int cut = 1; cut <= kCuts; ++cut) {
        for (int k = 0; k < row(cut).dots; ++k) {
            eng::Sprite* d = addSprite(this, "dummy_dot.png", dotPoint(cut, k), 1);
            d->setScale(0.5f);
            // Hidden, but the sprite's box is still what Niddle_Action tests against hitDot.
            d->setVisible(false);
            dots_[cut][k] = d;
        }
    }

    show_indication();
}

void CutStitchPopup::show_indication() {
    // After the fourth cut current_cut is 5, which has no row in the table.
    if (current_cut > kCuts) return;
    hints()->OneWayMove(row(current_cut).hintFrom, row(current_cut).hintTo, 0, 0.0f, 0.5f, -1);
}

bool CutStitchPopup::onTouchesBegan(eng::Touch*, eng::Event*) {
    // Skipped while the needle is held, so a second touch neither plays the sound nor grabs again.
    if (!niddle_held && niddle_->boundingBox().containsPoint(touch_point)) {
        eng::Audio::instance().playEffect("tapbutton.mp3");
        niddle_held = true;
        hints()->HideHand();
    }
    return true;
}

void CutStitchPopup::onTouchesMoved(eng::Touch*, eng::Event*) {
    if (!niddle_held) return;
    niddle_->setPositionY(touch_point.y);
    // The needle can still be grabbed after the last cut, so this check is needed to keep row()
    // inside the table.
    if (current_cut <= kCuts) {
        const eng::Vec2 foot = niddle_->position();
        hitDot->setPosition(row(current_cut).upward ? eng::Vec2{foot.x, foot.y + kTipAboveFoot} : foot);
    }
    Niddle_Action();
}

void CutStitchPopup::onTouchesEnded(eng::Touch*, eng::Event*) {
    eng::Audio::instance().stopEffect(draw_sfx_id);
    hints()->HideHand();
}

void CutStitchPopup::Niddle_Action() {
    if (current_cut > kCuts) return;
    // Has to come before the dot is looked up: when a cut is complete, dot_counter is one past its
    // last dot and that slot of dots_ is null.
    if (dot_counter >= row(current_cut).dots) return finishCut();

    eng::Sprite* next = dots_[current_cut][dot_counter];
    // Only the next dot in order is tested. A needle that jumps past it earns nothing until it
    // comes back.
    if (next->tag() != Tag_Todo || !hitDot->boundingBox().intersectsRect(next->boundingBox())) return;
    hints()->HideHand();
    // The empty delay on background_ serves as a clock for the sound: while it runs, further dots
    // do not start the clip again.
    if (background_->numberOfRunningActions() == 0) {
        background_->runAction(eng::Delay::create(kDrawClip));
        draw_sfx_id = eng::Audio::instance().playEffect("DT_Draw.mp3");
    }
    next->setTag(Tag_Done);
    eng::ProgressTimer* bar = bars_[current_cut];
    bar->setPercentage(bar->percentage() + kBarPerDot);
    ++dot_counter;
    eng::log("counter %d", dot_counter);
}

// The lines before the increment need the finished cut's number, and those after it work for the
// next cut, which may be 5.
void CutStitchPopup::finishCut() {
    hints()->Particle(bars_[current_cut]->position(), 0.0f, false);
    arrows_[current_cut]->setVisible(false);
    ++current_cut;
    eng::Audio::instance().stopEffect(draw_sfx_id);
    dot_counter = 0;
    niddle_->setTexture(needlePicture(current_cut));
    if (current_cut <= kCuts) niddle_->runAction(eng::MoveTo::create(0.2, row(current_cut).needleHome));
    show_indication();
    if (current_cut > kCuts) apply_cut_animation();
    // Dropping the needle makes the remaining moves of the same touch return early, so they cannot
    // pull against the MoveTo that takes it to its new home.
    niddle_held = false;
}

// The bars stay up until the frames have played and the wound picture is hidden. PopupEnd comes
// last because it ends the popup this sequence belongs to.
void CutStitchPopup::apply_cut_animation() {
    cut_animation->runAction(eng::Sequence::create({
        eng::FrameAnimation::create({"DT_8_Cut_Anim_2.png", "DT_8_Cut_Anim_3.png", "DT_8_Cut_Anim_4.png"},
                                    0.5),
        eng::Hide::create(),
        eng::Call::create([this] {
            for (int cut = 1; cut <= kCuts; ++cut) bars_[cut]->setVisible(false);
        }),
        eng::Delay::create(0.2),
        eng::Call::create([this] { PopupEnd(); }),
    }));
}

Dino_8_cut_stich::Dino_8_cut_stich() : CutStitchPopup(kDino8) {}
eng::Scene* Dino_8_cut_stich::createScene() {
    return sceneWithLayer<Dino_8_cut_stich>();
}

Dino_12_cut_stich::Dino_12_cut_stich() : CutStitchPopup(kDino12) {}
eng::Scene* Dino_12_cut_stich::createScene() {
    return sceneWithLayer<Dino_12_cut_stich>();
}
