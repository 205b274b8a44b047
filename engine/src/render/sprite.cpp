/*
 * Draws a rectangle of a texture as a quad at the node's place. Giving the sprite a texture resets
 * the rectangle to the whole picture, and the rectangle in turn sets the content size. A partial
 * rectangle or a different content size therefore has to be set after the texture.
 */
#include "eng/sprite.h"

#include "eng/renderer.h"

namespace eng {

Sprite* Sprite::create() {
    return make<Sprite>();
}

Sprite* Sprite::create(const std::string& file) {
    Sprite* s = make<Sprite>();
    if (s) s->setTexture(file);
    return s;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    Sprite* s = make<Sprite>();
    if (s) s->setTexture(texture);
    return s;
}

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

void Sprite::setTexture(const std::string& file) {
    // The cache hands back one texture per name, so sprites naming the same file share it.
    setTexture(TextureCache::instance().get(file));
}

void Sprite::setTexture(Texture* texture) {
    texture_ = texture;
    setTextureRect(texture ? Rect(0, 0, float(texture->width()), float(texture->height())) : Rect());
}

const std::string& Sprite::textureName() const {
    static const std::string none;
    return texture_ ? texture_->name() : none;
}

void Sprite::setTextureRect(const Rect& texels) {
    rect_ = texels;
    setContentSize(texels.size);
}

void Sprite::draw(DrawContext& ctx, const Affine& nodeToWorld) {
    // A sprite without a texture, or with an empty rectangle, draws nothing.
    if (!texture_ || rect_.size.width <= 0 || rect_.size.height <= 0) return;
    const Color3B c = color();
    ctx.drawQuad(texture_.get(), rect_, contentSize(), nodeToWorld, {c.r, c.g, c.b, uint8_t(opacity())},
                 blend_, flipX_, flipY_);
}

}  // namespace eng
