/*
 * Runs an X-ray jigsaw from a constant table of pictures, positions and flags. A touch picks a
 * piece, each move tests it against the targets, and a match goes to place(), which shows the
 * target's picture, hides the piece and counts it. The last placement starts a timed chain through
 * Hide_Parts and view_complete to the end of the popup. The dragging flag and placement_lock
 * together decide whether a touch may pick.
 */
#include "popups/xray_puzzle.h"

#include "common/coin_panal.h"
#include "common/hand_indication.h"
#include "eng/actions.h"
#include "eng/audio.h"
#include "eng/log.h"
#include "eng/sprite.h"
#include "excavation/snap_test.h"
#include "popups/xray_piece.h"
#include "treatment/scene_factory.h"

Hand_Indication* Hand_D1_Xray = nullptr;
coin_panal* D1_Xray = nullptr;
Hand_Indication* Hand_D4_Xray = nullptr;
coin_panal* s = nullptr;

namespace {

// Pieces count from 1 and there are three here, so the first and last entries of both position
// arrays stay empty.
constexpr XrayPuzzleValues kDino1{
    .look = {&Hand_D1_Xray, &D1_Xray, "DT_Bg_1.png", nullptr, "DT_1_Xray_popup.png", {512, 384}},
    .pieces = 3,
    .brokenBone = "DT_1_Broke_Bone.png",
    .bonePosition = {565.73f, 396.29f},
    .piecePicture = "DT_1_Xray_puzzle_%d.png",
    .mendedBone = "DT_1_Fix_Bone.png",
    .gated = true,
    .targets = {{{}, {564.97f, 364.54f}, {558.06f, 453.63f}, {564.2f, 408.58f}, {}}},
    .homes = {{{}, {715.42f, 498.69f}, {735.38f, 405.5f}, {749.19f, 302.08f}, {}}},
};

constexpr XrayPuzzleValues kDino4{
    .look = {&Hand_D4_Xray, &s, "DT_Bg_1.png", "DT_Black.png", "DT_4_Xray_popup.png", {512, 384}},
    .pieces = 4,
    .brokenBone = "DT_4_Broke_Bone.png",
    .bonePosition = {553.45f, 407.55f},
    .piecePicture = "DT_4_Xray_puzzle_%d.png",
    .mendedBone = "DT_4_Fix_Bone.png",
    .gated = false,
    .targets = {{{}, {589.53f, 553.98f}, {497.42f, 452.61f}, {571.87f, 402.43f}, {571.11f, 236.54f}}},
    .homes = {{{}, {713.12f, 505.86f}, {730, 307.2f}, {373.06f, 294.91f}, {350.03f, 467.97f}}},
};

}  // namespace

void XrayPuzzlePopup::buildGame() {
    bone_ = eng::Sprite::create(values_.brokenBone);
    bone_->setPosition(values_.bonePosition);
    addChild(bone_, 0);
    for (int k = 1; k <= values_.pieces; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const std::string picture = eng::format(values_.piecePicture, k);
        eng::Sprite* target = eng::Sprite::create(picture);
        target->setPosition(values_.targets[i]);
        // The target carries the same picture as its piece and stays hidden until the piece lands,
        // when it takes over as the placed piece.
        target->setVisible(false);
        target->setTag(k);
        addChild(target, 0);
        targets_[i] = target;

        eng::Sprite* piece = eng::Sprite::create(picture);
        piece->setScale(0);
        piece->setPosition(values_.homes[i]);
        piece->setTag(k);
        addChild(piece, 2);
        // Piece k starts to grow 0.5 + 0.3 * k s after the build: piece 1 at 0.8 s, piece 2 at 1.1
        // s, just as piece 1 is full size.
        piece->runAction(eng::Sequence::create({
            eng::Delay::create(0.5),
            eng::Delay::create(0.3 * k),
            eng::Spawn::create({
                eng::EaseBackOut::create(eng::ScaleTo::create(0.3, 1.0f)),
                eng::Call::create([] { eng::Audio::instance().playEffect("Panel Entry.mp3"); }),
            }),
        }));
        pieces_[i] = piece;
    }
    hints()->OneWayMove(values_.homes[1], values_.targets[1], 0, 2.0f, 1.0f, -1);
}

bool XrayPuzzlePopup::onTouchesBegan(eng::Touch*, eng::Event*) {
    if (dragging || placement_lock != 0) return true;
    for (int k = 1; k <= values_.pieces; ++k) {
        eng::Sprite* p = piece(k);
        if (!p->boundingBox().containsPoint(touch_point)) continue;
        hints()->HideHand();
        selected_piece = k;
        dragging = true;
        eng::Audio::instance().playEffect("tapbutton.mp3");
        p->setLocalZOrder(100);
        p->runAction(
            eng::Sequence::create({eng::ScaleTo::create(0.2, 1.1f), eng::ScaleTo::create(0.2, 1.0f)}));
        break;
    }
    return true;
}

void XrayPuzzlePopup::onTouchesMoved(eng::Touch*, eng::Event*) {
    if (!dragging) return;
    eng::Sprite* p = piece(selected_piece);
    // The piece rides above the finger: a touch at (500, 300) puts it at (500, 400), and the snap
    // test uses that lifted position.
    p->setPosition(touch_point.x, touch_point.y + kLift);
    for (int j = 1; j <= values_.pieces; ++j) {
        if (SnapTest(p, target(j), kSnapBox)) {
            place(j);
            return;
        }
    }
}

void XrayPuzzlePopup::place(int j) {
    // Set before the gate is asked, since its callback clears the lock. The last placement skips
    // the gate, so in a gated puzzle the lock then stays on until the popup ends.
    if (values_.gated) placement_lock = 1;
    landXrayPiece(hints(), piece(selected_piece), target(j));
    ++placed_count;
    if (placed_count >= values_.pieces) {
        scheduleOnce(&XrayPuzzlePopup::Hide_Parts, 1.0f);
    } else if (values_.gated) {
        overlay()->Native_NextCall([this] { placement_lock = 0; });
    }
    // The release that follows a landing must find no drag, or it would send the vanished piece
    // home.
    dragging = false;
}

void XrayPuzzlePopup::onTouchesEnded(eng::Touch*, eng::Event*) {
    if (!dragging) return;
    eng::Sprite* p = piece(selected_piece);
    // The callback captures p itself because selected_piece may name another piece by the time the
    // 0.3 s move ends.
    p->runAction(eng::Sequence::create(
        {eng::MoveTo::create(0.3, values_.homes[static_cast<std::size_t>(selected_piece)]),
         eng::Call::create([p] { p->setLocalZOrder(1); })}));
    dragging = false;
}

void XrayPuzzlePopup::Hide_Parts() {
    // The pieces in view by now are the target sprites; the dragged ones shrank to nothing as they
    // landed.
    for (int k = 1; k <= values_.pieces; ++k) target(k)->setVisible(false);
    bone_->setTexture(values_.mendedBone);
    scheduleOnce(&XrayPuzzlePopup::view_complete, 2.5f);
}

void XrayPuzzlePopup::view_complete() {
    PopupEnd();
}

// The base class keeps only a reference to the table, which works because kDino1 lives as long as
// the program.
Dino_1_Xray_Puzzle::Dino_1_Xray_Puzzle() : XrayPuzzlePopup(kDino1) {}
eng::Scene* Dino_1_Xray_Puzzle::createScene() {
    return sceneWithLayer<Dino_1_Xray_Puzzle>();
}

Dino_4_Xray_Puzzle::Dino_4_Xray_Puzzle() : XrayPuzzlePopup(kDino4) {}
eng::Scene* Dino_4_Xray_Puzzle::createScene() {
    return sceneWithLayer<Dino_4_Xray_Puzzle>();
}
