/*
 * Puts the store, the host and the audio on in-process backends and records what passes through
 * them. Each destructor detaches its recorder and installs a fresh backend, so code that runs
 * later does not meet the answers or values of a finished test.
 */
#include "eng/testing/service_recorders.h"

namespace eng::testing {

StoreRecorder::StoreRecorder() {
    KeyValueStore& store = KeyValueStore::instance();
    store.resetRecording();
    store.openMemory();
    // Observing starts last, so opening the backend adds nothing to the events.
    store.setObserver([this](const StoreEvent& e) { events_.push_back(e); });
}

StoreRecorder::~StoreRecorder() {
    KeyValueStore::instance().resetRecording();
    KeyValueStore::instance().openMemory();
}

HostRecorder::HostRecorder()
    : observer_(host::addCallObserver([this](const host::CallRecord& r) { calls_.push_back(r); })) {
    auto backend = std::make_unique<host::JsonHostBackend>();
    // The pointer is taken before ownership moves to the host layer. It serves the scripting
    // methods and is valid only while this backend stays installed.
    backend_ = backend.get();
    host::installBackend(std::move(backend));
}

HostRecorder::~HostRecorder() {
    host::removeCallObserver(observer_);
    host::installBackend(std::make_unique<host::JsonHostBackend>());
}

bool HostRecorder::load(const std::string& path, std::string* error) {
    auto backend = host::JsonHostBackend::fromFile(path, error);
    // When loading fails, the current backend and its answers stay in use. On success the new
    // backend takes over, so answers scripted earlier no longer apply.
    if (!backend) return false;
    backend_ = backend.get();
    host::installBackend(std::move(backend));
    return true;
}

AudioRecorder::AudioRecorder() {
    Audio& audio = Audio::instance();
    audio.reset();
    audio.setBackend(std::make_unique<RecordingAudioBackend>());
    audio.setObserver([this](const AudioEvent& e) { events_.push_back(e); });
}

AudioRecorder::~AudioRecorder() {
    Audio::instance().reset();
    Audio::instance().setBackend(makeNullAudioBackend());
}

std::vector<std::string> AudioRecorder::effectsPlayed() const {
    std::vector<std::string> out;
    for (const auto& e : events_) {
        if (e.op == AudioEvent::Op::Play) out.push_back(e.file);
    }
    return out;
}

std::vector<host::CallRecord> HostRecorder::callsOf(const std::string& method) const {
    std::vector<host::CallRecord> out;
    for (const auto& c : calls_) {
        if (c.method == method) out.push_back(c);
    }
    return out;
}

}  // namespace eng::testing
