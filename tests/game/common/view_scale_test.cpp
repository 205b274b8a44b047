/*
 * Checks the once-a-second tick that viewScale starts on a play layer: it squeezes the layer to
 * make room for a banner, advances the ad clocks and restarts stopped music. The host is scripted
 * with banner heights, and the tests move time on and look at the layer's scale, the global
 * counters, the host calls and the audio events. The first tick runs inside viewScale itself, so
 * counts and answers are one ahead of the whole seconds passed.
 */
#include "common/view_scale.h"
#include "bridge/quorvex.h"
#include "eng/actions.h"
#include "eng/audio.h"
#include "eng/director.h"
#include "play_fixture.h"

namespace {

using namespace play_test;

class TickTest : public PlayFixture {
  protected:
    // The play layer on a device 1080 pixels high, the host answering these banner heights in turn.
    eng::Layer* tickingLayer(std::vector<std::string> heights) {
        std::vector<eng::host::Value> answers(heights.begin(), heights.end());
        // The answers must be in place before viewScale, because its immediate first tick already
        // asks for a height.
        host->answers(kQuorvex, "bannerHeight", kText, answers);
        eng::Layer* layer = runPlayLayer(1080);
        viewScale(layer);
        return layer;
    }
    std::vector<eng::AudioEvent::Op> musicOps() const {
        std::vector<eng::AudioEvent::Op> ops;
        // Leaves out the start and stop of effects, so volume changes are kept beside the music
        // events.
        for (const eng::AudioEvent& e : audio->events())
            if (e.op != eng::AudioEvent::Op::Play && e.op != eng::AudioEvent::Op::Stop) ops.push_back(e.op);
        return ops;
    }
};

TEST_F(TickTest, BannerSqueezeWaitsForAHeightAndHappensOnce) {
    eng::Layer* layer = tickingLayer({"0", "0", "0", "90", "200"});
    EXPECT_EQ(layer->scaleY(), 1.0f);
    EXPECT_EQ(layer->anchorPoint(), (eng::Vec2{0.5f, 0.0f}));
    // Ticks at 0, 1 and 2 s use up the three zeros. The tick at 3 s gets 90 and scales to 1 -
    // 90/1080, about 0.917; after that the host is not asked again, so 200 is never read.
    h.advance(2.05);
    EXPECT_EQ(layer->scaleY(), 1.0f);
    h.advance(1.0);
    EXPECT_FLOAT_EQ(layer->scaleY(), 1.0f - 90.0f / 1080.0f);
    EXPECT_EQ(layer->scaleX(), 1.0f);
    h.advance(3.0);
    EXPECT_FLOAT_EQ(layer->scaleY(), 1.0f - 90.0f / 1080.0f);
    EXPECT_EQ(hostCalls("bannerHeight"), 4);
}

TEST_F(TickTest, BannerHeightsThatLeaveNoRoomAreIgnoredAndRetried) {
    // 1080 would squeeze the layer to nothing, 5000 would turn it over, -90 would stretch it,
    // 99999999999 does not fit 32 bits and "abc" is no number. The sixth answer, 90, arrives with
    // the fifth advance.
    eng::Layer* layer = tickingLayer({"1080", "5000", "-90", "99999999999", "abc", "90"});
    for (int tick = 0; tick < 5; ++tick) {
        EXPECT_EQ(layer->scaleY(), 1.0f) << "tick " << tick;
        h.advance(1.0);
    }
    EXPECT_FLOAT_EQ(layer->scaleY(), 1.0f - 90.0f / 1080.0f);
}

TEST_F(TickTest, UnknownDeviceHeightNeverSqueezes) {
    eng::Layer* layer = tickingLayer({"90"});
    Device_Resosultion_Height = 0;
    layer->setScaleY(1.0f);
    h.advance(1.0);
    EXPECT_EQ(layer->scaleY(), 1.0f);
}

TEST_F(TickTest, TouchesStayInDesignCoordinatesOnASqueezedLayer) {
    eng::Layer* layer = tickingLayer({"90"});
    eng::Vec2 seen;
    eng::TouchListener* l = eng::TouchListener::create();
    l->onBegan = [&](eng::Touch* t, eng::Event*) { return seen = layer->convertTouchToNodeSpace(t), true; };
    eng::Director::instance().eventDispatcher().addListener(l, layer);
    // Design point (300, 200) of the layer shows at y 200 * (1 - 90/1080) on the screen.
    h.tap({300, 200 * (1 - 90.0f / 1080)});
    EXPECT_NEAR(seen.x, 300, 0.01);
    EXPECT_NEAR(seen.y, 200, 0.01);
}

TEST_F(TickTest, InterstitialWaitsForTheIntervalOnTheTickingClock) {
    Firebase_FullADTimeCount = 60;
    // The immediate tick makes 59, one short of the interval of 60. One second later the clock
    // reaches 60, the ad is requested and the count returns to 0.
    FullADTimeCount = 58;
    tickingLayer({"0"});  // one tick at once
    EXPECT_EQ(FullADTimeCount, 59);
    Quorvex::showInterstitialAds();
    EXPECT_EQ(hostCalls("interstitialAd"), 0);
    h.advance(1.0);
    Quorvex::showInterstitialAds();
    EXPECT_EQ(hostCalls("interstitialAd"), 1);
    EXPECT_EQ(FullADTimeCount, 0);
}

TEST_F(TickTest, ClockStandsStillUnderAPushedScene) {
    eng::Layer* layer = tickingLayer({"0"});
    h.advance(3.0);
    const int full = FullADTimeCount, native = NativeADTimeCount;
    // One tick at once and three more in 3 s.
    EXPECT_EQ(full, 4);
    layer->runAction(eng::Call::create([] {
        eng::Director::instance().pushScene(
            eng::testing::StubScene::create("Exit_PopUp_Ad_View", eng::testing::StubOptions::popping(30)));
    }));
    h.advance(30.0);
    EXPECT_EQ(FullADTimeCount, full);
    EXPECT_EQ(NativeADTimeCount, native);
    h.advance(1.1);
    EXPECT_EQ(FullADTimeCount, full + 1);
}

TEST_F(TickTest, BackgroundStopsTheClock) {
    tickingLayer({"0"});
    eng::Director::instance().stopAnimation();
    // The ten seconds in the background are not made up later: the count stays at 1 and resumes
    // with 2.
    h.advance(10.0);
    EXPECT_EQ(FullADTimeCount, 1);
    eng::Director::instance().startAnimation();
    h.advance(1.0);
    EXPECT_EQ(FullADTimeCount, 2);
}

TEST_F(TickTest, StoppedMusicStartsAgainQuietlyAtTheNextTick) {
    eng::Audio::instance().playMusic("ZR_bg.mp3", true);
    tickingLayer({"0"});
    audio->clearEvents();
    h.advance(2.0);
    EXPECT_TRUE(musicOps().empty()) << "music that plays is left alone";

    eng::Audio::instance().stopMusic();
    // Drops the stop event itself, so that the list below holds just what the tick does.
    audio->clearEvents();
    h.advance(1.0);
    using Op = eng::AudioEvent::Op;
    EXPECT_EQ(musicOps(), (std::vector<Op>{Op::MusicPlay, Op::MusicVolume, Op::EffectsVolume}));
    EXPECT_EQ(audio->events()[0], eng::AudioEvent::musicPlay("ZR_bg.mp3", true));
    EXPECT_FLOAT_EQ(eng::Audio::instance().musicVolume(), 0.1f);
    EXPECT_FLOAT_EQ(eng::Audio::instance().effectsVolume(), 1.2f);
}

TEST_F(TickTest, IconAdRectangleIsSentInScreenPixels) {
    runPlayLayer(1536);
    Quorvex::showIconAd(934, 676, 100, 100);
    const auto calls = h.host().callsOf("showIconAd");
    ASSERT_EQ(calls.size(), 1u);
    std::vector<int32_t> sent;
    for (const auto& a : calls[0].args) sent.push_back(std::get<int32_t>(a));
    // The device is twice the design size, and the centre becomes a top-left corner with y counted
    // downwards: (934 - 50) * 2 = 1768 and (768 - 676 - 50) * 2 = 84.
    EXPECT_EQ(sent, (std::vector<int32_t>{1768, 84, 200, 200}));
}

}  // namespace
