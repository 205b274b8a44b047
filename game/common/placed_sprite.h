#pragma once

#include <string>

#include "eng/math.h"
#include "eng/node.h"
#include "eng/sprite.h"

// A sprite of `image` at `position`, added to `parent` at local z `z`.
eng::Sprite* addSprite(eng::Node* parent, const std::string& image, eng::Vec2 position, int z = 0);
