/*
 * Defines the interstitial clock's counter and interval, both zero at load.
 */
#include "bridge/ad_clock.h"

int FullADTimeCount = 0;
int Firebase_FullADTimeCount = 0;
