#pragma once

#include <cstdint>

namespace eng {
class ParticleSystem;
class Sprite;
}  // namespace eng

// A spray taken up: its mist shows and starts again, and its hiss starts looping; returns the
// hiss's id, for the release to stop.
uint32_t startSpraying(eng::ParticleSystem* mist);
// A spray put down: its mist stops and hides.
void stopSpraying(eng::ParticleSystem* mist);

// The spray can's two pictures taking turns every 0.3 s for as long as it sprays. They run under a
// tag of their own, so stopping them leaves the can's other actions, such as its way home, running.
void startSprayFrames(eng::Sprite* can);
void stopSprayFrames(eng::Sprite* can);
