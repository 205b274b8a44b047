/*
 * Passes banner requests on to the host and keeps no state.
 */
#include "bridge/banner_ad.h"

#include "bridge/host_methods.h"

void BannerAd::showBannerAd() {
    bridge::call(bridge::methods::kShowBannerAd);
}

void BannerAd::hidebannerad() {
    bridge::call(bridge::methods::kHideBannerAd);
}
