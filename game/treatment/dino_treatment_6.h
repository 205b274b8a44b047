#pragma once

#include <array>
#include <optional>

#include "eng/math.h"
#include "treatment/reading_counter.h"
#include "treatment/treatment_frame.h"
#include "treatment/xray_lens.h"

class Hand_Indication;
class coin_panal;
namespace eng {
class Scene;
}  // namespace eng

// The hint layer and overlay of the running dinosaur 6 treatment.
extern Hand_Indication* Hand_D6;
extern coin_panal* D6_Coin;

// Dinosaur 6's check-up, six tools in six steps: an X-ray scanner passed over the dinosaur, three
// electrodes, a lead clipped to each, after which the heart monitor's button plays the heart
// trace, a reading tool whose dial counts to 100, a blood-pressure cuff pumped three times, and a
// surgery tool that opens the bone-surgery popup, after which the dinosaur is happy.
class Dino_Treatment_6 : public TreatmentFrame {
  public:
    ENG_CLASS(Dino_Treatment_6)
    ENG_CREATE(Dino_Treatment_6)
    static eng::Scene* createScene();
    Dino_Treatment_6();

    static constexpr int kElectrodes = 3;

    bool onTouchesBegan(eng::Touch* touch, eng::Event* event) override;

    void Tool1_Action();
    void Tool2_Action();
    void Tool3_Action();
    void Tool4_Action();
    void Tool5_Action();
    void Tool6_Action();
    void Machine_Enter();
    void Start_Heart_Machine();
    void Hide_Heart_Machine();
    void Blood_Pressure_Animation();

    const XrayLens& lens() const { return lens_; }
    eng::Sprite* scanTarget() const { return scan_target; }
    eng::Sprite* electrode(int k) const { return electrodes[k]; }
    eng::Sprite* lead(int k) const { return leads[k]; }
    eng::Sprite* monitor() const { return heart_monitor; }
    eng::Sprite* monitorButton() const { return monitor_button; }
    const ReadingCounter& reading() const { return reading_; }

  protected:
    void buildTargets() override;
    void toolAction(int tool) override;
    std::optional<eng::Vec2> arrowTarget(int tool) override;
    void onToolEntered(int tool) override;
    void onToolPicked(int tool) override;
    void onThumbBack(int tool) override;

  private:
    using Row = std::array<eng::Sprite*, kElectrodes + 1>;
    void buildMonitor();
    // The electrode's small box: up and to the right of its centre.
    static eng::Rect spotBox(const eng::Sprite* electrode);
    // The first electrode met by the tip (through its small box or its whole box) in state `tag`.
    int electrodeMet(int tag, bool smallBox) const;
    void TreatmentEnd();

    XrayLens lens_;
    eng::Sprite* scan_target = nullptr;
    Row electrodes{};
    Row leads{};
    eng::Sprite* heart_monitor = nullptr;
    eng::Sprite* monitor_button = nullptr;
    eng::Vec2 monitor_touch_point;
    ReadingCounter reading_;
};
