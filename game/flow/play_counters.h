#pragma once

// How often each dinosaur and each of its sub-levels was opened, kept in the key-value store
// ("LevelPlay%d", "SubLevel%dPlay%d") and mirrored in LevelValue and SubLevelValue.

// Index of sub-level s of dinosaur L in SubLevelValue.
int subLevelIndex(int level, int subLevel);

// One more play: the stored count plus one, read back into its mirror.
void countLevelPlay(int level);
void countSubLevelPlay(int level, int subLevel);

// Refresh the mirrors from the store: LevelValue[1..MaxLevel], and sub-levels 1..3 of one dinosaur.
void readLevelPlays();
void readSubLevelPlays(int level);
