#pragma once

#include <cstddef>
#include <new>
#include <utility>
#include <vector>

namespace eng {

// Intrusive reference counting. A new object holds one reference; autorelease() hands that
// reference to the pool, which drops it at the end of the frame.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++refs_; }
    void release();
    Ref* autorelease();
    unsigned refCount() const { return refs_; }

    virtual const char* className() const { return "Ref"; }

protected:
    Ref() = default;
    virtual ~Ref() = default;

private:
    unsigned refs_ = 1;
};

// The one autorelease pool, drained by the director at the end of every frame.
namespace autorelease_pool {
void add(Ref* r);
void drain();
std::size_t size();
}  // namespace autorelease_pool

// Owning handle: retains what it holds.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    ~RefPtr() { if (p_) p_->release(); }
    RefPtr& operator=(RefPtr o) noexcept { std::swap(p_, o.p_); return *this; }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& o) noexcept { std::swap(p_, o.p_); }

private:
    T* p_ = nullptr;
};

// Vector that retains its elements (for objects kept outside the tree, such as erase stamps).
template <class T>
class RefVector {
public:
    RefVector() = default;
    RefVector(const RefVector&) = delete;
    RefVector& operator=(const RefVector&) = delete;
    ~RefVector() { clear(); }

    void push_back(T* p) { if (p) p->retain(); items_.push_back(p); }
    void clear() {
        for (T* p : items_) if (p) p->release();
        items_.clear();
    }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    T* operator[](std::size_t i) const { return items_[i]; }
    T* at(std::size_t i) const { return items_.at(i); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<T*> items_;
};

// Two-phase creation: allocate without throwing (members value-initialised), run init(args...);
// on failure delete and return null, on success autorelease and return the object.
template <class T, class... Args>
T* make(Args&&... args) {
    T* obj = new (std::nothrow) T();
    if (!obj) return nullptr;
    if (!obj->init(std::forward<Args>(args)...)) {
        delete obj;
        return nullptr;
    }
    obj->autorelease();
    return obj;
}

}  // namespace eng

// `static T* create()` for classes with `bool init()`.
#define ENG_CREATE(T) \
    static T* create() { return ::eng::make<T>(); }

// The class name used by the trace, scene names and queries.
#define ENG_CLASS(Name) \
    const char* className() const override { return #Name; }
