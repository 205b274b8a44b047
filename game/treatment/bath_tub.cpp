/*
 * Puts the tub's rim at z 5 above the water at z 2.
 */
#include "treatment/bath_tub.h"

#include "common/placed_sprite.h"

void addTubFronts(eng::Node* layer) {
    addSprite(layer, "D5_bg_up.png", {512, 384}, 5);
    addSprite(layer, "D5_bg_water_up.png", {512, 384}, 2);
}
