#pragma once

#include "eng/application.h"

namespace eng {
class Node;
}

// The game's application object: one per process, created by the entry hook.
class GameApplication : public eng::Application {
  public:
    ~GameApplication() override = default;

    bool onLaunched() override;
    void onBackground() override;
    void onForeground() override;
    void surfaceAttributes() override;

    // Asks the host how the game was opened and keeps the answer in UnistallSelect; a host
    // without the method leaves it as it was.
    static int isOpenFromList();
    // One second of play on a scene's layer: the ad clock, the music keep-alive and the room
    // left to the top banner.
    static void GetBannerHeight(eng::Node* node);
};
