#pragma once

#include <vector>

// The display slot of each dinosaur in the ordinary dinosaur list, as the host serves it.

// Asks the host for the slot of every dinosaur into Show_Lvl_Thumb[1..MaxLevel]; -1 where it has
// no number.
void readRemoteDisplaySlots();

// The slot of each dinosaur 1..n (index 0 unused) from the remote slots `thumbs` (indexed by
// dinosaur number): the remote value where it is 1..n, else the dinosaur's own slot. A layout in
// which two dinosaurs would share a slot is not used: then every dinosaur keeps its own slot, so
// that no button covers another and every slot stays filled.
std::vector<int> remoteSlotLayout(const int* thumbs, int n);
