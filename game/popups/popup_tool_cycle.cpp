/*
 * Builds the tray, thumbs and carried pictures of a tool popup and moves them on and off the
 * screen. An entry slides the tray and one thumb in side by side, and the thumb's arrival shows
 * the hand hint and calls the popup's onToolEntered; an exit sends both out again. The settings
 * table is constant, while homes_ holds a changeable copy of each home, which entries, exits and
 * hints read.
 */
#include "popups/popup_tool_cycle.h"

#include "common/coin_panal.h"
#include "common/hand_indication.h"
#include "common/parking.h"
#include "common/placed_sprite.h"
#include "eng/actions.h"
#include "eng/audio.h"
#include "eng/log.h"
#include "eng/sprite.h"

namespace {

constexpr const char* kTrayFile = "DT_tool_tray.png";
constexpr eng::Vec2 kTrayStart{1200, 72};
constexpr int kTrayZ = 1;
constexpr int kThumbZ = 2;
constexpr int kUseZ = 10;
constexpr int kBarZ = 10;
// Thumbs wait this far beside their homes before they enter, and leave to this x.
constexpr float kThumbParkOffsetX = 500;
constexpr float kThumbExitX = 1200;
constexpr eng::Vec2 kHitDotStart{853.59f, 190.46f};

eng::FiniteTimeAction* entrySound() {
    return eng::Call::create([] { eng::Audio::instance().playEffect("Entry_SFX.mp3"); });
}

}  // namespace

void PopupToolCycle::buildGame() {
    buildTools();
    buildTargets();
    if (settings_.progressBar) bar_ = ProgressBar::add(this, kBarZ);
    tray_ = addSprite(this, kTrayFile, kTrayStart, kTrayZ);
    hitDot = addSprite(this, "dummy_dot.png", kHitDotStart, settings_.hitDotZ);
    // This comes last because the entry runs actions on the tray and the thumb, which must exist
    // by then.
    if (settings_.firstTool > 0) Enter_Plate_With_Tool(settings_.firstTool, 1.0f);
}

void PopupToolCycle::buildTools() {
    for (int n = 1; n <= toolCount(); ++n) {
        if (!hasTool(n)) continue;
        const PopupTool& t = tool(n);
        // A tool with home (300, 70) starts at (800, 70), so its entry is a level slide of 500 to
        // the left.
        const eng::Vec2 start =
            t.thumbStartsParked ? kParking : eng::Vec2{t.home.x + kThumbParkOffsetX, t.home.y};
        const auto i = static_cast<std::size_t>(n);
        homes_[i] = t.home;
        thumbs_[i] = addSprite(this, t.thumbFile, start, kThumbZ);
        if (t.useFile) uses_[i] = addSprite(this, t.useFile, kParking, kUseZ);
    }
}

bool PopupToolCycle::hasTool(int n) const {
    // The range test must come first, as tool(n) indexes the table unchecked. An empty table gives
    // a toolCount of -1, so every n fails here.
    return n >= 1 && n <= toolCount() && tool(n).thumbFile != nullptr;
}

eng::Sprite* PopupToolCycle::carried(int n) const {
    return tool(n).useFile ? useSprite(n) : thumb(n);
}

void PopupToolCycle::Enter_Plate_With_Tool(int n, float delay) {
    if (settings_.gateOnEntry && n > 1) {
        // The gate may call back after this function has returned, so n and delay are captured by
        // value; the delay counts from the callback.
        passGate([this, n, delay] { enterTool(n, delay); });
    } else {
        enterTool(n, delay);
    }
}

void PopupToolCycle::enterTool(int n, float delay) {
    if (!hasTool(n)) {
        eng::log("no tool %d to enter", n);
        return;
    }
    if (settings_.trayShownOnEntry) tray_->setVisible(true);
    tray_->runAction(eng::Sequence::create({
        eng::Delay::create(delay),
        eng::Spawn::create(
            {eng::EaseBackIn::create(eng::MoveTo::create(0.5, settings_.trayEntry)), entrySound()}),
    }));
    // Runs in parallel with the tray: with delay 1 both start at 1 s and the thumb arrives at 1.5
    // s. A parked thumb jumps home at 1 s instead, so its hint shows while the tray is still
    // moving.
    thumb(n)->runAction(eng::Sequence::create({
        eng::Delay::create(delay),
        eng::MoveTo::create(tool(n).thumbStartsParked ? 0 : 0.5, home(n)),
        eng::Call::create([this, n] {
            show_hand_hint(n);
            onToolEntered(n);
        }),
    }));
}

void PopupToolCycle::Exit_Plate_With_Tool(int n, float delay) {
    if (!hasTool(n)) return;
    tray_->runAction(eng::Sequence::create({
        eng::Delay::create(delay),
        eng::Spawn::create({eng::MoveTo::create(0.5, settings_.trayExit), entrySound()}),
    }));
    thumb(n)->runAction(eng::Sequence::create({
        eng::Delay::create(delay),
        eng::MoveTo::create(0.5, {kThumbExitX, home(n).y}),
    }));
}

void PopupToolCycle::Enter_Progress_Bar() {
    if (bar_.timer) bar_.enter();
}

void PopupToolCycle::Exit_Progress_Bar() {
    if (bar_.timer) bar_.exit();
}

void PopupToolCycle::show_hand_hint(int n) {
    if (!hasTool(n)) return;
    // A fixed hint from the table wins over the popup's live target; with neither, no hand is
    // shown.
    const std::optional<eng::Vec2> to = tool(n).hint ? tool(n).hint : arrowTarget(n);
    if (to) hints()->OneWayMove(home(n), *to, 0, 0.0f, 1.0f, -1);
}

void PopupToolCycle::show_arrow_hint() {
    if (!hasTool(current_tool)) return;
    if (std::optional<eng::Vec2> at = arrowTarget(current_tool)) hints()->Arrow1Indi(*at, 0.0f, 0.6f, -1);
}

void PopupToolCycle::passGate(std::function<void()> next) {
    overlay()->Native_NextCall(std::move(next));
}

void PopupToolCycle::stopLoopSound() {
    if (loop_sfx_id != 0) eng::Audio::instance().stopEffect(loop_sfx_id);
}

void PopupToolCycle::endPopup() {
    // A tool still held at the end would otherwise keep its loop going over the treatment scene.
    stopLoopSound();
    // Makes further moves and the release of a touch still down do nothing.
    tool_in_hand = false;
    PopupEnd();
}
