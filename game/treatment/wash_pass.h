#pragma once

#include <optional>
#include <span>
#include <vector>

#include "eng/math.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng

// The values of one wash pass: a soap foams every spot, a shower rinses each foamed spot and leaves
// a drop running down beneath it, a towel wipes every drop.
struct WashSpec {
    const char* foamFile;
    const char* dropFile;
    int foamZ;
    int dropZ;
    // The soap reaches a spot through a square of this side whose lower-left corner is the centre
    // of the foam.
    float spotBox;
    // Bar percentage per soaped and per rinsed spot.
    float gain;
    // Opacity the pass's overlay loses per soaped and per rinsed spot.
    int soapFade;
    int rinseFade;
    // The tool-complete particle as each tool is done, and its delay.
    eng::Vec2 soapDoneAt;
    float soapDoneDelay;
    eng::Vec2 rinseDoneAt;
    float rinseDoneDelay;
    eng::Vec2 dryDoneAt;
    float dryDoneDelay;
    // The soap's particle goes out of sight as the soap is done (instead of fading where it is).
    bool soapParticleHides;
    // A rinsed drop runs down twice by a whole number in [dripMin, dripMax], fades, and waits a whole
    // number of seconds in [pauseMin, pauseMax] and then a real one in [restMin, restMax).
    int dripMin = 5;
    int dripMax = 10;
    int pauseMin = 1;
    int pauseMax = 2;
    double restMin = 0.5;
    double restMax = 0.7;
};

// The foam spots and water drops of one pass, counted from 1, and the overlay that the pass fades.
// The treatment frame's soap, shower and towel steps work on it.
class WashPass {
  public:
    explicit WashPass(const WashSpec& values) : spec_(values) {}

    // Adds spot number spots() + 1: its foam on `spot` and its drop on `drop`, both hidden.
    void addSpot(eng::Node* layer, eng::Vec2 spot, eng::Vec2 drop);
    // The sprite whose opacity the pass takes down; none leaves every overlay as it is.
    void setOverlay(eng::Sprite* overlay) { overlay_ = overlay; }

    const WashSpec& values() const { return spec_; }
    int spots() const { return static_cast<int>(foams_.size()); }
    eng::Sprite* foam(int i) const { return foams_[static_cast<std::size_t>(i - 1)]; }
    eng::Sprite* drop(int i) const { return drops_[static_cast<std::size_t>(i - 1)]; }
    eng::Vec2 dropPoint(int i) const { return dropPoints_[static_cast<std::size_t>(i - 1)]; }
    eng::Sprite* overlay() const { return overlay_; }

    // The square through which the soap reaches spot i.
    eng::Rect spotBox(int i) const;
    // The overlay's opacity taken down by `by`, not below 0.
    void fadeOverlay(int by) const;

    // Where the arrow points for each tool: the first spot still to soap, the first foamed spot,
    // the drop point of the first drop still to wipe.
    std::optional<eng::Vec2> nextToSoap() const;
    std::optional<eng::Vec2> nextToRinse() const;
    std::optional<eng::Vec2> nextToDry() const;

  private:
    const WashSpec& spec_;
    std::vector<eng::Sprite*> foams_;
    std::vector<eng::Sprite*> drops_;
    std::vector<eng::Vec2> dropPoints_;
    eng::Sprite* overlay_ = nullptr;
};
