#pragma once

#include "flow/scene_switch.h"

// The dino jump of the inter-level loading screen and the pause popup: a dinosaur tap there goes
// straight to that dinosaur's treatment.

// Chooses the dinosaur's treatment and counts a play of the dinosaur and of its treatment.
// `bannersBeforeName` makes the screen's own banner calls between the two counts.
void chooseTreatmentOf(int level, void (*bannersBeforeName)());

// Asks for an interstitial (paced), shows the top banner and opens the chosen sub-level (rows 1 to 3).
void openChosenSubLevel(SceneSwap swap);
