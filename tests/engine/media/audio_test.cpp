/*
 * Drives eng::Audio from the game's side and checks both what it answers and what it passes down.
 * The fixture tests hand it a ChannelBackend, a small model of mixer channels, then read that
 * model's maps through a raw pointer to see what arrived. The recording tests instead compare
 * ordered event lists, one kept by a recording backend and one collected by an observer. Effect
 * ids tie the two sides together: Audio gives them out and the backend files its channel state
 * under them.
 */
#include <map>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "eng/audio.h"
#include "log_capture.h"

using eng::Audio;
using eng::AudioEvent;
using Op = eng::AudioEvent::Op;
using ::testing::ElementsAre;

namespace {

// What a real mixer would hear: the state of each channel, and effects that end by themselves.
class ChannelBackend final : public eng::AudioBackend {
  public:
    // An id missing from the map is a further condition: never started. Stopped is final for
    // set(); only a new playEffect() with the same id leaves it.
    enum class Ch { Playing, Paused, Stopped };
    // Reading with [] inserts a missing id as Playing, the enum's zero value, so use count() or
    // find() to check that an id is absent.
    std::map<uint32_t, Ch> channels;
    std::map<uint32_t, eng::EffectParams> params;
    std::string music;
    // Starts at a value the volume test does not expect, so a volume that never arrived shows up
    // as a mismatch.
    float effectsVolume = -1;

    // Changes the model directly, without a call through Audio, as when a clip runs out. The end
    // then shows only in what isEffectAlive() returns.
    void endByItself(uint32_t id) { channels[id] = Ch::Stopped; }

    // Assigns directly instead of going through set(), because it has to create the entry and may
    // start a Stopped id again. That happens after Audio::reset(), when ids begin at 1 once more.
    // The file name is ignored, so a missing file plays like any other.
    void playEffect(uint32_t id, const std::string&, const eng::EffectParams& p) override {
        channels[id] = Ch::Playing;
        params[id] = p;
    }
    void stopEffect(uint32_t id) override { set(id, Ch::Stopped); }
    void pauseEffect(uint32_t id) override { set(id, Ch::Paused); }
    void resumeEffect(uint32_t id) override { set(id, Ch::Playing); }
    // The group forms go through set() id by id, so an ended effect still on the list is passed
    // over and not brought back.
    void pauseEffects(const std::vector<uint32_t>& ids) override {
        for (auto id : ids) set(id, Ch::Paused);
    }
    void resumeEffects(const std::vector<uint32_t>& ids) override {
        for (auto id : ids) set(id, Ch::Playing);
    }
    void stopEffects(const std::vector<uint32_t>& ids) override {
        for (auto id : ids) set(id, Ch::Stopped);
    }
    // A paused channel counts as alive, since it can still be resumed. Unknown ids and stopped
    // channels do not.
    bool isEffectAlive(uint32_t id) const override {
        const auto it = channels.find(id);
        return it != channels.end() && it->second != Ch::Stopped;
    }
    void preloadEffect(const std::string&) override {}
    void setEffectsVolume(float v) override { effectsVolume = v; }
    // The name stays through a pause and is cleared only by stopMusic(), so an empty string means
    // that nothing is loaded, not that the music is silent.
    void playMusic(const std::string& file, bool) override { music = file; }
    void pauseMusic() override {}
    void resumeMusic() override {}
    void stopMusic() override { music.clear(); }
    void setMusicVolume(float) override {}

  private:
    // A stopped or ended channel stays stopped whatever comes later for its id.
    void set(uint32_t id, Ch ch) {
        // Uses find() and not [], so a command for an unknown id leaves no entry behind. The test
        // with ids 0 and 999 depends on this.
        const auto it = channels.find(id);
        if (it != channels.end() && it->second != Ch::Stopped) it->second = ch;
    }
};

class AudioTest : public ::testing::Test {
  protected:
    AudioTest() {
        auto backend = std::make_unique<ChannelBackend>();
        // The raw pointer has to be taken before the move, which leaves the unique_ptr empty.
        mixer = backend.get();
        audio.setBackend(std::move(backend));
    }
    Audio audio;
    // Not owned: audio holds the backend, so this is valid only while audio keeps it.
    ChannelBackend* mixer;
};

using Ch = ChannelBackend::Ch;

}  // namespace

// Ids count requests, not successes: the missing file uses up 2, and stopping 1 does not free it,
// so the third effect gets 3. Only reset() starts again from 1.
TEST_F(AudioTest, EffectIdsStartAtOneAndAreNeverReused) {
    const uint32_t a = audio.playEffect("toolPickUp.mp3");
    const uint32_t b = audio.playEffect("no such file.mp3");  // silent, still an id
    audio.stopEffect(a);
    const uint32_t c = audio.playEffect("toolPickUp.mp3");
    EXPECT_EQ(a, 1u);
    EXPECT_EQ(b, 2u);
    EXPECT_EQ(c, 3u);

    audio.reset();
    EXPECT_EQ(audio.playEffect("toolPickUp.mp3"), 1u);
}

// Tries an id that is never given out, one whose clip has ended and one not yet reached. The loop
// is the witness that a stray command does not land on another effect.
TEST_F(AudioTest, StoppingOrPausingZeroUnknownOrEndedIdsTouchesNothingElse) {
    const uint32_t loop = audio.playEffect("Spray.mp3", true);
    const uint32_t clip = audio.playEffect("Pluck.mp3");
    mixer->endByItself(clip);
    for (uint32_t id : {0u, clip, 999u}) {
        // Resume comes last, so a channel wrongly let out of Stopped would end up Playing and fail
        // the check below.
        audio.stopEffect(id);
        audio.pauseEffect(id);
        audio.resumeEffect(id);
    }
    EXPECT_EQ(mixer->channels[loop], Ch::Playing);
    EXPECT_EQ(mixer->channels[clip], Ch::Stopped);
    // count() does not insert, whereas [] would create the very entry this line says is absent.
    EXPECT_EQ(mixer->channels.count(0), 0u);
    EXPECT_EQ(mixer->channels.count(999), 0u);

    // A stopped loop stays stopped when its stale id is stopped again much later.
    audio.stopEffect(loop);
    audio.stopEffect(loop);
    EXPECT_EQ(mixer->channels[loop], Ch::Stopped);
}

TEST_F(AudioTest, EffectParamsReachTheBackend) {
    // The four values differ from the defaults and from each other, so swapped arguments would
    // show. The second effect then pins the defaults: no loop, pitch 1, pan 0, gain 1.
    const uint32_t id = audio.playEffect("DT_Shower.mp3", true, 1.5f, -0.5f, 0.25f);
    EXPECT_TRUE(mixer->params[id].loop);
    EXPECT_FLOAT_EQ(mixer->params[id].pitch, 1.5f);
    EXPECT_FLOAT_EQ(mixer->params[id].pan, -0.5f);
    EXPECT_FLOAT_EQ(mixer->params[id].gain, 0.25f);
    const uint32_t plain = audio.playEffect("Panel Entry.mp3");
    EXPECT_FALSE(mixer->params[plain].loop);
    EXPECT_FLOAT_EQ(mixer->params[plain].pitch, 1.0f);
    EXPECT_FLOAT_EQ(mixer->params[plain].pan, 0.0f);
    EXPECT_FLOAT_EQ(mixer->params[plain].gain, 1.0f);
}

// One Audio runs through the whole table, so a row starts from the state the row before it left,
// and moving or removing a row changes what the later ones should expect. The playing flag follows
// the requests: a missing file still counts as playing.
TEST_F(AudioTest, MusicPlayingStateIsLogical) {
    struct Step {
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*apply)(Audio&);
        bool playing;
        const char* file;
    };
    const Step steps[] = {
        {[](Audio&) {}, false, ""},
        {[](Audio& a) { a.pauseMusic(); }, false, ""},   // nothing to pause
        {[](Audio& a) { a.resumeMusic(); }, false, ""},  // nothing to resume
        {[](Audio& a) { a.playMusic("missing music.mp3", true); }, true, "missing music.mp3"},
        {[](Audio& a) { a.pauseMusic(); }, false, "missing music.mp3"},
        {[](Audio& a) { a.pauseMusic(); }, false, "missing music.mp3"},
        {[](Audio& a) { a.resumeMusic(); }, true, "missing music.mp3"},
        {[](Audio& a) { a.pauseMusic(); }, false, "missing music.mp3"},
        // play while paused starts the new file from the beginning
        {[](Audio& a) { a.playMusic("ZR_bg.mp3", true); }, true, "ZR_bg.mp3"},
        {[](Audio& a) { a.stopMusic(); }, false, ""},
        {[](Audio& a) { a.resumeMusic(); }, false, ""},  // a stopped music does not come back
        {[](Audio& a) { a.playMusic("ZR_bg.mp3", true); }, true, "ZR_bg.mp3"},
    };
    // Counts from 0, so "step 3" in a failure is the row that plays the missing file.
    int i = 0;
    for (const Step& s : steps) {
        s.apply(audio);
        EXPECT_EQ(audio.isMusicPlaying(), s.playing) << "step " << i;
        EXPECT_EQ(mixer->music, s.file) << "step " << i;
        ++i;
    }
}

TEST_F(AudioTest, VolumesReportWhatWasSetAndRejectNegatives) {
    audio.setMusicVolume(0.2f);
    audio.setEffectsVolume(1.2f);
    EXPECT_FLOAT_EQ(audio.musicVolume(), 0.2f);
    EXPECT_FLOAT_EQ(audio.effectsVolume(), 1.2f);
    EXPECT_FLOAT_EQ(mixer->effectsVolume, 1.2f);  // the backend clamps to what it can do

    // Set up after the valid volumes, so the count below covers just the two rejected ones, at one
    // line each.
    LogCapture log;
    audio.setEffectsVolume(-1.0f);
    audio.setMusicVolume(std::nanf(""));
    // Exact comparison is intended: a rejected value becomes 0, and a NaN that slipped through
    // would compare unequal.
    EXPECT_EQ(audio.effectsVolume(), 0.0f);
    EXPECT_EQ(audio.musicVolume(), 0.0f);
    EXPECT_EQ(log.lines.size(), 2u);
}

// Sets up an effect that plays, one paused by its own id, one that has ended and one started after
// the pause. Only the first belongs to the group that resume-all brings back.
TEST_F(AudioTest, PauseAllAndResumeAllTouchOnlyWhatPauseAllPaused) {
    const uint32_t playing = audio.playEffect("DT_Trimmer.mp3", true);
    const uint32_t pausedAlone = audio.playEffect("Spray.mp3", true);
    const uint32_t ended = audio.playEffect("Pluck.mp3");
    audio.pauseEffect(pausedAlone);
    mixer->endByItself(ended);

    audio.pauseAllEffects();
    EXPECT_EQ(mixer->channels[playing], Ch::Paused);
    const uint32_t later = audio.playEffect("toolPickUp.mp3");  // later effects play normally
    EXPECT_EQ(mixer->channels[later], Ch::Playing);

    audio.resumeAllEffects();
    EXPECT_EQ(mixer->channels[playing], Ch::Playing);
    EXPECT_EQ(mixer->channels[pausedAlone], Ch::Paused);  // paused by the game itself: stays
    EXPECT_EQ(mixer->channels[ended], Ch::Stopped);
    EXPECT_EQ(mixer->channels[later], Ch::Playing);

    // Paused by pause-all and never resumed: a stop-all still ends it, with the rest.
    audio.pauseAllEffects();
    audio.stopAllEffects();
    for (uint32_t id : {playing, pausedAlone, later}) EXPECT_EQ(mixer->channels[id], Ch::Stopped) << id;
    EXPECT_EQ(audio.liveEffectCount(), 0u);
    audio.resumeAllEffects();
    EXPECT_EQ(mixer->channels[playing], Ch::Stopped);
}

// The single resume removes the effect from the group, so the pause after it is the game's own and
// resume-all must leave it alone. Without that removal the channel would end up Playing.
TEST_F(AudioTest, ResumingOnePausedByPauseAllTakesItOutOfTheGroup) {
    const uint32_t a = audio.playEffect("a.mp3", true);
    audio.pauseAllEffects();
    audio.resumeEffect(a);
    audio.pauseEffect(a);
    audio.resumeAllEffects();
    EXPECT_EQ(mixer->channels[a], Ch::Paused);
}

TEST_F(AudioTest, EndedEffectsAreForgottenInLongSessions) {
    // Each clip ends right after it starts. Without any clean-up the count would reach 1000; the
    // loose bound of 100 allows ended ids to be dropped in batches.
    for (int i = 0; i < 1000; ++i) mixer->endByItself(audio.playEffect("tick.mp3"));
    EXPECT_LT(audio.liveEffectCount(), 100u);
}

TEST(AudioRecording, RecorderAndObserverLogTheSameCallsPreloadOnlyInTheRecorder) {
    Audio audio;
    auto owned = std::make_unique<eng::RecordingAudioBackend>();
    eng::RecordingAudioBackend* recorder = owned.get();
    audio.setBackend(std::move(owned));
    std::vector<AudioEvent> observed;
    // The callback holds observed by reference, so the vector must outlive the calls below.
    audio.setObserver([&](const AudioEvent& ev) { observed.push_back(ev); });

    audio.playMusic("ZR_bg.mp3", true);
    audio.setMusicVolume(0.2f);
    audio.setEffectsVolume(1.2f);
    audio.preloadEffect("bring2.mp3");
    const uint32_t id = audio.playEffect("DT_steam machine.mp3", true);
    // Id 0 belongs to no effect, yet the call is expected in both lists: they log what was asked,
    // not what it changed.
    audio.stopEffect(0);
    audio.pauseAllEffects();
    audio.suspendOutput();  // the host's background: nothing the game or the trace sees
    audio.resumeOutput();
    audio.resumeAllEffects();
    audio.stopEffect(id);
    audio.stopAllEffects();
    audio.pauseMusic();
    audio.resumeMusic();
    audio.stopMusic();

    const std::vector<AudioEvent> expected = {
        AudioEvent::musicPlay("ZR_bg.mp3", true),
        AudioEvent::volume(Op::MusicVolume, 0.2f),
        AudioEvent::volume(Op::EffectsVolume, 1.2f),
        AudioEvent::play("DT_steam machine.mp3", 1, true),
        AudioEvent::forId(Op::Stop, 0),
        AudioEvent::of(Op::PauseAll),
        AudioEvent::of(Op::ResumeAll),
        AudioEvent::forId(Op::Stop, 1),
        AudioEvent::of(Op::StopAll),
        AudioEvent::of(Op::MusicPause),
        AudioEvent::of(Op::MusicResume),
        AudioEvent::of(Op::MusicStop),
    };
    EXPECT_EQ(observed, expected);
    std::vector<AudioEvent> withPreload = expected;
    // Index 3 is just after the music and the two volumes, which is where preloadEffect() was
    // called.
    withPreload.insert(withPreload.begin() + 3, AudioEvent::preload("bring2.mp3"));
    EXPECT_EQ(recorder->events(), withPreload);
    // Suspending is counted apart from the events, so it can be checked without appearing in
    // either list.
    EXPECT_EQ(recorder->outputSuspensions(), 1);
    EXPECT_FALSE(audio.isMusicPlaying());
}

// These strings are the trace's vocabulary, so renaming one changes the trace. EXPECT_STREQ
// compares the text, not the pointers.
TEST(AudioRecording, OpNamesMatchTheTrace) {
    const std::pair<Op, const char*> names[] = {
        {Op::Play, "play"},
        {Op::Stop, "stop"},
        {Op::PauseAll, "pause_all"},
        {Op::ResumeAll, "resume_all"},
        {Op::StopAll, "stop_all"},
        {Op::MusicPlay, "music_play"},
        {Op::MusicPause, "music_pause"},
        {Op::MusicResume, "music_resume"},
        {Op::MusicStop, "music_stop"},
        {Op::MusicVolume, "music_volume"},
        {Op::EffectsVolume, "effects_volume"},
    };
    for (const auto& [op, name] : names) EXPECT_STREQ(eng::audioOpName(op), name);
}

// Runs with no backend set, so the answer comes from Audio's own state. Unlike pauseMusic(),
// suspending the output leaves that state as it was.
TEST(AudioRecording, BackgroundKeepsMusicPlayingForTheGame) {
    Audio audio;
    audio.playMusic("ZR_bg.mp3", true);
    audio.suspendOutput();
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.resumeOutput();
    EXPECT_TRUE(audio.isMusicPlaying());
}
