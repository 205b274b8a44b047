#pragma once

#include <vector>

// The dinosaurs 1..n ordered by how often each was picked, least played first; equal counts keep
// the order of their numbers. `counts` is indexed by dinosaur number (index 0 is not read).
std::vector<int> LeastPlayedOrder(const int* counts, int n);
