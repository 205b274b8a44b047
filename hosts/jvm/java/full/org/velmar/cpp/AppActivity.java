package org.velmar.cpp;

import org.brimvale.jvmtest.Calls;

/** Stand-in for the host activity. */
public class AppActivity {
    public static int isOpenFromList() {
        Calls.record("AppActivity.isOpenFromList");
        return Calls.answerInt("AppActivity.isOpenFromList");
    }

    public static void shareLink() { Calls.record("AppActivity.shareLink"); }

    public static void Review_Popup() { Calls.record("AppActivity.Review_Popup"); }

    public static void firebaseEvent(String name) { Calls.record("AppActivity.firebaseEvent", name); }

    public static void showVideoSponsorAdsMethod() { Calls.record("AppActivity.showVideoSponsorAdsMethod"); }

    public static void Screen_View_Name(String name) { Calls.record("AppActivity.Screen_View_Name", name); }

    public static String Show_Level_call(int i) {
        Calls.record("AppActivity.Show_Level_call", i);
        return Calls.answer("AppActivity.Show_Level_call." + i);
    }

    public static String MoreCall(int n) {
        Calls.record("AppActivity.MoreCall", n);
        return Calls.answer("AppActivity.MoreCall." + n);
    }

    public static void QuorvexConsent() { Calls.record("AppActivity.QuorvexConsent"); }

    public native void rewardClose();

    public native void rewardCompleted();

    public native void rewardAvailiable();
}
