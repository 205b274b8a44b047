#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "eng/math.h"
#include "excavation/excavation_scene.h"
#include "excavation/water_lane_table.h"

struct FloatSpawner;

namespace eng {
class FiniteTimeAction;
class Scene;
class Sprite;
}  // namespace eng

// The water-catch game: a boat sails in with a rope hanging from it while the dinosaur's parts and
// some junk float across the water. A tap throws the rope at the finger: a caught part is pulled
// up and flies into the panel, caught junk is dropped back with a refusal sound, and a tap on the
// water throws the rope there and back.
class Level_2_Water_Catch : public ExcavationScene {
  public:
    ENG_CLASS(Level_2_Water_Catch)
    ENG_CREATE(Level_2_Water_Catch)
    Level_2_Water_Catch();
    static eng::Scene* createScene();
    bool init() override;

    bool onTouchesBegan(eng::Touch* touch, eng::Event* event) override;
    void update(float dt) override;

    void Panal_Entry() override;
    void Touch_Enable();
    void Action_Rope();
    // One run of the junk spawner and of the part spawner.
    void Object_Move();
    void Dino_Move();
    void Click_Dino();
    void Click_Water_Object();
    void simple_rope_move();

    static constexpr int kJunkItems = 8;
    static constexpr eng::Vec2 kBoatTarget{526.42f, 586.8f};
    static constexpr eng::Vec2 kFirstPartWaits{787.57f, 361.47f};

    eng::Sprite* boat() const { return boat_; }
    eng::Sprite* rope() const { return rope_; }
    eng::Sprite* handle() const { return handle_; }
    eng::Sprite* carried() const { return carried_; }
    eng::Sprite* part(int k) const { return parts_[k - 1]; }
    eng::Sprite* junk(int k) const { return junk_[k - 1]; }
    eng::Vec2 laneStart(int lane) const { return laneStarts_[lane - 1]; }
    // The top of the rope in the layer's space.
    eng::Vec2 ropeTop() const;

  protected:
    void completionBegins() override;

  private:
    // A spawner's place in its cycle over its items and the lane it drew last.
    struct SpawnerState {
        int cursor = 0;
        int lane = 0;
    };
    void spawn(const FloatSpawner& spawner, std::span<eng::Sprite* const> items, SpawnerState& state);

    // Turns and stretches the rope toward the touch point and starts the handle's per-frame scale;
    // returns the stretch.
    float aimRope();
    // From the rope's full reach back to its hanging length, with the rope sound.
    eng::FiniteTimeAction* reachOut(float stretch);
    eng::FiniteTimeAction* pullBack();
    void ropeSoundOn();
    void ropeSoundOff();
    // The rope's handle closes on `item`, which rides up in the carried sprite.
    void grip(eng::Sprite* item);
    // Where the carried sprite is, in the layer's space; it stops showing there.
    eng::Vec2 releaseCarried();
    void openHandle();
    bool ropeBusy() const;
    void armPartSpawner();

    std::array<eng::Sprite*, kParts> parts_{};
    std::array<eng::Sprite*, kJunkItems> junk_{};
    eng::Sprite* boat_ = nullptr;
    eng::Sprite* rope_ = nullptr;
    eng::Sprite* handle_ = nullptr;
    eng::Sprite* carried_ = nullptr;
    std::array<eng::Vec2, kWaterLanes> laneStarts_{};
    SpawnerState partSpawner_;
    SpawnerState junkSpawner_;
    int tappedPart_ = 0;
    int tappedJunk_ = 0;
    float handleBaseScale_ = 1;
    uint32_t ropeSoundId_ = 0;
    bool catching_ = false;
    bool partSpawnerStarted_ = false;
};
