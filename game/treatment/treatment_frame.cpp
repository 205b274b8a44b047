/*
 * Builds a treatment scene from its settings and leads it from tool to tool. `init` creates the
 * sprites and brings in tool 1; after that a step ends in `stepEnd`, which sends the tool out and
 * asks for the next, if need be through the gate kept by the coin panel. `settings_` and
 * `toolSpec` supply places, files and choices, and the onTool calls let a scene add its own part
 * at fixed moments. `done_count` holds the progress within one step and returns to 0 as the step
 * ends.
 */
#include "treatment/treatment_frame.h"

#include "app/globals.h"
#include "bridge/quorvex.h"
#include "common/coin_panal.h"
#include "common/hand_indication.h"
#include "common/parking.h"
#include "common/placed_sprite.h"
#include "common/touch_forwarding.h"
#include "common/view_scale.h"
#include "eng/actions.h"
#include "eng/audio.h"
#include "eng/director.h"
#include "eng/log.h"
#include "eng/progress_timer.h"
#include "eng/skeleton.h"
#include "eng/sprite.h"
#include "treatment/target_tags.h"

namespace {

eng::FiniteTimeAction* entrySound() {
    return eng::Call::create([] { eng::Audio::instance().playEffect("Entry_SFX.mp3"); });
}

}  // namespace

bool TreatmentFrame::init() {
    if (!eng::Layer::init()) return false;
    Quorvex::removeQuorvexRewardListener();
    hand_ = Hand_Indication::create();
    addChild(hand_, 100);
    *settings_.handGlobal = hand_;
    coin_ = coin_panal::create();
    addChild(coin_, 200);
    *settings_.coinGlobal = coin_;

    background_ = addSprite(this, settings_.background, {512, 384}, settings_.backgroundZ);
    shadow_ = addSprite(this, settings_.shadow, settings_.shadowAt, settings_.shadowZ);
    // The level number picks the skeleton's files: level 3 loads dino_3.json and dino_3.atlas.
    dinosaur_ = eng::SkeletonNode::create(eng::format("dino_%d.json", which_level),
                                          eng::format("dino_%d.atlas", which_level), 1.0f);
    dinosaur_->setPosition(settings_.dinosaurAt);
    addChild(dinosaur_, 1);
    dinosaur_->addAnimation(0, "2_trtment_view_normal", true);
    // A time scale of 0 or less in the settings means the skeleton keeps its own speed.
    if (settings_.dinosaurTimeScale > 0) dinosaur_->setTimeScale(settings_.dinosaurTimeScale);

    // The tools come first, so `thumbs_` and `uses_` are filled when `buildTargets` runs. The bar,
    // the tray and `hitDot` are made only afterwards and cannot be used there.
    buildTools();
    buildTargets();
    if (settings_.progressBar) bar_ = ProgressBar::add(this, settings_.barZ);
    if (settings_.trayFile) tray_ = addSprite(this, settings_.trayFile, settings_.trayRest, settings_.trayZ);
    hitDot = addSprite(this, "dummy_dot.png", settings_.hitDotPark, settings_.hitDotZ);

    forwardTouches(this);
    scheduleOnce(&TreatmentFrame::EnabledKeyBack, 1.5f);
    if (toolCount() > 0) Enter_Plate_With_Tool(1, 1.0f);
    viewScale(this);
    return true;
}

// Tools are numbered from 1, in the arrays and in the file names alike. Without a file of its own,
// tool 2 of level 4 takes DT_Thumb_Tool_4_2.png and DT_Use_Tool_4_2.png.
void TreatmentFrame::buildTools() {
    for (int n = 1; n <= toolCount(); ++n) {
        const ToolSpec& tool = toolSpec(n);
        const std::string thumbFile =
            tool.thumbFile ? tool.thumbFile : eng::format("DT_Thumb_Tool_%d_%d.png", which_level, n);
        const std::string useFile =
            tool.useFile ? tool.useFile : eng::format("DT_Use_Tool_%d_%d.png", which_level, n);
        // The thumb is parked at its home height, shifted only sideways, so its entry is a level
        // slide.
        thumbs_[n] = addSprite(this, thumbFile, {tool.home.x + settings_.thumbParkOffsetX, tool.home.y},
                               settings_.thumbZ);
        uses_[n] = addSprite(this, useFile, kParking, settings_.useZ);
    }
}

void TreatmentFrame::onKeyReleased(eng::KeyCode, eng::Event*) {}

void TreatmentFrame::EnabledKeyBack() {
    setKeyboardEnabled(true);
}

void TreatmentFrame::Enter_Plate_With_Tool(int tool, float delay) {
    // With the gate at step entry, every tool but the first waits for it here. With the gate at
    // step end, `gateToTool` has passed it already, so it must not be asked for again.
    if (settings_.gate == GatePlacement::AtStepEntry && tool > 1) {
        passGate([this, tool, delay] { enterTool(tool, delay); });
    } else {
        enterTool(tool, delay);
    }
}

void TreatmentFrame::enterTool(int tool, float delay) {
    // Ending the last step also asks for the next tool: with 6 tools, `stepEnd(6)` leads to tool
    // 7. The request stops here, before it can reach past the tools.
    if (tool < 1 || tool > toolCount()) {
        eng::log("no tool %d to enter", tool);
        return;
    }
    // Tray and thumb share the same delay and the same 0.5 s, so they arrive together.
    if (tray_) trayIn(tool, delay);
    thumbs_[tool]->runAction(eng::Sequence::create({
        eng::Delay::create(delay),
        eng::MoveTo::create(0.5, toolSpec(tool).home),
        eng::Call::create([this, tool] {
            show_hand_hint(tool);
            onToolEntered(tool);
        }),
    }));
    // `onToolEntering` runs at once, before the delay has even begun to pass; `onToolEntered` runs
    // only when the thumb has reached its home.
    onToolEntering(tool, delay);
}

void TreatmentFrame::trayIn(int tool, float delay) {
    const bool shown = toolSpec(tool).trayShown;
    eng::FiniteTimeAction* visibility = eng::Call::create([this, shown] { tray_->setVisible(shown); });
    // With AtCall the tray changes before the delay, and an empty wait takes the place of the
    // later change in the sequence. Otherwise the tray keeps its old state until the delay is
    // over.
    if (settings_.trayVisibility == TrayVisibility::AtCall) {
        tray_->setVisible(shown);
        visibility = eng::Delay::create(0);
    }
    tray_->runAction(eng::Sequence::create({
        eng::Delay::create(delay),
        visibility,
        eng::Spawn::create(
            {eng::EaseBackIn::create(eng::MoveTo::create(0.5, settings_.trayEntry)), entrySound()}),
    }));
}

void TreatmentFrame::Exit_Plate_With_Tool(int tool, float delay) {
    if (tray_) {
        if (settings_.trayVisibilityAtExit) tray_->setVisible(toolSpec(tool).trayShown);
        // Without an exit point in the settings, the tray goes back to the place where it was
        // built.
        tray_->runAction(eng::Sequence::create({
            eng::Delay::create(delay),
            eng::Spawn::create(
                {eng::MoveTo::create(0.5, settings_.trayExit.value_or(settings_.trayRest)), entrySound()}),
        }));
    }
    thumbs_[tool]->runAction(eng::Sequence::create({
        eng::Delay::create(delay),
        eng::MoveTo::create(0.5, {settings_.thumbExitX, toolSpec(tool).home.y}),
    }));
    onToolLeaving(tool, delay);
}

void TreatmentFrame::Enter_Progress_Bar() {
    // A scene without a progress bar has no timer, so this and the other bar methods do nothing
    // there and steps may call them freely.
    if (bar_.timer) bar_.enter(settings_.barMovesEveryPick);
}

void TreatmentFrame::Exit_Progress_Bar() {
    if (bar_.timer) bar_.exit();
}

void TreatmentFrame::raiseBar(float by) {
    if (bar_.timer) bar_.timer->setPercentage(bar_.timer->percentage() + by);
}

void TreatmentFrame::setBar(float percentage) {
    if (bar_.timer) bar_.timer->setPercentage(percentage);
}

void TreatmentFrame::show_hand_hint(int tool) {
    hand_->OneWayMove(toolSpec(tool).home, toolSpec(tool).hint, 0, 0.0f, 1.0f, -1);
}

void TreatmentFrame::show_arrow_hint() {
    // A scene that names no target for the current tool gets no arrow.
    if (std::optional<eng::Vec2> at = arrowTarget(current_tool)) hand_->Arrow1Indi(*at, 0.0f, 0.6f, -1);
}

// `next` is handed to the coin panel, which settles when it runs. Code after a call to this must
// not count on the next tool having entered.
void TreatmentFrame::passGate(std::function<void()> next) {
    coin_->Native_NextCall(std::move(next));
}

// `d1` delays the leaving tool and `d2` the next one, whose delay starts only when the gate has
// been passed. `done_count` is cleared last: where no gate holds the step back, `onToolEntering`
// of the next tool has already run by then, so a count set there would be lost.
void TreatmentFrame::stepEnd(int tool, float d1, float d2) {
    Exit_Plate_With_Tool(tool, d1);
    if (toolSpec(tool).barTool) Exit_Progress_Bar();
    gateToTool(tool + 1, d2);
    done_count = 0;
}

void TreatmentFrame::gateToTool(int tool, float delay) {
    if (settings_.gate == GatePlacement::AtStepEnd) {
        passGate([this, tool, delay] { Enter_Plate_With_Tool(tool, delay); });
    } else {
        Enter_Plate_With_Tool(tool, delay);
    }
}

// This passes the gate whatever `settings_.gate` says. The wait is served before the gate, so the
// tool then enters with no delay of its own.
void TreatmentFrame::gateAfter(float wait, int tool) {
    runAction(eng::Sequence::create({
        eng::Delay::create(wait),
        eng::Call::create([this, tool] { passGate([this, tool] { Enter_Plate_With_Tool(tool, 0); }); }),
    }));
}
