#pragma once

#include <array>

#include "eng/math.h"

class Hand_Indication;
class coin_panal;

// What the five sub-level 1 and 2 scenes do differently within the structure they share: where the
// part panel waits and enters, its six slots (slot 1 at the top), and the timing of the entry, of a
// found part's flight and of the end.
struct ExcavationSceneValues {
    const char* background;
    int backgroundZ;
    int panelZ;
    eng::Vec2 panelStart;
    eng::Vec2 panelEntry;
    // Wait before the panel starts moving in, counted from the entry timer.
    float panelLead;
    std::array<eng::Vec2, 6> slots;
    float panelEntryAfter;
    float flightDelay;
    float flightDuration;
    float completionParticleDelay;
    // From the completion check to the end picture (the cheer and the Next button).
    float endAfter;
    // From the end picture to the cheer and to the Next button.
    float cheerDelay;
    float nextAfter;
    // Where the scene keeps its hint layer and its overlay for its closures.
    Hand_Indication** hintGlobal;
    coin_panal** overlayGlobal;
};

enum class ExcavationGame { Digging, WaterCatch, BoneClean, MagnifyGlass, Jigsaw };

const ExcavationSceneValues& excavationSceneValues(ExcavationGame game);
