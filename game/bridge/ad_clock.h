#pragma once

// The interstitial clock: seconds of play ticking since the last interstitial, and the remote
// interval it has to reach before the next one is shown.
extern int FullADTimeCount;
extern int Firebase_FullADTimeCount;
