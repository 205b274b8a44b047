/*
 * Keeps an ordered line of hidden dots and lets a tool tip claim them strictly one at a time, with
 * progress held in the caller's counter.
 */
#include "popups/ordered_dots.h"

#include "common/placed_sprite.h"
#include "common/tool_drag.h"
#include "eng/sprite.h"

eng::Sprite* OrderedDots::add(eng::Node* parent, eng::Vec2 at, int z, float scale) {
    eng::Sprite* d = addSprite(parent, "dummy_dot.png", at, z);
    d->setScale(scale);
    d->setVisible(false);
    dots_.push_back(d);
    return d;
}

bool OrderedDots::take(const eng::Node* tip, int& counter, int from, int to) const {
    if (done(counter) || counter < 0) return false;
    // Dots are numbered from 1: with counter 2 the candidate is dot 3, stored at index 2.
    eng::Sprite* d = dot(counter + 1);
    if (d->tag() != from || !tipMeets(tip, d)) return false;
    d->setTag(to);
    ++counter;
    return true;
}

std::optional<eng::Vec2> OrderedDots::next(int counter, int tag) const {
    if (done(counter) || counter < 0 || dot(counter + 1)->tag() != tag) return std::nullopt;
    return dot(counter + 1)->position();
}
