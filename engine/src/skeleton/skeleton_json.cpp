/*
 * Turns skeleton JSON into SkeletonData, replacing names with indices and multiplying lengths by
 * the scale on the way. loadSkeletonJson parses the text and hands it to a Reader, which takes
 * bones, slots, skins and animations in that order, because each step looks names up in the lists
 * filled before it. Problems go two ways: a Broken exception gives up the whole file, while skip
 * notes something left out and reading goes on. Timelines share readKeys, which puts key times in
 * order and converts curves to absolute handles.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "eng/log.h"
#include "eng/skeleton_data.h"

namespace eng {

namespace {

using Json = nlohmann::json;

// A file problem that makes the skeleton unusable.
struct Broken : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A missing key, a value of another type and a number that is not finite as a float are treated
// alike, so callers get a finite value as long as their fallback is finite.
float number(const Json& obj, const char* key, float fallback) {
    const auto it = obj.find(key);
    if (it == obj.end() || !it->is_number()) return fallback;
    const float v = it->get<float>();
    return std::isfinite(v) ? v : fallback;
}

std::string text(const Json& obj, const char* key, const std::string& fallback = {}) {
    const auto it = obj.find(key);
    return it != obj.end() && it->is_string() ? it->get<std::string>() : fallback;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "RRGGBBAA" or "RRGGBB" into 0..1 channels; anything else leaves `out` as it is.
void parseColor(const std::string& hex, float* out, int channels) {
    // Digits past the needed ones are ignored. Channels are collected in v first, so a bad digit
    // near the end cannot leave out half written. "BF" gives 11 * 16 + 15 = 191, or 0.749.
    // channels must not exceed 4, the size of v.
    if (int(hex.size()) < channels * 2) return;
    float v[4];
    for (int i = 0; i < channels; ++i) {
        const int hi = hexDigit(hex[2 * i]), lo = hexDigit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return;
        v[i] = float(hi * 16 + lo) / 255.f;
    }
    std::copy(v, v + channels, out);
}

Color4F colorOf(const Json& obj, const char* key) {
    Color4F c;
    // Opaque white stands when the colour is missing or malformed. Four channels are asked for, so
    // a six-digit text is too short here and also leaves white.
    float v[4] = {1, 1, 1, 1};
    parseColor(text(obj, key), v, 4);
    c.r = v[0], c.g = v[1], c.b = v[2], c.a = v[3];
    return c;
}

BoneInherit inheritOf(const std::string& s) {
    struct Name {
        const char* name;
        BoneInherit inherit;
    };
    static constexpr Name kNames[] = {{"normal", BoneInherit::Normal},
                                      {"onlyTranslation", BoneInherit::OnlyTranslation},
                                      {"noRotationOrReflection", BoneInherit::NoRotationOrReflection},
                                      {"noScale", BoneInherit::NoScale},
                                      {"noScaleOrReflection", BoneInherit::NoScaleOrReflection}};
    for (const Name& n : kNames) {
        if (s == n.name) return n.inherit;
    }
    // An unknown or empty name is not an error and is not reported; the bone inherits normally.
    return BoneInherit::Normal;
}

SlotBlend blendOf(const std::string& s) {
    if (s == "additive") return SlotBlend::Additive;
    if (s == "multiply") return SlotBlend::Multiply;
    if (s == "screen") return SlotBlend::Screen;
    return SlotBlend::Normal;
}

// What a bone timeline key holds: the JSON key of the timeline, its property, the key names of its
// values with their default, and whether the values are lengths (scaled with the skeleton).
struct BoneTimelineKind {
    const char* key;
    BoneProperty property;
    int valueCount;
    const char* valueKeys[2];
    float defaultValue;
    bool length;
};

// The one-value kinds have nullptr as second key, which is not read because valueCount stops the
// loop in readCurve. Scale defaults to 1 and the others to 0, so a missing value means no change.
constexpr BoneTimelineKind kBoneTimelines[] = {
    {"rotate", BoneProperty::Rotate, 1, {"angle", nullptr}, 0, false},
    {"translate", BoneProperty::Translate, 2, {"x", "y"}, 0, true},
    {"translatex", BoneProperty::TranslateX, 1, {"value", nullptr}, 0, true},
    {"translatey", BoneProperty::TranslateY, 1, {"value", nullptr}, 0, true},
    {"scale", BoneProperty::Scale, 2, {"x", "y"}, 1, false},
    {"scalex", BoneProperty::ScaleX, 1, {"value", nullptr}, 1, false},
    {"scaley", BoneProperty::ScaleY, 1, {"value", nullptr}, 1, false},
    {"shear", BoneProperty::Shear, 2, {"x", "y"}, 0, false},
    {"shearx", BoneProperty::ShearX, 1, {"value", nullptr}, 0, false},
    {"sheary", BoneProperty::ShearY, 1, {"value", nullptr}, 0, false},
};

struct SlotTimelineKind {
    const char* key;
    SlotProperty property;
    int valueCount;
};

// "color" and "rgba" are two names for one property. valueCount is also the number of channels
// parseColor reads from the text.
constexpr SlotTimelineKind kSlotTimelines[] = {
    {"color", SlotProperty::Rgba, 4},
    {"rgba", SlotProperty::Rgba, 4},
    {"rgb", SlotProperty::Rgb, 3},
    {"alpha", SlotProperty::Alpha, 1},
};

// Meant for one read() call per object. It keeps references to the document, the atlas and the
// result, so these must outlive it, and the private methods need data_, which read() sets first.
class Reader {
  public:
    Reader(const Json& doc, const Atlas& atlas, float scale, SkeletonLoadResult& result)
        : doc_(doc), atlas_(atlas), scale_(scale), result_(result) {}

    std::shared_ptr<SkeletonData> read() {
        auto data = std::make_shared<SkeletonData>();
        data_ = data.get();
        if (const auto it = doc_.find("skeleton"); it != doc_.end() && it->is_object()) {
            data_->version = text(*it, "spine");
        }
        // atoi stops at the first dot, so "3.8.99" gives 3. A missing version gives 0 and counts
        // as the older format. This has to be known before the animations are read, since it
        // decides how angles and curves are taken.
        newFormat_ = std::atoi(data_->version.c_str()) >= 4;
        data_->pages = atlas_.pages();
        // Attachments store an index into the atlas regions, so this list must keep the atlas
        // order.
        data_->regions = atlas_.regions();
        readBones();
        readSlots();
        readSkins();
        readAnimations();
        for (const char* key : {"ik", "transform", "path", "physics"}) {
            // Constraints are reported but not read, so a skeleton that uses them still loads and
            // moves without them.
            if (const auto it = doc_.find(key); it != doc_.end() && !it->empty())
                skip(std::string(key) + " constraints");
        }
        if (const auto it = doc_.find("events"); it != doc_.end() && !it->empty()) skip("events");
        return data;
    }

  private:
    void skip(const std::string& what) {
        // Each kind of problem is listed once, however many times it occurs.
        if (std::find(result_.skipped.begin(), result_.skipped.end(), what) == result_.skipped.end()) {
            result_.skipped.push_back(what);
        }
    }

    void readBones() {
        const auto it = doc_.find("bones");
        if (it == doc_.end() || !it->is_array() || it->empty()) throw Broken("no bones");
        for (const Json& b : *it) {
            if (!b.is_object()) throw Broken("a bone is not an object");
            BoneData bone;
            bone.name = text(b, "name");
            if (bone.name.empty()) throw Broken("a bone has no name");
            if (const auto p = b.find("parent"); p != b.end() && !p->is_null()) {
                // Only bones already read can be found, so a parent must come earlier in the file
                // and its index is lower than the child's. This also rules out cycles and a bone
                // that is its own parent. A parent that is not a string gets -1 and fails in the
                // same way.
                bone.parent = p->is_string() ? data_->findBone(p->get<std::string>()) : -1;
                if (bone.parent < 0) throw Broken("bone '" + bone.name + "' has an unknown parent");
            }
            // Only length, x and y are distances and take the scale; angles, scales and shears do
            // not.
            bone.length = number(b, "length", 0) * scale_;
            bone.x = number(b, "x", 0) * scale_;
            bone.y = number(b, "y", 0) * scale_;
            bone.rotation = number(b, "rotation", 0);
            bone.scaleX = number(b, "scaleX", 1);
            bone.scaleY = number(b, "scaleY", 1);
            bone.shearX = number(b, "shearX", 0);
            bone.shearY = number(b, "shearY", 0);
            // The key "transform" is looked at first, and "inherit" serves when it is missing or
            // not a string.
            bone.inherit = inheritOf(text(b, "transform", text(b, "inherit")));
            data_->bones.push_back(std::move(bone));
        }
    }

    void readSlots() {
        const auto it = doc_.find("slots");
        if (it == doc_.end() || !it->is_array()) return;
        for (const Json& s : *it) {
            if (!s.is_object()) throw Broken("a slot is not an object");
            SlotData slot;
            slot.name = text(s, "name");
            // A missing bone name comes back empty and no bone has an empty name, so it ends in
            // the same error as an unknown one.
            slot.bone = data_->findBone(text(s, "bone"));
            if (slot.bone < 0) throw Broken("slot '" + slot.name + "' is on an unknown bone");
            slot.color = colorOf(s, "color");
            slot.attachment = text(s, "attachment");
            slot.blend = blendOf(text(s, "blend"));
            if (s.contains("dark")) skip("two-colour tint");
            data_->slots.push_back(std::move(slot));
        }
    }

    // Both skin layouts: {"default": {slot: {name: attachment}}} and
    // [{"name": "default", "attachments": {slot: {name: attachment}}}].
    void readSkins() {
        const auto it = doc_.find("skins");
        if (it == doc_.end()) return;
        const Json* chosen = nullptr;
        std::string chosenName;
        auto consider = [&](const std::string& name, const Json& attachments) {
            if (!attachments.is_object()) return;
            // The first usable skin is taken, and one named "default" replaces it wherever it
            // stands. The skins passed over are not reported. chosen points into the document,
            // which outlives this method.
            if (!chosen || (name == "default" && chosenName != "default")) {
                chosen = &attachments;
                chosenName = name;
            }
        };
        if (it->is_object()) {
            for (const auto& [name, skin] : it->items()) consider(name, skin);
        } else if (it->is_array()) {
            for (const Json& skin : *it) {
                if (!skin.is_object()) continue;
                if (const auto a = skin.find("attachments"); a != skin.end())
                    consider(text(skin, "name"), *a);
            }
        }
        // A file without a usable skin still loads, with no attachments.
        if (!chosen) return;
        data_->skin.name = chosenName;
        for (const auto& [slotName, attachments] : chosen->items()) {
            const int slot = data_->findSlot(slotName);
            if (slot < 0 || !attachments.is_object()) {
                skip("skin entries of unknown slots");
                continue;
            }
            for (const auto& [name, a] : attachments.items()) {
                if (!a.is_object()) continue;
                if (auto attachment = readAttachment(name, a)) {
                    data_->skin.entries.push_back({slot, std::move(*attachment)});
                }
            }
        }
    }

    std::optional<Attachment> readAttachment(const std::string& key, const Json& a) {
        const std::string type = text(a, "type", "region");
        if (type != "region" && type != "mesh") {
            skip(type + " attachments");
            return std::nullopt;
        }
        Attachment out;
        out.name = key;
        // The atlas name is "path", else "name", else the key of the entry. out.name stays the
        // key, because that is the name slots and attachment timelines use.
        out.path = text(a, "path", text(a, "name", key));
        out.color = colorOf(a, "color");
        if (type == "region") {
            RegionAttachment r;
            r.x = number(a, "x", 0) * scale_;
            r.y = number(a, "y", 0) * scale_;
            r.rotation = number(a, "rotation", 0);
            r.scaleX = number(a, "scaleX", 1);
            r.scaleY = number(a, "scaleY", 1);
            r.width = number(a, "width", 32) * scale_;
            r.height = number(a, "height", 32) * scale_;
            out.shape = r;
        } else {
            auto mesh = readMesh(a);
            if (!mesh) {
                skip("malformed meshes");
                return std::nullopt;
            }
            out.shape = std::move(*mesh);
        }
        if (const AtlasRegion* region = atlas_.find(out.path)) {
            // The distance from the first region is the index, which holds in data_->regions as
            // well. When the atlas lacks the region, the attachment is still returned, with its
            // index left at the default.
            out.region = int(region - atlas_.regions().data());
        } else {
            skip("attachments missing from the atlas");
        }
        return out;
    }

    // Fails on the first entry that is not a finite number, and out then keeps the entries before
    // it. A caller that ignores the result has to check the size.
    static bool numbers(const Json& obj, const char* key, std::vector<float>& out) {
        const auto it = obj.find(key);
        if (it == obj.end() || !it->is_array()) return false;
        out.reserve(it->size());
        for (const Json& v : *it) {
            if (!v.is_number()) return false;
            const float f = v.get<float>();
            if (!std::isfinite(f)) return false;
            out.push_back(f);
        }
        return true;
    }

    std::optional<MeshAttachment> readMesh(const Json& a) {
        MeshAttachment m;
        std::vector<float> triangles, vertices;
        if (!numbers(a, "uvs", m.uvs) || !numbers(a, "triangles", triangles) ||
            !numbers(a, "vertices", vertices)) {
            return std::nullopt;
        }
        const std::size_t count = m.vertexCount();
        // Triangle indices are stored in 16 bits, hence the limit on vertices. Odd uv counts and
        // triangle lists that are not a multiple of three are refused here, before the lists are
        // used.
        if (m.uvs.size() % 2 != 0 || count == 0 || count > 65535 || triangles.size() % 3 != 0)
            return std::nullopt;
        for (float t : triangles) {
            // The indices were read as floats, so negative, fractional and out-of-range ones are
            // refused before the cast to uint16_t.
            if (t < 0 || t >= float(count) || t != std::floor(t)) return std::nullopt;
            m.triangles.push_back(uint16_t(t));
        }
        // No flag tells the two layouts apart, only the size. An unweighted vertex has two numbers
        // like its uv pair, while a weighted one needs at least five, so the sizes cannot be
        // confused.
        if (vertices.size() == m.uvs.size()) {
            for (float& v : vertices) v *= scale_;
            m.vertices = std::move(vertices);
            return m;
        }
        // Weighted: per vertex a bone count, then (bone, x, y, weight) per bone.
        std::size_t i = 0;
        const int boneCount = int(data_->bones.size());
        for (std::size_t v = 0; v < count; ++v) {
            if (i >= vertices.size()) return std::nullopt;
            const float n = vertices[i++];
            // The count must be a whole number from 1 to the number of bones, and its four numbers
            // per bone must still fit, so the loop below cannot run past the end.
            if (n < 1 || n > float(boneCount) || n != std::floor(n) ||
                i + std::size_t(n) * 4 > vertices.size()) {
                return std::nullopt;
            }
            m.boneCounts.push_back(int(n));
            for (int k = 0; k < int(n); ++k, i += 4) {
                const float bone = vertices[i];
                if (bone < 0 || bone >= float(boneCount) || bone != std::floor(bone)) return std::nullopt;
                // bones gets one entry and weights three per influence: x and y, scaled, and the
                // weight as it is. The numbers 1, 3, 0, 22, 1 become a count of 1, bone 3 and the
                // triple (0, 22, 1) at scale 1.
                m.bones.push_back(int(bone));
                m.weights.insert(m.weights.end(),
                                 {vertices[i + 1] * scale_, vertices[i + 2] * scale_, vertices[i + 3]});
            }
        }
        // Numbers left over mean that the list does not match the vertex count.
        if (i != vertices.size()) return std::nullopt;
        return m;
    }

    void readAnimations() {
        const auto it = doc_.find("animations");
        if (it == doc_.end() || !it->is_object()) return;
        for (const auto& [name, a] : it->items()) {
            if (!a.is_object()) continue;
            AnimationData anim;
            anim.name = name;
            readBoneTimelines(a, anim);
            readSlotTimelines(a, anim);
            readDrawOrder(a, anim);
            for (const char* key :
                 {"events", "ik", "transform", "path", "deform", "attachments", "physics"}) {
                // These kinds of timeline are noted once each and left out, while the rest of the
                // animation is kept.
                if (const auto k = a.find(key); k != a.end() && !k->empty())
                    skip(std::string(key) + " timelines");
            }
            data_->animations.push_back(std::move(anim));
        }
    }

    void extend(AnimationData& anim, const std::vector<float>& times) {
        // The last time is the largest, because the readers raise a key that goes backwards to the
        // time before it. The duration therefore ends as the latest key among the timelines kept.
        if (!times.empty()) anim.duration = std::max(anim.duration, times.back());
    }

    void readBoneTimelines(const Json& a, AnimationData& anim) {
        const auto it = a.find("bones");
        if (it == a.end() || !it->is_object()) return;
        for (const auto& [boneName, timelines] : it->items()) {
            const int bone = data_->findBone(boneName);
            if (bone < 0 || !timelines.is_object()) {
                skip("timelines of unknown bones");
                continue;
            }
            for (const auto& [key, keys] : timelines.items()) {
                const BoneTimelineKind* kind = nullptr;
                for (const BoneTimelineKind& k : kBoneTimelines) {
                    if (key == k.key) kind = &k;
                }
                if (!kind) {
                    skip("bone timeline '" + key + "'");
                    continue;
                }
                BoneTimeline t;
                t.bone = bone;
                t.property = kind->property;
                // In files from version 4 on, angles are taken as written, so a turn of more than
                // half a circle between two keys is kept.
                const bool wrapAngles = kind->property == BoneProperty::Rotate && !newFormat_;
                t.curve = readCurve(keys, *kind, wrapAngles);
                // A timeline that yields no keys is dropped, so it adds nothing to the animation
                // or its duration.
                if (t.curve.empty()) continue;
                extend(anim, t.curve.times);
                anim.bones.push_back(std::move(t));
            }
        }
    }

    CurveTimeline readCurve(const Json& keys, const BoneTimelineKind& kind, bool wrapAngles) {
        return readKeys(keys, kind.valueCount, wrapAngles, [&](const Json& k, float* out) {
            for (int i = 0; i < kind.valueCount; ++i) {
                float v = number(k, kind.valueKeys[i], kind.defaultValue);
                // "value" wins over "angle", and the default stands when neither is there.
                if (kind.property == BoneProperty::Rotate) v = number(k, "value", v);
                out[i] = kind.length ? v * scale_ : v;
            }
        });
    }

    // Normalised bezier handles waiting for the next key: (cx1, cy1, cx2, cy2) as fractions.
    struct PendingCurve {
        // When false, a bezier key already has absolute handles in CurveTimeline::bezier, and the
        // handles here are not used.
        bool normalised = false;
        float handles[4] = {0, 0, 1, 1};
    };

    // Works in two passes, because fractional handles need the value and time of the next key. The
    // first pass collects times, values, handle space and curve kinds. Then angles are unwrapped,
    // and only after that are the handles converted, since they must follow the unwrapped values.
    // The callback writes valueCount floats for one key.
    template <class ValuesFn>
    CurveTimeline readKeys(const Json& keys, int valueCount, bool wrapAngles, ValuesFn values) {
        CurveTimeline c;
        c.valueCount = valueCount;
        if (!keys.is_array()) return c;
        std::vector<PendingCurve> pending;
        for (const Json& k : keys) {
            if (!k.is_object()) continue;
            // Negative times become 0, and a time before the previous key is raised to it: 0, 2, 1
            // is stored as 0, 2, 2. The binary search in CurveTimeline::sample depends on this
            // order.
            float time = std::max(number(k, "time", 0), 0.f);
            if (!c.times.empty()) time = std::max(time, c.times.back());
            c.times.push_back(time);
            const std::size_t base = c.values.size();
            c.values.resize(base + valueCount);
            values(k, &c.values[base]);
            // Space is added for each key whatever its curve, so that (i * valueCount + v) * 4
            // finds the handles by index. It must come before readCurveKind, which writes into the
            // end of this space.
            c.bezier.resize(c.bezier.size() + std::size_t(valueCount) * 4);
            pending.push_back(readCurveKind(k, valueCount, c));
        }
        if (wrapAngles) {
            // Older files key angles within one turn and mean the shorter way round.
            for (std::size_t i = 1; i < c.times.size(); ++i) {
                // Brings the step into -180 up to but not including 180. From 170 to -170, d is
                // -340, the floor gives -1, and d becomes 20, so the second key is stored as 190.
                // The previous key is already unwrapped, so turns add up along the timeline.
                // Indexing by i alone works because rotation has one value per key.
                float d = c.values[i] - c.values[i - 1];
                d -= 360.f * std::floor((d + 180.f) / 360.f);
                c.values[i] = c.values[i - 1] + d;
            }
        }
        // The last key starts no segment, so its curve is left as read and the i + 1 below stays
        // in range.
        for (std::size_t i = 0; i + 1 < c.times.size(); ++i) {
            if (c.curves[i] != CurveTimeline::Curve::Bezier) continue;
            const float t0 = c.times[i], t1 = c.times[i + 1];
            for (int v = 0; v < valueCount; ++v) {
                float* h = &c.bezier[(i * valueCount + v) * 4];
                if (pending[i].normalised) {
                    const float v0 = c.values[i * valueCount + v], v1 = c.values[(i + 1) * valueCount + v];
                    const float* n = pending[i].handles;
                    // From time 0, value 0 to time 2, value 4, the fractions 0.25, 0, 0.75, 1
                    // become the handles (0.5, 0) and (1.5, 4). With several values per key, the
                    // same fractions are applied to each value's own range.
                    h[0] = t0 + n[0] * (t1 - t0), h[1] = v0 + n[1] * (v1 - v0);
                    h[2] = t0 + n[2] * (t1 - t0), h[3] = v0 + n[3] * (v1 - v0);
                }
                // Handles outside the segment's time span would make time run backwards.
                h[0] = std::clamp(h[0], t0, t1);
                h[2] = std::clamp(h[2], t0, t1);
            }
        }
        return c;
    }

    PendingCurve readCurveKind(const Json& k, int valueCount, CurveTimeline& c) {
        PendingCurve p;
        const auto it = k.find("curve");
        CurveTimeline::Curve curve = CurveTimeline::Curve::Linear;
        // No curve entry leaves the segment linear, as does a string other than "stepped".
        if (it == k.end()) {
        } else if (it->is_string()) {
            if (*it == "stepped") curve = CurveTimeline::Curve::Stepped;
        } else if (it->is_number()) {
            // Older single-number form: cx1 in "curve", the rest in c2..c4.
            p.normalised = true;
            p.handles[0] = number(k, "curve", 0);
            p.handles[1] = number(k, "c2", 0);
            p.handles[2] = number(k, "c3", 1);
            p.handles[3] = number(k, "c4", 1);
            curve = CurveTimeline::Curve::Bezier;
        } else if (it->is_array()) {
            std::vector<float> h;
            // The result is not checked: a bad entry leaves h short, and the sizes tested below
            // decide.
            numbers(k, "curve", h);
            // Four numbers per value are absolute handles. On a one-value timeline that is the
            // same size as a single set of fractions, so there only the version can tell: 4 and up
            // means absolute. With two values, eight numbers are absolute and four are fractions
            // shared by both.
            const bool perValue = int(h.size()) == valueCount * 4 && (newFormat_ || valueCount > 1);
            if (perValue) {
                // The target is the space readKeys has just added for this key, which has exactly
                // this size.
                std::copy(h.begin(), h.end(), c.bezier.end() - std::ptrdiff_t(h.size()));
                curve = CurveTimeline::Curve::Bezier;
            } else if (h.size() == 4) {
                p.normalised = true;
                std::copy(h.begin(), h.end(), p.handles);
                curve = CurveTimeline::Curve::Bezier;
            } else {
                skip("malformed curves");
            }
        }
        // One entry per call keeps curves parallel to times.
        c.curves.push_back(curve);
        return p;
    }

    void readSlotTimelines(const Json& a, AnimationData& anim) {
        const auto it = a.find("slots");
        if (it == a.end() || !it->is_object()) return;
        for (const auto& [slotName, timelines] : it->items()) {
            const int slot = data_->findSlot(slotName);
            if (slot < 0 || !timelines.is_object()) {
                skip("timelines of unknown slots");
                continue;
            }
            for (const auto& [key, keys] : timelines.items()) {
                // Attachment keys hold names and not numbers, so they go past readKeys.
                if (key == "attachment") {
                    readAttachmentTimeline(slot, keys, anim);
                    continue;
                }
                const SlotTimelineKind* kind = nullptr;
                for (const SlotTimelineKind& k : kSlotTimelines) {
                    if (key == k.key) kind = &k;
                }
                if (!kind) {
                    skip("slot timeline '" + key + "'");
                    continue;
                }
                SlotColorTimeline t;
                t.slot = slot;
                t.property = kind->property;
                t.curve = readKeys(keys, kind->valueCount, false, [&](const Json& k, float* out) {
                    // parseColor leaves out alone when the text is missing or malformed, so the
                    // channels need a value first; such a key reads as white.
                    std::fill(out, out + kind->valueCount, 1.f);
                    if (kind->property == SlotProperty::Alpha)
                        out[0] = number(k, "value", 1);
                    else
                        parseColor(text(k, "color"), out, kind->valueCount);
                });
                if (t.curve.empty()) continue;
                extend(anim, t.curve.times);
                anim.colors.push_back(std::move(t));
            }
        }
    }

    void readAttachmentTimeline(int slot, const Json& keys, AnimationData& anim) {
        if (!keys.is_array()) return;
        AttachmentTimeline t;
        t.slot = slot;
        for (const Json& k : keys) {
            if (!k.is_object()) continue;
            float time = std::max(number(k, "time", 0), 0.f);
            if (!t.times.empty()) time = std::max(time, t.times.back());
            t.times.push_back(time);
            // A null or missing name is stored as an empty string, so the key still takes effect
            // at its time.
            t.names.push_back(text(k, "name"));
        }
        if (t.times.empty()) return;
        extend(anim, t.times);
        anim.attachments.push_back(std::move(t));
    }

    // Each key lists slots moved from their setup place by an offset; the slots not listed keep
    // their relative order in the places left over.
    void readDrawOrder(const Json& a, AnimationData& anim) {
        auto it = a.find("drawOrder");
        if (it == a.end()) it = a.find("draworder");
        if (it == a.end() || !it->is_array()) return;
        const int slotCount = int(data_->slots.size());
        for (const Json& k : *it) {
            if (!k.is_object()) continue;
            std::vector<int> order;
            const auto offsets = k.find("offsets");
            // A key without offsets is kept with an empty order, which is how figure_rig.cpp
            // writes the return to the setup order.
            if (offsets != k.end() && offsets->is_array() && !offsets->empty()) {
                order = orderFromOffsets(*offsets, slotCount);
                // An empty result can only mean failure here, as offsets is not empty. Leaving
                // before the time is stored keeps times and orders the same length.
                if (order.empty()) {
                    skip("malformed draw orders");
                    continue;
                }
            }
            float time = std::max(number(k, "time", 0), 0.f);
            if (!anim.drawOrder.times.empty()) time = std::max(time, anim.drawOrder.times.back());
            anim.drawOrder.times.push_back(time);
            anim.drawOrder.orders.push_back(std::move(order));
        }
        extend(anim, anim.drawOrder.times);
    }

    // Returns the slot to draw at each place, or an empty list if the offsets make no sense. With
    // 12 slots and slot 2 moved by 9, slot 2 lands at place 11, slots 0 and 1 stay, and slots 3 to
    // 11 move down to places 2 to 10.
    std::vector<int> orderFromOffsets(const Json& offsets, int slotCount) {
        std::vector<int> order(slotCount, -1);
        std::vector<int> unchanged;
        int next = 0;
        for (const Json& o : offsets) {
            if (!o.is_object()) return {};
            const int slot = data_->findSlot(text(o, "slot"));
            const float offset = number(o, "offset", 0);
            // next is the first slot not handled yet, so offsets must list their slots in rising
            // order, each once. An unknown slot is -1 and fails the same test.
            if (slot < next || offset != std::floor(offset)) return {};
            while (next < slot) unchanged.push_back(next++);
            const float target = float(next) + offset;
            // next equals slot at this point. The target must be a real place that no earlier
            // offset has taken.
            if (target < 0 || target >= float(slotCount) || order[int(target)] != -1) return {};
            order[int(target)] = next++;
        }
        while (next < slotCount) unchanged.push_back(next++);
        // Going from the back and taking the last unchanged slot each time fills the gaps without
        // altering the relative order of those slots.
        for (int i = slotCount - 1; i >= 0; --i) {
            if (order[i] != -1) continue;
            if (unchanged.empty()) return {};
            order[i] = unchanged.back();
            unchanged.pop_back();
        }
        return order;
    }

    const Json& doc_;
    const Atlas& atlas_;
    float scale_;
    SkeletonLoadResult& result_;
    SkeletonData* data_ = nullptr;
    bool newFormat_ = false;
};

}  // namespace

SkeletonLoadResult loadSkeletonJson(std::string_view json, const Atlas& atlas, float scale) {
    SkeletonLoadResult result;
    // An infinite or NaN scale would spread into the lengths, so the skeleton is loaded at its own
    // size instead.
    if (!std::isfinite(scale)) scale = 1;
    // The last argument turns parse exceptions off; broken text gives a discarded value, which is
    // tested below.
    const Json doc = Json::parse(json.begin(), json.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        result.error = "not a JSON object";
        return result;
    }
    try {
        // data is assigned only once read() returns, so a failure halfway does not hand out a
        // partly filled skeleton.
        result.data = Reader(doc, atlas, scale, result).read();
    } catch (const std::exception& e) {
        // Besides Broken, this takes in exceptions from the JSON library and the standard library.
        // The skipped list is cleared because it describes a skeleton that is not returned.
        result.error = e.what();
        result.skipped.clear();
    }
    return result;
}

}  // namespace eng
