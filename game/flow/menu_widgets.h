#pragma once

#include "eng/action.h"
#include "eng/button.h"
#include "eng/math.h"
#include "eng/sprite.h"

// Pieces the menus share: the dinosaur button, the "new" tag, the icon-ad spot.

// A button showing dinosaur d ("vq_dino_%d.png"), tagged d.
eng::Button* makeDinoButton(int dinosaur, eng::Button::TouchCallback callback);

// The blinking "new" tag, hidden once its play count is 1 or more. Its animation runs for as long as
// the screen lives, shown or not.
eng::Sprite* makeNewTag(int playCount);

// Where a menu puts its icon ad: the frame around it, the ad's centre, and whether the screen keeps
// that centre for the screens that show the ad again after a popup.
struct IconAdSpot {
    eng::Vec2 frame;
    eng::Vec2 ad;
    bool remembered;
};

// Shows the icon ad at its spot when the host has one loaded (moving the frame there), else hides it
// and leaves the frame where it is.
void placeIconAd(eng::Sprite* frame, const IconAdSpot& spot);

// The six squash-and-stretch scale steps of the main screen's buttons.
eng::FiniteTimeAction* makeSquashAndStretch();

// The knob beside a vertical list: it rides down the track as the list scrolls (0 % top, 100 %
// bottom) and stops at the ends of the track.
struct KnobTrack {
    float top;        // y at 0 %
    float lowLimit;   // at or below this...
    float lowValue;   // ...the knob rests here
    float highLimit;  // at or above this...
    float highValue;  // ...the knob rests here
};
float knobY(const KnobTrack& track, float scrolledPercent);
