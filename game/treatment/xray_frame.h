#pragma once

#include <array>
#include <optional>
#include <span>

#include "eng/math.h"

class Hand_Indication;
namespace eng {
class Node;
class Sprite;
}  // namespace eng

// The picture the X-ray tool shows once it has found a bone: a frame holding the tool's screen, the
// bone and a turning hint. Child positions are in the frame's own space.
struct XrayFramePicture {
    eng::Vec2 at;
    eng::Vec2 screenAt;
    const char* bone;
    eng::Vec2 boneAt;
    eng::Vec2 hintAt;
};

// A place on the dinosaur the X-ray tool looks for: the rectangle its tip must reach, where the
// arrow points while it is still to find, and where the tool is held once it has found it.
struct XrayZone {
    eng::Rect zone;
    eng::Vec2 arrow;
    eng::Vec2 hold;
};

struct XrayFrameValues {
    XrayFramePicture picture;
    // Where the armed tool waits to be picked up.
    eng::Vec2 standBy;
    std::span<const XrayZone> zones;
};

// The two-tap X-ray tool. The first tap on its thumb arms it (the thumb changes its picture and the
// tool appears at its stand-by point); the thumb itself is never picked. The tool is then picked
// up by touching it, dragged high above the finger, and each zone is taken once by its tip. A tool
// let go stays where it is, unless it would be wholly out of view: then it goes back to where it
// was picked up, so that it can always be touched again.
class XrayFrame {
  public:
    // The tool hangs this far from the finger, never lower than kLowest; the tip sits at kTip from
    // the tool.
    static constexpr eng::Vec2 kGrip{55, 400};
    static constexpr float kLowest = 647;
    static constexpr eng::Vec2 kTip{155, -460};

    // The frame goes on `layer` at z 0, hidden, its hint turning for good.
    void build(eng::Node* layer, eng::Sprite* thumb, eng::Sprite* tool, const XrayFrameValues& values);

    // A touch on the thumb before it is armed arms it; true when this touch did.
    bool arm(eng::Vec2 touch, Hand_Indication* hints);
    // A touch on the armed tool while nothing else is held picks it up where it lies; true when it did.
    bool pick(eng::Vec2 touch, bool toolInHand);
    // The tool and its tip follow the finger.
    void drag(eng::Vec2 touch, eng::Sprite* hitDot) const;
    // The zone (from 1) the tip has just found for the first time, or 0. Its finding shows the
    // frame, hides the arrow and holds the tool at the zone's hold point; once every zone is found
    // the tool's tag is Tag_Done.
    int take(const eng::Sprite* hitDot, Hand_Indication* hints);
    // The tool is let go.
    void release() const;

    // Where the arrow points: the first zone still to find.
    std::optional<eng::Vec2> arrowTarget() const;
    bool taken(int zone) const { return taken_[static_cast<std::size_t>(zone)]; }

    eng::Sprite* frame() const { return frame_; }
    eng::Sprite* screen() const { return screen_; }
    eng::Sprite* bone() const { return bone_; }
    eng::Sprite* hint() const { return hint_; }

  private:
    static constexpr std::size_t kMaxZones = 2;

    const XrayFrameValues* values_ = nullptr;
    eng::Sprite* thumb_ = nullptr;
    eng::Sprite* tool_ = nullptr;
    eng::Sprite* frame_ = nullptr;
    eng::Sprite* screen_ = nullptr;
    eng::Sprite* bone_ = nullptr;
    eng::Sprite* hint_ = nullptr;
    eng::Vec2 pickedFrom_;
    std::array<bool, kMaxZones + 1> taken_{};
};
