package com.sdk.quorvex;

import org.brimvale.jvmtest.Calls;

/** Stand-in for the advertising SDK's facade. */
public class QuorvexVelmar {
    public static String isIconLoaded() {
        Calls.record("QuorvexVelmar.isIconLoaded");
        return Calls.answer("QuorvexVelmar.isIconLoaded");
    }

    public static String isLoadinterstitialAd() {
        Calls.record("QuorvexVelmar.isLoadinterstitialAd");
        return Calls.answer("QuorvexVelmar.isLoadinterstitialAd");
    }

    public static String bannerHeight() {
        Calls.record("QuorvexVelmar.bannerHeight");
        return Calls.answer("QuorvexVelmar.bannerHeight");
    }

    public static void bannerAdTop() { Calls.record("QuorvexVelmar.bannerAdTop"); }

    public static void hideBanner() { Calls.record("QuorvexVelmar.hideBanner"); }

    public static void interstitialAd() { Calls.record("QuorvexVelmar.interstitialAd"); }

    public static void showRectangleBanner(int position) {
        Calls.record("QuorvexVelmar.showRectangleBanner", position);
    }

    public static void rectangleBannerHide() { Calls.record("QuorvexVelmar.rectangleBannerHide"); }

    public static void showIconAd(int x, int y, int w, int h) {
        Calls.record("QuorvexVelmar.showIconAd", x, y, w, h);
    }

    public static void ShowAlertAD() { Calls.record("QuorvexVelmar.ShowAlertAD"); }

    public static void moreApps() { Calls.record("QuorvexVelmar.moreApps"); }
}
