#pragma once

#include <cstdint>

namespace eng {
class Node;
class ParticleSystem;
class ProgressTimer;
class Sprite;
}  // namespace eng

// A rub that brings a patch into view: every rubbing move raises its opacity and fills the bar,
// with the rub sound started under a guard and the tool's particle restarted with it.
struct RaisingRub {
    int step;
    float barStep;
    // The opacity at which the patch counts as fully in view.
    int full;
    const char* sound;
    float clipLength;
    // Log line per rub with the patch's new opacity; null logs nothing.
    const char* logFormat;

    // One rubbing move over `patch`. Returns true when it has brought the patch fully into view
    // (its opacity is then 255).
    bool rub(eng::Sprite* patch, eng::ProgressTimer* bar, eng::Node* soundGuard,
             eng::ParticleSystem* particle, uint32_t& soundId) const;
};
