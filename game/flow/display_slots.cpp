/*
 * Fetches the display slots from the host and turns them into a layout that is always a
 * permutation of 1 to n.
 */
#include "flow/display_slots.h"

#include <numeric>

#include "app/globals.h"
#include "bridge/ad_sponsor.h"
#include "eng/log.h"
#include "flow/remote_values.h"

namespace {
constexpr int kNoSlot = -1;
}  // namespace

void readRemoteDisplaySlots() {
    // The host counts from 0, the table from 1.
    for (int level = 1; level <= MaxLevel; ++level)
        Show_Lvl_Thumb[level] = remoteNumberOr(AdSponsor::Show_Level_No(level - 1), kNoSlot);
}

std::vector<int> remoteSlotLayout(const int* thumbs, int n) {
    std::vector<int> own(static_cast<std::size_t>(n + 1));
    std::iota(own.begin(), own.end(), 0);
    std::vector<int> slots = own;
    std::vector<bool> taken(static_cast<std::size_t>(n + 1), false);
    for (int level = 1; level <= n; ++level) {
        const int wanted = thumbs[level];
        const int slot = (wanted >= 1 && wanted <= n) ? wanted : level;
        // Falling back to the own slot can clash too: if dinosaur 1 is given slot 2 and dinosaur 2
        // has no number, both want 2.
        if (taken[static_cast<std::size_t>(slot)]) {
            eng::log("display slots: slot %d named twice, keeping the plain order", slot);
            return own;
        }
        taken[static_cast<std::size_t>(slot)] = true;
        slots[static_cast<std::size_t>(level)] = slot;
    }
    return slots;
}
