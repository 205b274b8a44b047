/*
 * Runs the X-ray tool from its arming tap to the last zone found. arm places the tool, pick
 * remembers where it lay, drag moves it with its tip, and take checks that tip against the zones;
 * release may send the tool back to the remembered place. build must come first, as the other
 * steps use the sprites and values it stores.
 */
#include "treatment/xray_frame.h"

#include <algorithm>

#include "common/hand_indication.h"
#include "common/placed_sprite.h"
#include "eng/actions.h"
#include "eng/audio.h"
#include "eng/log.h"
#include "eng/sprite.h"
#include "treatment/target_tags.h"

namespace {

constexpr eng::Rect kView{0, 0, 1024, 768};

}  // namespace

void XrayFrame::build(eng::Node* layer, eng::Sprite* thumb, eng::Sprite* tool,
                      const XrayFrameValues& values) {
    // Only the address is kept, so the values and the zones they span must outlive this object.
    values_ = &values;
    thumb_ = thumb;
    tool_ = tool;
    if (values.zones.size() > kMaxZones) eng::log("X-ray tool takes only its first %zu zones", kMaxZones);
    const XrayFramePicture& p = values.picture;
    frame_ = addSprite(layer, "DT_xray_frame.png", p.at, 0);
    frame_->setVisible(false);
    screen_ = addSprite(frame_, "DT_Use_Tool_10_7_2.png", p.screenAt);
    bone_ = addSprite(frame_, p.bone, p.boneAt);
    hint_ = addSprite(frame_, "DT_10_Xray_Hint.png", p.hintAt);
    // At 5 s a turn, this many repeats last about 680 years.
    hint_->runAction(
        eng::Sequence::create({eng::Repeat::create(eng::RotateBy::create(5.0, 360), 4294967295u)}));
}

bool XrayFrame::arm(eng::Vec2 touch, Hand_Indication* hints) {
    if (thumb_->tag() != Tag_Todo || !thumb_->boundingBox().containsPoint(touch)) return false;
    hints->HideHand();
    eng::Audio::instance().playEffect("tapbutton.mp3");
    thumb_->setTexture("DT_Thumb_Tool_10_8_1.png");
    tool_->setPosition(values_->standBy);
    // The new tag makes later taps on the thumb fail the first test, so the tool is armed once.
    thumb_->setTag(Tag_Armed);
    return true;
}

bool XrayFrame::pick(eng::Vec2 touch, bool toolInHand) {
    if (toolInHand || !tool_->boundingBox().containsPoint(touch)) return false;
    eng::Audio::instance().playEffect("tapbutton.mp3");
    pickedFrom_ = tool_->position();
    return true;
}

void XrayFrame::drag(eng::Vec2 touch, eng::Sprite* hitDot) const {
    // A touch at (300, 200) would put the tool at y 600, so it is raised to 647; the tool is then
    // at (355, 647) and its tip at (510, 187). From y 247 upwards the limit has no effect and the
    // tip stays 60 below the finger.
    tool_->setPosition(touch.x + kGrip.x, std::max(touch.y + kGrip.y, kLowest));
    hitDot->setPosition(tool_->position() + kTip);
}

int XrayFrame::take(const eng::Sprite* hitDot, Hand_Indication* hints) {
    const std::size_t zones = std::min(values_->zones.size(), kMaxZones);
    for (std::size_t i = 0; i < zones; ++i) {
        const XrayZone& z = values_->zones[i];
        if (taken_[i + 1] || !hitDot->boundingBox().intersectsRect(z.zone)) continue;
        // Marked before arrowTarget is asked below, so that the last zone leaves it nothing to
        // return and the tool gets Tag_Done. Slot 0 of the array stays unused because zones count
        // from 1.
        taken_[i + 1] = true;
        frame_->setVisible(true);
        hints->HideArrow1();
        if (!arrowTarget()) tool_->setTag(Tag_Done);
        tool_->setPosition(z.hold);
        return static_cast<int>(i + 1);
    }
    return 0;
}

void XrayFrame::release() const {
    if (tool_->boundingBox().intersectsRect(kView)) return;
    tool_->runAction(eng::MoveTo::create(0.2, pickedFrom_));
}

std::optional<eng::Vec2> XrayFrame::arrowTarget() const {
    // The same limit as in take: a zone past kMaxZones can't be found, so it must not keep the
    // tool from being done.
    const std::size_t zones = std::min(values_->zones.size(), kMaxZones);
    for (std::size_t i = 0; i < zones; ++i)
        if (!taken_[i + 1]) return values_->zones[i].arrow;
    return std::nullopt;
}
