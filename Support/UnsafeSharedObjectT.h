// UnsafeSharedObjectT: adds a plain intrusive reference count to an interface that declares Retain and
// Release, so that implementations can travel in SharedPtr.
#pragma once

#include <cstdint>

namespace Orvex::Support {

// The count is not atomic: every holder of one object must stay on one thread. It starts at 0, so
// the first SharedPtr made over a fresh object owns it.
template <class Base>
class UnsafeSharedObjectT : public Base {
public:
    void Retain() override { ++m_refCount; }

    // Deletes the object (through Base's virtual destructor) when the last reference goes.
    void Release() override {
        if (--m_refCount == 0) {
            delete this;
        }
    }

protected:
    UnsafeSharedObjectT() = default;
    UnsafeSharedObjectT(const UnsafeSharedObjectT&) = delete;
    UnsafeSharedObjectT& operator=(const UnsafeSharedObjectT&) = delete;

private:
    int64_t m_refCount = 0;
};

}  // namespace Orvex::Support
