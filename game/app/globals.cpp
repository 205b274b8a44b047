/*
 * Defines the state shared between the screens, with the values it has at load.
 */
#include "app/globals.h"

int which_level = 3;
int sub_which_level = 0;
int Open_Level_No = 1;
int MaxLevel = 13;
int LevelValue[40] = {};
// Each dinosaur has 40 slots: sub-level 2 of dinosaur 3 is at 3 * 40 + 2 = 122.
int SubLevelValue[1600] = {};
int Show_Lvl_Thumb[40] = {};
int random_no[15] = {};
float StoreiconadX = 0;
float StoreiconadY = 0;
int UnistallSelect = 0;
float Device_Resosultion_Height = 0;
int FullADTimeCount = 0;
int NativeADTimeCount = 0;
int Firebase_FullADTimeCount = 0;
int Firebase_NativeADTimeCount = 0;
bool RateUsManage = false;
int app_cnt = 0;
int dino_sfx_cnt = 0;
QuorvexRewardListener* quorvexRewardListener = nullptr;
