/*
 * Builds the parts that several menus share and keeps their rules in one place. A screen makes a
 * list view, fills it with tagged buttons that carry "new" tags, and then calls
 * arrangeLeastPlayedFirst, which moves the buttons by the counts in LevelValue. placeIconAd serves
 * both single screens and addMenuCorner, whose result the screen keeps and hands to tapMenuCorner
 * on each touch.
 */
#include "flow/menu_widgets.h"

#include <array>
#include <vector>

#include "app/globals.h"
#include "bridge/ad_sponsor.h"
#include "bridge/quorvex.h"
#include "common/placed_sprite.h"
#include "eng/actions.h"
#include "eng/audio.h"
#include "eng/log.h"
#include "eng/render_actions.h"
#include "flow/least_played_order.h"

namespace {
constexpr float kNewTagFrameDelay = 0.16f;
// The largest 32-bit unsigned value: at 0.48 s for the three frames it lasts about 65 years, in
// effect without end.
constexpr uint32_t kNewTagLoops = 4294967295u;
constexpr float kIconAdSize = 100;

struct ScaleStep {
    float x, y;
};
// The last step returns to 1.0 by 1.0, so the next run starts from an undistorted button; the
// whole takes 0.6 s.
constexpr std::array<ScaleStep, 6> kSquashSteps = {{
    {0.8f, 1.0f},
    {1.0f, 0.8f},
    {1.0f, 1.0f},
    {1.1f, 0.9f},
    {0.9f, 1.0f},
    {1.0f, 1.0f},
}};
constexpr float kSquashStepTime = 0.1f;

constexpr int kCornerVideoZ = 50;
constexpr int kIconAdFrameZ = 10;
constexpr eng::Vec2 kCornerMore{60, 70};
constexpr eng::Vec2 kCornerVideo{60, 180};
constexpr eng::Vec2 kIconAdFrameParked{44000, -350};
constexpr IconAdSpot kCornerIconAd{{80, 657}, {80, 667}, true};
}  // namespace

eng::Button* makeDinoButton(int dinosaur, eng::Button::TouchCallback callback) {
    eng::Button* button = eng::Button::create(eng::format("vq_dino_%d.png", dinosaur));
    // Click handlers read the dinosaur's number back from this tag.
    button->setTag(dinosaur);
    button->addTouchEventListener(std::move(callback));
    return button;
}

eng::Sprite* makeNewTag(int playCount) {
    eng::Sprite* tag = eng::Sprite::create("vq_new_tag_1.png");
    auto* frames = eng::FrameAnimation::create({"vq_new_tag_2.png", "vq_new_tag_3.png", "vq_new_tag_4.png"},
                                               kNewTagFrameDelay);
    tag->runAction(eng::Repeat::create(frames, kNewTagLoops));
    // A count of 0 shows the tag and 1 or more hides it; this is decided once, when the tag is
    // made.
    tag->setVisible(playCount < 1);
    return tag;
}

eng::Sprite* addNewTag(eng::Button* button, int playCount) {
    eng::Sprite* tag = makeNewTag(playCount);
    tag->setPosition(button->contentSize().width / 2, button->contentSize().height / 2);
    button->addChild(tag);
    return tag;
}

eng::ScrollView* makeDinoListView(eng::ScrollView::Direction direction, eng::Size window, eng::Size content,
                                  eng::Vec2 place) {
    eng::ScrollView* view = eng::ScrollView::create();
    view->setDirection(direction);
    view->setContentSize(window);
    view->setInnerContainerSize(content);
    view->setBounceEnabled(true);
    view->setScrollBarEnabled(false);
    view->setAnchorPoint({0.5f, 0.5f});
    view->setPosition(place);
    return view;
}

void arrangeLeastPlayedFirst(std::span<eng::Button* const> buttonOf, std::span<const eng::Vec2> slots) {
    // LevelValue must be up to date before this. With counts 2, 0, 1 for dinosaurs 1 to 3 the
    // order is 2, 3, 1, so dinosaur 2 gets slots[0]. buttonOf needs MaxLevel + 1 entries and slots
    // at least MaxLevel.
    const std::vector<int> order = LeastPlayedOrder(LevelValue, MaxLevel);
    for (std::size_t k = 0; k < order.size(); ++k)
        buttonOf[static_cast<std::size_t>(order[k])]->setPosition(slots[k]);
}

void placeIconAd(eng::Sprite* frame, const IconAdSpot& spot) {
    if (!Quorvex::isIconADLoaded()) {
        Quorvex::hideIconAd();
        return;
    }
    frame->setPosition(spot.frame);
    // Only a spot that is really shown is stored; when no ad is loaded the earlier values stay.
    if (spot.remembered) {
        StoreiconadX = spot.ad.x;
        StoreiconadY = spot.ad.y;
    }
    Quorvex::showIconAd(spot.ad.x, spot.ad.y, kIconAdSize, kIconAdSize);
}

eng::FiniteTimeAction* makeSquashAndStretch() {
    std::vector<eng::FiniteTimeAction*> steps;
    for (const ScaleStep& s : kSquashSteps) steps.push_back(eng::ScaleTo::create(kSquashStepTime, s.x, s.y));
    return eng::Sequence::create(steps);
}

float knobY(const KnobTrack& track, float scrolledPercent) {
    // The knob drops 5 units for each per cent. The limits are tested on the result, and the
    // resting values may differ slightly from them.
    float y = track.top - 5 * scrolledPercent;
    if (y <= track.lowLimit) y = track.lowValue;
    if (y >= track.highLimit) y = track.highValue;
    return y;
}

MenuCorner addMenuCorner(eng::Node* menu) {
    MenuCorner corner;
    corner.more = addSprite(menu, "ZR_More.png", kCornerMore);
    corner.video = addSprite(menu, "New_Youtube_Btn.png", kCornerVideo, kCornerVideoZ);
    corner.iconAdFrame = addSprite(menu, "Frame.png", kIconAdFrameParked, kIconAdFrameZ);
    placeIconAd(corner.iconAdFrame, kCornerIconAd);
    return corner;
}

void tapMenuCorner(const MenuCorner& corner, eng::Vec2 point) {
    // The video button is tested first, so it wins if the two boxes overlap. The corner must come
    // from addMenuCorner, as its pointers are used unchecked.
    if (corner.video->boundingBox().containsPoint(point)) {
        eng::Audio::instance().playEffect("button_touch.mp3");
        AdSponsor::showVideoSponsorAds();
    } else if (corner.more->boundingBox().containsPoint(point)) {
        eng::Audio::instance().playEffect("button_touch.ogg");
        Quorvex::showMoreApps();
    }
}
