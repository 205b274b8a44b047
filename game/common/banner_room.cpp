/*
 * Decides whether the icon ad may show and keeps its position in step with the squeezed layer.
 * Placing and restoring share one test; placing records the design position in globals and
 * restoring reads it back. The banner height is asked for again on each call that finds an icon
 * loaded.
 */
#include "common/banner_room.h"

#include "app/globals.h"
#include "bridge/quorvex.h"
#include "eng/node.h"

namespace {

constexpr int kMinIconAdBanner = 20;

// The usable banner height when an icon ad can be shown, else nothing.
bool iconAdRoom(int* bannerHeight) {
    if (!Quorvex::isIconADLoaded()) return false;
    *bannerHeight = usableBannerHeight(Quorvex::getBannerHeight());
    return *bannerHeight > kMinIconAdBanner;
}

void hideIconAdAndFrame(eng::Node* frame) {
    Quorvex::hideIconAd();
    if (frame) frame->setVisible(false);
}

}  // namespace

int usableBannerHeight(int reported) {
    if (Device_Resosultion_Height <= 0) return 0;
    if (reported <= 0 || static_cast<float>(reported) >= Device_Resosultion_Height) return 0;
    return reported;
}

float squeezedY(float y, int bannerHeight) {
    if (bannerHeight <= 0) return y;
    // For y 400 and a banner of 80 on an 800-pixel device this gives 360. A positive banner height
    // has to come from usableBannerHeight, which also ensures the divisor is above 0.
    return y - y * static_cast<float>(bannerHeight) / Device_Resosultion_Height;
}

void placeIconAd(eng::Node* frame, float x, float y, float w, float h) {
    int banner = 0;
    if (!iconAdRoom(&banner)) {
        hideIconAdAndFrame(frame);
        StoreiconadX = -1;
        return;
    }
    if (frame) frame->setVisible(true);
    StoreiconadX = x;
    // The unsqueezed y is stored, because restoreIconAd applies the banner height of its own
    // moment.
    StoreiconadY = y;
    Quorvex::showIconAd(x, squeezedY(y, banner), w, h);
}

void restoreIconAd(eng::Node* frame, float w, float h) {
    int banner = 0;
    if (!iconAdRoom(&banner) || StoreiconadX <= 0) {
        hideIconAdAndFrame(frame);
        return;
    }
    if (frame) frame->setVisible(true);
    Quorvex::showIconAd(StoreiconadX, squeezedY(StoreiconadY, banner), w, h);
}
