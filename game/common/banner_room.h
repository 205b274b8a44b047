#pragma once

namespace eng {
class Node;
}

// The banner height the host reported, kept only when it leaves part of the screen to the game:
// more than 0 and less than the device height (itself known). Anything else counts as no banner.
int usableBannerHeight(int reported);

// The y at which a design point shows on a layer squeezed under a banner of height h.
float squeezedY(float y, int bannerHeight);

// Shows the host's icon ad over the design rectangle centred at (x, y), w by h, with its frame,
// when the host has one loaded and a banner more than 20 pixels high: the position is remembered
// in StoreiconadX / StoreiconadY and y follows the squeezed layer. Otherwise the icon ad and the
// frame are hidden and StoreiconadX becomes -1.
void placeIconAd(eng::Node* frame, float x, float y, float w, float h);

// After a popup closes: shows the icon ad again at the remembered position under the same test,
// and only when the screen showed one (StoreiconadX > 0); otherwise hides it and the frame.
void restoreIconAd(eng::Node* frame, float w, float h);
