/*
 * The sprite is positioned before it is attached, so `position` is read in the parent's space.
 */
#include "common/placed_sprite.h"

eng::Sprite* addSprite(eng::Node* parent, const std::string& image, eng::Vec2 position, int z) {
    eng::Sprite* sprite = eng::Sprite::create(image);
    sprite->setPosition(position);
    parent->addChild(sprite, z);
    return sprite;
}
