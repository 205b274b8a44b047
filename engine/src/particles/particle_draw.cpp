/*
 * Draws each visible particle as one textured quad centred on it, tinted by its own colour and the
 * node's colour and opacity. The position type decides how the stored origin and offset become a
 * world point, while the node's rotation and scale shape the quad in every case. Drawing leaves
 * the particles unchanged.
 */
#include <algorithm>
#include <cmath>

#include "eng/particle_system.h"
#include "eng/renderer.h"

namespace eng {

namespace {

Affine linearPart(const Affine& m) {
    // Without the translation a matrix turns and scales an offset but does not shift it.
    return {m.a, m.b, m.c, m.d, 0, 0};
}

uint8_t channel(float v, uint8_t scale) {
    // Particle colours can drift outside 0 to 1 as they change, hence the clamp; 0.5 with a scale
    // of 200 gives 100.
    return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * float(scale)));
}

}  // namespace

void ParticleSystem::draw(DrawContext& ctx, const Affine& nodeToWorld) {
    if (particles_.empty()) return;
    Texture* tex = texture();
    // Also keeps the division by the texture width below from meeting a zero.
    if (!tex || tex->width() <= 0 || tex->height() <= 0) return;
    const double tw = tex->width(), th = tex->height();
    const Rect texRect(0, 0, float(tw), float(th));
    const Affine linear = linearPart(nodeToWorld);

    // Free origins are world points, relative ones points of the parent; grouped particles
    // simply follow this node.
    Affine parentToWorld;
    Affine linearToParent;
    if (positionType_ == ParticlePositionType::Relative) {
        const Affine toParent = nodeToParent();
        if (toParent.isSingular()) return;  // a zero scale shows nothing
        // Multiplying by the inverse cancels the node's own transform and leaves the parent's.
        parentToWorld = nodeToWorld * toParent.inverse();
        linearToParent = linearPart(toParent);
    }

    const Color3B tint = color();
    const auto alphaScale = uint8_t(std::clamp(opacity(), 0, 255));
    for (const Particle& p : particles_) {
        if (p.size <= 0) continue;
        const Color4B c{channel(p.color.r, tint.r), channel(p.color.g, tint.g), channel(p.color.b, tint.b),
                        channel(p.color.a, alphaScale)};
        if (c.a == 0) continue;
        Vec2 at;
        switch (positionType_) {
            case ParticlePositionType::Free:
                // The origin is already a world point, so moving the node does not drag along
                // particles in flight.
                at = p.origin + linear.apply(p.pos);
                break;
            case ParticlePositionType::Relative:
                at = parentToWorld.apply(p.origin + linearToParent.apply(p.pos));
                break;
            case ParticlePositionType::Grouped:
                at = nodeToWorld.apply(p.pos);
                break;
        }
        // Size is the drawn width, and height follows the texture: size 32 on a 64x32 texture
        // gives a scale of 0.5 and a 32x16 quad.
        const double s = double(p.size) / tw;
        // Applied from right to left: centre the texture on zero, scale, spin, apply the node's
        // rotation and scale, then move into place.
        const Affine quad = Affine::translate(at.x, at.y) * linear * Affine::rotate(p.rotation) *
                            Affine::scale(s, s) * Affine::translate(-tw / 2, -th / 2);
        ctx.drawQuad(tex, texRect, Size(float(tw), float(th)), quad, c, blend_, false,
                     tmpl_->config.textureFlippedY);
    }
}

}  // namespace eng
