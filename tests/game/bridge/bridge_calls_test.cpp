/*
 * Checks the C++ side of the bridge to the Java host by recording the calls it makes and comparing
 * class, method name, signature and arguments. A JsonHostBackend plays the Java side: a test gives
 * it answers, runs a bridge function, then reads the recorded calls or the returned value. The
 * installed backend, the ad clocks, the director's view and the reward listener are shared
 * globals, so tests set them before use and clear what must not outlive them. Reward events travel
 * the other way, from native callbacks to a C++ listener, and need a main loop pass to arrive.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/globals.h"
#include "bridge/ad_sponsor.h"
#include "bridge/banner_ad.h"
#include "bridge/quorvex.h"
#include "eng/director.h"
#include "eng/host_json.h"
#include "eng/jni_export.h"
#include "eng/ref.h"
#include "eng/view.h"

namespace {

using eng::host::Arg;
using eng::host::CallRecord;
using eng::host::JniEnvPtr;
using eng::host::JObjectPtr;
using eng::host::JsonHostBackend;
using eng::host::Value;

constexpr const char* kActivity = "org/velmar/cpp/AppActivity";
constexpr const char* kBanner = "org/velmar/cpp/BannerAd";
constexpr const char* kQuorvex = "com/sdk/quorvex/QuorvexVelmar";

// A recording host that starts without any method; tests add the ones they need.
class BridgeCallsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto b = std::make_unique<JsonHostBackend>();
        // Take the raw pointer before the move, because ownership goes to the bridge. `host` can
        // be used only while this backend stays installed.
        host = b.get();
        eng::host::installBackend(std::move(b));
    }
    void TearDown() override { eng::host::installBackend(nullptr); }

    JsonHostBackend* host = nullptr;
};

struct Expected {
    const char* cls;
    const char* method;
    const char* sig;
    std::vector<Arg> args;
};

// showInterstitialAds and showIconAd are not in this table: the first also depends on the ad clock
// and the second on the view size, so they have tests of their own below.
TEST_F(BridgeCallsTest, EveryOperationCallsItsHostMethodOnceWithItsArguments) {
    struct Case {
        const char* op;
        std::function<void()> run;
        Expected want;
    };
    const Case cases[] = {
        {"shareGame", [] { AdSponsor::shareGame(); }, {kActivity, "shareLink", "()V", {}}},
        {"RateGame", [] { AdSponsor::RateGame(); }, {kActivity, "Review_Popup", "()V", {}}},
        {"setFirebaseEvent",
         [] { AdSponsor::setFirebaseEvent("WhatsappClick"); },
         {kActivity, "firebaseEvent", "(Ljava/lang/String;)V", {std::string("WhatsappClick")}}},
        {"showVideoSponsorAds",
         [] { AdSponsor::showVideoSponsorAds(); },
         {kActivity, "showVideoSponsorAdsMethod", "()V", {}}},
        {"setFirebaseCurrentScreen",
         [] { AdSponsor::setFirebaseCurrentScreen("Ttrex"); },
         {kActivity, "Screen_View_Name", "(Ljava/lang/String;)V", {std::string("Ttrex")}}},
        {"Show_Level_No",
         [] { AdSponsor::Show_Level_No(7); },
         {kActivity, "Show_Level_call", "(I)Ljava/lang/String;", {7}}},
        {"MoreMethod",
         [] { AdSponsor::MoreMethod(3); },
         {kActivity, "MoreCall", "(I)Ljava/lang/String;", {3}}},
        {"LoadQuorvex", [] { Quorvex::LoadQuorvex(); }, {kActivity, "QuorvexConsent", "()V", {}}},
        {"launchMode", [] { bridge::launchModeFromHost(); }, {kActivity, "isOpenFromList", "()I", {}}},
        {"showBannerAd", [] { BannerAd::showBannerAd(); }, {kBanner, "showBannerAd", "()V", {}}},
        {"hidebannerad", [] { BannerAd::hidebannerad(); }, {kBanner, "hideBannerAd", "()V", {}}},
        {"isIconADLoaded",
         [] { Quorvex::isIconADLoaded(); },
         {kQuorvex, "isIconLoaded", "()Ljava/lang/String;", {}}},
        {"isInterstitalADLoaded",
         [] { Quorvex::isInterstitalADLoaded(); },
         {kQuorvex, "isLoadinterstitialAd", "()Ljava/lang/String;", {}}},
        {"getBannerHeight",
         [] { Quorvex::getBannerHeight(); },
         {kQuorvex, "bannerHeight", "()Ljava/lang/String;", {}}},
        {"showBannerAdsTop", [] { Quorvex::showBannerAdsTop(); }, {kQuorvex, "bannerAdTop", "()V", {}}},
        {"hideBannerAds", [] { Quorvex::hideBannerAds(); }, {kQuorvex, "hideBanner", "()V", {}}},
        {"showRectangleBanner",
         [] { Quorvex::showRectangleBanner(Quorvex::RECTANGLE_BANNER_GAME); },
         {kQuorvex, "showRectangleBanner", "(I)V", {4}}},
        {"hideRectangleBanner",
         [] { Quorvex::hideRectangleBanner(); },
         {kQuorvex, "rectangleBannerHide", "()V", {}}},
        {"ShowOverlayAD", [] { Quorvex::ShowOverlayAD(); }, {kQuorvex, "ShowAlertAD", "()V", {}}},
        {"showMoreApps", [] { Quorvex::showMoreApps(); }, {kQuorvex, "moreApps", "()V", {}}},
    };
    for (const auto& c : cases) {
        // Answers from earlier rows stay in the host, but the recorded calls must start from zero
        // or the count of one below would fail from the second row on.
        host->clearCalls();
        // Present under its own name only: a wrong name or signature would be "not found".
        host->answer(c.want.cls, c.want.method, c.want.sig, Value{});
        c.run();
        // ASSERT rather than EXPECT, since the next line takes the first record and must not index
        // an empty list.
        ASSERT_EQ(host->calls().size(), 1u) << c.op;
        const CallRecord& r = host->calls()[0];
        EXPECT_TRUE(r.found) << c.op;
        EXPECT_EQ(r.cls, c.want.cls) << c.op;
        EXPECT_EQ(r.method, c.want.method) << c.op;
        EXPECT_EQ(r.sig, c.want.sig) << c.op;
        EXPECT_EQ(r.args, c.want.args) << c.op;
    }
}

// A yes is an exact match with "YES": lower case, a stray space or empty text counts as no. The
// banner height is read more loosely, as a leading number.
TEST_F(BridgeCallsTest, YesNoAndBannerHeightReadTheHostText) {
    struct YesNo {
        const char* text;
        bool want;
    };
    for (const YesNo& c :
         {YesNo{"YES", true}, {"yes", false}, {"YES ", false}, {" YES", false}, {"", false}, {"NO", false}}) {
        host->answer(kQuorvex, "isIconLoaded", "()Ljava/lang/String;", std::string(c.text));
        host->answer(kQuorvex, "isLoadinterstitialAd", "()Ljava/lang/String;", std::string(c.text));
        EXPECT_EQ(Quorvex::isIconADLoaded(), c.want) << '"' << c.text << '"';
        EXPECT_EQ(Quorvex::isInterstitalADLoaded(), c.want) << '"' << c.text << '"';
    }
    struct Height {
        const char* text;
        int want;
    };
    // Leading blanks are skipped, a minus sign is kept and text after the digits is ignored, so
    // "90px" gives 90. Text without a leading number gives 0, and so does 99999999999, which is
    // above the 32-bit int maximum of 2147483647.
    for (const Height& c : {Height{"90", 90},
                            {" 90", 90},
                            {"90px", 90},
                            {"", 0},
                            {"abc", 0},
                            {"-90", -90},
                            {"99999999999", 0}}) {
        host->answer(kQuorvex, "bannerHeight", "()Ljava/lang/String;", std::string(c.text));
        EXPECT_EQ(Quorvex::getBannerHeight(), c.want) << '"' << c.text << '"';
    }
}

TEST_F(BridgeCallsTest, AMissingHostMethodIsSkippedWithEmptyResults) {
    // From here `host` no longer points to the installed backend, so the checks look at returned
    // values and not at recorded calls.
    eng::host::installBackend(std::make_unique<JsonHostBackend>());
    EXPECT_EQ(AdSponsor::MoreMethod(3), "");
    EXPECT_EQ(AdSponsor::Show_Level_No(1), "");
    EXPECT_FALSE(Quorvex::isIconADLoaded());
    EXPECT_EQ(Quorvex::getBannerHeight(), 0);
    // nullopt, not 0, lets a caller tell a host without the method from one that answers mode 0.
    EXPECT_EQ(bridge::launchModeFromHost(), std::nullopt);
    Quorvex::showMoreApps();
}

TEST_F(BridgeCallsTest, LaunchModeIsTheHostsInt) {
    host->answer(kActivity, "isOpenFromList", "()I", int32_t{3});
    EXPECT_EQ(bridge::launchModeFromHost(), 3);
}

// The ad is due once the count reaches the interval. At 59 of 60 nothing is sent and the clock
// keeps its value; at 60 of 60 one call goes out and the clock returns to 0.
TEST_F(BridgeCallsTest, InterstitialWaitsForTheIntervalAndRestartsTheClock) {
    host->answer(kQuorvex, "interstitialAd", "()V", Value{});
    Firebase_FullADTimeCount = 60;
    FullADTimeCount = 59;
    Quorvex::showInterstitialAds();
    EXPECT_TRUE(host->calls().empty());
    EXPECT_EQ(FullADTimeCount, 59);
    FullADTimeCount = 60;
    Quorvex::showInterstitialAds();
    ASSERT_EQ(host->calls().size(), 1u);
    EXPECT_EQ(host->calls()[0].method, "interstitialAd");
    EXPECT_EQ(FullADTimeCount, 0);

    // A host without interstitials still has the clock restarted by a due call.
    host->remove(kQuorvex, "interstitialAd");
    FullADTimeCount = 75;
    Quorvex::showInterstitialAds();
    EXPECT_EQ(FullADTimeCount, 0);
    // A call to a removed method is still recorded, marked as not found, so back() is this last
    // attempt and not the successful one before it.
    EXPECT_FALSE(host->calls().back().found);
}

class IconAdTest : public BridgeCallsTest {
  protected:
    void SetUp() override {
        BridgeCallsTest::SetUp();
        host->answer(kQuorvex, "showIconAd", "(IIII)V", Value{});
    }
    // Undoes the set-up in reverse: the view is detached and the autorelease pool drained before
    // the base class takes the host away.
    void TearDown() override {
        eng::Director::instance().setView(nullptr);
        eng::autorelease_pool::drain();
        BridgeCallsTest::TearDown();
    }
    // Gives the director a view of w by h pixels, runs `op` and returns the arguments of the first
    // host call. Calls are cleared after the view is set, so the count covers `op` alone. If `op`
    // sends nothing, the EXPECT fails and an empty list comes back instead of an index past the
    // end.
    std::vector<Arg> sentFor(float w, float h, const std::function<void()>& op) {
        eng::View* view = eng::makePlainView("test");
        view->setFrameSize(w, h);
        eng::Director::instance().setView(view);
        host->clearCalls();
        op();
        EXPECT_EQ(host->calls().size(), 1u);
        return host->calls().empty() ? std::vector<Arg>{} : host->calls()[0].args;
    }
};

// The design space is 1024x768, with x and y at the rectangle's centre and y pointing up; the host
// gets the top-left corner with y pointing down. On 1920x1080 the factors are 1.875 and 1.40625,
// so left is (934 - 50) * 1.875 = 1657.5, cut to 1657, and top is (768 - 676 - 47.5) * 1.40625 =
// 62.58, cut to 62.
TEST_F(IconAdTest, DesignRectangleBecomesScreenPixelsOfTheDevice) {
    struct Case {
        float devW, devH, x, y, w, h;
        std::vector<Arg> want;
    };
    const Case cases[] = {
        {2048, 1536, 934, 676, 100, 100, {1768, 84, 200, 200}},
        {1024, 768, 934, 676, 100, 100, {884, 42, 100, 100}},
        // Unequal factors, fractions truncated toward zero.
        {1920, 1080, 934, 676, 100, 95, {1657, 62, 187, 133}},
        {2400, 1080, 50, 700, 100, 100, {0, 25, 234, 140}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sentFor(c.devW, c.devH, [&] { Quorvex::showIconAd(c.x, c.y, c.w, c.h); }), c.want)
            << c.devW << "x" << c.devH;
    }
}

// These are the values the conversion above gives for a rectangle of size zero at design point
// 0,0: on a 1080 high screen the top is 768 * 1.40625 = 1080.
TEST_F(IconAdTest, HidingSendsAnEmptyRectangleAtTheBottomLeft) {
    EXPECT_EQ(sentFor(2048, 1536, [] { Quorvex::hideIconAd(); }), (std::vector<Arg>{0, 1536, 0, 0}));
    EXPECT_EQ(sentFor(1920, 1080, [] { Quorvex::hideIconAd(); }), (std::vector<Arg>{0, 1080, 0, 0}));
}

// Keeps a count per event rather than a flag, so a lost event and one delivered twice both show
// up.
struct CountingListener : QuorvexRewardListener {
    int loaded = 0, failed = 0, earned = 0;
    void onRewardAdLoaded() override { ++loaded; }
    void onRewardAdFailedToLoad() override { ++failed; }
    void onUserEarnedReward() override { ++earned; }
};

// Declared here so that the tests can call the native entry points directly, with null for the
// environment and the object. The names follow the JNI pattern by which Java finds its native
// methods.
ENG_JNI_EXPORT void Java_com_sdk_quorvex_QuorvexRewardedAdmob_QuorvexOnRewardADLoaded(JniEnvPtr, JObjectPtr);
ENG_JNI_EXPORT void Java_com_sdk_quorvex_QuorvexRewardedAdmob_QuorvexOnRewardAdFailedToLoad(JniEnvPtr,
                                                                                            JObjectPtr);
ENG_JNI_EXPORT void Java_com_sdk_quorvex_QuorvexRewardedAdmob_QuorvexOnUserEarnedReward(JniEnvPtr,
                                                                                        JObjectPtr);
ENG_JNI_EXPORT void Java_org_velmar_cpp_BannerAd_onAdLoadedBannerNative(JniEnvPtr, JObjectPtr);

TEST(RewardListenerTest, RewardEventsReachARegisteredListenerOnTheNextFrame) {
    // The global keeps a plain pointer to this stack object, so it must be cleared before the test
    // returns.
    CountingListener listener;
    quorvexRewardListener = &listener;
    Java_com_sdk_quorvex_QuorvexRewardedAdmob_QuorvexOnRewardADLoaded(nullptr, nullptr);
    Java_com_sdk_quorvex_QuorvexRewardedAdmob_QuorvexOnUserEarnedReward(nullptr, nullptr);
    Java_com_sdk_quorvex_QuorvexRewardedAdmob_QuorvexOnUserEarnedReward(nullptr, nullptr);
    // Nothing is delivered inside the native call; the events wait for the main loop. One pass
    // then delivers the three of them, and the two equal reward events are not merged.
    EXPECT_EQ(listener.loaded + listener.earned, 0);
    eng::Director::instance().mainLoop();
    EXPECT_EQ(listener.loaded, 1);
    EXPECT_EQ(listener.failed, 0);
    EXPECT_EQ(listener.earned, 2);

    // Without a listener the events, and the banner's, change nothing.
    quorvexRewardListener = nullptr;
    Java_com_sdk_quorvex_QuorvexRewardedAdmob_QuorvexOnRewardAdFailedToLoad(nullptr, nullptr);
    Java_org_velmar_cpp_BannerAd_onAdLoadedBannerNative(nullptr, nullptr);
    eng::Director::instance().mainLoop();
    EXPECT_EQ(listener.failed, 0);
    // There is no fixture here to clean up, so the test resets the director itself.
    eng::Director::instance().reset();
}

TEST(RewardListenerTest, RemoveClearsTheRegisteredListener) {
    CountingListener listener;
    quorvexRewardListener = &listener;
    Quorvex::removeQuorvexRewardListener();
    EXPECT_EQ(quorvexRewardListener, nullptr);
    // Removing again with nothing registered is allowed and leaves the pointer null.
    Quorvex::removeQuorvexRewardListener();
    EXPECT_EQ(quorvexRewardListener, nullptr);
}

}  // namespace
