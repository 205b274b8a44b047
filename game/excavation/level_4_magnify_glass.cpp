/*
 * Hides parts in the ground and lets a dragged magnifier reveal them. Picking the magnifier up
 * draws the revealed ground and the unfound parts once into a render texture, which a clipping
 * node shows only through the lens shape. Moves shift the magnifier and a small dot at the lens
 * point, and the first unfound part that the dot's box touches is found. find ends the drag, then
 * runs the rays, the magnifier's pulse and the part's flight side by side; the part's sequence
 * ends in check_complete.
 */
#include "excavation/level_4_magnify_glass.h"

#include <vector>

#include "app/globals.h"
#include "common/hand_indication.h"
#include "eng/actions.h"
#include "eng/audio.h"
#include "eng/clipping_node.h"
#include "eng/log.h"
#include "eng/render_texture.h"
#include "eng/sprite.h"
#include "flow/scene_switch.h"
#include "treatment/target_tags.h"

namespace {

constexpr int kGroundZ = 0;
constexpr int kLensViewZ = 10;
constexpr int kRaysZ = 11;
constexpr int kHitDotZ = -100;

constexpr eng::Vec2 kScreenCentre{512, 384};
constexpr eng::Vec2 kMagnifierParked{1300, 384};
constexpr eng::Vec2 kLensOnMagnifier{100, 100};
constexpr float kLensAlphaThreshold = 0.2f;
constexpr int kPictureWidth = 1024;
constexpr int kPictureHeight = 768;
constexpr float kHitDotScale = 1.5f;
constexpr float kEntryMove = 0.5f;

// The rays turn twice over a found part.
constexpr float kRaysAfter = 0.5f;
constexpr float kRaysHalfTurn = 1;

// The magnifier pulses three times, then the lens goes dark and a pause keeps picks away.
constexpr int kPulses = 3;
constexpr float kPulseUp = 0.1f;
constexpr float kPulseDown = 0.12f;
constexpr float kPulseScale = 1.1f;
// Three pulses of 0.22 s and this pause keep the magnifier busy for 2.66 s. That outlasts the
// found part's 2.2 s and the rays' 2.5 s, so no new pick cuts into either.
constexpr float kPauseAfterPulse = 2;

// A found part shows itself at the lens point, swells once, waits, flies and waits once more
// before the gate: 2.2 s in all.
constexpr float kPartShowsAfter = 0.6f;
constexpr float kPartRise = 0.2f;
constexpr float kPartSwell = 0.2f;
constexpr float kPartSwellScale = 1.1f;
constexpr float kPartRest = 0.5f;
constexpr float kBeforeGate = 0.2f;
constexpr float kPraiseDelay = 2;

constexpr eng::Vec2 kOffToTheRight{1200, 0};
constexpr float kOffMove = 0.5f;

void playEntrySound() {
    eng::Audio::instance().playEffect("Entry_SFX.mp3");
}

}  // namespace

Level_4_Magnify_glass::Level_4_Magnify_glass() : ExcavationScene(ExcavationGame::MagnifyGlass) {}

eng::Scene* Level_4_Magnify_glass::createScene() {
    return sceneHolding<Level_4_Magnify_glass>();
}

bool Level_4_Magnify_glass::init() {
    if (!beginSetUp()) return false;
    addBackground();
    addPanel();
    drawPartOrder();
    // Fills spots_, which must be ready before the loop below places the parts.
    Set_Position();
    revealedGround_ = addSprite("L4_Use_bg.png", kScreenCentre, kGroundZ);
    revealedGround_->setVisible(false);
    magnifier_ = addSprite("L4_magnifyer.png", kMagnifierParked, kGroundZ);
    lens_ = eng::Sprite::create("L4_magnifying_glass.png");
    lens_->setPosition(kLensOnMagnifier);
    lens_->setVisible(false);
    magnifier_->addChild(lens_);
    for (int k = 1; k <= kParts; ++k) {
        parts_[k - 1] = addSprite(partImage(k), spot(k), kGroundZ);
        parts_[k - 1]->setVisible(false);
    }
    // lens_ is both the magnifier's child and the stencil here. The threshold drops its nearly
    // transparent pixels, so the picture follows the shape of the glass and not the sprite's
    // rectangle.
    lensView_ = eng::ClippingNode::create(lens_);
    lensView_->setAlphaThreshold(kLensAlphaThreshold);
    addChild(lensView_, kLensViewZ);
    lensPicture_ = eng::RenderTexture::create(kPictureWidth, kPictureHeight);
    lensPicture_->setPosition(kScreenCentre);
    lensView_->addChild(lensPicture_);
    rays_ = addSprite("L4_rays.png", kScreenCentre, kRaysZ);
    rays_->setVisible(false);
    // The dot serves as the hit area for finding parts and lies behind everything else; its scale
    // of 1.5 widens the area.
    hitDot_ = addSprite("dummy_dot.png", kScreenCentre, kHitDotZ);
    hitDot_->setScale(kHitDotScale);
    finishSetUp();
    return true;
}

void Level_4_Magnify_glass::Set_Position() {
    spots_ = partSpotsFor(which_level);
}

void Level_4_Magnify_glass::Panal_Entry() {
    enterPanel();
    magnifier_->runAction(
        eng::Spawn::create({eng::EaseBackOut::create(eng::MoveTo::create(kEntryMove, kMagnifierHome)),
                            eng::Call::create(playEntrySound)}));
}

// Ground and unfound parts are shown just for the drawing and hidden again, so they appear in the
// lens picture and not in the scene. The ground goes first to lie beneath the parts. Found parts
// are left out, which also keeps this from hiding one in flight.
void Level_4_Magnify_glass::visit_bg() {
    std::vector<eng::Sprite*> drawn{revealedGround_};
    for (eng::Sprite* p : parts_)
        if (p->tag() != Tag_Done) drawn.push_back(p);
    for (eng::Sprite* s : drawn) s->setVisible(true);
    lensPicture_->begin();
    for (eng::Sprite* s : drawn) lensPicture_->visit(s);
    lensPicture_->end();
    for (eng::Sprite* s : drawn) s->setVisible(false);
}

void Level_4_Magnify_glass::clearLensPicture() {
    lensPicture_->clear(0, 0, 0, 0);
}

bool Level_4_Magnify_glass::onTouchesBegan(eng::Touch*, eng::Event*) {
    if (held_ || !magnifier_->boundingBox().containsPoint(touchPoint())) return true;
    // Running actions mean the magnifier is still sliding in, or pulsing and pausing after a find.
    if (magnifier_->numberOfRunningActions() > 0) return true;
    eng::Audio::instance().playEffect("tapbutton.mp3");
    held_ = true;
    lens_->setVisible(true);
    visit_bg();
    return true;
}

void Level_4_Magnify_glass::onTouchesMoved(eng::Touch*, eng::Event*) {
    if (!held_) return;
    magnifier_->setPosition(touchPoint() + kMagnifierOffset);
    // The dot has to move before partUnderLens reads its box, or the test would use the previous
    // touch point.
    hitDot_->setPosition(touchPoint() + kLensPointOffset);
    if (const int k = partUnderLens()) find(k);
}

void Level_4_Magnify_glass::onTouchesEnded(eng::Touch*, eng::Event*) {
    if (!held_) return;
    magnifier_->setPosition(kMagnifierHome);
    lens_->setVisible(false);
    held_ = false;
    clearLensPicture();
}

// Returns the lowest-numbered unfound part the dot touches, or 0 for none; parts count from 1, so
// 0 is free to mean that.
int Level_4_Magnify_glass::partUnderLens() const {
    const eng::Rect examined = hitDot_->boundingBox();
    for (int k = 1; k <= kParts; ++k) {
        const eng::Sprite* p = part(k);
        if (p->tag() == Tag_Todo && p->boundingBox().intersectsRect(examined)) return k;
    }
    return 0;
}

void Level_4_Magnify_glass::find(int k) {
    const eng::Vec2 lensPoint = touchPoint() + kLensPointOffset;
    rays_->setPosition(lensPoint);
    rays_->runAction(eng::Sequence::create({eng::Delay::create(kRaysAfter), eng::Show::create(),
                                            eng::RotateBy::create(kRaysHalfTurn, 180),
                                            eng::RotateBy::create(kRaysHalfTurn, 180), eng::Hide::create()}));

    eng::FiniteTimeAction* pulse = eng::Sequence::create(
        {eng::ScaleTo::create(kPulseUp, kPulseScale), eng::ScaleTo::create(kPulseDown, 1)});
    magnifier_->runAction(
        eng::Sequence::create({eng::Repeat::create(pulse, kPulses), eng::Call::create([this] {
                                   // The lens goes dark at 0.66 s, just after the found part has
                                   // shown itself at 0.6 s, so the part doesn't vanish in between.
                                   clearLensPicture();
                                   lens_->setVisible(false);
                               }),
                               eng::Delay::create(kPauseAfterPulse)}));

    // Counted first, because flightToSlot below takes the new count as this part's slot.
    addFound();
    eng::log("Find_Part %d", foundCount());
    eng::Sprite* found = part(k);
    found->setTag(Tag_Done);
    eng::Audio::instance().playEffect("snd_find_part.mp3");
    found->runAction(eng::Sequence::create(
        {eng::Delay::create(kPartShowsAfter), eng::Show::create(), eng::MoveTo::create(kPartRise, lensPoint),
         eng::ScaleTo::create(kPartSwell, kPartSwellScale), eng::ScaleTo::create(kPartSwell, 1),
         eng::Delay::create(kPartRest), flightToSlot(foundCount()), eng::Delay::create(kBeforeGate),
         eng::Call::create([this] { check_complete(); })}));
    // Ends the drag while the finger is still down. The later touch end returns early, so the
    // magnifier stays where it is and the lens picture lasts until the pulses are over.
    held_ = false;
    if (hint()) hint()->Particle(found->position(), kPraiseDelay, false);
}

void Level_4_Magnify_glass::check_complete() {
    passGate();
}

void Level_4_Magnify_glass::completionBegins() {
    // A relative move, since the magnifier may stand wherever the last part was found; 1200 is
    // more than the 1024 width, so it leaves the screen from any point on it.
    magnifier_->runAction(eng::MoveBy::create(kOffMove, kOffToTheRight));
}
