/*
 * Maps dinosaur numbers to analytics names by position, so reordering the array would report plays
 * under another dinosaur's name.
 */
#include "flow/dino_names.h"

#include <array>

#include "bridge/ad_sponsor.h"

namespace {
constexpr std::array<const char*, 13> kDinoNames = {
    "Xavier", "Alex",    "Jaboy",  "Raptor", "Ttrex", "Dineson", "Beban",
    "Stego",  "Tyranno", "Bronto", "Deinos", "Goro",  "Kintaro",
};
}  // namespace

const char* dinoScreenName(int level) {
    if (level < 1 || level > static_cast<int>(kDinoNames.size())) return nullptr;
    return kDinoNames[static_cast<std::size_t>(level - 1)];
}

void sendDinoScreenName(int level) {
    // A null name ends here and never reaches the host call.
    if (const char* name = dinoScreenName(level)) AdSponsor::setFirebaseCurrentScreen(name);
}
