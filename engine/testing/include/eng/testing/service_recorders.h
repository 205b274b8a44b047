#pragma once

#include <string>
#include <vector>

#include "eng/audio.h"
#include "eng/host.h"
#include "eng/host_json.h"
#include "eng/store.h"

namespace eng::testing {

// The key-value store on a memory backend, with every change the game makes recorded.
class StoreRecorder {
  public:
    StoreRecorder();
    ~StoreRecorder();
    StoreRecorder(const StoreRecorder&) = delete;
    StoreRecorder& operator=(const StoreRecorder&) = delete;

    const std::vector<StoreEvent>& events() const { return events_; }
    int flushCount() const { return KeyValueStore::instance().flushCount(); }
    // A value left by an earlier run (not recorded).
    void set(const std::string& key, StoreValue value) { KeyValueStore::instance().preset(key, value); }
    void clear() { KeyValueStore::instance().clear(); }
    const StoreEntries& contents() const { return KeyValueStore::instance().contents(); }

  private:
    std::vector<StoreEvent> events_;
};

// The host application: an in-process host whose methods are all missing until a test gives
// them answers, with every call into it recorded, found or not.
class HostRecorder {
  public:
    HostRecorder();
    ~HostRecorder();
    HostRecorder(const HostRecorder&) = delete;
    HostRecorder& operator=(const HostRecorder&) = delete;

    const std::vector<host::CallRecord>& calls() const { return calls_; }
    // Calls of one method, in order.
    std::vector<host::CallRecord> callsOf(const std::string& method) const;
    void clear() { calls_.clear(); }

    // Scripted answers; each makes the method present (an empty sig matches any signature).
    void answer(std::string_view cls, std::string_view method, std::string_view sig, host::Value value) {
        backend_->answer(cls, method, sig, std::move(value));
    }
    void answers(std::string_view cls, std::string_view method, std::string_view sig,
                 std::vector<host::Value> values) {
        backend_->answers(cls, method, sig, std::move(values));
    }
    void answerByArg(std::string_view cls, std::string_view method, std::string_view sig, std::string key,
                     host::Value value) {
        backend_->answerByArg(cls, method, sig, std::move(key), std::move(value));
    }
    void answerFn(std::string_view cls, std::string_view method, std::string_view sig,
                  host::JsonHostBackend::AnswerFn fn) {
        backend_->answerFn(cls, method, sig, std::move(fn));
    }
    void remove(std::string_view cls, std::string_view method) { backend_->remove(cls, method); }
    // Answers from a host file like the runner's --host; false (and *error) when it is malformed.
    bool load(const std::string& path, std::string* error);

  private:
    std::vector<host::CallRecord> calls_;
    int observer_;
    host::JsonHostBackend* backend_ = nullptr;
};

// The recording audio backend: no sound, every event kept (preloads included).
class AudioRecorder {
  public:
    AudioRecorder();
    ~AudioRecorder();
    AudioRecorder(const AudioRecorder&) = delete;
    AudioRecorder& operator=(const AudioRecorder&) = delete;

    const std::vector<AudioEvent>& events() const { return events_; }
    // Files of the effects started, in order.
    std::vector<std::string> effectsPlayed() const;
    void clear() { events_.clear(); }

  private:
    std::vector<AudioEvent> events_;
};

}  // namespace eng::testing
