#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "eng/atlas.h"
#include "eng/math.h"

namespace eng {

// How much of its parent's transform a bone takes.
enum class BoneInherit { Normal, OnlyTranslation, NoRotationOrReflection, NoScale, NoScaleOrReflection };

// Setup pose of a bone. Angles in degrees, counter-clockwise, y up; lengths already scaled.
struct BoneData {
    std::string name;
    int parent = -1;  // index of an earlier bone, -1 for a root
    float length = 0;
    float x = 0, y = 0, rotation = 0;
    float scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    BoneInherit inherit = BoneInherit::Normal;
};

enum class SlotBlend { Normal, Additive, Multiply, Screen };

struct SlotData {
    std::string name;
    int bone = 0;
    Color4F color;
    std::string attachment;  // shown in the setup pose; empty for none
    SlotBlend blend = SlotBlend::Normal;
};

// A picture placed in its bone's space, centred on (x, y).
struct RegionAttachment {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
};

// A textured triangle mesh. uvs are 0..1 over the (unrotated) region, v downwards. Unweighted meshes
// keep one (x, y) pair per vertex in the slot bone's space; weighted ones keep, per vertex, the count
// of its bones in `boneCounts` and, per influence, the bone in `bones` and (x, y, weight) in `weights`.
struct MeshAttachment {
    std::vector<float> uvs;
    std::vector<uint16_t> triangles;
    std::vector<float> vertices;
    std::vector<int> boneCounts;
    std::vector<int> bones;
    std::vector<float> weights;
    bool weighted() const { return !boneCounts.empty(); }
    std::size_t vertexCount() const { return uvs.size() / 2; }
};

struct Attachment {
    std::string name;
    std::string path;  // the atlas region's name
    int region = -1;   // index into the atlas' regions; -1 when the atlas lacks it
    Color4F color;
    std::variant<RegionAttachment, MeshAttachment> shape;
};

// Attachments by slot and name. Only one skin is used: "default", else the first in the file.
struct SkinData {
    std::string name;
    struct Entry {
        int slot;
        Attachment attachment;
    };
    std::vector<Entry> entries;
    const Attachment* find(int slot, std::string_view name) const;
};

// A keyed curve of `valueCount` values per key. Segment i runs from key i to key i + 1; a bezier
// segment keeps, per value, two control points (time, value) in absolute terms.
struct CurveTimeline {
    enum class Curve : uint8_t { Linear, Stepped, Bezier };
    int valueCount = 1;
    std::vector<float> times;
    std::vector<float> values;  // times.size() * valueCount
    std::vector<Curve> curves;  // one per key
    std::vector<float> bezier;  // times.size() * valueCount * 4: cx1, cy1, cx2, cy2

    // Values at `time`: the first key's before it, the last key's after it.
    void sample(float time, float* out) const;
    bool empty() const { return times.empty(); }
};

enum class BoneProperty {
    Rotate,
    Translate,
    TranslateX,
    TranslateY,
    Scale,
    ScaleX,
    ScaleY,
    Shear,
    ShearX,
    ShearY
};

struct BoneTimeline {
    int bone = 0;
    BoneProperty property = BoneProperty::Rotate;
    CurveTimeline curve;
};

enum class SlotProperty { Rgba, Rgb, Alpha };

struct SlotColorTimeline {
    int slot = 0;
    SlotProperty property = SlotProperty::Rgba;
    CurveTimeline curve;
};

struct AttachmentTimeline {
    int slot = 0;
    std::vector<float> times;
    std::vector<std::string> names;  // empty: no attachment
};

// Draw orders keyed in time; an empty order stands for the setup order.
struct DrawOrderTimeline {
    std::vector<float> times;
    std::vector<std::vector<int>> orders;
};

struct AnimationData {
    std::string name;
    float duration = 0;  // the last key's time
    std::vector<BoneTimeline> bones;
    std::vector<SlotColorTimeline> colors;
    std::vector<AttachmentTimeline> attachments;
    DrawOrderTimeline drawOrder;
};

// Everything read from a skeleton file, resolved against its atlas.
struct SkeletonData {
    std::string version;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    SkinData skin;
    std::vector<AnimationData> animations;
    std::vector<AtlasPage> pages;
    std::vector<AtlasRegion> regions;

    int findBone(std::string_view name) const;
    int findSlot(std::string_view name) const;
    const AnimationData* findAnimation(std::string_view name) const;
};

struct SkeletonLoadResult {
    std::shared_ptr<const SkeletonData> data;  // null when the file cannot be used
    std::string error;                         // why, when data is null
    std::vector<std::string> skipped;          // features read past (events, constraints, ...)
};

// Reads the JSON skeleton format. Lengths and positions are multiplied by `scale`. Unknown keys are
// ignored; unsupported features are listed in `skipped`; a structurally broken file (bad JSON, no
// bones, a bone whose parent is unknown or comes later, a slot on an unknown bone) gives no data.
SkeletonLoadResult loadSkeletonJson(std::string_view json, const Atlas& atlas, float scale = 1);

}  // namespace eng
