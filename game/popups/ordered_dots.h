#pragma once

#include <optional>
#include <vector>

#include "eng/math.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng

// An invisible line of dots that a tool follows in order: only the next dot of the line counts
// under the tip, so a stroke that skips a dot draws nothing more until the tip comes back to it.
// The caller keeps the counter of dots taken so far (the index of the next dot), and the dots'
// tags tell which pass has taken them.
class OrderedDots {
  public:
    // Adds a hidden dot at the end of the line.
    eng::Sprite* add(eng::Node* parent, eng::Vec2 at, int z, float scale = 1);

    // The next dot (number counter + 1), when the tip meets it and its tag is `from`, takes the tag
    // `to` and the counter moves on. False when the line is done or the tip is elsewhere.
    bool take(const eng::Node* tip, int& counter, int from, int to) const;
    // Where the next dot stands while its tag is `tag`.
    std::optional<eng::Vec2> next(int counter, int tag) const;
    bool done(int counter) const { return counter >= size(); }

    eng::Sprite* dot(int k) const { return dots_[static_cast<std::size_t>(k - 1)]; }
    int size() const { return static_cast<int>(dots_.size()); }

  private:
    std::vector<eng::Sprite*> dots_;
};
