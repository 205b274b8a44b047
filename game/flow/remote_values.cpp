/*
 * Turns two host answers into the interstitial and native-ad intervals kept in globals, and seeds
 * the interstitial clock once per key-value store.
 */
#include "flow/remote_values.h"

#include "app/globals.h"
#include "bridge/ad_sponsor.h"
#include "eng/host.h"
#include "eng/store.h"

namespace {
constexpr int kDefaultAdInterval = 60;
constexpr int kInterstitialIntervalValue = 3;
constexpr int kNativeAdIntervalValue = 4;
constexpr const char* kClockSeededKey = "FullADTimeCountKey";
}  // namespace

int remoteNumberOr(std::string_view text, int fallback) {
    return eng::host::leadingInt(text).value_or(fallback);
}

void readRemoteAdIntervals() {
    Firebase_FullADTimeCount =
        remoteNumberOr(AdSponsor::MoreMethod(kInterstitialIntervalValue), kDefaultAdInterval);
    Firebase_NativeADTimeCount =
        remoteNumberOr(AdSponsor::MoreMethod(kNativeAdIntervalValue), kDefaultAdInterval);
    auto& store = eng::KeyValueStore::instance();
    // The flag stays in the store, so later calls refresh both intervals but leave FullADTimeCount
    // alone. The seed copies the interval, so it has to follow the reads above.
    if (!store.getBool(kClockSeededKey, false)) {
        store.setBool(kClockSeededKey, true);
        FullADTimeCount = Firebase_FullADTimeCount;
    }
}
