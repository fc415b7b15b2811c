#include "engine/base/Ref.h"

namespace eng {

Ref::Ref() { ReleasePool::instance().add(this); }

void Ref::release() {
    assert(refCount_ > 0 && "release of an object with no references");
    if (--refCount_ == 0) delete this;
}

void Ref::releaseLater() { ReleasePool::instance().add(this); }

ReleasePool& ReleasePool::instance() {
    static ReleasePool pool;
    return pool;
}

void ReleasePool::drain() {
    // Destructors may release more objects; keep going until nothing is left.
    while (!pending_.empty()) {
        std::vector<Ref*> batch;
        batch.swap(pending_);
        for (Ref* r : batch) r->release();
    }
}

}  // namespace eng
