package org.brimvale.jvmtest;

import com.sdk.quorvex.QuorvexRewardedAdmob;
import org.velmar.cpp.AppActivity;
import org.velmar.cpp.BannerAd;

/** Loads the game's library the way the host app does and calls each of its exports. */
public final class ExportsMain {
    public static void main(String[] args) {
        System.loadLibrary(args[0]);
        BannerAd banner = new BannerAd();
        AppActivity activity = new AppActivity();
        QuorvexRewardedAdmob rewarded = new QuorvexRewardedAdmob();
        for (int round = 0; round < 3; round++) {
            banner.onAdClickedBannerNative();
            banner.onAdClosedBannerNative();
            banner.onAdFailedToLoadBannerNative();
            banner.onAdImpressionBannerNative();
            banner.onAdLoadedBannerNative();
            banner.onAdOpenedBannerNative();
            activity.rewardClose();
            activity.rewardCompleted();
            activity.rewardAvailiable();
            rewarded.QuorvexOnRewardADLoaded();
            rewarded.QuorvexOnRewardAdFailedToLoad();
            rewarded.QuorvexOnUserEarnedReward();
        }
        // From another thread too: the host may call back on any of its threads.
        Thread t = new Thread(() -> {
            banner.onAdLoadedBannerNative();
            rewarded.QuorvexOnUserEarnedReward();
        });
        t.start();
        try {
            t.join();
        } catch (InterruptedException e) {
            throw new RuntimeException(e);
        }
        if (Calls.count() != 0) throw new IllegalStateException("an export called the host");
        System.out.println("exports ok: 12 exports called");
    }
}
