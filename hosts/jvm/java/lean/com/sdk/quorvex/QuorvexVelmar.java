package com.sdk.quorvex;

import org.brimvale.jvmtest.Calls;

/** An ad SDK facade that lacks most methods and declares one with another signature. */
public class QuorvexVelmar {
    public static void moreApps() { Calls.record("QuorvexVelmar.moreApps"); }

    public static void showRectangleBanner(long position) {
        Calls.record("QuorvexVelmar.showRectangleBanner", position);
    }

    public static int bannerHeight() {
        Calls.record("QuorvexVelmar.bannerHeight");
        return 90;
    }
}
