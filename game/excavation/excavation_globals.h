#pragma once

class Hand_Indication;
class coin_panal;

// The hint layer and the overlay of each sub-level 1 and 2 scene, set in its set-up.
extern Hand_Indication* Hand_L1_Dig;
extern coin_panal* L1_Coin;
extern Hand_Indication* Hand_L2;
extern coin_panal* L2_Coin;
extern Hand_Indication* Hand_L3;
extern coin_panal* L3_Coin;
extern Hand_Indication* Hand_L4;
extern coin_panal* L4_Coin;
extern Hand_Indication* Hand_Jigsaw;
extern coin_panal* Jigsaw_Coin;
