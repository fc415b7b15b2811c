// Intrusive reference counting with deferred release.
//
// Objects start with one reference held by the release pool; the pool drops it at the end of
// the current event or frame step, so an object nobody retained by then is destroyed. Releasing
// through `releaseLater` lets a handler remove (and so release) the node it runs on: destruction
// waits until the handler has returned.
#pragma once

#include <cassert>
#include <cstddef>
#include <utility>
#include <vector>

namespace eng {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    void retain() { ++refCount_; }
    // Drops one reference now; destroys the object when it was the last.
    void release();
    // Drops one reference at the next drain of the release pool.
    void releaseLater();
    int referenceCount() const { return refCount_; }

protected:
    Ref();

private:
    int refCount_ = 1;
};

// The pool of pending releases; drained by the frame loop after every event and frame step.
class ReleasePool {
public:
    static ReleasePool& instance();
    void add(Ref* object) { pending_.push_back(object); }
    // Releases everything pending, including objects added while draining.
    void drain();
    size_t pendingCount() const { return pending_.size(); }

private:
    std::vector<Ref*> pending_;
};

// A retaining smart pointer for lists and members that must keep an object alive.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) {
        if (p_) p_->retain();
    }  // NOLINT: implicit on purpose
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    ~RefPtr() {
        if (p_) p_->release();
    }
    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const T* o) const { return p_ == o; }
    void reset() { *this = RefPtr(); }

private:
    T* p_ = nullptr;
};

}  // namespace eng
