/*
 * Forwards the game's ad requests to the host's Java methods and turns its text answers into bools
 * and numbers. The calls keep no state of their own; the interstitial clock and the reward
 * listener are globals. Icon-ad requests go through one helper that converts design units into
 * pixels of the current view.
 */
#include "bridge/quorvex.h"

#include "app/globals.h"
#include "bridge/host_methods.h"
#include "bridge/host_text.h"
#include "bridge/icon_ad_rect.h"
#include "eng/director.h"
#include "eng/log.h"
#include "eng/view.h"

using namespace bridge::methods;

namespace {

eng::Size screenSize() {
    if (eng::View* view = eng::Director::instance().view()) return view->frameSize();
    eng::log("icon ad: no view yet, placing it on a 1024x768 screen");
    // With this size both scales become 1, so design units pass through as pixels.
    return eng::Size{1024, 768};
}

void sendIconAd(float x, float y, float w, float h) {
    bridge::ScreenRect r = bridge::iconAdScreenRect(x, y, w, h, screenSize());
    bridge::call(kShowIconAd, int32_t{r.left}, int32_t{r.top}, int32_t{r.width}, int32_t{r.height});
}

}  // namespace

void Quorvex::LoadQuorvex() {
    bridge::call(kQuorvexConsent);
}

bool Quorvex::isIconADLoaded() {
    return bridge::isYes(bridge::callText(kIsIconLoaded));
}

bool Quorvex::isInterstitalADLoaded() {
    return bridge::isYes(bridge::callText(kIsInterstitialLoaded));
}

int Quorvex::getBannerHeight() {
    return bridge::leadingNumberOr0(bridge::callText(kBannerHeight));
}

void Quorvex::showBannerAdsTop() {
    bridge::call(kBannerAdTop);
}

void Quorvex::hideBannerAds() {
    bridge::call(kHideBanner);
}

void Quorvex::showInterstitialAds() {
    // With an interval of 60, a clock at 59 returns here untouched, while 60 goes through.
    if (FullADTimeCount < Firebase_FullADTimeCount) return;
    FullADTimeCount = 0;
    bridge::call(kInterstitialAd);
}

void Quorvex::showRectangleBanner(rectangleBannerPostion position) {
    bridge::call(kShowRectangleBanner, int32_t{position});
}

void Quorvex::hideRectangleBanner() {
    bridge::call(kRectangleBannerHide);
}

void Quorvex::showIconAd(float x, float y, float w, float h) {
    sendIconAd(x, y, w, h);
}

void Quorvex::hideIconAd() {
    // Hiding reuses the show method with a zero-sized rectangle: on a 1024x768 screen the host
    // receives 0, 768, 0, 0.
    sendIconAd(0, 0, 0, 0);
}

void Quorvex::ShowOverlayAD() {
    bridge::call(kShowAlertAd);
}

void Quorvex::showMoreApps() {
    bridge::call(kMoreApps);
}

void Quorvex::removeQuorvexRewardListener() {
    if (quorvexRewardListener) quorvexRewardListener = nullptr;
}
