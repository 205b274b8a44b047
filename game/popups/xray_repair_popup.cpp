/*
 * Lays a jigsaw over a tool cycle. While something is in hand, selected_piece decides who gets the
 * touches: above 0 they move a jigsaw piece, at 0 they go on to PopupToolCycle. The last placed
 * piece starts a chain of timers through Hide_Parts() and view_complete() that brings in tool 1,
 * and its finished step brings in tool 2. The pin and bolt steps count in the same done_count, so
 * it goes back to 0 between them.
 */
#include "popups/xray_repair_popup.h"

#include "popups/xray_piece.h"

#include "common/coin_panal.h"
#include "common/hand_indication.h"
#include "common/placed_sprite.h"
#include "common/target_lists.h"
#include "eng/actions.h"
#include "eng/audio.h"
#include "eng/layer.h"
#include "eng/log.h"
#include "eng/sprite.h"
#include "excavation/snap_test.h"
#include "treatment/scene_factory.h"
#include "treatment/target_tags.h"

Hand_Indication* Hand_D10_Xray = nullptr;
coin_panal* D10_Xray = nullptr;

namespace {

constexpr eng::Vec2 kHintPoint{495.88f, 454.66f};
constexpr eng::Vec2 kPinHome{883.53f, 92.16f};

// Entry 0 stays empty so that a tool's number is its index: 1 is the pin tool, 2 the screwdriver.
constexpr std::array<PopupTool, 3> kTools{{
    {},
    {.thumbFile = "DT_Popup_Thumb_Tool_6_9.png",
     .useFile = "DT_Popup_Use_Tool_6_9.png",
     .home = kPinHome,
     .placedOnFirstMove = true,
     .dragOffset = {0, 110},
     .hideThumbAtPick = false},
    BoltScrew::screwdriver({868.94f, 88.06f}),
}};

constexpr CycleSettings kCycle = BoltScrew::cycle(
    {&Hand_D10_Xray, &D10_Xray, "DT_Bg_10.png", "DT_Black.png", "DT_10_Xray_popup.png", {512, 384}}, kTools,
    PickGuard::Backdrop, 0, 467);

struct PinSpot {
    eng::Vec2 at;
    float rotation;
};

// Slot 0 is a filler here and in the next two tables, so pieces and pins are indexed by their
// numbers from 1. The two bolt tables have no such slot.
constexpr std::array<eng::Vec2, Dino_10_Xray_Puzzle::kPieces + 1> kTargets{
    {{}, {460.57f, 393.22f}, {502.79f, 388.1f}, {548.85f, 388.1f}}};
constexpr std::array<eng::Vec2, Dino_10_Xray_Puzzle::kPieces + 1> kPieceHomes{
    {{}, {521.98f, 280.58f}, {443.68f, 250.88f}, {606.42f, 245.76f}}};
constexpr std::array<PinSpot, Dino_10_Xray_Puzzle::kPins + 1> kPinSpots{
    {{}, {{384.58f, 455.68f}, 80}, {{498.95f, 456.7f}, 110}}};
constexpr std::array<eng::Vec2, 4> kBoltSpots{
    {{369.99f, 452.61f}, {399.93f, 455.68f}, {483.6f, 459.78f}, {514.3f, 450.56f}}};
constexpr std::array<eng::Vec2, 4> kDrivePoints{
    {{748.43f, 671.74f}, {779.13f, 675.84f}, {865.1f, 680.96f}, {894.27f, 669.7f}}};

// The call-back keeps the bare pointer, so `file` must outlive the action; the callers here pass
// string literals.
eng::FiniteTimeAction* sound(const char* file) {
    return eng::Call::create([file] { eng::Audio::instance().playEffect(file); });
}

// A touch lands on a node that has a size: a piece at scale 0 takes no touch, even on its point.
bool lands(eng::Vec2 touch, const eng::Node* node) {
    const eng::Rect box = node->boundingBox();
    return box.size.width > 0 && box.size.height > 0 && box.containsPoint(touch);
}

}  // namespace

eng::Scene* Dino_10_Xray_Puzzle::createScene() {
    return sceneWithLayer<Dino_10_Xray_Puzzle>();
}

Dino_10_Xray_Puzzle::Dino_10_Xray_Puzzle() : PopupToolCycle(kCycle) {}

void Dino_10_Xray_Puzzle::buildTargets() {
    wing_bone = addSprite(this, "DT_10_Wing_Bone.png", {488.2f, 384});
    xray_hint = addSprite(this, "DT_10_Xray_Hint.png", kHintPoint);
    xray_hint->runAction(eng::Repeat::create(eng::RotateBy::create(5.0, 360), 4294967295u));
    for (int k = 1; k <= kPins; ++k) {
        eng::Sprite* p = addSprite(this, "DT_Popup_Use_Tool_6_9.png", kPinSpots[k].at, 5);
        p->setScale(0.8f);
        p->setVisible(false);
        p->setRotation(kPinSpots[k].rotation);
        pins_[k] = p;
    }
    bolts_.build(this, kBoltSpots, kDrivePoints);
    buildJigsaw();
    hints()->Arrow1Indi(kHintPoint, 1.0f, 0.6f, -1);
}

// The layer's scale 0 hides the whole jigsaw. The pieces get a scale 0 of their own as well,
// because lands() reads the piece's own box: none can be picked before it pops in. A piece and its
// target share picture and tag k, with the target at z 0 below the piece at z 2.
void Dino_10_Xray_Puzzle::buildJigsaw() {
    jigsaw_ = eng::Layer::create();
    addChild(jigsaw_, 0);
    jigsaw_->setScale(0);
    bone_ = addSprite(jigsaw_, "DT_10_Broke_Bone.png", {492.81f, 389.12f});
    for (int k = 1; k <= kPieces; ++k) {
        const std::string picture = eng::format("DT_10_Xray_puzzle_%d.png", k);
        targets_[k] = addSprite(jigsaw_, picture, kTargets[k], 0);
        targets_[k]->setVisible(false);
        targets_[k]->setTag(k);
        pieces_[k] = addSprite(jigsaw_, picture, kPieceHomes[k], 2);
        pieces_[k]->setScale(0);
        pieces_[k]->setTag(k);
    }
}

bool Dino_10_Xray_Puzzle::onTouchesBegan(eng::Touch* touch, eng::Event* event) {
    if (xray_hint->tag() == Tag_Todo && xray_hint->boundingBox().containsPoint(touch_point)) {
        hints()->HideArrow1();
        eng::Audio::instance().playEffect("tapbutton.mp3");
        wing_bone->setVisible(false);
        xray_hint->setVisible(false);
        xray_hint->setTag(Tag_Done);
        xray_hint->stopAllActions();
        jigsaw_open();
    }
    return PopupToolCycle::onTouchesBegan(touch, event);
}

// Piece k starts to grow 0.5 + 0.3 * k seconds after the tap, when the layer is already at full
// size: pieces 1, 2 and 3 at 0.8, 1.1 and 1.4 s, the last one done at 1.7 s.
void Dino_10_Xray_Puzzle::jigsaw_open() {
    jigsaw_->runAction(eng::Spawn::create(
        {eng::EaseBackOut::create(eng::ScaleTo::create(0.5, 1.0f)), sound("Entry_SFX.mp3")}));
    for (int k = 1; k <= kPieces; ++k) {
        pieces_[k]->runAction(eng::Sequence::create({
            eng::Delay::create(0.5),
            eng::Delay::create(0.3 * k),
            eng::Spawn::create(
                {eng::EaseBackOut::create(eng::ScaleTo::create(0.3, 1.0f)), sound("Panel Entry.mp3")}),
        }));
    }
    hints()->OneWayMove(kPieceHomes[1], kTargets[1], 0, 1.0f, 1.0f, -1);
}

// The order is piece 1, thumb 1, piece 2, thumb 2, piece 3, and the first hit ends the scan, so
// one touch picks one thing at most. Thumb 3 is left out because there are two tools.
void Dino_10_Xray_Puzzle::scanPicks() {
    for (int k = 1; k <= kPieces; ++k) {
        if (pickPiece(k)) return;
        if (k < kPieces && pickThumb(k)) return;
    }
}

bool Dino_10_Xray_Puzzle::pickPiece(int k) {
    eng::Sprite* p = piece(k);
    if (!lands(touch_point, p) || backdrop_->numberOfRunningActions() != 0) return false;
    // The delay has no effect of its own; it keeps the backdrop busy, and the test above turns
    // down another piece for that half second.
    backdrop_->runAction(eng::Delay::create(0.5));
    hints()->HideHand();
    selected_piece = k;
    tool_in_hand = true;
    eng::Audio::instance().playEffect("tapbutton.mp3");
    p->setLocalZOrder(100);
    p->runAction(eng::Sequence::create({eng::ScaleTo::create(0.2, 1.1f), eng::ScaleTo::create(0.2, 1.0f)}));
    return true;
}

void Dino_10_Xray_Puzzle::onTouchesMoved(eng::Touch* touch, eng::Event* event) {
    if (!tool_in_hand) return;
    if (selected_piece > 0) return dragPiece();
    PopupToolCycle::onTouchesMoved(touch, event);
}

// The piece hangs kLift above the touch: a touch at (502, 278) puts it at (502, 388), less than a
// unit from target 2. The first target that SnapTest() accepts ends the drag.
void Dino_10_Xray_Puzzle::dragPiece() {
    eng::Sprite* p = piece(selected_piece);
    p->setPosition(touch_point.x, touch_point.y + kLift);
    for (int j = 1; j <= kPieces; ++j) {
        if (SnapTest(p, target(j), kSnapBox)) return place(j);
    }
}

void Dino_10_Xray_Puzzle::place(int j) {
    landXrayPiece(hints(), piece(selected_piece), target(j));
    ++placed_count;
    if (placed_count >= kPieces) scheduleOnce(&Dino_10_Xray_Puzzle::Hide_Parts, 1.0f);
    // selected_piece keeps its number here, so this flag alone makes the rest of the touch do
    // nothing; left true, the release would send the landed piece home again.
    tool_in_hand = false;
}

void Dino_10_Xray_Puzzle::onTouchesEnded(eng::Touch* touch, eng::Event* event) {
    if (!tool_in_hand) return;
    if (selected_piece == 0) return PopupToolCycle::onTouchesEnded(touch, event);
    eng::Sprite* p = piece(selected_piece);
    // The piece keeps z 100 on its way, so it passes over the others, and drops to 1 on arrival.
    p->runAction(eng::Sequence::create(
        {eng::MoveTo::create(0.3, kPieceHomes[static_cast<std::size_t>(selected_piece)]),
         eng::Call::create([p] { p->setLocalZOrder(1); })}));
    tool_in_hand = false;
}

void Dino_10_Xray_Puzzle::Hide_Parts() {
    // From here on moves and releases go to the tool cycle. With a piece number left in place,
    // dragging the pin tool would move that piece instead.
    selected_piece = 0;
    for (int k = 1; k <= kPieces; ++k) target(k)->setVisible(false);
    bone_->setTexture("DT_10_Fix_Bone.png");
    scheduleOnce(&Dino_10_Xray_Puzzle::view_complete, 2.5f);
}

void Dino_10_Xray_Puzzle::view_complete() {
    jigsaw_->setScale(0);
    wing_bone->setVisible(true);
    gateAfterASecond([this] { Enter_Plate_With_Tool(1, 0); });
}

void Dino_10_Xray_Puzzle::gateAfterASecond(std::function<void()> next) {
    runAction(eng::Sequence::create({
        eng::Delay::create(1.0),
        eng::Call::create([this, next = std::move(next)] { passGate(next); }),
    }));
}

void Dino_10_Xray_Puzzle::toolAction(int tool) {
    if (tool == 1) Tool1_Action();
    if (tool == 2) Tool2_Action();
}

std::optional<eng::Vec2> Dino_10_Xray_Puzzle::arrowTarget(int tool) {
    if (tool == 1) return firstTagged(numbered(pins_), Tag_Todo);
    if (tool == 2) return bolts_.firstOpen();
    return std::nullopt;
}

// Takes the first open pin that the tip meets; k ends at kPins + 1 when there is none, and the
// bounds test comes first so that pins_ is not read past its end. The pins already lie hidden on
// their spots, so a hit just shows one. Each hit sends the tool back to its thumb, and the second
// pin needs a new pick.
void Dino_10_Xray_Puzzle::Tool1_Action() {
    int k = 1;
    while (k <= kPins && !(pins_[k]->tag() == Tag_Todo && tipMeets(pins_[k]))) ++k;
    if (k > kPins) return;
    pins_[k]->setTag(Tag_Done);
    pins_[k]->setVisible(true);
    ++done_count;
    eng::log("a1 %d", done_count);
    hints()->Particle(kPinSpots[k].at, 0.2f, false);
    eng::Audio::instance().playEffect("DT_Put_Sound.mp3");
    hints()->HideArrow1();
    useSprite(1)->setVisible(false);
    useSprite(1)->setPosition(home(1));
    thumb(1)->setVisible(true);
    if (done_count >= kPins) {
        completeStep(1);
        done_count = 0;
        Exit_Plate_With_Tool(1, 0);
        gateAfterASecond([this] { Enter_Plate_With_Tool(2, 0); });
    }
    endDrag();
}

void Dino_10_Xray_Puzzle::Tool2_Action() {
    // The call-back for the last bolt sets done_count to 0, so the check below can complete the
    // step only if it runs before that call-back does.
    if (!bolts_.screwMet(hitDot, useSprite(2), home(2), hints(), done_count, [this](bool last) {
            thumb(2)->setVisible(true);
            if (!last) return;
            done_count = 0;
            Exit_Plate_With_Tool(2, 0);
            scheduleOnce(&Dino_10_Xray_Puzzle::change_scene, 1.5f);
        }))
        return;
    if (done_count >= bolts_.count()) completeStep(2);
    endDrag();
}

void Dino_10_Xray_Puzzle::change_scene() {
    passGate([this] { endPopup(); });
}
