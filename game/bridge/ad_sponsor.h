#pragma once

#include <optional>
#include <string>

// The host activity: sharing, rating, analytics, sponsor videos and remote values.
class AdSponsor {
  public:
    AdSponsor() = delete;

    static void shareGame();
    static void RateGame();
    static void setFirebaseEvent(const std::string& name);
    static void showVideoSponsorAds();
    static void setFirebaseCurrentScreen(const std::string& name);
    // The remote display slot of dinosaur i, as text ("" when the host has none).
    static std::string Show_Level_No(int i);
    // The text of remote value n ("" when the host has none).
    static std::string MoreMethod(int n);
};

namespace bridge {
// The launch mode the host reports, or nothing when it has no such method.
std::optional<int> launchModeFromHost();
}  // namespace bridge
