/*
 * Runs the desktop's audio backend on SDL's mixer and checks how effect ids relate to mixer
 * channels. An id belongs to the game and outlives its channel, while a channel is reused, so the
 * tests ask channelOf() for the link and then look at the channel through Mix_Paused. The sounds
 * are written to a temporary folder that the asset locator points to while a test runs. The last
 * test hands the backend to eng::Audio and checks the state the game sees.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <unistd.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "eng/assets.h"
#include "eng/audio.h"
#include "eng/testing/recorders.h"
#include "mixer_audio.h"
#include "mixer_backend.h"

namespace {

namespace fs = std::filesystem;

// One second of 16-bit mono silence: long enough to be still sounding when a test looks.
void writeWav(const fs::path& path) {
    const uint32_t rate = 44100, samples = rate, dataBytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // The size of all that follows this field: 4 bytes of "WAVE", 8 + 16 for the format chunk, 8
    // for the data header, then 44100 * 2 = 88200 bytes of sound, 88236 in total.
    u32(36 + dataBytes);
    out << "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    // Bytes per second, then bytes per sample frame and bits per sample; with one channel of 16
    // bits a frame is 2 bytes.
    u32(rate * 2);
    u16(2);
    u16(16);
    out << "data";
    u32(dataBytes);
    const std::string silence(dataBytes, '\0');
    out.write(silence.data(), silence.size());
}

// The real mixer on SDL's dummy audio driver: channels and their bookkeeping work, nothing is
// heard.
class MixerBackendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Has to be set before the mixer is opened, since SDL picks its driver at that moment.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        dir_ = fs::temp_directory_path() / ("desktop-mixer-" + std::to_string(getpid()));
        fs::create_directories(dir_);
        writeWav(dir_ / "beep.wav");
        std::ofstream(dir_ / "broken.wav") << "not a sound";
        eng::AssetLocator::instance().setFallbackDir(BRIMVALE_ASSETS_DIR);
        eng::AssetLocator::instance().setAssetsDir(dir_.string());
        backend_ = desktop::openMixerAudio();
        // Opening may yield a backend of another kind; the cast then gives null and the test is
        // skipped, as there are no channels to look at.
        mixer_ = dynamic_cast<desktop::MixerBackend*>(backend_.get());
        if (!mixer_) GTEST_SKIP() << "no dummy audio driver";
    }
    void TearDown() override {
        // The backend goes before the folder its sounds came from. After the last test the pointer
        // is already empty and this does nothing.
        backend_.reset();
        // The locator is shared by the whole process, so later tests must not be left with a
        // deleted folder.
        eng::AssetLocator::instance().setAssetsDir(BRIMVALE_ASSETS_DIR);
        fs::remove_all(dir_);
    }

    void play(uint32_t id, const char* file, bool loop = false) {
        eng::EffectParams p;
        p.loop = loop;
        mixer_->playEffect(id, file, p);
    }

    fs::path dir_;
    std::unique_ptr<eng::AudioBackend> backend_;
    // Borrowed from backend_, and valid only as long as that backend lives.
    desktop::MixerBackend* mixer_ = nullptr;
};

TEST_F(MixerBackendTest, StoppingAnOldIdLeavesTheEffectThatGotItsChannel) {
    play(1, "beep.wav");
    const int channel = mixer_->channelOf(1);
    ASSERT_GE(channel, 0);
    mixer_->stopEffect(1);
    EXPECT_FALSE(mixer_->isEffectAlive(1));
    play(2, "beep.wav");
    // The rest proves something only if the new effect really got the old one's channel.
    ASSERT_EQ(mixer_->channelOf(2), channel);
    // The game stops ids long after they ended; that must not cut the newer sound.
    mixer_->stopEffect(1);
    mixer_->pauseEffect(1);
    // Neither 0 nor 777 was ever played here; stopping them must not touch a channel.
    mixer_->stopEffect(0);
    mixer_->stopEffect(777);
    EXPECT_TRUE(mixer_->isEffectAlive(2));
    EXPECT_FALSE(Mix_Paused(channel));
}

TEST_F(MixerBackendTest, WhenEveryChannelIsBusyANewEffectIsSilentButKeepsItsId) {
    for (uint32_t id = 1; id <= desktop::MixerBackend::kChannels; ++id) {
        // Looping keeps the channels busy for the whole test, however slowly it runs.
        play(id, "beep.wav", true);
        ASSERT_GE(mixer_->channelOf(id), 0) << id;
    }
    const uint32_t extra = desktop::MixerBackend::kChannels + 1;
    play(extra, "beep.wav", true);
    // Without a channel the effect is still alive to the game, and stopping it ends it as usual.
    EXPECT_EQ(mixer_->channelOf(extra), -1);
    EXPECT_TRUE(mixer_->isEffectAlive(extra));
    mixer_->stopEffect(extra);
    EXPECT_FALSE(mixer_->isEffectAlive(extra));
    // A freed channel serves the next effect.
    mixer_->stopEffect(5);
    play(extra + 1, "beep.wav");
    EXPECT_GE(mixer_->channelOf(extra + 1), 0);
}

TEST_F(MixerBackendTest, MissingAndUndecodableFilesPlaySilentlyWithOneLogLineEach) {
    eng::testing::LogRecorder log;
    // The second round asks for the same files under new ids, which must not log again.
    for (int round = 0; round < 2; ++round) {
        play(10 + round, "nowhere.wav");
        play(20 + round, "broken.wav");
        mixer_->playMusic("nowhere.ogg", true);
    }
    play(30, "nowhere.wav", true);
    // A missing sound that does not loop is over at once, so nothing waits for it.
    EXPECT_FALSE(mixer_->isEffectAlive(10));
    EXPECT_FALSE(mixer_->isEffectAlive(20));
    EXPECT_TRUE(mixer_->isEffectAlive(30));  // a silent loop lasts until stopped
    int missing = 0, broken = 0, music = 0;
    for (const auto& line : log.all()) {
        // Each comparison adds 0 or 1, which counts the lines naming that file.
        missing += line.text.find("nowhere.wav") != std::string::npos;
        broken += line.text.find("broken.wav") != std::string::npos;
        music += line.text.find("nowhere.ogg") != std::string::npos;
    }
    EXPECT_EQ(missing, 1);
    EXPECT_EQ(broken, 1);
    EXPECT_EQ(music, 1);
}

TEST_F(MixerBackendTest, BackFromTheBackgroundOnlyWhatWasSoundingSoundsAgain) {
    play(1, "beep.wav", true);
    play(2, "beep.wav", true);
    play(3, "beep.wav", true);
    const int one = mixer_->channelOf(1), two = mixer_->channelOf(2), three = mixer_->channelOf(3);
    // Four cases meet here: 1 sounds throughout, 2 is paused before the suspension, 3 during it,
    // and 4 starts during it.
    mixer_->pauseEffect(2);
    mixer_->suspendOutput();
    EXPECT_TRUE(Mix_Paused(one));
    // Requests of the game while away are kept for the return.
    mixer_->pauseEffect(3);
    play(4, "beep.wav", true);
    const int four = mixer_->channelOf(4);
    ASSERT_GE(four, 0);
    EXPECT_TRUE(Mix_Paused(four));
    mixer_->resumeOutput();
    EXPECT_FALSE(Mix_Paused(one));
    EXPECT_TRUE(Mix_Paused(two));
    EXPECT_TRUE(Mix_Paused(three));
    EXPECT_FALSE(Mix_Paused(four));
    // The pause from before the trip is still an ordinary one that the game can lift.
    mixer_->resumeEffect(2);
    EXPECT_FALSE(Mix_Paused(two));
}

TEST_F(MixerBackendTest, GameAudioStateStaysLogicalOnTheMixer) {
    eng::Audio audio;
    audio.setBackend(std::move(backend_));
    const uint32_t a = audio.playEffect("beep.wav", true);
    const uint32_t b = audio.playEffect("nowhere.wav");
    // A missing file still gets an id of its own, higher than the one before.
    EXPECT_GT(b, a);
    audio.playMusic("nowhere.ogg");
    // The music has no file either, but to the game it is playing.
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.pauseAllEffects();
    audio.stopAllEffects();
    EXPECT_EQ(audio.liveEffectCount(), 0u);
    audio.setBackend(nullptr);
}

}  // namespace
