#pragma once

#include <string>
#include <vector>

#include "eng/host.h"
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

// Every call into the host application, found or not.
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

  private:
    std::vector<host::CallRecord> calls_;
    int observer_;
};

}  // namespace eng::testing
