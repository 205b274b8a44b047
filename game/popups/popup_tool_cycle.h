#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "common/progress_bar.h"
#include "common/tool_drag.h"
#include "eng/sprite.h"
#include "popups/clinic_popup.h"
#include "popups/popup_cycle_settings.h"

namespace eng {
class FiniteTimeAction;
class ProgressTimer;
}  // namespace eng

// The tool cycle of the clinic popups with a tool tray. Each step brings one tool in on the tray
// with a hand hint; the child picks its thumb, drags the tool so that its working tip meets the
// step's targets (the popup's test runs on every move), and lets go to send it home. When the
// step's targets are done the popup takes the tool out and brings the next one in, or ends.
//
// A popup gives its tables in a CycleSettings, builds its targets, and writes its tools' tests.
// Unlike the treatment frame, a pick never stops what the tool's picture is doing, so a hit's
// sequence carries on through a pick of the same tool; a tool whose step is complete is never
// picked again.
class PopupToolCycle : public ClinicPopup {
  public:
    static constexpr int kToolCapacity = 20;

    bool onTouchesBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchesMoved(eng::Touch* touch, eng::Event* event) override;
    void onTouchesEnded(eng::Touch* touch, eng::Event* event) override;

    void Enter_Plate_With_Tool(int tool, float delay);
    void Exit_Plate_With_Tool(int tool, float delay);
    void Enter_Progress_Bar();
    void Exit_Progress_Bar();
    virtual void show_hand_hint(int tool);
    void show_arrow_hint();

    eng::Sprite* thumb(int n) const { return thumbs_[static_cast<std::size_t>(n)]; }
    eng::Sprite* useSprite(int n) const { return uses_[static_cast<std::size_t>(n)]; }
    eng::Sprite* tray() const { return tray_; }
    eng::Sprite* hitDotSprite() const { return hitDot; }
    eng::Sprite* progressFrame() const { return bar_.frame; }
    eng::ProgressTimer* barTimer() const { return bar_.timer; }
    eng::Vec2 home(int n) const { return homes_[static_cast<std::size_t>(n)]; }
    int currentTool() const { return current_tool; }
    bool toolInHand() const { return tool_in_hand; }

  protected:
    explicit PopupToolCycle(const CycleSettings& settings)
        : ClinicPopup(settings.look), settings_(settings) {}

    // The popup's targets and its own sprites, built after the tools and before the bar, the tray
    // and the hitDot.
    virtual void buildTargets() = 0;
    // ToolN_Action of the current tool, on every move while it is in hand.
    virtual void toolAction(int tool) = 0;
    // Where the arrow points for the tool: its next target still to do, if any.
    virtual std::optional<eng::Vec2> arrowTarget(int tool) = 0;
    // Extras of the tool when its thumb has arrived, at its pick and at its release.
    virtual void onToolEntered(int) {}
    virtual void onToolPicked(int) {}
    virtual void onToolReleased(int) {}
    // The pick test of a touch while no tool is in hand: the thumbs in tool order. A popup with
    // other pickable things in the same pass tests them here, in its own order, with pickThumb.
    virtual void scanPicks();
    // Picks tool n when the touch lies in its thumb's box (shown or hidden), the pick guard is idle
    // and its step is not complete.
    bool pickThumb(int n);

    const PopupTool& tool(int n) const { return settings_.tools[static_cast<std::size_t>(n)]; }
    // Moves where thumb n waits (entries, exits, returns and hints follow it from now on).
    void setHome(int n, eng::Vec2 at) { homes_[static_cast<std::size_t>(n)] = at; }
    bool hasTool(int n) const;
    // The sprite the finger carries for the tool.
    eng::Sprite* carried(int n) const;

    // The step of the tool is complete: its thumb takes no further pick.
    void completeStep(int n) { stepComplete_[static_cast<std::size_t>(n)] = true; }
    // A hit ends the drag: the finger's further moves and its release do nothing.
    void endDrag();
    bool tipMeets(const eng::Node* target) const { return ::tipMeets(hitDot, target); }
    bool tipMeets(const eng::Rect& zone) const { return ::tipMeets(hitDot, zone); }
    // Home in 0.2 s, hidden, then the thumb shows again.
    std::vector<eng::FiniteTimeAction*> homeAndThumb(int n);
    eng::FiniteTimeAction* showThumb(int n);
    // The overlay's ad gate, then `next` (maybe at once, maybe after the native-ad popup).
    void passGate(std::function<void()> next);
    // Stops the loop sound and ends the popup.
    void endPopup();
    void stopLoopSound();

    eng::Sprite* hitDot = nullptr;
    std::array<eng::Sprite*, kToolCapacity + 1> thumbs_{};
    std::array<eng::Sprite*, kToolCapacity + 1> uses_{};
    eng::Sprite* tray_ = nullptr;
    ProgressBar bar_;
    bool tool_in_hand = false;
    int current_tool = 0;
    int done_count = 0;
    uint32_t loop_sfx_id = 0;

  private:
    void buildGame() final;
    void buildTools();
    void enterTool(int n, float delay);
    void pick(int n);
    eng::Sprite* pickGuard() const;
    int toolCount() const { return static_cast<int>(settings_.tools.size()) - 1; }

    const CycleSettings& settings_;
    std::array<eng::Vec2, kToolCapacity + 1> homes_{};
    std::array<bool, kToolCapacity + 1> stepComplete_{};
};
