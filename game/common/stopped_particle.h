#pragma once

#include "eng/math.h"
#include "eng/node.h"
#include "eng/particle_system.h"

// A particle system from `file` at `position`, added to `parent` at local z `z` and stopped until its
// tool works; `hidden` keeps it out of sight until then as well. Null when it cannot be made.
eng::ParticleSystem* addStoppedParticle(eng::Node* parent, const char* file, eng::Vec2 position, int z,
                                        bool hidden = false);
