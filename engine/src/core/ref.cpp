#include "eng/ref.h"

namespace eng {

namespace {
std::vector<Ref*>& pool() {
    static std::vector<Ref*> objects;
    return objects;
}
}  // namespace

void Ref::release() {
    if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
    autorelease_pool::add(this);
    return this;
}

namespace autorelease_pool {

void add(Ref* r) { pool().push_back(r); }

void drain() {
    // Releases may free objects whose destructors autorelease more; drain until empty.
    while (!pool().empty()) {
        std::vector<Ref*> batch;
        batch.swap(pool());
        for (Ref* r : batch) r->release();
    }
}

std::size_t size() { return pool().size(); }

}  // namespace autorelease_pool
}  // namespace eng
