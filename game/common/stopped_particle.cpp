/*
 * The system is stopped and its visibility set before it joins the parent; a failed create returns
 * null with the parent untouched.
 */
#include "common/stopped_particle.h"

eng::ParticleSystem* addStoppedParticle(eng::Node* parent, const char* file, eng::Vec2 position, int z,
                                        bool hidden) {
    eng::ParticleSystem* particle = eng::ParticleSystem::create(file);
    if (!particle) return nullptr;
    particle->setPosition(position);
    particle->stopSystem();
    particle->setVisible(!hidden);
    parent->addChild(particle, z);
    return particle;
}
