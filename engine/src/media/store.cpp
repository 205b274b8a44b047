/*
 * Keeps bool and int values in a map and writes the whole map through a replaceable backend. Reads
 * touch only the map, while a set goes through put, which saves at once if there is anything to
 * write, and then tells the observer. The dirty flag marks values the backend has not accepted
 * yet.
 */
#include "eng/store.h"

#include "eng/log.h"

namespace eng {

const char* storeOpName(StoreEvent::Op op) {
    switch (op) {
        case StoreEvent::Op::SetBool:
            return "set_bool";
        case StoreEvent::Op::SetInt:
            return "set_int";
        case StoreEvent::Op::Flush:
            return "flush";
    }
    return "flush";
}

// A memory backend from the start means sets made before open have somewhere to go.
KeyValueStore::KeyValueStore() : backend_(makeMemoryStoreBackend()) {}
KeyValueStore::~KeyValueStore() = default;

KeyValueStore& KeyValueStore::instance() {
    static KeyValueStore store;
    return store;
}

void KeyValueStore::open(std::unique_ptr<StoreBackend> backend) {
    backend_ = backend ? std::move(backend) : makeMemoryStoreBackend();
    // The loaded map replaces the current one, so values set before open are dropped, not merged.
    entries_ = backend_->load();
    dirty_ = false;
    lastSaveFailed_ = false;
}

bool KeyValueStore::getBool(const std::string& key, bool def) const {
    const auto it = entries_.find(key);
    // The stored type is not checked: an int of 5 reads as true.
    return it == entries_.end() ? def : it->second.value != 0;
}

int KeyValueStore::getInt(const std::string& key, int def) const {
    const auto it = entries_.find(key);
    return it == entries_.end() ? def : it->second.value;
}

void KeyValueStore::setBool(const std::string& key, bool value) {
    put(key, StoreValue::ofBool(value));
    // Sent even when put found nothing to change.
    notify({StoreEvent::Op::SetBool, key, value ? 1 : 0});
}

void KeyValueStore::setInt(const std::string& key, int value) {
    put(key, StoreValue::ofInt(value));
    notify({StoreEvent::Op::SetInt, key, value});
}

void KeyValueStore::flush() {
    // Counts calls, not writes.
    ++flushCount_;
    if (dirty_) save();
    notify({StoreEvent::Op::Flush, {}, 0});
}

void KeyValueStore::preset(const std::string& key, StoreValue value) {
    // Saved like any other set, but the observer is not told.
    put(key, value);
}

void KeyValueStore::clear() {
    entries_.clear();
    // Marked before saving, so a failed clear is retried too.
    dirty_ = true;
    save();
}

void KeyValueStore::resetRecording() {
    observer_ = nullptr;
    flushCount_ = 0;
}

void KeyValueStore::put(const std::string& key, StoreValue value) {
    auto [it, inserted] = entries_.try_emplace(key, value);
    if (!inserted) {
        // Setting the value a key already holds rewrites nothing.
        if (it->second == value && !dirty_) return;
        // Also reached with an equal value while dirty, which makes a repeated set retry the
        // failed write.
        it->second = value;
    }
    dirty_ = true;
    save();
}

void KeyValueStore::save() {
    if (backend_->save(entries_)) {
        dirty_ = false;
        lastSaveFailed_ = false;
        return;
    }
    // Kept in memory and retried on the next set or flush; said once per run of failures.
    if (!lastSaveFailed_) logTagged("engine", "store: could not write the values, keeping them in memory");
    lastSaveFailed_ = true;
}

void KeyValueStore::notify(const StoreEvent& ev) const {
    if (observer_) observer_(ev);
}

}  // namespace eng
