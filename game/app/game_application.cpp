/*
 * Starts the game by preparing the view, restoring progress, starting the music and running the
 * first scene, and later halts and resumes the animation as the application leaves and returns.
 * The first-run record must be written before the opened level is read.
 */
#include "app/game_application.h"

#include "app/globals.h"
#include "app/screens.h"
#include "bridge/ad_sponsor.h"
#include "eng/audio.h"
#include "eng/director.h"
#include "eng/log.h"
#include "eng/scene.h"
#include "eng/store.h"
#include "eng/view.h"

namespace {

constexpr float kDesignWidth = 1024;
constexpr float kDesignHeight = 768;
constexpr const char* kMusic = "ZR_bg.mp3";

// Marks the first run and stores the starting dinosaur, flushing after each.
void recordFirstRun() {
    eng::KeyValueStore& store = eng::KeyValueStore::instance();
    // The flag is true once a first run has been recorded, so true here means a later run.
    if (store.getBool("isFirst")) return;
    store.setBool("isFirst", true);
    store.flush();
    store.setInt("OpenLevelNo", Open_Level_No);
    store.flush();
}

}  // namespace

void GameApplication::surfaceAttributes() {
    eng::View::setGLContextAttrs({8, 8, 8, 8, 24, 8, 0});
}

bool GameApplication::onLaunched() {
    eng::Director& director = eng::Director::instance();
    // A view set before launch, as by a test, is kept.
    if (!director.view()) director.setView(eng::View::create("Brimvale"));
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0 / 60.0);
    // Must precede the design size, after which this would no longer be the device's height. The
    // banner squeeze divides by it: a banner of 108 on a height of 1080 takes 0.1 off the layer's
    // scale.
    Device_Resosultion_Height = director.winSize().height;
    director.view()->setDesignResolutionSize(kDesignWidth, kDesignHeight, eng::View::Policy::ExactFit);

    recordFirstRun();
    // On a first run this reads back the value just stored.
    Open_Level_No = eng::KeyValueStore::instance().getInt("OpenLevelNo");
    eng::log("Open s No %d", Open_Level_No);

    eng::Audio& audio = eng::Audio::instance();
    audio.playMusic(kMusic, true);
    audio.setMusicVolume(0.2f);
    audio.setEffectsVolume(1.2f);

    isOpenFromList();

    if (eng::Scene* first = screens::loadingScreen()) {
        director.runWithScene(first);
    } else {
        eng::log("start-up: the start screen could not be built");
    }
    return true;
}

void GameApplication::onBackground() {
    eng::Director::instance().stopAnimation();
}

void GameApplication::onForeground() {
    eng::Director::instance().startAnimation();
}

int GameApplication::isOpenFromList() {
    if (std::optional<int> mode = bridge::launchModeFromHost()) UnistallSelect = *mode;
    return UnistallSelect;
}
