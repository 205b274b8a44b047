#pragma once

#include <span>

#include "eng/action.h"
#include "eng/button.h"
#include "eng/math.h"
#include "eng/scroll_view.h"
#include "eng/sprite.h"

// Pieces the menus share: the dinosaur button and its list, the "new" tag, the icon-ad spot, the
// corner buttons.

// A button showing dinosaur d ("vq_dino_%d.png"), tagged d.
eng::Button* makeDinoButton(int dinosaur, eng::Button::TouchCallback callback);

// The blinking "new" tag, hidden once its play count is 1 or more. Its animation runs for as long as
// the screen lives, shown or not.
eng::Sprite* makeNewTag(int playCount);

// A "new" tag for play count `playCount`, put in the middle of `button`.
eng::Sprite* addNewTag(eng::Button* button, int playCount);

// The scrolling list the dinosaur buttons go in: `window` of its `content` shown, centred at `place`,
// bouncing at its ends and with no scroll bar of its own.
eng::ScrollView* makeDinoListView(eng::ScrollView::Direction direction, eng::Size window, eng::Size content,
                                  eng::Vec2 place);

// Moves the dinosaur buttons so that the least-played dinosaur takes the first slot, the next one
// the second, and so on. `buttonOf[L]` is dinosaur L's button (1..MaxLevel).
void arrangeLeastPlayedFirst(std::span<eng::Button* const> buttonOf, std::span<const eng::Vec2> slots);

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

// The corner of the dinosaur and sub-level menus: more games, video, and the icon ad's frame.
struct MenuCorner {
    eng::Sprite* more = nullptr;
    eng::Sprite* video = nullptr;
    eng::Sprite* iconAdFrame = nullptr;
};

// Adds the corner's buttons to `menu` and shows the icon ad beside them when the host has one.
MenuCorner addMenuCorner(eng::Node* menu);

// A touch began at `point`: the video button opens the sponsor's videos, more games the host's list.
void tapMenuCorner(const MenuCorner& corner, eng::Vec2 point);
