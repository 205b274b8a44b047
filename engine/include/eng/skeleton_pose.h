#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "eng/math.h"
#include "eng/skeleton_data.h"

namespace eng {

// A bone's current local values and, after updateWorldTransforms(), its transform from bone space to
// skeleton space (y up, angles counter-clockwise).
struct BonePose {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    Affine world;
};

struct SlotPose {
    Color4F color;
    const Attachment* attachment = nullptr;
};

// One posable instance of a SkeletonData.
class Skeleton {
  public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& sharedData() const { return data_; }

    // Bones, slots and draw order back to the setup pose (world transforms not updated).
    void setToSetupPose();
    // Poses bones and slots as the animation stands at `time` (seconds, clamped to its keys).
    void apply(const AnimationData& animation, float time);
    void updateWorldTransforms();

    std::vector<BonePose>& bones() { return bones_; }
    const std::vector<BonePose>& bones() const { return bones_; }
    const BonePose* findBone(std::string_view name) const;
    const std::vector<SlotPose>& slots() const { return slots_; }
    const SlotPose* findSlot(std::string_view name) const;
    // Slot indices, back to front.
    const std::vector<int>& drawOrder() const { return drawOrder_; }

    // A slot's attachment as triangles in skeleton space: positions, uvs in page texels (the page
    // assumed to have the atlas' declared size scaled by pageScale) and indices. False when the slot
    // shows nothing.
    struct Triangles {
        std::vector<Vec2> positions;
        std::vector<Vec2> uvs;
        std::vector<uint16_t> indices;
        int page = -1;  // -1: no atlas region, drawn untextured
    };
    bool slotTriangles(int slot, Vec2 pageScale, Triangles& out) const;

  private:
    void setAttachment(int slot, const std::string& name);

    std::shared_ptr<const SkeletonData> data_;
    std::vector<BonePose> bones_;
    std::vector<SlotPose> slots_;
    std::vector<int> drawOrder_;
};

}  // namespace eng
