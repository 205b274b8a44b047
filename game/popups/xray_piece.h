#pragma once

class Hand_Indication;
namespace eng {
class Sprite;
}

// An X-ray piece lands on its place: the place shows with the placed mark, a burst and the put
// sound, and the piece vanishes where it was dropped (no opacity, no size).
void landXrayPiece(Hand_Indication* hints, eng::Sprite* piece, eng::Sprite* place);
