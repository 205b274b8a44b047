#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "common/progress_bar.h"
#include "common/target_lists.h"
#include "eng/layer.h"
#include "eng/math.h"
#include "treatment/frame_settings.h"

namespace eng {
class Event;
class FiniteTimeAction;
class ParticleSystem;
class ProgressTimer;
class SkeletonNode;
class Sprite;
class Touch;
}  // namespace eng
class BinPieces;
struct PluckSpec;
struct ToyTargets;
class WashPass;

// How one rubbing step cleans its dirt spots.
struct RubSpec {
    // Opacity taken off per move event, and bar percentage added.
    int k;
    float p;
    // Played per rub under the guard, with the particle restarted; null for a tool whose sound
    // and particle run from its pick.
    const char* sound;
    // The sound's length: it starts again at most once per clip.
    float clipLength;
    // Log line per rub, with the spot number (from 1) and its new opacity; null logs nothing.
    const char* logFormat;
    // One move event rubs only the first spot it meets (instead of every one).
    bool firstOnly;
    // The rub sound stops as each spot comes clean (instead of at the end of the step only).
    bool stopSoundEachSpot;
    // The log line carries the spot number before the opacity (false: the opacity only).
    bool logsSpotNumber = true;
};

// The frame every treatment scene stands on: the tray that brings one tool at a time, the hand and
// arrow hints, picks under a busy guard, drags that test the tool's tip on every move, the
// progress bar and the step ends through the overlay's ad gate. A scene gives its tables in a
// FrameSettings, builds its own targets, and writes the hit test and effect of each step.
class TreatmentFrame : public eng::Layer {
  public:
    static constexpr int kToolCapacity = 20;

    bool init() override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    virtual bool onTouchesBegan(eng::Touch* touch, eng::Event* event);
    virtual void onTouchesMoved(eng::Touch* touch, eng::Event* event);
    virtual void onTouchesEnded(eng::Touch* touch, eng::Event* event);

    void EnabledKeyBack();
    void Enter_Plate_With_Tool(int tool, float delay);
    void Exit_Plate_With_Tool(int tool, float delay);
    void Enter_Progress_Bar();
    void Exit_Progress_Bar();
    virtual void show_hand_hint(int tool);
    void show_arrow_hint();

    eng::SkeletonNode* dinosaur() const { return dinosaur_; }
    eng::Sprite* background() const { return background_; }
    eng::Sprite* shadow() const { return shadow_; }
    eng::Sprite* hitDotSprite() const { return hitDot; }
    eng::Sprite* thumb(int n) const { return thumbs_[n]; }
    eng::Sprite* useSprite(int n) const { return uses_[n]; }
    eng::Sprite* tray() const { return tray_; }
    eng::Sprite* progressFrame() const { return bar_.frame; }
    eng::ProgressTimer* barTimer() const { return bar_.timer; }
    int currentTool() const { return current_tool; }
    bool toolInHand() const { return tool_in_hand; }

  protected:
    explicit TreatmentFrame(const FrameSettings& settings) : settings_(settings) {}

    // The scene's own targets, particles and extra layers, built after the tools.
    virtual void buildTargets() = 0;
    // ToolN_Action of the current tool, on every move event while it is in hand.
    virtual void toolAction(int tool) = 0;
    // Where the arrow points for the tool: its next target still to do, if any.
    virtual std::optional<eng::Vec2> arrowTarget(int tool) = 0;
    // Extras of the tool when its thumb has arrived, at its pick, at a release without a hit, and
    // when its thumb comes back after such a release.
    virtual void onToolEntered(int) {}
    // Extras that start with a tool's entry (after the gate, so they wait `delay` themselves) and
    // with its exit.
    virtual void onToolEntering(int, float) {}
    virtual void onToolLeaving(int, float) {}
    virtual void onToolPicked(int) {}
    virtual void onToolReleased(int) {}
    virtual void onThumbBack(int) {}
    // A touch is offered to the scene's own pickables before the thumbs; true when one took it.
    virtual bool pickBeforeThumbs() { return false; }
    // The sprite a tool with a chosen dragged sprite moves.
    virtual eng::Sprite* chosenDragged(int tool) { return uses_[tool]; }

    const ToolSpec& toolSpec(int tool) const { return settings_.tools[static_cast<std::size_t>(tool)]; }
    int toolCount() const {
        return settings_.tools.empty() ? 0 : static_cast<int>(settings_.tools.size()) - 1;
    }
    Hand_Indication* hints() const { return hand_; }
    coin_panal* overlay() const { return coin_; }
    eng::Sprite* guard(GuardNode which) const { return which == GuardNode::Shadow ? shadow_ : background_; }

    // The tool's tip meets a node's box, or a fixed zone.
    bool tipMeets(const eng::Node* target) const;
    bool tipMeets(const eng::Rect& zone) const;
    // The first of `targets` (from 1) whose tag is `tag` and whose box the tip meets, or 0.
    int firstUnderTip(std::span<eng::Sprite* const> targets, int tag) const;
    // The arrow point of a one-shot tool: `point` while the tool's use sprite is still to do.
    std::optional<eng::Vec2> whileUnused(int tool, eng::Vec2 point) const;

    // A one-shot hit ends the drag: the finger's further moves and its release do nothing.
    void endDrag();
    // Runs the sequence of a hit or of a step's closing on the tool's dragged sprite; the tool
    // counts as busy until the sequence is over.
    void runToolSequence(int tool, std::vector<eng::FiniteTimeAction*> actions);
    // The same on another sprite of the tool, such as the thumb of a tool dragged by its thumb.
    void runToolSequence(int tool, eng::Node* runner, std::vector<eng::FiniteTimeAction*> actions);
    // The step of the tool is done: its thumb takes no further pick.
    void completeStep(int tool) { stepComplete_[tool] = true; }
    // The tool runs no sequence of a hit or closing, and its step is not yet complete.
    bool toolFree(int tool) const { return !toolBusy_[tool] && !stepComplete_[tool]; }
    // Home in 0.2 s, hidden, then the thumb shows again.
    std::vector<eng::FiniteTimeAction*> homeAndThumb(int tool);
    eng::FiniteTimeAction* showThumb(int tool);
    // The sprite the finger moves while the tool is in hand.
    eng::Sprite* dragged(int tool);

    // The progress bar's percentage, raised or set; nothing in a scene without a bar.
    void raiseBar(float by);
    void setBar(float percentage);

    // One move event of a rubbing step over `spots`; `particle` restarts with the rub sound.
    // When the last spot is clean the tool goes home and `stepEnd` runs 0.5 s later. Returns the
    // number (from 1) of the last spot rubbed, 0 when none was.
    int rub(int tool, std::span<eng::Sprite* const> spots, const RubSpec& rubSpec,
            eng::ParticleSystem* particle, std::function<void()> stepEnd);

    // The steps of a wash pass (wash_pass.cpp). The soap's pick shows its particle under the finger;
    // the shower's widens the tip and starts its particle and its loop sound, the tip staying wide
    // until the shower is done. On every move each step treats at most one spot: the soap foams
    // one whose box the tip reaches, the shower rinses a foamed one and lets its drop run, the towel
    // wipes a drop; after the last, the tool goes home and `stepEnd` runs.
    void pickSoap(eng::ParticleSystem* soap);
    void pickShower(eng::ParticleSystem* shower);
    void soapSpot(int tool, WashPass& pass, eng::ParticleSystem* soap, std::function<void()> stepEnd);
    void rinseSpot(int tool, WashPass& pass, eng::ParticleSystem* shower, std::function<void()> stepEnd);
    void dryDrop(int tool, WashPass& pass, std::function<void()> stepEnd);

    // The bin step (bin_pieces.cpp): a piece still to bin under the finger is picked as tool 1
    // under the pick guard; on every move the picked piece that meets the parked tip falls into the
    // bin and `afterFall` runs once it has; a piece let go elsewhere flies home. The hand hint runs
    // from the next piece still to bin.
    bool pickBinPiece(BinPieces& bins);
    void binPieceAction(BinPieces& bins, std::function<void()> afterFall);
    void releaseBinPiece(BinPieces& bins);
    void binHandHint(const BinPieces& bins);

    // One move of the tweezers over `bits` (tweezer_pluck.cpp): the first bit still on the dinosaur
    // under the tip is plucked and falls away (or is laid on the tray its values give), the tweezers go
    // home, and after the last bit `stepEnd` runs.
    void pluck(int tool, std::span<eng::Sprite* const> bits, const PluckSpec& values,
               std::function<void()> stepEnd);

    // One move of the syringe over `marks` (injection_shot.cpp): the first mark still to inject that
    // the tip meets gets its shot, the syringe standing at `syringeAt(k)` for mark k, then goes
    // home; once the last mark's shot is over `afterLast` runs.
    void injectMark(int tool, std::span<eng::Sprite* const> marks, std::span<eng::Sprite* const> hintMarks,
                    const std::function<eng::Vec2(int)>& syringeAt, std::function<void()> afterLast);

    // The toy step (toy_targets.cpp). The slots wait hidden on their points and the other two toys
    // come in with the first. On every move the toy in hand that meets its own slot is put there:
    // the slot shows, pops and plays about it, the hand points to the next toy still to place, and
    // after the third `allPlaced` runs. A toy let go elsewhere flies home.
    void placeToySlots(const ToyTargets& toys);
    void bringOtherToys(const ToyTargets& toys, float delay);
    void toyHandHint(const ToyTargets& toys);
    void toyAction(const ToyTargets& toys, std::function<void()> allPlaced);
    void releaseToy(int tool);

    // The ad gate of the overlay, then `next`.
    void passGate(std::function<void()> next);
    // The usual step end: the tool and tray leave after d1 (with the bar for a bar tool), then
    // the next tool enters after d2, through the gate where the scene keeps it in its step ends.
    void stepEnd(int tool, float d1, float d2);
    // The next tool's entry after d, through the gate where the scene keeps it in its step ends.
    void gateToTool(int tool, float delay);
    // `wait` s from now the ad gate, and the tool enters at once when it lets it through (for the
    // scenes that keep the gate in their step ends).
    void gateAfter(float wait, int tool);

    eng::SkeletonNode* dinosaur_ = nullptr;
    eng::Sprite* background_ = nullptr;
    eng::Sprite* hitDot = nullptr;
    eng::Sprite* shadow_ = nullptr;
    std::array<eng::Sprite*, kToolCapacity + 1> thumbs_{};
    std::array<eng::Sprite*, kToolCapacity + 1> uses_{};
    // Empty in a scene without a bar.
    ProgressBar bar_;
    eng::Sprite* tray_ = nullptr;
    eng::Vec2 touch_point;
    bool tool_in_hand = false;
    int current_tool = 0;
    int done_count = 0;
    uint32_t loop_sfx_id = 0;

  private:
    void buildTools();
    void enterTool(int tool, float delay);
    void trayIn(int tool, float delay);
    void finishWashStep(int tool, std::function<void()> stepEnd);
    bool pickable(int tool) const;
    void pick(int tool);
    void storeTouch(eng::Touch* touch);

    const FrameSettings& settings_;
    Hand_Indication* hand_ = nullptr;
    coin_panal* coin_ = nullptr;
    std::array<bool, kToolCapacity + 1> toolBusy_{};
    std::array<bool, kToolCapacity + 1> stepComplete_{};
};
