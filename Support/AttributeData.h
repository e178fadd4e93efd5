// AttributeData: one tagged attribute or property value (a pointer, an owned string or an integer).
#pragma once

#include <cstdint>

#include "Support/AutoPtr.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {

// Stored and passed as a 32-bit value; 1 names no type and is accepted nowhere.
enum AttributeDataType : int32_t {
    ATTR_POINTER = 0,
    ATTR_WSTRING = 2,
    ATTR_INT32 = 3,
    ATTR_UINT32 = 4,
    ATTR_INT16 = 5,
    ATTR_UINT16 = 6,
    ATTR_INT_NATIVE = 7,
    ATTR_UINT_NATIVE = 8,
};

class AttributeData {
public:
    // The unsigned 32-bit value 0.
    AttributeData() = default;
    ~AttributeData();

    AttributeData(const AttributeData&) = delete;
    AttributeData& operator=(const AttributeData&) = delete;

    static AutoPtr<AttributeData> MakeNewInt16(int16_t value);
    static AutoPtr<AttributeData> MakeNewUInt16(uint16_t value);
    static AutoPtr<AttributeData> MakeNewInt32(int32_t value);
    static AutoPtr<AttributeData> MakeNewUInt32(uint32_t value);
    static AutoPtr<AttributeData> MakeNewIntNative(int64_t value);
    static AutoPtr<AttributeData> MakeNewUIntNative(uint64_t value);
    // The pointer is borrowed: the value never frees it.
    static AutoPtr<AttributeData> MakeNewPointer(void* value);
    // Takes the string over; a null string is kept as null.
    static AutoPtr<AttributeData> MakeNewWString(AutoPtr<orvex_wstring> value);
    static AutoPtr<AttributeData> MakeNewWString(const orvex_wstring& value);

    // payload, in the machine's byte order: for ATTR_WSTRING a signed 32-bit byte count and that many
    // bytes of UTF-16; for the integer types the value itself. Throws ErrorException
    // "ProblemExtractingLength" for a count that is not a positive even number, and
    // "AttrTypeNotSupported" for ATTR_POINTER and any other tag; a null payload throws
    // InvalidArgumentException. The caller vouches that payload holds what the tag and the count say.
    static AutoPtr<AttributeData> MakeNewFromBuffer(AttributeDataType type, const void* payload);

    AttributeDataType GetType() const { return m_type; }

    // A deep copy. Throws InvalidArgumentException for a tag that names no type.
    AutoPtr<AttributeData> Clone() const;

    // Each read accepts only the tags named and widens as noted; any other tag throws
    // InvalidOperationException naming the read.
    uint32_t GetUInt32Value() const;      // UInt32; UInt16
    int32_t GetInt32Value() const;        // Int32; UInt16, Int16
    uint16_t GetUInt16Value() const;      // UInt16
    int16_t GetInt16Value() const;        // Int16
    uint64_t GetUIntNativeValue() const;  // UIntNative; UInt32
    int64_t GetIntNativeValue() const;    // IntNative; Int32
    void* GetPointerValue() const;        // Pointer
    // The string stays owned by this value; null when it was made from a null string.
    orvex_wstring* GetWStringValue() const;

private:
    static AutoPtr<AttributeData> MakeSigned(AttributeDataType type, int64_t value);
    static AutoPtr<AttributeData> MakeUnsigned(AttributeDataType type, uint64_t value);

    AttributeDataType m_type = ATTR_UINT32;
    union {
        void* m_pointer;
        orvex_wstring* m_string;
        int64_t m_signed;
        uint64_t m_unsigned = 0;
    };
};

}  // namespace Orvex::Support
