package org.velmar.cpp;

import org.brimvale.jvmtest.Calls;

/** Stand-in for the host's own banner. */
public class BannerAd {
    public static void showBannerAd() { Calls.record("BannerAd.showBannerAd"); }

    public static void hideBannerAd() { Calls.record("BannerAd.hideBannerAd"); }

    public native void onAdClickedBannerNative();

    public native void onAdClosedBannerNative();

    public native void onAdFailedToLoadBannerNative();

    public native void onAdImpressionBannerNative();

    public native void onAdLoadedBannerNative();

    public native void onAdOpenedBannerNative();
}
