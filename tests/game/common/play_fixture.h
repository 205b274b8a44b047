#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/globals.h"
#include "common/coin_panal.h"
#include "eng/audio.h"
#include "eng/host.h"
#include "eng/host_json.h"
#include "eng/layer.h"
#include "eng/log.h"
#include "eng/rng.h"
#include "eng/scene.h"
#include "eng/testing/harness.h"
#include "eng/testing/stub_scene.h"
#include "overlay_points.h"
#include "popups/popup_scenes.h"

namespace play_test {

inline constexpr const char* kActivity = "org/velmar/cpp/AppActivity";
inline constexpr const char* kQuorvex = "com/sdk/quorvex/QuorvexVelmar";
inline constexpr const char* kText = "()Ljava/lang/String;";

// Puts every game global back to its value at load.
inline void resetGameGlobals() {
    which_level = 3;
    sub_which_level = 0;
    Open_Level_No = 1;
    for (int& v : random_no) v = 0;
    StoreiconadX = StoreiconadY = 0;
    UnistallSelect = 0;
    Device_Resosultion_Height = 0;
    FullADTimeCount = NativeADTimeCount = 0;
    Firebase_FullADTimeCount = Firebase_NativeADTimeCount = 0;
    RateUsManage = false;
    app_cnt = dino_sfx_cnt = 0;
}

// A headless engine with a recording audio backend and a scripted host that starts without any
// method; the game globals at their load values.
class PlayFixture : public ::testing::Test {
  protected:
    PlayFixture() {
        eng::rng::setMasterSeed(1);
        auto backend = std::make_unique<eng::RecordingAudioBackend>();
        audio = backend.get();
        eng::Audio::instance().reset();
        eng::Audio::instance().setBackend(std::move(backend));
        auto hostBackend = std::make_unique<eng::host::JsonHostBackend>();
        host = hostBackend.get();
        eng::host::installBackend(std::move(hostBackend));
        resetGameGlobals();
    }
    ~PlayFixture() override {
        eng::host::installBackend(nullptr);
        eng::Audio::instance().reset();
    }

    // A 4:3 device of the given pixel height, known to the game as well.
    void useDevice(float deviceHeight = 1536) {
        h.setDeviceSize(deviceHeight * 4 / 3, deviceHeight);
        Device_Resosultion_Height = deviceHeight;
    }

    // Runs a scene with one empty play layer on a 4:3 device of the given pixel height.
    eng::Layer* runPlayLayer(float deviceHeight = 1536) {
        useDevice(deviceHeight);
        eng::Scene* scene = eng::Scene::create();
        eng::Layer* layer = eng::Layer::create();
        layer->setName("play");
        scene->addChild(layer);
        h.runScene(scene);
        return layer;
    }

    // Runs `scene` for one frame and hands back its layer.
    template <class L>
    L* runLayerScene(eng::Scene* scene) {
        EXPECT_NE(scene, nullptr);
        if (!scene) return nullptr;
        h.runScene(scene);
        h.step();
        return static_cast<L*>(scene->children().front());
    }

    void stub(const std::string& name, eng::testing::StubOptions options = {}) {
        h.registry().override(name, eng::testing::StubScene::factory(name, options));
    }

    // The screens the overlay opens stand in as stubs; the pause popup pops itself.
    void stubOverlayScreens() {
        stub("Loading_AD");
        stub("Exit_PopUp_Ad_View", eng::testing::StubOptions::popping(0.2));
    }

    // The real popup scenes in place of their stubs; the overlay's screens stay stubbed.
    void useRealPopups() {
        h.registry().clearOverrides();
        stubOverlayScreens();
        registerPopupScenes();
    }

    // The native-ad and full-ad intervals out of reach unless a test brings them near.
    void keepAdIntervalsAway() {
        Firebase_NativeADTimeCount = 100000;
        Firebase_FullADTimeCount = 100000;
    }

    // Effect files started, in order.
    std::vector<std::string> played() const {
        std::vector<std::string> files;
        for (const eng::AudioEvent& e : audio->events())
            if (e.op == eng::AudioEvent::Op::Play) files.push_back(e.file);
        return files;
    }
    int playedCount(const std::string& file) const {
        int n = 0;
        for (const std::string& f : played()) n += f == file;
        return n;
    }
    std::vector<uint32_t> stoppedIds() const {
        std::vector<uint32_t> ids;
        for (const eng::AudioEvent& e : audio->events())
            if (e.op == eng::AudioEvent::Op::Stop) ids.push_back(e.id);
        return ids;
    }
    int hostCalls(const std::string& method) { return static_cast<int>(h.host().callsOf(method).size()); }

    // The level-complete popup stands open over the finished treatment; its Next leads to the
    // loading screen of the next sub-level, and no picture was missing on the way.
    void expectNextLeadsOn(coin_panal* overlay) {
        EXPECT_EQ(overlay->levelCompletePopup()->scaleX(), 1);
        h.tap(kPopupNext);
        h.advance(1.0);
        EXPECT_EQ(h.runningSceneName(), "Loading_AD");
        EXPECT_EQ(sub_which_level, 4);
        for (const std::string& line : h.log().lines("asset"))
            EXPECT_EQ(line.find("missing"), std::string::npos) << line;
    }

    eng::testing::Harness h;
    eng::RecordingAudioBackend* audio = nullptr;
    eng::host::JsonHostBackend* host = nullptr;
};

}  // namespace play_test
