#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace eng {

// A stored value: the store keeps bools and ints apart so the file reads naturally, but either
// reads as the other (a bool as 0/1, an int as != 0).
struct StoreValue {
    enum class Type : uint8_t { Bool, Int };
    Type type = Type::Int;
    int value = 0;

    static StoreValue ofBool(bool b) { return {Type::Bool, b ? 1 : 0}; }
    static StoreValue ofInt(int v) { return {Type::Int, v}; }
    bool operator==(const StoreValue&) const = default;
};

using StoreEntries = std::map<std::string, StoreValue>;

// One change the game made to the store, for the trace and the test harness.
struct StoreEvent {
    enum class Op : uint8_t { SetBool, SetInt, Flush };
    Op op = Op::Flush;
    std::string key;  // empty for Flush
    int value = 0;    // 0/1 for SetBool; unused for Flush
    bool operator==(const StoreEvent&) const = default;
};
const char* storeOpName(StoreEvent::Op op);  // "set_bool", "set_int", "flush"

// Where the values live between runs.
class StoreBackend {
  public:
    virtual ~StoreBackend() = default;
    // What the backend holds now; a backend that cannot read its data logs once and returns
    // nothing.
    virtual StoreEntries load() = 0;
    // Makes `entries` durable; false when it could not (the values stay in memory).
    virtual bool save(const StoreEntries& entries) = 0;
};

// Keeps everything in memory (tests); "durable" for the life of the backend.
std::unique_ptr<StoreBackend> makeMemoryStoreBackend(StoreEntries initial = {});
// A JSON object in `path`, e.g. {"level": 3, "seen": true}. Every save replaces the file
// atomically (temp file, fsync, rename), so a kill at any moment leaves either the old or the new
// file, never a torn one. An unreadable or corrupt file loads as empty and is kept as
// `<path>.corrupt` before the first save replaces it.
std::unique_ptr<StoreBackend> makeFileStoreBackend(std::string path);

// The game's key-value store. Every set is written through at once, so nothing set before a kill
// is lost whether or not the game flushes; flush() writes again only when an earlier write failed.
class KeyValueStore {
  public:
    using Observer = std::function<void(const StoreEvent&)>;

    KeyValueStore();  // memory backend, empty
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    static KeyValueStore& instance();

    // Switches to `backend` and loads its values. Events, observer and flush count are kept.
    void open(std::unique_ptr<StoreBackend> backend);
    void openFile(const std::string& path) { open(makeFileStoreBackend(path)); }
    void openMemory(StoreEntries initial = {}) { open(makeMemoryStoreBackend(std::move(initial))); }

    bool getBool(const std::string& key, bool def = false) const;
    int getInt(const std::string& key, int def = 0) const;
    bool contains(const std::string& key) const { return entries_.count(key) != 0; }
    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    // The game's flush: counted and observed; writes only what an earlier failed write left.
    void flush();
    int flushCount() const { return flushCount_; }

    // Harness control, not seen by the observer: preset values for a "later run", or forget all.
    void preset(const std::string& key, StoreValue value);
    void clear();
    const StoreEntries& contents() const { return entries_; }

    void setObserver(Observer observer) { observer_ = std::move(observer); }
    // Drops the observer and the flush count (between independent runs in one process).
    void resetRecording();

  private:
    void put(const std::string& key, StoreValue value);
    void save();
    void notify(const StoreEvent& ev) const;

    std::unique_ptr<StoreBackend> backend_;
    StoreEntries entries_;
    Observer observer_;
    int flushCount_ = 0;
    bool dirty_ = false;
    bool lastSaveFailed_ = false;
};

}  // namespace eng
