#pragma once

#include "app/globals.h"

// A listener for rewarded ads. The game registers none.
class QuorvexRewardListener {
  public:
    virtual ~QuorvexRewardListener() = default;
    virtual void onRewardAdLoaded() = 0;
    virtual void onRewardAdFailedToLoad() = 0;
    virtual void onUserEarnedReward() = 0;
};

// The registered reward listener (quorvexRewardListener) is one of the game globals.

// The advertising SDK's facade: banners, interstitial, icon ad, overlay ad, more-apps page.
class Quorvex {
  public:
    Quorvex() = delete;

    // Where the rectangle banner goes, passed to the host as an int. The game only uses 4.
    enum rectangleBannerPostion : int { RECTANGLE_BANNER_GAME = 4 };

    static void LoadQuorvex();
    static bool isIconADLoaded();
    static bool isInterstitalADLoaded();
    // The top banner's height in device pixels, 0 when the host reports no number.
    static int getBannerHeight();
    static void showBannerAdsTop();
    static void hideBannerAds();
    // Asks for an interstitial only once the clock has reached the remote interval; every due
    // call restarts the clock, whether or not the host can show one.
    static void showInterstitialAds();
    static void showRectangleBanner(rectangleBannerPostion position);
    static void hideRectangleBanner();
    // A design rectangle by its centre and size, sent to the host in screen pixels.
    static void showIconAd(float x, float y, float w, float h);
    static void hideIconAd();
    static void ShowOverlayAD();
    static void showMoreApps();
    static void removeQuorvexRewardListener();
};
