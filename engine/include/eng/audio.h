#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace eng {

// One call the game made to the audio engine, as the trace and the harness see it.
struct AudioEvent {
    enum class Op : uint8_t {
        Play,    // file, id, loop
        Stop,    // id
        Pause,   // id
        Resume,  // id
        PauseAll,
        ResumeAll,
        StopAll,
        MusicPlay,  // file, loop
        MusicPause,
        MusicResume,
        MusicStop,
        MusicVolume,    // value
        EffectsVolume,  // value
        Preload,        // file (recorder only, never traced)
    };
    Op op = Op::Play;
    std::string file;
    uint32_t id = 0;
    bool loop = false;
    float value = 0;
    bool operator==(const AudioEvent&) const = default;

    static AudioEvent of(Op op) {
        AudioEvent e;
        e.op = op;
        return e;
    }
    static AudioEvent play(std::string file, uint32_t id, bool loop) {
        AudioEvent e = of(Op::Play);
        e.file = std::move(file), e.id = id, e.loop = loop;
        return e;
    }
    static AudioEvent forId(Op op, uint32_t id) {
        AudioEvent e = of(op);
        e.id = id;
        return e;
    }
    static AudioEvent musicPlay(std::string file, bool loop) {
        AudioEvent e = of(Op::MusicPlay);
        e.file = std::move(file), e.loop = loop;
        return e;
    }
    static AudioEvent volume(Op op, float value) {
        AudioEvent e = of(op);
        e.value = value;
        return e;
    }
    static AudioEvent preload(std::string file) {
        AudioEvent e = of(Op::Preload);
        e.file = std::move(file);
        return e;
    }
};
// "play", "stop", "pause_all", ... as in the trace.
const char* audioOpName(AudioEvent::Op op);

struct EffectParams {
    bool loop = false;
    float pitch = 1;
    float pan = 0;
    float gain = 1;
};

// Sound output. The Audio front end keeps the state the game sees and calls the backend for every
// request, already resolved to ids: a backend must ignore ids it does not know (0, stopped, or
// ended) and never fail. Effect ids are unique for the process, so a backend can key its channels
// by them.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    // A file that cannot be found or decoded plays silently (log it once per name).
    virtual void playEffect(uint32_t id, const std::string& file, const EffectParams& params) = 0;
    virtual void stopEffect(uint32_t id) = 0;
    virtual void pauseEffect(uint32_t id) = 0;
    virtual void resumeEffect(uint32_t id) = 0;
    // The effects paused, resumed or stopped by the matching *All call of the game.
    virtual void pauseEffects(const std::vector<uint32_t>& ids) = 0;
    virtual void resumeEffects(const std::vector<uint32_t>& ids) = 0;
    virtual void stopEffects(const std::vector<uint32_t>& ids) = 0;
    // Whether the effect is still sounding or paused; false once it ended by itself. Backends that
    // never decode report true until it is stopped.
    virtual bool isEffectAlive(uint32_t id) const = 0;
    virtual void preloadEffect(const std::string& file) = 0;
    // Any value >= 0; the backend clamps to what it can do. Applies to playing and later effects.
    virtual void setEffectsVolume(float volume) = 0;

    // Starts `file` from its beginning, replacing any music playing or paused.
    virtual void playMusic(const std::string& file, bool loop) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void stopMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;

    // The host going to the background and back: silence the device and bring it back, without
    // touching any state the game can see.
    virtual void suspendOutput() {}
    virtual void resumeOutput() {}
};

// Silent; every effect lives until stopped.
std::unique_ptr<AudioBackend> makeNullAudioBackend();

// Silent, and keeps every request it got, preloads included (tests and the headless runner).
class RecordingAudioBackend : public AudioBackend {
  public:
    const std::vector<AudioEvent>& events() const { return events_; }
    void clearEvents() { events_.clear(); }
    // Ids started and not stopped since.
    bool isEffectAlive(uint32_t id) const override { return alive_.count(id) != 0; }
    int outputSuspensions() const { return suspensions_; }

    void playEffect(uint32_t id, const std::string& file, const EffectParams& params) override;
    void stopEffect(uint32_t id) override;
    void pauseEffect(uint32_t id) override;
    void resumeEffect(uint32_t id) override;
    void pauseEffects(const std::vector<uint32_t>& ids) override;
    void resumeEffects(const std::vector<uint32_t>& ids) override;
    void stopEffects(const std::vector<uint32_t>& ids) override;
    void preloadEffect(const std::string& file) override;
    void setEffectsVolume(float volume) override;
    void playMusic(const std::string& file, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;
    void suspendOutput() override { ++suspensions_; }
    void resumeOutput() override {}

  private:
    std::vector<AudioEvent> events_;
    std::unordered_set<uint32_t> alive_;
    int suspensions_ = 0;
};

// The game's audio engine. Its state is logical and the same on every backend: music counts as
// playing from playMusic until pause or stop even when the file is missing, and every effect gets
// an id (from 1, never 0, never reused until reset()).
class Audio {
  public:
    using Observer = std::function<void(const AudioEvent&)>;

    Audio();
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    static Audio& instance();

    // Installs a backend (null when given none). The logical state stays as it is.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }
    // Called for every request of the game except preloads (they are not part of the trace).
    void setObserver(Observer observer) { observer_ = std::move(observer); }
    // Back to a fresh process: no music, no effects, ids from 1, volumes 1, no observer.
    void reset();

    void playMusic(const std::string& file, bool loop = true);
    void pauseMusic();
    void resumeMusic();
    void stopMusic();
    bool isMusicPlaying() const { return music_ == MusicState::Playing; }
    const std::string& musicFile() const { return musicFile_; }
    void setMusicVolume(float volume);
    float musicVolume() const { return musicVolume_; }

    uint32_t playEffect(const std::string& file, bool loop = false, float pitch = 1, float pan = 0,
                        float gain = 1);
    void stopEffect(uint32_t id);
    void pauseEffect(uint32_t id);
    void resumeEffect(uint32_t id);
    // Pauses the effects playing now; resumeAllEffects resumes those it paused and still paused.
    void pauseAllEffects();
    void resumeAllEffects();
    // Stops playing and paused effects.
    void stopAllEffects();
    void setEffectsVolume(float volume);
    float effectsVolume() const { return effectsVolume_; }
    void preloadEffect(const std::string& file);

    // Host lifecycle: silences the output without changing anything the game sees.
    void suspendOutput() { backend_->suspendOutput(); }
    void resumeOutput() { backend_->resumeOutput(); }

    // Effects started and not stopped (nor ended) as far as the engine knows.
    std::size_t liveEffectCount() const { return effects_.size(); }

  private:
    enum class MusicState : uint8_t { Stopped, Playing, Paused };
    enum class EffectState : uint8_t { Playing, Paused, PausedByAll };

    void notify(AudioEvent ev) const;
    void forgetEnded();
    float checkedVolume(float volume, const char* what) const;

    std::unique_ptr<AudioBackend> backend_;
    Observer observer_;
    uint32_t nextId_ = 1;
    // By id, which is start order: the *All calls list their effects deterministically.
    std::map<uint32_t, EffectState> effects_;
    uint32_t playsSincePrune_ = 0;
    MusicState music_ = MusicState::Stopped;
    std::string musicFile_;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
};

}  // namespace eng
