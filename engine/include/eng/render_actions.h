#pragma once

#include <string>
#include <vector>

#include "eng/action.h"
#include "eng/ref.h"
#include "eng/texture.h"

namespace eng {

// Shows the pictures `files` on a Sprite in turn: frame i at elapsed i x delay, through
// setTexture (the box follows each picture), `loops` times over. With restore the sprite gets its
// original picture back at the end; without, the last frame stays.
class FrameAnimation : public IntervalAction {
  public:
    ENG_CLASS(FrameAnimation)
    static FrameAnimation* create(std::vector<std::string> files, double delayPerFrame, uint32_t loops = 1,
                                  bool restore = false);
    bool init(std::vector<std::string> files, double delayPerFrame, uint32_t loops, bool restore);

    void startWithTarget(Node* target) override;
    void update(double t) override;
    void stop() override;
    FrameAnimation* clone() const override;
    FrameAnimation* reverse() const override;

  private:
    std::vector<std::string> files_;
    double delay_ = 0;
    uint32_t loops_ = 1;
    bool restore_ = false;
    int shown_ = -1;
    RefPtr<Texture> original_;
};

// Moves a ProgressTimer's percentage from its value at start to `percent`.
class ProgressTo : public IntervalAction {
  public:
    ENG_CLASS(ProgressTo)
    static ProgressTo* create(double duration, float percent);
    bool init(double duration, float percent);

    void startWithTarget(Node* target) override;
    void update(double t) override;
    ProgressTo* clone() const override;
    ProgressTo* reverse() const override;

  private:
    float from_ = 0, to_ = 0;
};

}  // namespace eng
