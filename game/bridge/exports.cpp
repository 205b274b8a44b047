// Native functions the host's Java classes declare. They may run on a host thread, so anything
// they do for the game is posted to the frame thread.
#include "bridge/quorvex.h"
#include "eng/director.h"
#include "eng/jni_export.h"

using eng::host::JniEnvPtr;
using eng::host::JObjectPtr;

namespace {

void toRewardListener(void (QuorvexRewardListener::*event)()) {
    eng::Director::instance().runOnFrameThread([event] {
        if (quorvexRewardListener) (quorvexRewardListener->*event)();
    });
}

}  // namespace

// Banner events: the game does not react to them.
ENG_JNI_EXPORT void Java_org_velmar_cpp_BannerAd_onAdClickedBannerNative(JniEnvPtr, JObjectPtr) {}
ENG_JNI_EXPORT void Java_org_velmar_cpp_BannerAd_onAdClosedBannerNative(JniEnvPtr, JObjectPtr) {}
ENG_JNI_EXPORT void Java_org_velmar_cpp_BannerAd_onAdFailedToLoadBannerNative(JniEnvPtr, JObjectPtr) {}
ENG_JNI_EXPORT void Java_org_velmar_cpp_BannerAd_onAdImpressionBannerNative(JniEnvPtr, JObjectPtr) {}
ENG_JNI_EXPORT void Java_org_velmar_cpp_BannerAd_onAdLoadedBannerNative(JniEnvPtr, JObjectPtr) {}
ENG_JNI_EXPORT void Java_org_velmar_cpp_BannerAd_onAdOpenedBannerNative(JniEnvPtr, JObjectPtr) {}

// Reward events of the activity: nothing the game reads.
ENG_JNI_EXPORT void Java_org_velmar_cpp_AppActivity_rewardClose(JniEnvPtr, JObjectPtr) {}
ENG_JNI_EXPORT void Java_org_velmar_cpp_AppActivity_rewardCompleted(JniEnvPtr, JObjectPtr) {}
ENG_JNI_EXPORT void Java_org_velmar_cpp_AppActivity_rewardAvailiable(JniEnvPtr, JObjectPtr) {}

// Reward events of the ad SDK go to the registered listener, if any.
ENG_JNI_EXPORT void Java_com_sdk_quorvex_QuorvexRewardedAdmob_QuorvexOnRewardADLoaded(JniEnvPtr, JObjectPtr) {
    toRewardListener(&QuorvexRewardListener::onRewardAdLoaded);
}
ENG_JNI_EXPORT void Java_com_sdk_quorvex_QuorvexRewardedAdmob_QuorvexOnRewardAdFailedToLoad(JniEnvPtr,
                                                                                            JObjectPtr) {
    toRewardListener(&QuorvexRewardListener::onRewardAdFailedToLoad);
}
ENG_JNI_EXPORT void Java_com_sdk_quorvex_QuorvexRewardedAdmob_QuorvexOnUserEarnedReward(JniEnvPtr,
                                                                                        JObjectPtr) {
    toRewardListener(&QuorvexRewardListener::onUserEarnedReward);
}
