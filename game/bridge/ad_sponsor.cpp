/*
 * Forwards the game's requests to static methods of the host through shared call helpers. The
 * launch mode query calls the host layer directly, because it has to tell a missing method from a
 * real answer.
 */
#include "bridge/ad_sponsor.h"

#include "bridge/host_methods.h"

using namespace bridge::methods;

void AdSponsor::shareGame() {
    bridge::call(kShareLink);
}

void AdSponsor::RateGame() {
    bridge::call(kReviewPopup);
}

void AdSponsor::setFirebaseEvent(const std::string& name) {
    bridge::call(kFirebaseEvent, name);
}

void AdSponsor::showVideoSponsorAds() {
    bridge::call(kShowVideoSponsor);
}

void AdSponsor::setFirebaseCurrentScreen(const std::string& name) {
    bridge::call(kScreenViewName, name);
}

std::string AdSponsor::Show_Level_No(int i) {
    return bridge::callText(kShowLevelCall, int32_t{i});
}

std::string AdSponsor::MoreMethod(int n) {
    return bridge::callText(kMoreCall, int32_t{n});
}

namespace bridge {

std::optional<int> launchModeFromHost() {
    auto r = eng::host::callStatic(kIsOpenFromList.cls, kIsOpenFromList.name, kIsOpenFromList.sig);
    // Returning nothing, rather than 0, lets the caller keep its earlier mode.
    if (!r.found) return std::nullopt;
    // The answer must hold an int32_t, as std::get throws on any other type.
    return std::get<int32_t>(r.value);
}

}  // namespace bridge
