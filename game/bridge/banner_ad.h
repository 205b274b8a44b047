#pragma once

// The host application's own banner.
class BannerAd {
  public:
    BannerAd() = delete;

    static void showBannerAd();
    static void hidebannerad();
};
