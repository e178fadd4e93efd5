// SqlCData: the application side of one conversion: a C type description and the application's buffer.
#pragma once

#include <cstdint>

#include "Support/TypedDataWrapper/SqlCTypeMetadata.h"

namespace Orvex::Support {

class SqlCData {
public:
    // Describes in_cType (throws InvalidArgumentException for a code without a C type); the buffer
    // fields start at zero.
    explicit SqlCData(int16_t in_cType);

    SqlCTypeMetadata& GetMetadata() { return m_metadata; }
    const SqlCTypeMetadata& GetMetadata() const { return m_metadata; }

    // The application's buffer as bound; not owned.
    void* GetDataPointer() const { return m_dataPointer; }
    void SetDataPointer(void* in_pointer) { m_dataPointer = in_pointer; }
    void ClearDataPointer() { m_dataPointer = nullptr; }

    // The current row's value: the data pointer advanced by the offset; null when no buffer is bound.
    uint8_t* GetBuffer() const {
        return m_dataPointer == nullptr ? nullptr : static_cast<uint8_t*>(m_dataPointer) + m_offset;
    }

    // Bytes the buffer can take: the fixed octet length for fixed-size types, the octet length otherwise.
    uint64_t GetBufferCapacity() const {
        return m_metadata.IsFixedSize() ? m_metadata.GetFixedOctetLength() : m_metadata.GetOctetLength();
    }

    // Input bytes for C-to-SQL conversions; after a conversion to C the bytes the output occupies, a
    // character terminator included.
    int64_t GetLength() const { return m_length; }
    void SetLength(int64_t in_length) { m_length = in_length; }

    // Bind offset and row position, in bytes.
    int64_t GetOffset() const { return m_offset; }
    void SetOffset(int64_t in_offset) { m_offset = in_offset; }

    // What the application's length indicator receives: the value's length without a terminator.
    int64_t GetConvertedLength() const { return m_convertedLength; }
    void SetConvertedLength(int64_t in_length) { m_convertedLength = in_length; }

    bool IsNull() const { return m_isNull; }
    void SetNull(bool in_isNull) { m_isNull = in_isNull; }

    // Zeroes data pointer, offset, converted length and null flag; the length stays.
    void Reset();

private:
    SqlCTypeMetadata m_metadata;
    void* m_dataPointer = nullptr;
    int64_t m_length = 0;
    int64_t m_offset = 0;
    int64_t m_convertedLength = 0;
    bool m_isNull = false;
};

}  // namespace Orvex::Support
