#include "eng/testing/service_recorders.h"

namespace eng::testing {

StoreRecorder::StoreRecorder() {
    KeyValueStore& store = KeyValueStore::instance();
    store.resetRecording();
    store.openMemory();
    store.setObserver([this](const StoreEvent& e) { events_.push_back(e); });
}

StoreRecorder::~StoreRecorder() {
    KeyValueStore::instance().resetRecording();
    KeyValueStore::instance().openMemory();
}

HostRecorder::HostRecorder()
    : observer_(host::addCallObserver([this](const host::CallRecord& r) { calls_.push_back(r); })) {}

HostRecorder::~HostRecorder() {
    host::removeCallObserver(observer_);
}

std::vector<host::CallRecord> HostRecorder::callsOf(const std::string& method) const {
    std::vector<host::CallRecord> out;
    for (const auto& c : calls_) {
        if (c.method == method) out.push_back(c);
    }
    return out;
}

}  // namespace eng::testing
