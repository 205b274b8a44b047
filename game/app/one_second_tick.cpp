#include "app/game_application.h"
#include "app/globals.h"
#include "bridge/quorvex.h"
#include "common/banner_room.h"
#include "eng/audio.h"
#include "eng/node.h"

namespace {

constexpr const char* kMusic = "ZR_bg.mp3";

void keepMusicAlive() {
    eng::Audio& audio = eng::Audio::instance();
    if (audio.isMusicPlaying()) return;
    audio.playMusic(kMusic, true);
    audio.setMusicVolume(0.1f);
    audio.setEffectsVolume(1.2f);
}

// Shrinks the layer towards the bottom edge by the banner's share of the screen, once per scene:
// after the first squeeze its scale is no longer 1 and later heights are ignored.
void squeezeUnderBanner(eng::Node* node) {
    if (node->scaleY() != 1.0f) return;
    node->setAnchorPoint({0.5f, 0.0f});
    const int h = usableBannerHeight(Quorvex::getBannerHeight());
    if (h > 0) node->setScaleY(node->scaleY() - static_cast<float>(h) / Device_Resosultion_Height);
}

}  // namespace

void GameApplication::GetBannerHeight(eng::Node* node) {
    ++FullADTimeCount;
    ++NativeADTimeCount;
    keepMusicAlive();
    squeezeUnderBanner(node);
}
