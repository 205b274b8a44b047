#pragma once

#include <string_view>

// The number a host answer starts with (white space skipped, one sign, digits up to the first other
// character), or `fallback` when it has none there or it does not fit an int.
int remoteNumberOr(std::string_view text, int fallback);

// Reads the interstitial and native-ad intervals from the host (60 s when it has no number for
// them). The first time ever, the interstitial clock starts at its interval, so that the first
// interstitial may show at the next chance.
void readRemoteAdIntervals();
