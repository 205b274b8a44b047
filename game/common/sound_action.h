#pragma once

#include <cstdint>
#include <string>

#include "eng/action.h"

// Plays one sound effect for exactly as long as the action runs: the effect starts when the action
// starts and the same effect is stopped when the action ends, however it ends (its time is up, its
// target stops its actions, or the target leaves the scene).
class SoundAction : public eng::IntervalAction {
  public:
    ENG_CLASS(SoundAction)

    // Null when the action cannot be set up.
    static SoundAction* create(const std::string& fileName, float duration);
    bool init(const std::string& fileName, float duration);

    // A fresh, unstarted action with the same file and duration; reversing changes nothing.
    SoundAction* clone() const override;
    SoundAction* reverse() const override;
    void startWithTarget(eng::Node* target) override;
    void stop() override;

    const std::string& getFileName() const { return fileName; }
    // The id of the effect started last, 0 before the first start.
    uint32_t getID() const { return soundID; }

  private:
    std::string fileName;
    uint32_t soundID = 0;
};
