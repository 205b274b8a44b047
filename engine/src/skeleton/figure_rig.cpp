/*
 * Generates a simple animated figure: skeleton JSON, atlas text and the painted page. The tables
 * of bones, slots and attachments are linked by name, and skeletonJson copies them into the
 * document before adding the requested animations. animationFor chooses the timelines of a motion
 * and lets AnimationWriter turn fractions of the duration into key times. A process-wide fallback
 * list of animations is kept beside this; makePlaceholderFigure does not read it.
 */
#include <cmath>
#include <nlohmann/json.hpp>

#include "eng/log.h"
#include "eng/placeholder_figure.h"
#include "figure_layout.h"

namespace eng {

namespace {

using Json = nlohmann::ordered_json;

struct BoneSpec {
    const char* name;
    const char* parent;
    float x, y, rotation, length;
};

// A parent has to stand above its children, because the reader looks parents up among the bones
// already read. Placement is relative to the parent: the neck's 60 and the head's -60 cancel,
// which leaves the head level. skeletonJson also refers to neck and head by their index here.
constexpr BoneSpec kBones[] = {
    {"root", nullptr, 0, 0, 0, 0},
    {"hip", "root", 0, 150, 0, 0},
    {"body", "hip", 0, 20, 0, 100},
    {"neck", "body", 85, 40, 60, 80},
    {"head", "neck", 80, 0, -60, 70},
    {"jaw", "head", 30, -38, 0, 30},
    {"tail1", "hip", -100, 5, 165, 45},
    {"tail2", "tail1", 45, 0, 10, 40},
    {"tail3", "tail2", 40, 0, 10, 35},
    {"leg_front_far", "hip", 80, -35, -90, 110},
    {"leg_back_far", "hip", -55, -35, -90, 110},
    {"leg_front_near", "hip", 65, -35, -90, 110},
    {"leg_back_near", "hip", -70, -35, -90, 110},
};

// Slots back to front, with the attachment each shows in the setup pose.
struct SlotSpec {
    const char* name;
    const char* bone;
    const char* attachment;
    const char* color;
};

// The order counts beyond the setup pose: the jump moves tail3 by an offset from its place here,
// index 2.
constexpr SlotSpec kSlots[] = {
    {"leg_back_far", "leg_back_far", "leg", "BFBFBFFF"},
    {"leg_front_far", "leg_front_far", "leg", "BFBFBFFF"},
    {"tail3", "tail3", "tail", "FFFFFFFF"},
    {"tail2", "tail2", "tail", "FFFFFFFF"},
    {"tail1", "tail1", "tail", "FFFFFFFF"},
    {"neck", "neck", "neck", "FFFFFFFF"},
    {"body", "body", "body", "FFFFFFFF"},
    {"jaw", "jaw", "jaw", "FFFFFFFF"},
    {"head", "head", "head", "FFFFFFFF"},
    {"eye", "head", "eye", "FFFFFFFF"},
    {"leg_back_near", "leg_back_near", "leg", "FFFFFFFF"},
    {"leg_front_near", "leg_front_near", "leg", "FFFFFFFF"},
};

// Region attachments: slot, attachment name, picture, placement in the bone's space.
struct RegionSpec {
    const char* slot;
    // Doubles as the atlas region name, since no path is written and the reader then falls back to
    // this key.
    const char* name;
    float x, y, rotation, width, height;
};

// Sizes are those drawn, not those on the page: the 30 by 80 leg is stretched to 36 by 120. Its 90
// degrees undo the -90 of the leg bones, so the picture stands upright.
constexpr RegionSpec kAttachments[] = {
    {"leg_back_far", "leg", 57, 0, 90, 36, 120},
    {"leg_front_far", "leg", 57, 0, 90, 36, 120},
    {"leg_back_near", "leg", 57, 0, 90, 36, 120},
    {"leg_front_near", "leg", 57, 0, 90, 36, 120},
    {"tail1", "tail", 22, 0, 0, 61, 56},
    {"tail2", "tail", 20, 0, 0, 56, 44},
    {"tail3", "tail", 17, 0, 0, 51, 32},
    {"body", "body", 0, 0, 0, 240, 150},
    {"jaw", "jaw", 0, 0, 0, 60, 24},
    {"head", "head", 35, 10, 0, 120, 90},
    {"eye", "eye", 62, 25, 0, 22, 22},
    {"eye", "eye_red", 62, 25, 0, 22, 22},
    {"eye", "eye_closed", 62, 22, 0, 22, 9},
};

// Four decimals drop the binary noise of a product such as 0.1 * 3, written as 0.3 and not
// 0.30000000000000004.
double round4(double v) {
    return std::round(v * 10000) / 10000;
}

// Key curves: the segment from a key to the next.
enum class C { Linear, Stepped, Ease, Rise, Fall };

void setCurve(Json& key, C curve) {
    switch (curve) {
        case C::Linear:
            break;
        case C::Stepped:
            key["curve"] = "stepped";
            break;
        case C::Ease:
            // Handles are (cx1, cy1, cx2, cy2) as fractions of the segment's time and change. Ease
            // starts and ends flat, Rise starts steep and flattens, Fall does the reverse.
            key["curve"] = Json::array({0.25, 0, 0.75, 1});
            break;
        case C::Rise:
            key["curve"] = Json::array({0.2, 0.6, 0.4, 1});
            break;
        case C::Fall:
            key["curve"] = Json::array({0.6, 0, 0.8, 0.4});
            break;
    }
}

struct Key1 {
    double at;  // fraction of the duration
    double value;
    C curve;
};
struct Key2 {
    double at;
    double x, y;
    C curve;
};

class AnimationWriter {
  public:
    explicit AnimationWriter(double duration) : duration_(duration) {}

    void rotate(const char* bone, std::initializer_list<Key1> keys) {
        // Indexing creates the missing levels, and a second call for the same bone adds to the
        // same list. Keys have to be given in rising time, because the reader moves a key that
        // goes back in time up to the one before.
        Json& list = out_["bones"][bone]["rotate"];
        for (const Key1& k : keys) {
            Json key{{"time", round4(k.at * duration_)}, {"angle", k.value}};
            setCurve(key, k.curve);
            list.push_back(std::move(key));
        }
    }
    void pair(const char* bone, const char* timeline, std::initializer_list<Key2> keys) {
        Json& list = out_["bones"][bone][timeline];
        for (const Key2& k : keys) {
            Json key{{"time", round4(k.at * duration_)}, {"x", k.x}, {"y", k.y}};
            setCurve(key, k.curve);
            list.push_back(std::move(key));
        }
    }
    void attachments(const char* slot, std::initializer_list<std::pair<double, const char*>> keys) {
        Json& list = out_["slots"][slot]["attachment"];
        for (const auto& [at, name] : keys)
            list.push_back(Json{{"time", round4(at * duration_)}, {"name", name}});
    }
    void color(const char* slot, std::initializer_list<std::tuple<double, const char*, C>> keys) {
        Json& list = out_["slots"][slot]["color"];
        for (const auto& [at, rgba, curve] : keys) {
            Json key{{"time", round4(at * duration_)}, {"color", rgba}};
            setCurve(key, curve);
            list.push_back(std::move(key));
        }
    }
    void drawOrder(double at, const char* slot, int offset) {
        Json key{{"time", round4(at * duration_)}};
        // Without a slot the key carries no offsets, which puts the setup order back. Otherwise
        // offset counts places from the slot's setup place, positive towards the front.
        if (slot) key["offsets"] = Json::array({Json{{"slot", slot}, {"offset", offset}}});
        out_["drawOrder"].push_back(std::move(key));
    }
    // Empties the writer, so it has to be the last call.
    Json take() { return std::move(out_); }

  private:
    double duration_;
    Json out_ = Json::object();
};

// The first and last keys hold the same values so that a loop joins without a jump. The tail stays
// at 6 from the middle to 0.75, then snaps to 3 and runs back to 0.
void breathe(AnimationWriter& w) {
    w.pair("body", "scale", {{0, 1, 1, C::Ease}, {0.5, 1.04, 1.07, C::Ease}, {1, 1, 1, C::Linear}});
    w.pair("hip", "translate", {{0, 0, 0, C::Ease}, {0.5, 0, 3, C::Ease}, {1, 0, 0, C::Linear}});
    w.rotate("neck", {{0, 0, C::Ease}, {0.5, 4, C::Ease}, {1, 0, C::Linear}});
    w.rotate("tail1", {{0, 0, C::Linear}, {0.5, 6, C::Stepped}, {0.75, 3, C::Linear}, {1, 0, C::Linear}});
}

Json animationFor(const FigureAnimation& a) {
    // A duration of zero or less, or NaN, becomes 1, so the keys do not fall together at time 0.
    AnimationWriter w(a.duration > 0 ? a.duration : 1);
    switch (a.motion) {
        case FigureMotion::Nod:
            w.rotate("head", {{0, 0, C::Ease},
                              {0.25, -18, C::Linear},
                              {0.5, 0, C::Ease},
                              {0.75, -8, C::Stepped},
                              {0.9, 0, C::Linear},
                              {1, 0, C::Linear}});
            w.rotate("jaw",
                     {{0, 0, C::Linear}, {0.25, 8, C::Linear}, {0.5, 0, C::Stepped}, {1, 0, C::Linear}});
            w.attachments("eye", {{0.6, "eye_closed"}, {0.7, "eye"}});
            break;
        case FigureMotion::Breathe:
            breathe(w);
            w.attachments("eye", {{0.8, "eye_closed"}, {0.86, "eye"}});
            break;
        case FigureMotion::RedEyeBlink:
            breathe(w);
            w.attachments("eye", {{0, "eye_red"},
                                  {0.45, "eye_closed"},
                                  {0.5, "eye_red"},
                                  {0.9, "eye_closed"},
                                  {0.95, "eye_red"}});
            // White holds until the middle, where the tint jumps to FFB0B0FF and then fades back
            // to white.
            w.color("eye",
                    {{0, "FFFFFFFF", C::Stepped}, {0.5, "FFB0B0FF", C::Linear}, {1, "FFFFFFFF", C::Linear}});
            break;
        case FigureMotion::Jump:
            w.pair(
                "hip", "translate",
                {{0, 0, 0, C::Rise}, {0.4, 0, 70, C::Fall}, {0.8, 0, 0, C::Stepped}, {1, 0, 0, C::Linear}});
            w.pair("body", "scale",
                   {{0, 1, 1, C::Linear},
                    {0.1, 1.06, 0.92, C::Ease},
                    {0.4, 0.96, 1.06, C::Linear},
                    {0.8, 1.08, 0.9, C::Ease},
                    {1, 1, 1, C::Linear}});
            w.pair("neck", "shear", {{0, 0, 0, C::Linear}, {0.4, 6, 0, C::Linear}, {0.8, 0, 0, C::Linear}});
            w.rotate("head",
                     {{0, 0, C::Ease}, {0.4, 12, C::Stepped}, {0.8, 0, C::Linear}, {1, 0, C::Linear}});
            w.rotate("jaw", {{0, 0, C::Stepped}, {0.3, -15, C::Stepped}, {0.7, 0, C::Linear}});
            // Child bones turn with their parents, so the swings of the three tail bones add up:
            // 25 + 15 + 10 = 50 degrees at the tip after a quarter.
            w.rotate("tail1", {{0, 0, C::Linear},
                               {0.25, 25, C::Linear},
                               {0.5, -25, C::Linear},
                               {0.75, 25, C::Linear},
                               {1, 0, C::Linear}});
            w.rotate("tail2", {{0, 0, C::Linear},
                               {0.25, 15, C::Linear},
                               {0.5, -15, C::Linear},
                               {0.75, 15, C::Linear},
                               {1, 0, C::Linear}});
            w.rotate("tail3", {{0, 0, C::Linear},
                               {0.25, 10, C::Linear},
                               {0.5, -10, C::Linear},
                               {0.75, 10, C::Linear},
                               {1, 0, C::Linear}});
            w.rotate("leg_front_near", {{0, 0, C::Ease}, {0.4, 20, C::Ease}, {0.8, 0, C::Linear}});
            w.rotate("leg_back_near", {{0, 0, C::Ease}, {0.4, -20, C::Ease}, {0.8, 0, C::Linear}});
            // tail3 goes from index 2 to 11, the last of the 12 slots and so in front; a change to
            // kSlots has to be matched here. The key at 0.8 ends it.
            w.drawOrder(0.45, "tail3", 9);
            w.drawOrder(0.8, nullptr, 0);
            break;
    }
    return w.take();
}

Json skeletonJson(int number, const std::vector<FigureAnimation>& animations) {
    Json doc;
    // The version steers the reader: a major number below 4 makes it wrap angles the shorter way
    // and take a four-number curve on a one-value timeline as fractions, which is what setCurve
    // writes.
    doc["skeleton"] = {{"hash", "figure-" + std::to_string(number)},
                       {"spine", "3.8.99"},
                       {"x", -215},
                       {"y", -2},
                       {"width", 436},
                       {"height", 338},
                       {"images", "./"}};
    // ordered_json keeps its members in a vector, so adding another key to doc may move them;
    // bones must not be used once "slots" is added.
    Json& bones = doc["bones"] = Json::array();
    for (const BoneSpec& b : kBones) {
        Json bone{{"name", b.name}};
        // Zeros are left out because the reader fills in the same value.
        if (b.parent) bone["parent"] = b.parent;
        if (b.length != 0) bone["length"] = b.length;
        if (b.x != 0) bone["x"] = b.x;
        if (b.y != 0) bone["y"] = b.y;
        if (b.rotation != 0) bone["rotation"] = b.rotation;
        bones.push_back(std::move(bone));
    }
    Json& slots = doc["slots"] = Json::array();
    for (const SlotSpec& s : kSlots) {
        slots.push_back(
            Json{{"name", s.name}, {"bone", s.bone}, {"color", s.color}, {"attachment", s.attachment}});
    }
    Json attachments = Json::object();
    for (const RegionSpec& r : kAttachments) {
        Json a{{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}};
        if (r.rotation != 0) a["rotation"] = r.rotation;
        attachments[r.slot][r.name] = std::move(a);
    }
    // The neck is a mesh bound to two bones: its base follows the neck, its top the head.
    const int neck = 3, head = 4;
    // Each vertex takes five numbers: bone count 1, bone index, x, y, weight 1. The 20 numbers
    // against 8 uvs are what tells the reader that the mesh is weighted.
    attachments["neck"]["neck"] =
        Json{{"type", "mesh"},
             {"uvs", {0, 0, 0, 1, 1, 1, 1, 0}},
             {"triangles", {0, 1, 2, 2, 3, 0}},
             {"vertices", {1, neck, 0, 22, 1, 1, neck, 0, -22, 1, 1, head, 0, -20, 1, 1, head, 0, 20, 1}},
             {"hull", 4},
             {"width", 64},
             {"height", 40}};
    doc["skins"] = Json::array({Json{{"name", "default"}, {"attachments", std::move(attachments)}}});
    Json& anims = doc["animations"] = Json::object();
    // Of two animations with the same name, the later one wins.
    for (const FigureAnimation& a : animations) anims[a.name] = animationFor(a);
    return doc;
}

std::string atlasText(const std::string& pageName) {
    std::string out = "\n" + pageName + "\nsize: " + std::to_string(figure::kPageSize) + "," +
                      std::to_string(figure::kPageSize) +
                      "\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
    for (const figure::Region& r : figure::kRegions) {
        // size stays that of the unturned picture, 60 by 30 for the tail, even though the page
        // area is 30 by 60.
        out += format(
            "%s\n  rotate: %s\n  xy: %d, %d\n  size: %d, %d\n  orig: %d, %d\n  offset: 0, 0\n  index: -1\n",
            r.name, r.degrees == 90 ? "true" : "false", r.x, r.y, r.width, r.height, r.width, r.height);
    }
    return out;
}

std::vector<FigureAnimation>& fallbackList() {
    // Built on the first call, so it is ready even for code that runs during static
    // initialisation.
    static std::vector<FigureAnimation> list{{"idle", FigureMotion::Breathe, 2}};
    return list;
}

}  // namespace

FigureFiles makePlaceholderFigure(int number, const std::vector<FigureAnimation>& animations,
                                  const std::string& pageName) {
    FigureFiles files;
    // dump throws if an animation name is not valid UTF-8.
    files.json = skeletonJson(number, animations).dump(1, '\t') + "\n";
    files.atlas = atlasText(pageName);
    files.page = figure::paintPage(number);
    return files;
}

void setFallbackFigureAnimations(std::vector<FigureAnimation> animations) {
    // References handed out by fallbackFigureAnimations see the new list, while iterators and
    // element references taken before are no longer valid.
    fallbackList() = std::move(animations);
}

const std::vector<FigureAnimation>& fallbackFigureAnimations() {
    return fallbackList();
}

}  // namespace eng
