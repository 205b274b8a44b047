#pragma once

#include <string>

#include "eng/blend.h"
#include "eng/node.h"
#include "eng/ref.h"
#include "eng/texture.h"

namespace eng {

// A textured quad. Its content size is the texture rectangle's size (one texel per design unit);
// setTexture resets the rectangle and the size to the new picture. A missing picture becomes a
// placeholder, never an empty sprite. Flips mirror the picture only; colour multiplies the texels'
// colour, opacity all channels. Default anchor (0.5, 0.5), default blend normal.
class Sprite : public Node {
  public:
    ENG_CLASS(Sprite)
    // An empty sprite (0 x 0, draws nothing).
    static Sprite* create();
    static Sprite* create(const std::string& file);
    static Sprite* createWithTexture(Texture* texture);
    bool init() override;

    void setTexture(const std::string& file);
    void setTexture(Texture* texture);
    Texture* texture() const { return texture_.get(); }
    // The asset name of the current texture ("" for an empty sprite).
    const std::string& textureName() const;
    void setTextureRect(const Rect& texels);
    const Rect& textureRect() const { return rect_; }

    void setFlippedX(bool f) { flipX_ = f; }
    void setFlippedY(bool f) { flipY_ = f; }
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }
    void setBlendFunc(BlendFunc f) { blend_ = f; }
    BlendFunc blendFunc() const { return blend_; }

    void draw(DrawContext& ctx, const Affine& nodeToWorld) override;

  private:
    RefPtr<Texture> texture_;
    Rect rect_;
    bool flipX_ = false, flipY_ = false;
    BlendFunc blend_ = BlendFunc::normal();
};

}  // namespace eng
