/*
 * Keeps play counts in the key-value store and mirrors them in the global arrays LevelValue and
 * SubLevelValue, which the menus read. Counting updates both, while the read functions refresh the
 * arrays from the store.
 */
#include "flow/play_counters.h"

#include <string>

#include "app/globals.h"
#include "eng/log.h"
#include "eng/store.h"

namespace {

constexpr int kLevelSlots = 40;
constexpr int kSubLevelSlots = 1600;

std::string levelKey(int level) {
    return eng::format("LevelPlay%d", level);
}

std::string subLevelKey(int level, int subLevel) {
    return eng::format("SubLevel%dPlay%d", level, subLevel);
}

// Adds one to the stored count and gives back what the store now holds.
int increment(const std::string& key) {
    auto& store = eng::KeyValueStore::instance();
    store.setInt(key, store.getInt(key, 0) + 1);
    return store.getInt(key, 0);
}

bool levelInRange(int level) {
    return level >= 0 && level < kLevelSlots;
}

bool subLevelInRange(int level, int subLevel) {
    const int i = subLevelIndex(level, subLevel);
    // The test on subLevel itself matters: level 1 with sub-level 40 gives index 80, which belongs
    // to level 2 with sub-level 0.
    return subLevel >= 0 && subLevel < kLevelSlots && i >= 0 && i < kSubLevelSlots;
}

}  // namespace

int subLevelIndex(int level, int subLevel) {
    // Rows of 40 for each level: level 3, sub-level 2 is entry 122.
    return level * kLevelSlots + subLevel;
}

void countLevelPlay(int level) {
    // The store is updated even for a level outside the array; only the mirror is skipped.
    const int value = increment(levelKey(level));
    if (levelInRange(level)) LevelValue[level] = value;
}

void countSubLevelPlay(int level, int subLevel) {
    const int value = increment(subLevelKey(level, subLevel));
    if (subLevelInRange(level, subLevel)) SubLevelValue[subLevelIndex(level, subLevel)] = value;
}

void readLevelPlays() {
    auto& store = eng::KeyValueStore::instance();
    for (int level = 1; level <= MaxLevel && levelInRange(level); ++level)
        LevelValue[level] = store.getInt(levelKey(level), 0);
}

void readSubLevelPlays(int level) {
    auto& store = eng::KeyValueStore::instance();
    for (int s = 1; s <= 3; ++s)
        if (subLevelInRange(level, s))
            SubLevelValue[subLevelIndex(level, s)] = store.getInt(subLevelKey(level, s), 0);
}
