/*
 * Fills a vector with 1..n and stable-sorts it by count; a negative n gives an empty result.
 */
#include "flow/least_played_order.h"

#include <algorithm>
#include <numeric>

std::vector<int> LeastPlayedOrder(const int* counts, int n) {
    std::vector<int> order(static_cast<std::size_t>(std::max(n, 0)));
    std::iota(order.begin(), order.end(), 1);
    std::stable_sort(order.begin(), order.end(), [counts](int a, int b) { return counts[a] < counts[b]; });
    return order;
}
