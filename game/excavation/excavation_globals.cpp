/*
 * These pointers start null and are written by ExcavationScene::beginSetUp through the scene's
 * value row, which stores null again if a create fails.
 */
#include "excavation/excavation_globals.h"

Hand_Indication* Hand_L1_Dig = nullptr;
coin_panal* L1_Coin = nullptr;
Hand_Indication* Hand_L2 = nullptr;
coin_panal* L2_Coin = nullptr;
Hand_Indication* Hand_L3 = nullptr;
coin_panal* L3_Coin = nullptr;
Hand_Indication* Hand_L4 = nullptr;
coin_panal* L4_Coin = nullptr;
Hand_Indication* Hand_Jigsaw = nullptr;
coin_panal* Jigsaw_Coin = nullptr;
