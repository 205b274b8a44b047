#pragma once

#include "eng/node.h"
#include "eng/ref.h"
#include "eng/sprite.h"

namespace eng {

// Shows part of a sprite as a bar. Per axis a the visible fraction is
// f = 1 - rate_a * (1 - percentage / 100), starting at midpoint_a * (1 - f) of the sprite: midpoint
// (0, y) with rate (1, 0) fills from the left, (0.5, 0) with (0, 1) from the bottom, (0, 1) with
// (0, 1) from the top. The box is the sprite's full box at every percentage. Colour and opacity
// combine with the sprite's.
class ProgressTimer : public Node {
  public:
    ENG_CLASS(ProgressTimer)
    enum class Type { Bar };

    static ProgressTimer* create(Sprite* sprite);
    bool init() override;

    void setSprite(Sprite* sprite);
    Sprite* sprite() const { return sprite_.get(); }
    void setType(Type t) { type_ = t; }
    Type type() const { return type_; }
    void setMidpoint(Vec2 m) { midpoint_ = m; }
    Vec2 midpoint() const { return midpoint_; }
    void setBarChangeRate(Vec2 r) { rate_ = r; }
    Vec2 barChangeRate() const { return rate_; }
    // Clamped to 0..100, kept as a float.
    void setPercentage(float p);
    float percentage() const { return percentage_; }

    void draw(DrawContext& ctx, const Affine& nodeToWorld) override;

  private:
    RefPtr<Sprite> sprite_;
    Type type_ = Type::Bar;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 rate_{1, 1};
    float percentage_ = 0;
};

}  // namespace eng
