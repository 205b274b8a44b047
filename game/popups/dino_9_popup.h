#pragma once

#include <array>
#include <optional>

#include "popups/choice_test.h"
#include "popups/dino_9_popup_tables.h"
#include "popups/dino_9_popup_zoom.h"
#include "popups/popup_tool_cycle.h"

namespace eng {
class ParticleSystem;
class ProgressTimer;
class Scene;
}  // namespace eng

// The eye treatment of dinosaur 9, over a close-up of its head: twelve stages, each with one tool
// from the tray or one chart test. The lid tool opens the eye, tweezers pluck eight dirt bits,
// drops go into both eyes and tears well up, a towel wipes the tears and cotton four smudges;
// then tool 6 goes on and a tap opens a close-up of the eye, where an injection and a laser
// clear it; a number chart and, after tool 10, a lens chart test the sight; the lid tool comes
// back down to the tray, tool 12 goes on, and the popup ends itself.
class Dino_9_Popup : public PopupToolCycle {
  public:
    ENG_CLASS(Dino_9_Popup)
    ENG_CREATE(Dino_9_Popup)
    static eng::Scene* createScene();
    Dino_9_Popup();

    bool onTouchesBegan(eng::Touch* touch, eng::Event* event) override;

    void Tool1_Action();
    void Tool2_Action();
    void Tool3_Action();
    void Tool4_Action();
    void Tool5_Action();
    void Tool6_Action();
    void Tool7_Action();
    void Tool8_Action();
    void Tool10_Action();
    void Tool11_Action();
    void Tool12_Action();
    void Eye_Drop_Fall(int eye);
    void Touch_Enable();
    void Zoom_Layer_Open();
    void Zoom_Layer_Close();
    void Enter_Tool_Number();
    void change_number();
    void Exit_Tool_Number();
    void Enter_Tool_Lence();
    void Exit_Tool_Lence();
    void make_small_eye();
    void Change_scene();

    eng::Sprite* eyePicture() const { return eyePicture_; }
    eng::Sprite* redPatch() const { return redPatch_; }
    eng::Sprite* eyeSpot(int e) const { return eyeSpots_[at(e)]; }
    eng::Sprite* dirtBit(int j) const { return dirtBits_[at(j)]; }
    eng::Sprite* drop() const { return drop_; }
    eng::ProgressTimer* tearBar(int e) const { return tearBars_[at(e)]; }
    eng::Sprite* fallingTear(int e) const { return fallingTears_[at(e)]; }
    eng::Sprite* smudge(int k) const { return smudges_[at(k)]; }
    eng::Sprite* tool6Piece(int k) const { return tool6Pieces_[at(k)]; }
    const EyeZoom& zoom() const { return zoom_; }
    eng::Sprite* hintRing() const { return hintRing_; }
    eng::Sprite* laserDirt(int k) const { return laserDirt_[at(k)]; }
    eng::ParticleSystem* laserParticle() const { return laserParticle_; }
    const ChoiceTest& numberTest() const { return numbers_; }
    const ChoiceTest& lensTest() const { return lenses_; }
    eng::Sprite* eyeLens(int e) const { return eyeLenses_[at(e)]; }
    int numberAnswer() const { return number_answer; }

  protected:
    void buildTargets() override;
    void toolAction(int tool) override;
    std::optional<eng::Vec2> arrowTarget(int tool) override;
    void onToolEntered(int tool) override;
    void onToolPicked(int tool) override;
    void onToolReleased(int tool) override;
    void scanPicks() override;

  private:
    static std::size_t at(int i) { return static_cast<std::size_t>(i); }
    void buildHead();
    void buildEyeTargets();
    void buildCloseUpTargets();
    // The hand-over of steps 1 to 5: the thumb shows, the tool leaves, and later the next tool.
    void firstStepEnd(int tool);
    void gateToTool(int tool, float delay);
    // One move of a rubbing tool over a spot; true when it has just come clean.
    bool rubOnce(eng::Node* spot, const d9::RubValues& values);
    // The last spot is clean: the tool goes home and the step hands over.
    void finishRub(int tool);
    void pluck(eng::Sprite* bit);
    // Tool 6, 10 or 12, not yet used, meets either eye.
    bool onAnEye(int tool) const;
    // Tools 10 and 12 go on at their fixed place, whichever eye they met, and leave the tray.
    void placeOnEye(int tool, eng::Vec2 target);
    void dropInto(int eye);
    void keepTearFalling(int eye);
    void eyeTap();
    void numberTap(int k);
    void lensTap(int k);

    eng::Sprite* mouth_ = nullptr;
    eng::Sprite* nose_ = nullptr;
    eng::Sprite* eyePicture_ = nullptr;
    eng::Sprite* redPatch_ = nullptr;
    std::array<eng::Sprite*, 3> eyeSpots_{};
    std::array<eng::Sprite*, d9::kDirtBits + 1> dirtBits_{};
    eng::Sprite* drop_ = nullptr;
    std::array<eng::ProgressTimer*, 3> tearBars_{};
    std::array<eng::Sprite*, 3> fallingTears_{};
    std::array<eng::Sprite*, d9::kSmudges + 1> smudges_{};
    std::array<eng::Sprite*, 4> tool6Pieces_{};
    EyeZoom zoom_;
    eng::Sprite* hintRing_ = nullptr;
    std::array<eng::Sprite*, 3> laserDirt_{};
    eng::ParticleSystem* laserParticle_ = nullptr;
    ChoiceTest numbers_;
    int number_answer = 0;
    ChoiceTest lenses_;
    std::array<eng::Sprite*, 3> eyeLenses_{};
};
