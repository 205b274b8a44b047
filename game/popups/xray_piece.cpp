/*
 * Swaps a dropped piece for the ready-made picture waiting at its place.
 */
#include "popups/xray_piece.h"

#include "common/hand_indication.h"
#include "eng/audio.h"
#include "eng/sprite.h"
#include "excavation/snap_test.h"

void landXrayPiece(Hand_Indication* hints, eng::Sprite* piece, eng::Sprite* place) {
    hints->Particle(place->position(), 0.2f, false);
    eng::Audio::instance().playEffect("Puzzle_Put.mp3");
    markPlaced(place);
    place->setVisible(true);
    // A pick's scale sequence may still be running and would undo setScale(0).
    piece->stopAllActions();
    piece->setOpacity(0);
    piece->setScale(0);
}
