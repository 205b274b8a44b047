/*
 * Builds the targets of the eye treatment and routes touches and tool moves to the steps that work
 * on them. Most targets are made up front and kept invisible, transparent or scaled to nothing
 * until a step needs them. toolAction picks the step's method by tool number, while arrowTarget
 * reads the tags and opacities those methods change to find what is still to be done. Tools, bits
 * and eyes are numbered from 1, so slot 0 of their arrays stays unused.
 */
#include "popups/dino_9_popup.h"

#include "common/hand_indication.h"
#include "common/parking.h"
#include "common/placed_sprite.h"
#include "common/stopped_particle.h"
#include "common/target_lists.h"
#include "eng/log.h"
#include "eng/progress_timer.h"
#include "eng/sprite.h"
#include "popups/dino_9_popup_tables.h"
#include "treatment/scene_factory.h"
#include "treatment/target_tags.h"
#include "treatment/tool_action_table.h"

Hand_Indication* Hand_Popup_D9 = nullptr;
coin_panal* D9_Popup_Coin = nullptr;

using namespace d9;

namespace {

eng::Sprite* hiddenSprite(eng::Node* parent, const std::string& file, eng::Vec2 at, int z) {
    eng::Sprite* s = addSprite(parent, file, at, z);
    s->setVisible(false);
    return s;
}

// The change rate {0, 1} lets the percentage alter only the height, and the midpoint at y 0 makes
// the bar grow from its lower edge. It starts at 0, so no tears show until the drops fill it.
eng::ProgressTimer* addTearBar(eng::Node* parent, int e) {
    eng::ProgressTimer* bar =
        eng::ProgressTimer::create(eng::Sprite::create(eng::format("Tool3_Dirt_Tear_%d.png", e)));
    bar->setType(eng::ProgressTimer::Type::Bar);
    bar->setMidpoint({0, 0});
    bar->setBarChangeRate({0, 1});
    bar->setPercentage(0);
    bar->setPosition(kTearBarSpots[static_cast<std::size_t>(e)]);
    parent->addChild(bar, 9);
    return bar;
}

}  // namespace

eng::Scene* Dino_9_Popup::createScene() {
    return sceneWithLayer<Dino_9_Popup>();
}

Dino_9_Popup::Dino_9_Popup() : PopupToolCycle(kCycle) {}

void Dino_9_Popup::buildTargets() {
    buildHead();
    // The laser particle is a child of tool 8's sprite and moves with it, so the tool sprites must
    // exist before this runs.
    laserParticle_ = addStoppedParticle(uses_[8], "DT_9_laser.plist", {29.66f, 761.39f}, -1, true);
    drop_ = addSprite(this, "DT_9_Eye_Drop.png", kParking, 9);
    drop_->setOpacity(0);
    buildEyeTargets();
    buildCloseUpTargets();
    numbers_.build(this, kNumberChart);
    lenses_.build(this, kLensChart);
    for (int e = 1; e <= 2; ++e)
        eyeLenses_[at(e)] = hiddenSprite(this, "DT_9_Use_Lence_1.png", kLensSpots[at(e)], 11);
}

// All four pictures share kHeadAt so that they line up as one head. Tool1_Action later hides the
// eye picture and the red patch, while the mouth and nose stay.
void Dino_9_Popup::buildHead() {
    mouth_ = addSprite(this, "DT_9_big_dino_mouth.png", kHeadAt);
    nose_ = addSprite(this, "DT_9_big_dino_nose.png", kHeadAt);
    eyePicture_ = addSprite(this, "DT_9_big_dino_normal_eye.png", kHeadAt);
    redPatch_ = addSprite(this, "DT_9_big_dino_red_part.png", kHeadAt);
}

void Dino_9_Popup::buildEyeTargets() {
    // One loop fills lists of different lengths, each under its own limit. kDirtBits has to be at
    // least as large as kSmudges and 3, or the last slots of the shorter lists would stay null.
    for (int j = 1; j <= kDirtBits; ++j) {
        dirtBits_[at(j)] = hiddenSprite(this, "DT_Use_Dirt_9_2.png", kDirtBitSpots[at(j)], 11);
        if (j <= 2) {
            // The eyes' hit areas lie behind the background.
            eyeSpots_[at(j)] = addSprite(this, eng::format("Dummy_Eye_%d.png", j), kEyeSpots[at(j)], -50);
            tearBars_[at(j)] = addTearBar(this, j);
            fallingTears_[at(j)] = hiddenSprite(this, "DT_9_Cry_Drop.png", kTearStarts[at(j)], 9);
            laserDirt_[at(j)] =
                addSprite(this, eng::format("DT_9_Dirt_9_8_%d.png", j), kLaserDirtSpots[at(j)], 10);
            // Scaled to nothing rather than made transparent, so its opacity still marks it as
            // work to do in arrowTarget.
            laserDirt_[at(j)]->setScale(0);
        }
        if (j <= kSmudges) smudges_[at(j)] = hiddenSprite(this, kSmudgeFiles[at(j)], kSmudgeSpots[at(j)], 9);
        if (j <= 3) tool6Pieces_[at(j)] = hiddenSprite(this, kTool6PieceFiles[at(j)], kTool6Pieces[at(j)], 9);
    }
}

void Dino_9_Popup::buildCloseUpTargets() {
    zoom_.build(this);
    hintRing_ = hiddenSprite(this, "DT_Hint.png", kHintRingSpot, 10);
}

void Dino_9_Popup::toolAction(int tool) {
    // Tool n sits in entry n - 1, so tool 10 reads entry 9. Stage 9 is the number chart and has no
    // tool, hence the null entry, which the test below skips. A new tool needs its row in exactly
    // this order.
    static constexpr std::array<void (Dino_9_Popup::*)(), kTools> kActions{
        &Dino_9_Popup::Tool1_Action,  &Dino_9_Popup::Tool2_Action,  &Dino_9_Popup::Tool3_Action,
        &Dino_9_Popup::Tool4_Action,  &Dino_9_Popup::Tool5_Action,  &Dino_9_Popup::Tool6_Action,
        &Dino_9_Popup::Tool7_Action,  &Dino_9_Popup::Tool8_Action,  nullptr,
        &Dino_9_Popup::Tool10_Action, &Dino_9_Popup::Tool11_Action, &Dino_9_Popup::Tool12_Action};
    if (tool >= 1 && tool <= kTools && kActions[at(tool - 1)]) runToolAction(this, kActions, tool);
}

// An empty result means that the step has nothing left to point at, or that the number has no
// target of its own, as with 9.
std::optional<eng::Vec2> Dino_9_Popup::arrowTarget(int tool) {
    // Goes by opacity, not visibility, because rubbing wears the opacity down to 0. Once bar 1 is
    // at 0 the place of bar 2 is returned, and once both are at 0, nothing.
    const auto firstShown = [](auto& nodes, const auto& places) -> std::optional<eng::Vec2> {
        for (std::size_t i = 1; i < nodes.size(); ++i)
            if (nodes[i]->opacity() != 0) return places[i];
        return std::nullopt;
    };
    const auto whileTodo = [](const eng::Node* node, eng::Vec2 point) -> std::optional<eng::Vec2> {
        if (node->tag() != Tag_Todo) return std::nullopt;
        return point;
    };
    switch (tool) {
        case 1:
            return whileTodo(eyePicture_, kLidHint);
        case 2:
            return firstTagged(numbered(dirtBits_), Tag_Todo);
        case 3:
            return firstTagged(numbered(eyeSpots_), Tag_Todo);
        case 4:
            return firstShown(tearBars_, kTearBarSpots);
        case 5:
            return firstShown(smudges_, kSmudgeSpots);
        case 6:
            return whileTodo(uses_[6], kTool6Hint);
        case 7:
            return kHintRingSpot;
        case 8:
            return firstShown(laserDirt_, kLaserDirtSpots);
        case 10:
            return whileTodo(uses_[10], kTool10Target);
        case 11:
            return kLidHome;
        case 12:
            return kTool12Target;
        default:
            return std::nullopt;
    }
}

bool Dino_9_Popup::onTouchesBegan(eng::Touch* touch, eng::Event* event) {
    // The base class handles the touch first, so picks are settled before the same touch is tried
    // as a tap on the eye.
    PopupToolCycle::onTouchesBegan(touch, event);
    eyeTap();
    return true;
}

// Stops at the first hit, so one touch picks one thing at most. For each number the tool's thumb
// is asked before the charts, and the same number is then used as the chart choice.
void Dino_9_Popup::scanPicks() {
    for (int i = 1; i <= kTools; ++i) {
        if (pickThumb(i)) return;
        if (numbers_.takes(i, touch_point, background_)) {
            numberTap(i);
            return;
        }
        if (lenses_.takes(i, touch_point, background_)) {
            lensTap(i);
            return;
        }
    }
}
