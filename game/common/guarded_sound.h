#pragma once

#include <cstdint>

#include "eng/actions.h"
#include "eng/audio.h"
#include "eng/node.h"

// Starts `sound` unless `guard` still runs an action, and then keeps the guard busy for the
// sound's `length`, so that a sound repeated on every move starts again at most once per clip.
// The new effect's id goes to `id`. True when the sound started.
inline bool playGuarded(eng::Node* guard, const char* sound, float length, uint32_t& id) {
    if (guard->numberOfRunningActions() != 0) return false;
    guard->runAction(eng::Delay::create(length));
    id = eng::Audio::instance().playEffect(sound);
    return true;
}
