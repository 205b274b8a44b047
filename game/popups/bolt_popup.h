#pragma once

#include <span>

#include "popups/bolt_screw.h"
#include "popups/popup_tool_cycle.h"

class Hand_Indication;
class coin_panal;
namespace eng {
class Scene;
}

extern Hand_Indication* Hand_D12_Xray_1;
extern coin_panal* D12_Xray_1;
extern Hand_Indication* Hand_D12_Xray_2;
extern coin_panal* D12_Xray_2;

// What one bolt-fixing popup shows: its cycle, the X-ray of the broken bone and its bolt holes.
struct BoltPopupValues {
    CycleSettings cycle;
    const char* wingBone;
    eng::Vec2 wingBoneAt;
    std::span<const eng::Vec2> spots;
    std::span<const eng::Vec2> drivePoints;
    // After each bolt the turning ring moves to the second hole and the arrow and hand point at the
    // next open bolt; else the ring stays on the first hole until the first bolt is in, and only
    // the next pick shows the arrow.
    bool guidesEachBolt;
};

// The X-ray of a broken wing bone with its bolt holes: the child screws a bolt into every hole with
// the screwdriver. 1.5 s after the last bolt's screwdriver is home the popup ends, with no ad gate.
class BoltPopup : public PopupToolCycle {
  public:
    void Tool2_Action();
    void change_scene();

    eng::Sprite* wingBone() const { return wing_bone; }
    eng::Sprite* xrayHint() const { return xray_hint; }
    eng::Sprite* bolt(int k) const { return bolts_.bolt(k); }
    int boltCount() const { return bolts_.count(); }

  protected:
    explicit BoltPopup(const BoltPopupValues& values) : PopupToolCycle(values.cycle), values_(values) {}
    void buildTargets() override;
    void toolAction(int tool) override;
    std::optional<eng::Vec2> arrowTarget(int tool) override;

  private:
    void boltReturned(bool last);

    const BoltPopupValues& values_;
    eng::Sprite* wing_bone = nullptr;
    eng::Sprite* xray_hint = nullptr;
    BoltScrew bolts_;
};

// The first wing bone of dinosaur 12: two bolts.
class Dino_12_Xray_Puzzle_1 : public BoltPopup {
  public:
    ENG_CLASS(Dino_12_Xray_Puzzle_1)
    ENG_CREATE(Dino_12_Xray_Puzzle_1)
    static eng::Scene* createScene();
    Dino_12_Xray_Puzzle_1();
};

// The second wing bone of dinosaur 12: six bolts, the screwdriver held 50 further left.
class Dino_12_Xray_Puzzle_2 : public BoltPopup {
  public:
    ENG_CLASS(Dino_12_Xray_Puzzle_2)
    ENG_CREATE(Dino_12_Xray_Puzzle_2)
    static eng::Scene* createScene();
    Dino_12_Xray_Puzzle_2();
};
