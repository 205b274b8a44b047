/*
 * Loads host description files and checks what the game sees through the bridge with each of them.
 * A file is parsed into a backend, installed globally and queried through the bridge functions;
 * the recorded calls then show which methods it has. The fixture uninstalls the backend after each
 * test.
 */
#include <gtest/gtest.h>

#include <set>

#include "bridge/ad_sponsor.h"
#include "bridge/host_text.h"
#include "bridge/quorvex.h"
#include "eng/host_json.h"

namespace {

using eng::host::JsonHostBackend;

// Installs one of the host files the runners ship with.
JsonHostBackend* installHostFile(const char* name) {
    std::string error;
    auto backend = JsonHostBackend::fromFile(std::string(BRIMVALE_SOURCE_DIR) + "/hosts/" + name, &error);
    EXPECT_TRUE(backend) << error;
    // After a failed load this is null and no backend is installed, so callers must assert the
    // result before using it.
    JsonHostBackend* raw = backend.get();
    eng::host::installBackend(std::move(backend));
    return raw;
}

class HostFilesTest : public ::testing::Test {
  protected:
    void TearDown() override { eng::host::installBackend(nullptr); }
};

TEST_F(HostFilesTest, DefaultHostHasNoAdSdkAndLaunchesInModeZero) {
    JsonHostBackend* host = installHostFile("default-host.json");
    ASSERT_TRUE(host);
    EXPECT_EQ(bridge::launchModeFromHost(), 0);
    EXPECT_EQ(Quorvex::getBannerHeight(), 0);
    EXPECT_FALSE(Quorvex::isIconADLoaded());
    EXPECT_FALSE(Quorvex::isInterstitalADLoaded());
    Quorvex::showBannerAdsTop();
    Quorvex::showIconAd(934, 676, 100, 100);
    Quorvex::showMoreApps();
    // The empty text is this host's own answer, not the fallback for a missing method: the loop
    // below requires the activity's methods to be found.
    EXPECT_EQ(AdSponsor::MoreMethod(3), "");
    AdSponsor::shareGame();
    for (const auto& call : host->calls())
        EXPECT_EQ(call.found, call.cls != "com/sdk/quorvex/QuorvexVelmar") << call.cls << "." << call.method;
}

TEST_F(HostFilesTest, DemoHostShowsEveryAdPlacement) {
    JsonHostBackend* host = installHostFile("demo-ads-host.json");
    ASSERT_TRUE(host);
    EXPECT_EQ(Quorvex::getBannerHeight(), 90);
    EXPECT_TRUE(Quorvex::isIconADLoaded());
    EXPECT_TRUE(Quorvex::isInterstitalADLoaded());
    EXPECT_EQ(AdSponsor::MoreMethod(3), "30");
    EXPECT_EQ(AdSponsor::MoreMethod(4), "45");
    std::set<int> slots;
    for (int level = 1; level <= 13; ++level)
        slots.insert(bridge::leadingNumberOr0(AdSponsor::Show_Level_No(level)));
    // Thirteen distinct numbers from 1 to 13 mean that the levels map one to one onto them. A
    // non-numeric answer would read as 0 and fail the minimum check.
    EXPECT_EQ(slots.size(), 13u);
    EXPECT_EQ(*slots.begin(), 1);
    EXPECT_EQ(*slots.rbegin(), 13);
    for (const auto& call : host->calls()) EXPECT_TRUE(call.found) << call.method;
}

}  // namespace
