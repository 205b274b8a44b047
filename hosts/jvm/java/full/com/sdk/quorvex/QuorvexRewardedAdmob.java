package com.sdk.quorvex;

/** Stand-in for the SDK's rewarded-ad class: it only reports to the game. */
public class QuorvexRewardedAdmob {
    public native void QuorvexOnRewardADLoaded();

    public native void QuorvexOnRewardAdFailedToLoad();

    public native void QuorvexOnUserEarnedReward();
}
