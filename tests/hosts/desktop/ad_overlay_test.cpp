#include <gtest/gtest.h>

#include <memory>

#include "ad_overlay.h"
#include "eng/host.h"
#include "eng/host_json.h"

namespace {

constexpr const char* kSdk = "com/sdk/quorvex/QuorvexVelmar";
constexpr eng::Color4B kBlack{0, 0, 0, 255};

void showIcon(int left, int top, int w, int h) {
    eng::host::callVoid(kSdk, "showIconAd", "(IIII)V", left, top, w, h);
}

class AdOverlayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto host = std::make_unique<eng::host::JsonHostBackend>();
        host->answer(kSdk, "showIconAd", "(IIII)V", {});
        // The answer is text with a leading blank and a unit, from which the overlay has to get
        // the number 90.
        host->answer(kSdk, "bannerHeight", "()Ljava/lang/String;", std::string(" 90px"));
        host->answer(kSdk, "bannerAdTop", "()V", {});
        host->answer(kSdk, "hideBanner", "()V", {});
        // Taken before the move, which gives the backend away; the pointer is good only while that
        // backend stays installed.
        host_ = host.get();
        eng::host::installBackend(std::move(host));
    }
    void TearDown() override { eng::host::installBackend(nullptr); }

    eng::Image frame() const {
        eng::Image image(1024, 768, eng::packPixel(kBlack));
        ads_.drawOnto(image);
        return image;
    }

    eng::host::JsonHostBackend* host_ = nullptr;
    desktop::AdOverlay ads_;
};

TEST_F(AdOverlayTest, IconAdIsMarkedWhereTheGameAskedAndGoneWhenHidden) {
    showIcon(884, 42, 100, 100);
    EXPECT_EQ(ads_.iconAd(), (desktop::PixelRect{884, 42, 100, 100}));
    const eng::Image shown = frame();
    // (934, 92) is the centre: 884 + 50 and 42 + 50. The right and bottom edges are exclusive, so
    // row 142 = 42 + 100 is already outside.
    EXPECT_NE(shown.at(934, 92), kBlack);
    EXPECT_NE(shown.at(884, 42), kBlack);
    EXPECT_EQ(shown.at(883, 92), kBlack);
    EXPECT_EQ(shown.at(934, 142), kBlack);
    EXPECT_EQ(shown.at(10, 10), kBlack);

    // The hide call: an empty rectangle at the bottom-left corner.
    showIcon(0, 768, 0, 0);
    EXPECT_FALSE(ads_.iconAd());
    EXPECT_EQ(eng::Image::diff(frame(), eng::Image(1024, 768, eng::packPixel(kBlack))), 0u);
}

TEST_F(AdOverlayTest, TopBannerTakesTheHeightTheHostReports) {
    // Asking for the height shows nothing yet; the number counts once bannerAdTop is called.
    eng::host::callString(kSdk, "bannerHeight", "()Ljava/lang/String;");
    EXPECT_EQ(ads_.bannerHeight(), 0);  // not shown yet
    eng::host::callVoid(kSdk, "bannerAdTop", "()V");
    EXPECT_EQ(ads_.bannerHeight(), 90);
    const eng::Image shown = frame();
    // A height of 90 covers rows 0 to 89.
    EXPECT_NE(shown.at(512, 89), kBlack);
    EXPECT_EQ(shown.at(512, 90), kBlack);
    eng::host::callVoid(kSdk, "hideBanner", "()V");
    EXPECT_EQ(ads_.bannerHeight(), 0);
}

TEST_F(AdOverlayTest, AHostWithoutTheAdSdkShowsNothing) {
    // The bannerHeight answer stays, so this also shows that a known height alone brings up no
    // banner.
    host_->remove(kSdk, "showIconAd");
    host_->remove(kSdk, "bannerAdTop");
    showIcon(10, 10, 100, 100);
    eng::host::callString(kSdk, "bannerHeight", "()Ljava/lang/String;");
    eng::host::callVoid(kSdk, "bannerAdTop", "()V");
    EXPECT_FALSE(ads_.iconAd());
    EXPECT_EQ(ads_.bannerHeight(), 0);
}

}  // namespace
