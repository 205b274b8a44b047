#include "flow/menu_widgets.h"

#include <array>
#include <vector>

#include "app/globals.h"
#include "bridge/quorvex.h"
#include "eng/actions.h"
#include "eng/log.h"
#include "eng/render_actions.h"

namespace {
constexpr float kNewTagFrameDelay = 0.16f;
constexpr uint32_t kNewTagLoops = 4294967295u;
constexpr float kIconAdSize = 100;

struct ScaleStep {
    float x, y;
};
constexpr std::array<ScaleStep, 6> kSquashSteps = {{
    {0.8f, 1.0f},
    {1.0f, 0.8f},
    {1.0f, 1.0f},
    {1.1f, 0.9f},
    {0.9f, 1.0f},
    {1.0f, 1.0f},
}};
constexpr float kSquashStepTime = 0.1f;
}  // namespace

eng::Button* makeDinoButton(int dinosaur, eng::Button::TouchCallback callback) {
    eng::Button* button = eng::Button::create(eng::format("vq_dino_%d.png", dinosaur));
    button->setTag(dinosaur);
    button->addTouchEventListener(std::move(callback));
    return button;
}

eng::Sprite* makeNewTag(int playCount) {
    eng::Sprite* tag = eng::Sprite::create("vq_new_tag_1.png");
    auto* frames = eng::FrameAnimation::create({"vq_new_tag_2.png", "vq_new_tag_3.png", "vq_new_tag_4.png"},
                                               kNewTagFrameDelay);
    tag->runAction(eng::Repeat::create(frames, kNewTagLoops));
    tag->setVisible(playCount < 1);
    return tag;
}

void placeIconAd(eng::Sprite* frame, const IconAdSpot& spot) {
    if (!Quorvex::isIconADLoaded()) {
        Quorvex::hideIconAd();
        return;
    }
    frame->setPosition(spot.frame);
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
    float y = track.top - 5 * scrolledPercent;
    if (y <= track.lowLimit) y = track.lowValue;
    if (y >= track.highLimit) y = track.highValue;
    return y;
}
