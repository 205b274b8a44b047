/*
 * Keeps the pieces of a bin step and takes the chosen one through pick, drop or return.
 * pickBinPiece() makes a piece the current one; binPieceAction() and releaseBinPiece() then work
 * on that piece. The tag holds its state: Tag_Todo until the drop, after which picks and hints
 * pass it over. The call-backs hold the BinPieces by reference, so it must outlive the actions
 * that run them.
 */
#include "treatment/bin_pieces.h"

#include <array>

#include "common/hand_indication.h"
#include "common/parking.h"
#include "common/placed_sprite.h"
#include "common/sound_action.h"
#include "eng/actions.h"
#include "eng/audio.h"
#include "eng/rng.h"
#include "eng/sprite.h"
#include "treatment/endless_repeat.h"
#include "treatment/target_tags.h"
#include "treatment/treatment_frame.h"

void BinPieces::add(eng::Node* layer, const std::string& file, eng::Vec2 home) {
    pieces_.push_back(addSprite(layer, file, home, spec_.restZ));
    homes_.push_back(home);
    // Comes after both push_backs, since startWander() reads the new piece and its home under the
    // number count() now gives.
    if (spec_.wander) startWander(count());
}

void BinPieces::startWander(int k) {
    // Odd pieces go up, right, down and left, even ones right, up, left and down, each step with its
    // own time and distance, and then back home; every time is drawn before its distance.
    eng::Rng& rng = eng::rng::shared();
    const bool odd = k % 2 == 1;
    const std::array<eng::Vec2, 4> ways = odd ? std::array<eng::Vec2, 4>{{{0, 1}, {1, 0}, {0, -1}, {-1, 0}}}
                                              : std::array<eng::Vec2, 4>{{{1, 0}, {0, 1}, {-1, 0}, {0, -1}}};
    std::vector<eng::FiniteTimeAction*> moves;
    for (eng::Vec2 way : ways) {
        const auto time = static_cast<double>(rng.uniformInt(1, 2));
        const auto distance = static_cast<float>(rng.uniformInt(10, 20));
        moves.push_back(eng::MoveBy::create(time, {way.x * distance, way.y * distance}));
    }
    // The four steps rarely cancel out: up 15, right 12, down 10 and left 18 end at (-6, 5) from
    // home. Closing each round at home keeps the piece from straying further with every repeat.
    moves.push_back(eng::MoveTo::create(static_cast<double>(rng.uniformInt(1, 2)), home(k)));
    piece(k)->runAction(repeatEndlessly(eng::Sequence::create(moves)));
}

// Where boxes overlap, the piece with the lowest number wins, whatever its z-order.
int BinPieces::pieceAt(eng::Vec2 point) const {
    for (int k = 1; k <= count(); ++k) {
        const eng::Sprite* p = piece(k);
        if (p->tag() != Tag_Todo || (spec_.visibleOnly && !p->isVisible())) continue;
        if (p->boundingBox().containsPoint(point)) return k;
    }
    return 0;
}

std::optional<eng::Vec2> BinPieces::nextHome() const {
    for (int k = 1; k <= count(); ++k)
        if (piece(k)->tag() == Tag_Todo) return home(k);
    return std::nullopt;
}

int BinPieces::binned() const {
    int n = 0;
    for (const eng::Sprite* p : pieces_) n += p->tag() != Tag_Todo;
    return n;
}

bool TreatmentFrame::pickBinPiece(BinPieces& bins) {
    eng::Sprite* pickGuard = guard(settings_.pickGuard);
    if (pickGuard->numberOfRunningActions() != 0) return false;
    const int k = bins.pieceAt(touch_point);
    if (k == 0) return false;
    // The empty delay only makes the guard busy, so another pick is refused for half a second.
    pickGuard->runAction(eng::Delay::create(0.5));
    bins.setCurrent(k);
    current_tool = 1;
    eng::Audio::instance().playEffect("tapbutton.mp3");
    eng::Sprite* piece = bins.piece(k);
    // Ends the wandering, or a return home still under way, which would otherwise pull the piece
    // from the finger.
    piece->stopAllActions();
    piece->setLocalZOrder(bins.values().heldZ);
    hand_->HideHand();
    tool_in_hand = true;
    show_arrow_hint();
    return true;
}

void TreatmentFrame::binPieceAction(BinPieces& bins, std::function<void()> afterFall) {
    eng::Sprite* piece = bins.currentPiece();
    if (!piece || piece->tag() != Tag_Todo || !tipMeets(piece)) return;
    const BinSpec& values = bins.values();
    if (values.dropGuard > 0) guard(settings_.pickGuard)->runAction(eng::Delay::create(values.dropGuard));
    tool_in_hand = false;
    eng::Audio::instance().playEffect("DT_Put_Sound.mp3");
    hand_->HideArrow1();
    if (values.dropHidesHand) hand_->HideHand();
    // The fall is made of relative moves, so it needs a fixed start: from a drop at y 200 the
    // piece rises to 280 and ends at 80.
    piece->setPosition(values.drop);
    ++done_count;
    // Marked at the hit, not after the fall, so a piece still in the air is counted by binned()
    // and cannot be picked again.
    piece->setTag(Tag_Done);
    // The z-order goes to the piece picked last when the call-back runs.
    std::vector<eng::FiniteTimeAction*> fall{
        eng::MoveBy::create(0.2, {0, 80}),
        eng::Call::create([&bins] { bins.currentPiece()->setLocalZOrder(bins.values().fallingZ); }),
        eng::Spawn::create({
            eng::MoveBy::create(0.5, {0, -200}),
            eng::RotateTo::create(0.5, 720),
            eng::ScaleTo::create(0.5, 0.5f),
            SoundAction::create("DT_Dustbin_Catch.mp3", 0.76f),
        }),
        eng::Hide::create(),
    };
    // Parking follows the Hide, so the jump is not seen, and precedes afterFall, which therefore
    // finds the piece in its final place.
    if (values.parkedAfterFall) fall.push_back(eng::Place::create(kParking));
    fall.push_back(eng::Call::create(std::move(afterFall)));
    piece->runAction(eng::Sequence::create(fall));
    hand_->Particle(values.particleAt, 1.0f, false);
}

void TreatmentFrame::releaseBinPiece(BinPieces& bins) {
    eng::Sprite* piece = bins.currentPiece();
    if (!piece) return;
    piece->runAction(eng::Sequence::create({
        eng::MoveTo::create(0.2, bins.home(bins.current())),
        eng::Call::create([&bins] { bins.currentPiece()->setLocalZOrder(bins.values().missedZ); }),
    }));
}

void TreatmentFrame::binHandHint(const BinPieces& bins) {
    if (std::optional<eng::Vec2> from = bins.nextHome())
        hand_->OneWayMove(*from, bins.values().mouth, 0, 0.0f, 1.0f, -1);
}
