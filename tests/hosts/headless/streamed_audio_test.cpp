// The runner's audio keeps only what is sounding: one-shots end a minute after they started,
// loops sound until stopped, so hours of play keep no growing list of effects.
#include <gtest/gtest.h>

#include "eng/audio.h"
#include "streamed_audio.h"

TEST(StreamedAudio, OneShotsEndAfterAMinuteLoopsWhenStopped) {
    double now = 0;
    auto owned = std::make_unique<headless::StreamedAudioBackend>([&now] { return now; });
    headless::StreamedAudioBackend* backend = owned.get();
    eng::Audio& audio = eng::Audio::instance();
    audio.reset();
    audio.setBackend(std::move(owned));

    const uint32_t loop = audio.playEffect("loop.mp3", true);
    const uint32_t first = audio.playEffect("tap.mp3");
    EXPECT_TRUE(backend->isEffectAlive(first));
    now = 59;
    EXPECT_TRUE(backend->isEffectAlive(first));
    now = 61;
    EXPECT_FALSE(backend->isEffectAlive(first));
    EXPECT_TRUE(backend->isEffectAlive(loop));

    // An hour of a tap a second: what the engine and the backend hold stays at a minute's worth.
    for (int s = 0; s < 3600; ++s) {
        now += 1;
        audio.playEffect("tap.mp3");
    }
    EXPECT_LE(backend->sounding(), 62u);
    EXPECT_LE(audio.liveEffectCount(), 200u);

    audio.stopEffect(loop);
    EXPECT_FALSE(backend->isEffectAlive(loop));
    audio.stopAllEffects();
    EXPECT_EQ(backend->sounding(), 0u);
    audio.setBackend(nullptr);
    audio.reset();
}
