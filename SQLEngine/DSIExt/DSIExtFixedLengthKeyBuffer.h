// DSIExtFixedLengthKeyBuffer: a key buffer that holds a fixed-size value of type T by value.
#pragma once

#include <cstring>
#include <type_traits>

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/DSIExt/DSIExtKeyBuffer.h"

namespace Orvex::SQLEngine {

template <class T>
class DSIExtFixedLengthKeyBuffer : public DSIExtKeyBuffer {
    static_assert(std::is_trivially_copyable_v<T>, "key values are copied as bytes");

public:
    DSIExtFixedLengthKeyBuffer() : DSIExtKeyBuffer(true) {}
    explicit DSIExtFixedLengthKeyBuffer(const T& value) : DSIExtKeyBuffer(true), m_value(value) {
        Hold(&m_value, sizeof(T));
    }

    Support::AutoPtr<DSIExtKeyBuffer> Clone() const override {
        if (GetData() == nullptr) {
            return Support::AutoPtr<DSIExtKeyBuffer>(new DSIExtFixedLengthKeyBuffer());
        }
        return Support::AutoPtr<DSIExtKeyBuffer>(new DSIExtFixedLengthKeyBuffer(m_value));
    }

    // A value of any other length than T's is refused ("InvalidArgument"): copying T's width from a
    // shorter value would read past it.
    void SetData(const DSIExtKeySegment& segment) override {
        if (segment.m_data == nullptr) {
            Hold(nullptr, 0);
            return;
        }
        if (segment.m_length != static_cast<int32_t>(sizeof(T))) {
            ThrowSEInvalidArgument("DSIExt\\DSIExtFixedLengthKeyBuffer", __LINE__);
        }
        std::memcpy(&m_value, segment.m_data, sizeof(T));
        Hold(&m_value, sizeof(T));
    }

private:
    T m_value{};
};

}  // namespace Orvex::SQLEngine
