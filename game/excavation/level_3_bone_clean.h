#pragma once

#include <array>
#include <cstdint>

#include "eng/math.h"
#include "excavation/excavation_scene.h"

namespace eng {
class ParticleSystem;
class ProgressTimer;
class Scene;
class Sprite;
}  // namespace eng

// The cleaning game: the six dirty parts wait in a panel on the right. The player drags one onto
// the station and cleans it with soap, chisel, spray and towel, in that order, each tool lit when
// the one before it is done. The clean part flies into the panel on the left.
class Level_3_Bone_Clean : public ExcavationScene {
  public:
    ENG_CLASS(Level_3_Bone_Clean)
    ENG_CREATE(Level_3_Bone_Clean)
    Level_3_Bone_Clean();
    static eng::Scene* createScene();
    bool init() override;

    bool onTouchesBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchesMoved(eng::Touch* touch, eng::Event* event) override;
    void onTouchesEnded(eng::Touch* touch, eng::Event* event) override;

    void Panal_Entry() override;
    void Get_Bubble_Position();
    void Tool_Enter();
    void Tool_Exit();
    void Enter_Progress_Bar();
    void Exit_Progress_Bar();
    void Enable_Tool(int tool, int delay);
    void reset_item();

    enum Tool { Soap = 1, Chisel, Spray, Towel };
    static constexpr int kTools = 4;
    static constexpr int kBubbles = 9;
    static constexpr int kDrops = 9;

    eng::Sprite* dirtyPart(int k) const { return dirtyParts_[k - 1]; }
    eng::Sprite* foundThumbnail(int slot) const { return foundThumbs_[slot - 1]; }
    eng::Sprite* thumb(int tool) const { return thumbs_[tool - 1]; }
    eng::Sprite* bubble(int i) const { return bubbles_[i - 1]; }
    eng::Sprite* drop(int i) const { return drops_[i - 1]; }
    eng::Sprite* dirtySprite() const { return dirty_; }
    eng::Sprite* cleanSprite() const { return clean_; }
    eng::Sprite* useSprite() const { return use_; }
    eng::ProgressTimer* progressBar() const { return progress_; }
    eng::Sprite* barBase() const { return barBase_; }
    int bubbleCount() const { return bubbleCount_; }
    eng::Vec2 toolHome(int tool) const;
    eng::Vec2 dirtSlot(int k) const;

    static constexpr eng::Vec2 kStation{512, 384};
    // The held part or tool sits this far above the finger.
    static constexpr eng::Vec2 kAboveFinger{0, 110};

  protected:
    void completionBegins() override;

  private:
    void hideIconAd();
    void pickPart(int k);
    void pickTool(int tool);
    void dragPart();
    void placePart();
    void rubSound(const char* file, float length);
    void soapStep();
    void chiselStep();
    void sprayStep();
    void towelStep();
    void startDripping(int i);
    void addProgress(float amount);
    void stopToolSound();

    eng::Sprite* dirtPanel_ = nullptr;
    std::array<eng::Sprite*, kParts> dirtyParts_{};
    std::array<eng::Sprite*, kParts> foundThumbs_{};
    std::array<eng::Sprite*, kTools> thumbs_{};
    eng::Sprite* barBase_ = nullptr;
    eng::ProgressTimer* progress_ = nullptr;
    eng::Sprite* dirty_ = nullptr;
    eng::Sprite* clean_ = nullptr;
    eng::Sprite* use_ = nullptr;
    std::array<eng::Sprite*, kBubbles> bubbles_{};
    std::array<eng::Sprite*, kDrops> drops_{};
    std::array<eng::Vec2, kBubbles> bubbleSpots_{};
    eng::ParticleSystem* soap_ = nullptr;
    eng::ParticleSystem* spray_ = nullptr;
    int pickedPart_ = 0;
    bool held_ = false;
    int pickedTool_ = 0;
    int stepCounter_ = 0;
    uint32_t soundId_ = 0;
    int currentItem_ = 1;
    int bubbleCount_ = 0;
};
