/*
 * Holds the current pose of a skeleton and turns it into geometry. The setup pose or an animation
 * writes local bone values, slot colours, attachments and draw order; updateWorldTransforms then
 * derives the bone matrices from the local values, and slotTriangles reads those matrices. The
 * matrices are stale after apply or setToSetupPose until updateWorldTransforms runs. Bones, slots
 * and regions refer to one another by index into the shared SkeletonData.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "eng/skeleton_pose.h"

namespace eng {

namespace {

// Linear part of a bone's local transform: x axis along rotation + shearX, y axis along
// rotation + 90 + shearY, scaled.
Affine localLinear(double rotation, double scaleX, double scaleY, double shearX, double shearY) {
    double sx, cx, sy, cy;
    sinCosDegrees(rotation + shearX, sx, cx);
    sinCosDegrees(rotation + 90 + shearY, sy, cy);
    // a, b hold the x axis and c, d the y axis. Rotation 90 with scaleX 2 and no shear gives a =
    // 0, b = 2. The translation stays 0 for the caller to fill in.
    return Affine{cx * scaleX, sx * scaleX, cy * scaleY, sy * scaleY, 0, 0};
}

Affine rotationLinear(double degrees) {
    double s, c;
    sinCosDegrees(degrees, s, c);
    return Affine{c, s, -s, c, 0, 0};
}

double degreesOf(double y, double x) {
    return std::atan2(y, x) * 180 / std::numbers::pi;
}

// Yields only the linear part. The inherit mode changes how the parent's rotation and scale reach
// the bone, never where its origin lands; updateWorldTransforms sets that.
Affine worldLinear(const BonePose& p, BoneInherit inherit, const Affine& parent) {
    const Affine local = localLinear(p.rotation, p.scaleX, p.scaleY, p.shearX, p.shearY);
    const Affine P{parent.a, parent.b, parent.c, parent.d, 0, 0};
    switch (inherit) {
        case BoneInherit::Normal:
            return P * local;
        case BoneInherit::OnlyTranslation:
            return local;
        case BoneInherit::NoRotationOrReflection: {
            // The parent's stretch along its own axes, without its turn or mirror.
            const double len2 = P.a * P.a + P.b * P.b;
            double turn = 0, sx = 0, sy = portableHypot(P.c, P.d);
            // Below this the parent's x axis has practically no length, so its angle is
            // meaningless and dividing by it would blow up. Then turn and sx stay 0 and sy is the
            // length of the y axis.
            if (len2 > 1e-4) {
                turn = degreesOf(P.b, P.a);
                sx = std::sqrt(len2);
                // Area divided by base gives the height across the x axis, which leaves out skew,
                // and fabs drops a mirror. Parent axes (2, 0) and (1, 3) have determinant 6, so sx
                // = 2 and sy = 3.
                sy = std::fabs(P.determinant()) / sx;
            }
            // Read from the right: turn into the parent's axes, stretch, turn back. With turn 90,
            // sx 2 and sy 1, the direction (0, 1) becomes (0, 2), stretched but not rotated.
            return rotationLinear(turn) * Affine::scale(sx, sy) * rotationLinear(-turn) * local;
        }
        case BoneInherit::NoScale:
        case BoneInherit::NoScaleOrReflection: {
            // The parent turns the bone's direction; lengths stay the bone's own.
            double s, c;
            sinCosDegrees(p.rotation, s, c);
            double zx = P.a * c + P.c * s, zy = P.b * c + P.d * s;
            const double len = portableHypot(zx, zy);
            // A direction that has collapsed to nearly nothing is left as it is, which avoids
            // dividing by zero.
            if (len > 1e-5) zx /= len, zy /= len;
            const double mirror = inherit == BoneInherit::NoScale && P.determinant() < 0 ? -1 : 1;
            // The second axis is the first turned by 90 degrees, so parent skew cannot get in. For
            // NoScale under a mirrored parent it is flipped: parent axes (1, 0) and (0, -1) with
            // rotation 0 give (0, -1).
            const Affine frame{zx, zy, -zy * mirror, zx * mirror, 0, 0};
            // Rotation is 0 here because frame already contains it.
            return frame * localLinear(0, p.scaleX, p.scaleY, p.shearX, p.shearY);
        }
    }
    return P * local;
}

// A point of a region given in 0..1 over its unrotated picture (v down) as page texels.
Vec2 pageTexel(const AtlasRegion& r, double u, double v, Vec2 pageScale) {
    double px, py;
    // Width and height are those of the unrotated picture, so at 90 and 270 it covers height by
    // width texels on the page. For x 10, y 20, width 100, height 50 at 90 degrees, the top-left
    // corner (0, 0) maps to (10, 120) and the top-right (1, 0) to (10, 20). Angles not listed
    // count as unrotated.
    switch (r.degrees) {
        case 90:
            px = r.x + v * r.height, py = r.y + (1 - u) * r.width;
            break;
        case 180:
            px = r.x + (1 - u) * r.width, py = r.y + (1 - v) * r.height;
            break;
        case 270:
            px = r.x + (1 - v) * r.height, py = r.y + u * r.width;
            break;
        default:
            px = r.x + u * r.width, py = r.y + v * r.height;
            break;
    }
    return Vec2(float(px * pageScale.x), float(py * pageScale.y));
}

}  // namespace

// The pose arrays are sized once, here, and share their indexes with the data. The shared pointer
// keeps the data alive for as long as this pose reads it.
Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    bones_.resize(data_->bones.size());
    slots_.resize(data_->slots.size());
    setToSetupPose();
    updateWorldTransforms();
}

// Resets local values, colours, attachments and draw order but not the world matrices, so
// updateWorldTransforms has to follow.
void Skeleton::setToSetupPose() {
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        const BoneData& b = data_->bones[i];
        BonePose& p = bones_[i];
        p.x = b.x, p.y = b.y, p.rotation = b.rotation;
        p.scaleX = b.scaleX, p.scaleY = b.scaleY, p.shearX = b.shearX, p.shearY = b.shearY;
    }
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        slots_[i].color = data_->slots[i].color;
        setAttachment(int(i), data_->slots[i].attachment);
    }
    drawOrder_.resize(slots_.size());
    for (std::size_t i = 0; i < drawOrder_.size(); ++i) drawOrder_[i] = int(i);
}

void Skeleton::setAttachment(int slot, const std::string& name) {
    // An empty name hides the slot. The slot index is not checked, so callers must pass a valid
    // one.
    slots_[slot].attachment = name.empty() ? nullptr : data_->skin.find(slot, name);
}

// Bone values are computed from the setup pose and not from the previous frame, so repeated calls
// do not add up: setup rotation 30 with key value 15 gives 45 each time. Properties without a
// timeline keep what they had, and a later animation overwrites an earlier one where both have
// keys.
void Skeleton::apply(const AnimationData& animation, float time) {
    float v[4];
    for (const BoneTimeline& t : animation.bones) {
        const BoneData& b = data_->bones[t.bone];
        BonePose& p = bones_[t.bone];
        t.curve.sample(time, v);
        switch (t.property) {
            case BoneProperty::Rotate:
                p.rotation = b.rotation + v[0];
                break;
            case BoneProperty::Translate:
                p.x = b.x + v[0], p.y = b.y + v[1];
                break;
            case BoneProperty::TranslateX:
                p.x = b.x + v[0];
                break;
            case BoneProperty::TranslateY:
                p.y = b.y + v[0];
                break;
            case BoneProperty::Scale:
                // Scale keys are factors on the setup scale, not offsets: setup 2 with key 0.5
                // gives 1.
                p.scaleX = b.scaleX * v[0], p.scaleY = b.scaleY * v[1];
                break;
            case BoneProperty::ScaleX:
                p.scaleX = b.scaleX * v[0];
                break;
            case BoneProperty::ScaleY:
                p.scaleY = b.scaleY * v[0];
                break;
            case BoneProperty::Shear:
                p.shearX = b.shearX + v[0], p.shearY = b.shearY + v[1];
                break;
            case BoneProperty::ShearX:
                p.shearX = b.shearX + v[0];
                break;
            case BoneProperty::ShearY:
                p.shearY = b.shearY + v[0];
                break;
        }
    }
    for (const SlotColorTimeline& t : animation.colors) {
        Color4F& c = slots_[t.slot].color;
        t.curve.sample(time, v);
        switch (t.property) {
            case SlotProperty::Rgba:
                // Colour keys replace the slot colour outright instead of building on the setup
                // colour.
                c = Color4F{v[0], v[1], v[2], v[3]};
                break;
            case SlotProperty::Rgb:
                // Alpha is left alone so that a separate Alpha timeline can drive it.
                c.r = v[0], c.g = v[1], c.b = v[2];
                break;
            case SlotProperty::Alpha:
                c.a = v[0];
                break;
        }
    }
    // Keyed changes hold from their key on; before the first key the setup pose stands.
    auto keyAt = [time](const std::vector<float>& times) {
        // Index of the last key at or before time, which needs ascending times. With keys at 0,
        // 0.5 and 1, time 0.5 gives 1 and time 0.7 also gives 1; a time before the first key gives
        // -1, and nothing is written.
        return int(std::upper_bound(times.begin(), times.end(), time) - times.begin()) - 1;
    };
    for (const AttachmentTimeline& t : animation.attachments) {
        if (const int k = keyAt(t.times); k >= 0) setAttachment(t.slot, t.names[k]);
    }
    if (const int k = keyAt(animation.drawOrder.times); k >= 0) {
        const std::vector<int>& order = animation.drawOrder.orders[k];
        // An empty list stands for the setup order, where each slot is drawn at its own index.
        if (order.empty()) {
            for (std::size_t i = 0; i < drawOrder_.size(); ++i) drawOrder_[i] = int(i);
        } else {
            drawOrder_ = order;
        }
    }
}

void Skeleton::updateWorldTransforms() {
    // A single pass is enough only if parents come before their children in the array; otherwise a
    // child would use its parent's matrix from the previous pass.
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        const BoneData& b = data_->bones[i];
        BonePose& p = bones_[i];
        if (b.parent < 0) {
            p.world = localLinear(p.rotation, p.scaleX, p.scaleY, p.shearX, p.shearY);
            p.world.tx = p.x, p.world.ty = p.y;
            continue;
        }
        const Affine& parent = bones_[b.parent].world;
        p.world = worldLinear(p, b.inherit, parent);
        // The origin goes through the parent's full matrix in every inherit mode. Under a parent
        // at (100, 0) turned by 90 degrees, a bone at (10, 0) lands at (100, 10).
        p.world.tx = parent.a * p.x + parent.c * p.y + parent.tx;
        p.world.ty = parent.b * p.x + parent.d * p.y + parent.ty;
    }
}

const BonePose* Skeleton::findBone(std::string_view name) const {
    const int i = data_->findBone(name);
    // Points into bones_, so it shows the live pose and changes with later updates.
    return i < 0 ? nullptr : &bones_[i];
}

const SlotPose* Skeleton::findSlot(std::string_view name) const {
    const int i = data_->findSlot(name);
    return i < 0 ? nullptr : &slots_[i];
}

// Returns false, with out untouched, only when the slot has no attachment. Otherwise out is
// refilled with positions in skeleton space and uvs in texels; without a region the page is -1 and
// the uvs are zero.
bool Skeleton::slotTriangles(int slot, Vec2 pageScale, Triangles& out) const {
    const Attachment* a = slots_[slot].attachment;
    if (!a) return false;
    out.positions.clear();
    out.uvs.clear();
    out.indices.clear();
    const AtlasRegion* region = a->region >= 0 ? &data_->regions[a->region] : nullptr;
    out.page = region ? region->page : -1;
    const Affine& bone = bones_[data_->slots[slot].bone].world;

    if (const auto* r = std::get_if<RegionAttachment>(&a->shape)) {
        double x0 = -r->width / 2.0, y0 = -r->height / 2.0, x1 = -x0, y1 = -y0;
        if (region && region->originalWidth > 0 && region->originalHeight > 0) {
            // A trimmed picture covers only its packed part of the full rectangle.
            const double kx = r->width / region->originalWidth, ky = r->height / region->originalHeight;
            // x0 moves first because x1 is measured from it. For width 200 and an original width
            // of 100, kx is 2; offset 10 and packed width 60 turn -100..100 into -80..40. The y
            // offset counts from the bottom edge in the same way.
            x0 += region->offsetX * kx, x1 = x0 + region->width * kx;
            y0 += region->offsetY * ky, y1 = y0 + region->height * ky;
        }
        double s, c;
        sinCosDegrees(r->rotation, s, c);
        const Affine place{c * r->scaleX, s * r->scaleX, -s * r->scaleY, c * r->scaleY, r->x, r->y};
        // The attachment's own scale, rotation and offset apply first, then the bone's matrix.
        const Affine toSkeleton = bone * place;
        // Bottom-left, top-left, top-right, bottom-right, with their corners of the picture.
        const double corners[4][4] = {{x0, y0, 0, 1}, {x0, y1, 0, 0}, {x1, y1, 1, 0}, {x1, y0, 1, 1}};
        for (const auto& k : corners) {
            out.positions.push_back(toSkeleton.apply(Vec2(float(k[0]), float(k[1]))));
            out.uvs.push_back(region ? pageTexel(*region, k[2], k[3], pageScale) : Vec2());
        }
        out.indices = {0, 1, 2, 2, 3, 0};
        return true;
    }

    // std::get throws if the shape is neither a region nor a mesh, so a new shape needs its own
    // branch above.
    const auto& m = std::get<MeshAttachment>(a->shape);
    const std::size_t count = m.vertexCount();
    if (!m.weighted()) {
        for (std::size_t i = 0; i < count; ++i) {
            // Unweighted vertices are x, y pairs in the space of the slot's bone.
            out.positions.push_back(bone.apply(Vec2(m.vertices[2 * i], m.vertices[2 * i + 1])));
        }
    } else {
        // Runs on across vertices and is never reset. With bone counts 2 and 1, vertex 0 uses
        // influences 0 and 1, and vertex 1 uses influence 2, whose weights start at index 6.
        std::size_t influence = 0;
        for (std::size_t i = 0; i < count; ++i) {
            double x = 0, y = 0;
            for (int k = 0; k < m.boneCounts[i]; ++k, ++influence) {
                const Affine& w = bones_[m.bones[influence]].world;
                // Three floats per influence: x and y in that bone's own space, then the weight.
                // The slot's bone plays no part here, and the sum is not normalised, so a vertex's
                // weights must add up to 1.
                const float* f = &m.weights[influence * 3];
                x += (w.a * f[0] + w.c * f[1] + w.tx) * f[2];
                y += (w.b * f[0] + w.d * f[1] + w.ty) * f[2];
            }
            out.positions.push_back(Vec2(float(x), float(y)));
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        out.uvs.push_back(region ? pageTexel(*region, m.uvs[2 * i], m.uvs[2 * i + 1], pageScale) : Vec2());
    }
    out.indices = m.triangles;
    return true;
}

}  // namespace eng
