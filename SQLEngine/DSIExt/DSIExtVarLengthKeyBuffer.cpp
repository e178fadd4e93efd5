#include "SQLEngine/DSIExt/DSIExtVarLengthKeyBuffer.h"

#include <algorithm>
#include <cstring>

#include "SQLEngine/AETree/SEThrow.h"

namespace Orvex::SQLEngine {

DSIExtVarLengthKeyBuffer::DSIExtVarLengthKeyBuffer(const void* bytes, uint32_t length)
    : DSIExtKeyBuffer(true) {
    if (bytes != nullptr) {
        Store(bytes, length);
    }
}

Support::AutoPtr<DSIExtKeyBuffer> DSIExtVarLengthKeyBuffer::Clone() const {
    return Support::AutoPtr<DSIExtKeyBuffer>(new DSIExtVarLengthKeyBuffer(GetData(), GetLength()));
}

void DSIExtVarLengthKeyBuffer::SetData(const DSIExtKeySegment& segment) {
    if (segment.m_data == nullptr) {
        Hold(nullptr, 0);
        return;
    }
    if (segment.m_length < 0) {
        ThrowSEInvalidArgument("DSIExt\\DSIExtVarLengthKeyBuffer", __LINE__);
    }
    Store(segment.m_data, static_cast<uint32_t>(segment.m_length));
}

void DSIExtVarLengthKeyBuffer::Store(const void* bytes, uint32_t length) {
    if (m_array.IsNull() || m_capacity < length) {
        // At least one byte, so that an empty value has an address and is not taken for NULL.
        Support::AutoArrayPtr<unsigned char> array(std::max<uint32_t>(length, 1));
        m_array = std::move(array);
        m_capacity = length;
    }
    if (length != 0) {
        std::memmove(m_array.Get(), bytes, length);
    }
    Hold(m_array.Get(), length);
}

}  // namespace Orvex::SQLEngine
