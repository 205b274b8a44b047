#pragma once

#include <string>
#include <utility>

#include "eng/host.h"

// Every static method of the host application the game calls: class path, method name and type
// signature, exactly as the host's Java classes declare them.
namespace bridge {

struct HostMethod {
    const char* cls;
    const char* name;
    const char* sig;
};

inline constexpr const char* kAppActivity = "org/velmar/cpp/AppActivity";
inline constexpr const char* kBannerAdClass = "org/velmar/cpp/BannerAd";
inline constexpr const char* kQuorvexClass = "com/sdk/quorvex/QuorvexVelmar";

inline constexpr const char* kSigVoid = "()V";
inline constexpr const char* kSigText = "()Ljava/lang/String;";

namespace methods {
// The host activity.
inline constexpr HostMethod kIsOpenFromList{kAppActivity, "isOpenFromList", "()I"};
inline constexpr HostMethod kShareLink{kAppActivity, "shareLink", kSigVoid};
inline constexpr HostMethod kReviewPopup{kAppActivity, "Review_Popup", kSigVoid};
inline constexpr HostMethod kFirebaseEvent{kAppActivity, "firebaseEvent", "(Ljava/lang/String;)V"};
inline constexpr HostMethod kShowVideoSponsor{kAppActivity, "showVideoSponsorAdsMethod", kSigVoid};
inline constexpr HostMethod kScreenViewName{kAppActivity, "Screen_View_Name", "(Ljava/lang/String;)V"};
inline constexpr HostMethod kShowLevelCall{kAppActivity, "Show_Level_call", "(I)Ljava/lang/String;"};
inline constexpr HostMethod kMoreCall{kAppActivity, "MoreCall", "(I)Ljava/lang/String;"};
inline constexpr HostMethod kQuorvexConsent{kAppActivity, "QuorvexConsent", kSigVoid};
// The host's own banner.
inline constexpr HostMethod kShowBannerAd{kBannerAdClass, "showBannerAd", kSigVoid};
inline constexpr HostMethod kHideBannerAd{kBannerAdClass, "hideBannerAd", kSigVoid};
// The advertising SDK's facade.
inline constexpr HostMethod kIsIconLoaded{kQuorvexClass, "isIconLoaded", kSigText};
inline constexpr HostMethod kIsInterstitialLoaded{kQuorvexClass, "isLoadinterstitialAd", kSigText};
inline constexpr HostMethod kBannerHeight{kQuorvexClass, "bannerHeight", kSigText};
inline constexpr HostMethod kBannerAdTop{kQuorvexClass, "bannerAdTop", kSigVoid};
inline constexpr HostMethod kHideBanner{kQuorvexClass, "hideBanner", kSigVoid};
inline constexpr HostMethod kInterstitialAd{kQuorvexClass, "interstitialAd", kSigVoid};
inline constexpr HostMethod kShowRectangleBanner{kQuorvexClass, "showRectangleBanner", "(I)V"};
inline constexpr HostMethod kRectangleBannerHide{kQuorvexClass, "rectangleBannerHide", kSigVoid};
inline constexpr HostMethod kShowIconAd{kQuorvexClass, "showIconAd", "(IIII)V"};
inline constexpr HostMethod kShowAlertAd{kQuorvexClass, "ShowAlertAD", kSigVoid};
inline constexpr HostMethod kMoreApps{kQuorvexClass, "moreApps", kSigVoid};
}  // namespace methods

// One call of a host method; a missing method does nothing and gives the default result.
template <class... A>
void call(const HostMethod& m, A&&... args) {
    eng::host::callVoid(m.cls, m.name, m.sig, std::forward<A>(args)...);
}
template <class... A>
std::string callText(const HostMethod& m, A&&... args) {
    return eng::host::callString(m.cls, m.name, m.sig, std::forward<A>(args)...);
}

}  // namespace bridge
