// The game's bridge against a real JVM: stand-in host classes record what they are called with.
#include <gtest/gtest.h>
#include <jni.h>

#include <sstream>

#include "bridge/ad_sponsor.h"
#include "bridge/banner_ad.h"
#include "bridge/quorvex.h"
#include "eng/director.h"
#include "eng/host_jni.h"
#include "eng/log.h"
#include "eng/ref.h"
#include "eng/view.h"

namespace {

// JNI names classes with slashes instead of dots.
constexpr const char* kRecorder = "org/brimvale/jvmtest/Calls";

JavaVM* gVm = nullptr;

// A JNIEnv belongs to one thread, so it is looked up on each use. The thread that creates the VM
// is attached to it already; on an unattached thread GetEnv would leave this null.
JNIEnv* env() {
    JNIEnv* e = nullptr;
    gVm->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_6);
    return e;
}

class JvmEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        std::string classPath = std::string("-Djava.class.path=") + RECORDER_JAR;
        // The option strings point into classPath and this array, so both must live until
        // JNI_CreateJavaVM returns. -Xcheck:jni produces the warnings that the local reference
        // test searches for, and -Xrs reduces the JVM's own use of operating system signals.
        JavaVMOption options[] = {{const_cast<char*>(classPath.c_str()), nullptr},
                                  {const_cast<char*>("-Xcheck:jni"), nullptr},
                                  {const_cast<char*>("-Xrs"), nullptr}};
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_6;
        // Must match the number of entries in options.
        args.nOptions = 3;
        args.options = options;
        JNIEnv* e = nullptr;
        ASSERT_EQ(JNI_CreateJavaVM(&gVm, reinterpret_cast<void**>(&e), &args), JNI_OK);
    }
};

// Registered during static initialisation, so the VM exists before the first test runs. GoogleTest
// takes ownership of the environment. All tests share this one VM.
const auto* const kJvm = ::testing::AddGlobalTestEnvironment(new JvmEnvironment);

// Test plumbing: calls the recorder directly through JNI.
jclass recorder() {
    // Returns a local reference, which the caller has to delete.
    jclass c = env()->FindClass(kRecorder);
    EXPECT_FALSE(env()->ExceptionCheck());
    EXPECT_NE(c, nullptr);
    return c;
}

void useJar(const char* path) {
    JNIEnv* e = env();
    jclass c = recorder();
    jstring p = e->NewStringUTF(path);
    e->CallStaticVoidMethod(c, e->GetStaticMethodID(c, "useJar", "(Ljava/lang/String;)V"), p);
    // Checked before further JNI work, since most JNI functions must not be called while an
    // exception is pending.
    ASSERT_FALSE(e->ExceptionCheck());
    e->DeleteLocalRef(p);
    e->DeleteLocalRef(c);
    ASSERT_TRUE(eng::host::attachJavaVM(reinterpret_cast<eng::host::JavaVmPtr>(gVm)));
    eng::host::installBackend(eng::host::makeJniBackend());
}

// Scripts an answer of the stand-ins (through the bridge: any text passes unchanged).
void script(const std::string& call, const std::string& value) {
    eng::host::callVoid(kRecorder, "script", "(Ljava/lang/String;Ljava/lang/String;)V", call, value);
}

// The recorded calls since the last take, through the bridge itself (so strings come back
// through the backend's own conversion).
std::vector<std::string> takeCalls() {
    std::string all = eng::host::callString(kRecorder, "take", "()Ljava/lang/String;");
    std::vector<std::string> lines;
    std::istringstream in(all);
    // An empty answer gives an empty list, and a final newline adds no extra entry, so the size of
    // the result is the number of recorded calls.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class JvmBridgeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Comes before the reset, which already goes through the bridge and needs the backend
        // installed here.
        useJar(FULL_JAR);
        eng::host::callVoid(kRecorder, "reset", "()V");
    }
    // Looks for a pending Java exception first, while the test's state is still in place. The
    // backend and view are global, so both are cleared before the pool is drained, and the next
    // test starts without them.
    void TearDown() override {
        EXPECT_FALSE(env()->ExceptionCheck());
        eng::host::installBackend(nullptr);
        eng::Director::instance().setView(nullptr);
        eng::autorelease_pool::drain();
    }
};

TEST_F(JvmBridgeTest, EveryOperationReachesItsJavaMethodOnceWithConvertedArguments) {
    eng::View* view = eng::makePlainView("test");
    // This frame size decides the pixels expected from showIconAd. At a factor of 2, centre (934,
    // 676) and size 100x100 give left (934 - 50) * 2 = 1768, top 1536 - (676 + 50) * 2 = 84 and
    // size 200x200. The y axis is flipped, so hideIconAd's zeros end up at 1536.
    view->setFrameSize(2048, 1536);
    eng::Director::instance().setView(view);

    struct Case {
        std::function<void()> run;
        const char* want;
    };
    // Where text is passed, the number after the slash is its length as Java received it:
    // WhatsappClick has 13 characters and MainScreen has 10.
    const Case cases[] = {
        {[] { bridge::launchModeFromHost(); }, "AppActivity.isOpenFromList()"},
        {[] { AdSponsor::shareGame(); }, "AppActivity.shareLink()"},
        {[] { AdSponsor::RateGame(); }, "AppActivity.Review_Popup()"},
        {[] { AdSponsor::setFirebaseEvent("WhatsappClick"); }, "AppActivity.firebaseEvent(WhatsappClick/13)"},
        {[] { AdSponsor::showVideoSponsorAds(); }, "AppActivity.showVideoSponsorAdsMethod()"},
        {[] { AdSponsor::setFirebaseCurrentScreen("MainScreen"); },
         "AppActivity.Screen_View_Name(MainScreen/10)"},
        {[] { AdSponsor::Show_Level_No(13); }, "AppActivity.Show_Level_call(13)"},
        {[] { AdSponsor::MoreMethod(4); }, "AppActivity.MoreCall(4)"},
        {[] { Quorvex::LoadQuorvex(); }, "AppActivity.QuorvexConsent()"},
        {[] { BannerAd::showBannerAd(); }, "BannerAd.showBannerAd()"},
        {[] { BannerAd::hidebannerad(); }, "BannerAd.hideBannerAd()"},
        {[] { Quorvex::isIconADLoaded(); }, "QuorvexVelmar.isIconLoaded()"},
        {[] { Quorvex::isInterstitalADLoaded(); }, "QuorvexVelmar.isLoadinterstitialAd()"},
        {[] { Quorvex::getBannerHeight(); }, "QuorvexVelmar.bannerHeight()"},
        {[] { Quorvex::showBannerAdsTop(); }, "QuorvexVelmar.bannerAdTop()"},
        {[] { Quorvex::hideBannerAds(); }, "QuorvexVelmar.hideBanner()"},
        {[] { Quorvex::showRectangleBanner(Quorvex::RECTANGLE_BANNER_GAME); },
         "QuorvexVelmar.showRectangleBanner(4)"},
        {[] { Quorvex::hideRectangleBanner(); }, "QuorvexVelmar.rectangleBannerHide()"},
        {[] { Quorvex::showIconAd(934, 676, 100, 100); }, "QuorvexVelmar.showIconAd(1768,84,200,200)"},
        {[] { Quorvex::hideIconAd(); }, "QuorvexVelmar.showIconAd(0,1536,0,0)"},
        {[] { Quorvex::ShowOverlayAD(); }, "QuorvexVelmar.ShowAlertAD()"},
        {[] { Quorvex::showMoreApps(); }, "QuorvexVelmar.moreApps()"},
    };
    for (const auto& c : cases) {
        c.run();
        // Taking the calls after each case empties the record. Comparing the whole list therefore
        // catches a second call or a stray one as well as a missing one.
        EXPECT_EQ(takeCalls(), std::vector<std::string>{c.want});
    }
}

TEST_F(JvmBridgeTest, AnswersAreReadAsTheGameReadsThem) {
    struct YesNo {
        const char* text;
        bool want;
    };
    // Only the exact text YES counts as true; a change of case, a trailing space or an empty
    // answer is false.
    for (const YesNo& c : {YesNo{"YES", true}, {"yes", false}, {"YES ", false}, {"", false}}) {
        script("QuorvexVelmar.isIconLoaded", c.text);
        script("QuorvexVelmar.isLoadinterstitialAd", c.text);
        EXPECT_EQ(Quorvex::isIconADLoaded(), c.want) << '"' << c.text << '"';
        EXPECT_EQ(Quorvex::isInterstitalADLoaded(), c.want) << '"' << c.text << '"';
        // One call for each of the two questions. The script calls are not recorded themselves, so
        // they do not add to the count.
        EXPECT_EQ(takeCalls().size(), 2u);
    }
    struct Height {
        const char* text;
        int want;
    };
    // Leading spaces are skipped and reading stops at the first character that is not a digit, so
    // "90px" gives 90. Text without a leading number gives 0.
    for (const Height& c : {Height{" 90", 90}, {"90px", 90}, {"", 0}, {"abc", 0}}) {
        script("QuorvexVelmar.bannerHeight", c.text);
        EXPECT_EQ(Quorvex::getBannerHeight(), c.want) << '"' << c.text << '"';
        EXPECT_EQ(takeCalls().size(), 1u);
    }
    script("AppActivity.isOpenFromList", "3");
    EXPECT_EQ(bridge::launchModeFromHost(), 3);
    // The suffix ties an answer to one argument: MoreCall.3 is what MoreMethod(3) receives. These
    // two answers come back as plain text, so " 7abc" keeps its space and letters, unlike the
    // banner height.
    script("AppActivity.MoreCall.3", "30");
    script("AppActivity.Show_Level_call.2", " 7abc");
    EXPECT_EQ(AdSponsor::MoreMethod(3), "30");
    EXPECT_EQ(AdSponsor::Show_Level_No(2), " 7abc");
}

// Sends each text to Java as an argument and brings it back as a return value, so both directions
// of the conversion are covered.
TEST_F(JvmBridgeTest, TextRoundTripsWhateverItsCharacters) {
    struct Case {
        const char* text;
        int codePoints;
    };
    // The length is counted in code points, so a character outside the BMP counts once although
    // Java stores it as two UTF-16 units. The third text has 9 code points but 11 units. JNI's
    // modified UTF-8 encodes such characters differently from standard UTF-8, which makes them the
    // hard case.
    const Case cases[] = {
        {"Xavier", 6},
        {"Dinosaurio ñandú été", 20},  // accented
        {"🦖 T-rex 𝄞", 9},        // outside the BMP
        {"恐龙", 2},                   // CJK
    };
    for (const auto& c : cases) {
        AdSponsor::setFirebaseCurrentScreen(c.text);
        auto calls = takeCalls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0], "AppActivity.Screen_View_Name(" + std::string(c.text) + "/" +
                                std::to_string(c.codePoints) + ")");
        script("AppActivity.MoreCall.9", c.text);
        EXPECT_EQ(AdSponsor::MoreMethod(9), c.text);
        EXPECT_EQ(takeCalls(), std::vector<std::string>{"AppActivity.MoreCall(9)"});
    }
}

TEST_F(JvmBridgeTest, MissingClassesMethodsAndSignaturesCallNothing) {
    // Replaces the full jar that SetUp selected.
    useJar(LEAN_JAR);
    EXPECT_EQ(bridge::launchModeFromHost(), std::nullopt);
    EXPECT_EQ(AdSponsor::MoreMethod(3), "");
    EXPECT_EQ(Quorvex::getBannerHeight(), 0);  // declared with another return type
    EXPECT_FALSE(Quorvex::isIconADLoaded());
    Quorvex::showRectangleBanner(Quorvex::RECTANGLE_BANNER_GAME);  // declared with a long
    BannerAd::showBannerAd();                                      // no such class
    // A failed JNI lookup raises a Java exception, so the bridge has to clear it as well as return
    // a default.
    EXPECT_FALSE(env()->ExceptionCheck());
    EXPECT_FALSE(eng::host::hasStaticMethod("org/velmar/cpp/BannerAd", "showBannerAd", "()V"));
    EXPECT_TRUE(takeCalls().empty());

    // A method that does exist is still reached after all those misses, so a failed lookup does
    // not stop later calls.
    Quorvex::showMoreApps();
    EXPECT_EQ(takeCalls(), std::vector<std::string>{"QuorvexVelmar.moreApps()"});
}

TEST_F(JvmBridgeTest, AJavaExceptionGivesTheDefaultAndOneLogLine) {
    std::vector<std::string> lines;
    // The sink holds a reference to the local list. It is reset before the ASSERT below, which
    // could leave the test early and keep a sink pointing at a dead variable.
    eng::setLogSink([&](std::string_view tag, std::string_view text) {
        if (tag == "engine") lines.emplace_back(text);
    });
    script("QuorvexVelmar.bannerHeight", "!throw");
    EXPECT_EQ(Quorvex::getBannerHeight(), 0);
    EXPECT_FALSE(env()->ExceptionCheck());
    eng::resetLogSink();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("bannerHeight threw java.lang.IllegalStateException"), std::string::npos)
        << lines[0];
    EXPECT_EQ(takeCalls().size(), 1u);
}

// Checked JNI warns once the live local references of a thread pass its capacity; capture what
// it prints while the bridge runs.
std::string jvmOutputDuring(const std::function<void()>& fn) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    fn();
    // GoogleTest captures at the file descriptor level, so text printed by the JVM's native code
    // is caught too. Both streams are joined so the search does not depend on which one was used.
    std::string out = ::testing::internal::GetCapturedStdout();
    return out + ::testing::internal::GetCapturedStderr();
}

TEST_F(JvmBridgeTest, TenThousandCallsLeaveNoLocalReferencesBehind) {
    script("AppActivity.MoreCall.3", "30");
    std::string out = jvmOutputDuring([] {
        // Four bridge calls per round make 10,000. Between them they cover a text argument, a text
        // answer, a number read from text and a call without arguments.
        for (int i = 0; i < 2500; ++i) {
            AdSponsor::setFirebaseCurrentScreen("Stego");
            AdSponsor::MoreMethod(3);
            Quorvex::getBannerHeight();
            Quorvex::showMoreApps();
        }
        takeCalls();
        env()->ExceptionCheck();
    });
    EXPECT_EQ(out.find("JNI local refs"), std::string::npos) << out;
    EXPECT_EQ(out.find("WARNING"), std::string::npos) << out;

    // The same check does see a leak.
    std::vector<jobject> leaked;
    // Holds 100 references at once to provoke the warning on purpose. Without this control, a JVM
    // that worded its message differently would let the check above pass unnoticed.
    std::string leak = jvmOutputDuring([&] {
        for (int i = 0; i < 100; ++i) leaked.push_back(env()->NewStringUTF("leak"));
        env()->ExceptionCheck();
    });
    // Released only after the capture, so they are all live while the output is collected.
    for (jobject o : leaked) env()->DeleteLocalRef(o);
    EXPECT_NE(leak.find("JNI local refs"), std::string::npos) << leak;
}

}  // namespace
