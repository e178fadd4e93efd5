// SERefCountedT: the intrusive, non-atomic count that SharedPtr works with, for the engine's shared
// objects; Derived is deleted through itself when the last holder lets it go.
#pragma once

#include <cstdint>

namespace Orvex::SQLEngine {

// A second base: the class's own first base (ETNode, IResult) keeps its place.
template <class Derived>
class SERefCountedT {
public:
    void Retain() noexcept { ++m_refCount; }
    void Release() noexcept {
        if (--m_refCount == 0) {
            delete static_cast<Derived*>(this);
        }
    }

protected:
    ~SERefCountedT() = default;

private:
    int64_t m_refCount = 0;
};

}  // namespace Orvex::SQLEngine
