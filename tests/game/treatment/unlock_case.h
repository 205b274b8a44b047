#pragma once

#include <gtest/gtest.h>

#include <string>

#include "eng/testing/harness.h"

namespace treatment_test {

// The highest dinosaur opened before a level end and after it: the next one opens only when the
// level just played was the highest.
struct UnlockCase {
    const char* name;
    int openBefore;
    int openAfter;

    bool opens() const { return openAfter != openBefore; }
};

// The store after the level end: "OpenLevelNo" written with the new highest and flushed once when
// the next dinosaur opened; nothing written or flushed on a replay.
inline void expectUnlockStored(eng::testing::Harness& h, const UnlockCase& c) {
    const eng::StoreEntries& stored = h.store().contents();
    EXPECT_EQ(stored.count("OpenLevelNo") ? stored.at("OpenLevelNo").value : 0, c.opens() ? c.openAfter : 0);
    EXPECT_EQ(h.store().flushCount(), c.opens() ? 1 : 0);
}

inline std::string unlockCaseName(const ::testing::TestParamInfo<UnlockCase>& info) {
    return info.param.name;
}

}  // namespace treatment_test
