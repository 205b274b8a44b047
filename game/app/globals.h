#pragma once

// The game state shared between screens and play scenes, each at its value when the library is
// loaded. Nothing here is reset by the game; only Open_Level_No is carried to the next run, through
// the store.

class QuorvexRewardListener;

// The current dinosaur, 1 to MaxLevel.
extern int which_level;
// The current sub-level: 1 excavation, 2 jigsaw, 3 treatment, 4 back to the dinosaur list.
extern int sub_which_level;
// The highest dinosaur opened by finishing treatments; stored under "OpenLevelNo".
extern int Open_Level_No;
// The number of dinosaurs.
extern int MaxLevel;
// Play count of dinosaur L at index L; mirror of "LevelPlay%d".
extern int LevelValue[40];
// Play count of sub-level s of dinosaur L at index L * 40 + s; mirror of "SubLevel%dPlay%d".
extern int SubLevelValue[1600];
// Remote display slot of each dinosaur in the dinosaur list, -1 when the host gives none.
extern int Show_Lvl_Thumb[40];
// A random permutation of 1..n at indices 1..n (index 0 is never written).
extern int random_no[15];
// Design position of the current screen's icon ad; an x of 0 or less means it shows none.
extern float StoreiconadX;
extern float StoreiconadY;
// The launch mode the host reports.
extern int UnistallSelect;
// The device's screen height in pixels, taken at start-up before the design size is set.
extern float Device_Resosultion_Height;
// The ad clock: seconds of play since the last interstitial and since the last native-ad popup,
// and the remote intervals they are compared with.
extern int FullADTimeCount;
extern int NativeADTimeCount;
extern int Firebase_FullADTimeCount;
extern int Firebase_NativeADTimeCount;
// True on every start after the first: the inter-level loading screen then asks for a rating.
extern bool RateUsManage;
// The praise-voice and dinosaur-voice counters of the hint layers.
extern int app_cnt;
extern int dino_sfx_cnt;
// The registered reward listener; the game registers none.
extern QuorvexRewardListener* quorvexRewardListener;
