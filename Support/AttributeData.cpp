#include "Support/AttributeData.h"

#include <cstring>
#include <string>
#include <vector>

#include "Support/ErrorException.h"
#include "Support/InvalidArgumentException.h"
#include "Support/InvalidOperationException.h"
#include "Support/SupportError.h"
#include "Support/TypedDataWrapper/NumberConverter.h"

namespace Orvex::Support {
namespace {

template <class T>
T ReadPayload(const void* payload) {
    // The payload comes from a byte buffer with no alignment promise.
    T value;
    std::memcpy(&value, payload, sizeof value);
    return value;
}

[[noreturn]] void ThrowWrongType(const char* operation, int line) {
    std::vector<orvex_wstring> parameters{orvex_wstring(operation), orvex_wstring("AttributeData"),
                                          NumberConverter::ConvertInt64ToWString(line)};
    throw InvalidOperationException(SupportError(SE_INVALID_OPERATION), parameters);
}

}  // namespace

AttributeData::~AttributeData() {
    if (m_type == ATTR_WSTRING) {
        delete m_string;
    }
}

AutoPtr<AttributeData> AttributeData::MakeSigned(AttributeDataType type, int64_t value) {
    AutoPtr<AttributeData> data(new AttributeData());
    data->m_type = type;
    data->m_signed = value;
    return data;
}

AutoPtr<AttributeData> AttributeData::MakeUnsigned(AttributeDataType type, uint64_t value) {
    AutoPtr<AttributeData> data(new AttributeData());
    data->m_type = type;
    data->m_unsigned = value;
    return data;
}

AutoPtr<AttributeData> AttributeData::MakeNewInt16(int16_t value) {
    return MakeSigned(ATTR_INT16, value);
}

AutoPtr<AttributeData> AttributeData::MakeNewUInt16(uint16_t value) {
    return MakeUnsigned(ATTR_UINT16, value);
}

AutoPtr<AttributeData> AttributeData::MakeNewInt32(int32_t value) {
    return MakeSigned(ATTR_INT32, value);
}

AutoPtr<AttributeData> AttributeData::MakeNewUInt32(uint32_t value) {
    return MakeUnsigned(ATTR_UINT32, value);
}

AutoPtr<AttributeData> AttributeData::MakeNewIntNative(int64_t value) {
    return MakeSigned(ATTR_INT_NATIVE, value);
}

AutoPtr<AttributeData> AttributeData::MakeNewUIntNative(uint64_t value) {
    return MakeUnsigned(ATTR_UINT_NATIVE, value);
}

AutoPtr<AttributeData> AttributeData::MakeNewPointer(void* value) {
    AutoPtr<AttributeData> data(new AttributeData());
    data->m_type = ATTR_POINTER;
    data->m_pointer = value;
    return data;
}

AutoPtr<AttributeData> AttributeData::MakeNewWString(AutoPtr<orvex_wstring> value) {
    // value still owns the string if this allocation fails.
    AutoPtr<AttributeData> data(new AttributeData());
    data->m_type = ATTR_WSTRING;
    data->m_string = value.release();
    return data;
}

AutoPtr<AttributeData> AttributeData::MakeNewWString(const orvex_wstring& value) {
    return MakeNewWString(AutoPtr<orvex_wstring>(new orvex_wstring(value)));
}

AutoPtr<AttributeData> AttributeData::MakeNewFromBuffer(AttributeDataType type, const void* payload) {
    if (payload == nullptr) {
        std::vector<orvex_wstring> parameters{orvex_wstring("in_payload"), orvex_wstring("AttributeData"),
                                              NumberConverter::ConvertInt64ToWString(__LINE__)};
        throw InvalidArgumentException(SupportError(SE_INVALID_ARGUMENT_PARAM), parameters);
    }
    switch (type) {
    case ATTR_WSTRING: {
        const int32_t byteCount = ReadPayload<int32_t>(payload);
        // An odd count cannot be UTF-16 text; taking it would drop or invent half a character.
        if (byteCount <= 0 || byteCount % 2 != 0) {
            throw ErrorException(DIAG_GENERAL_ERROR, ODBC_COMPONENT_ID,
                                 orvex_wstring("ProblemExtractingLength"), -1, -1);
        }
        std::u16string text(static_cast<std::size_t>(byteCount / 2), u'\0');
        std::memcpy(text.data(), static_cast<const char*>(payload) + sizeof(int32_t),
                    static_cast<std::size_t>(byteCount));
        return MakeNewWString(AutoPtr<orvex_wstring>(new orvex_wstring(text)));
    }
    case ATTR_INT32:
        return MakeNewInt32(ReadPayload<int32_t>(payload));
    case ATTR_UINT32:
        return MakeNewUInt32(ReadPayload<uint32_t>(payload));
    case ATTR_INT16:
        return MakeNewInt16(ReadPayload<int16_t>(payload));
    case ATTR_UINT16:
        return MakeNewUInt16(ReadPayload<uint16_t>(payload));
    case ATTR_INT_NATIVE:
        return MakeNewIntNative(ReadPayload<int64_t>(payload));
    case ATTR_UINT_NATIVE:
        return MakeNewUIntNative(ReadPayload<uint64_t>(payload));
    default:
        throw ErrorException(DIAG_GENERAL_ERROR, ODBC_COMPONENT_ID, orvex_wstring("AttrTypeNotSupported"), -1,
                             -1);
    }
}

AutoPtr<AttributeData> AttributeData::Clone() const {
    switch (m_type) {
    case ATTR_POINTER:
        return MakeNewPointer(m_pointer);
    case ATTR_WSTRING:
        return MakeNewWString(
            AutoPtr<orvex_wstring>(m_string == nullptr ? nullptr : new orvex_wstring(*m_string)));
    case ATTR_INT32:
        return MakeNewInt32(static_cast<int32_t>(m_signed));
    case ATTR_UINT32:
        return MakeNewUInt32(static_cast<uint32_t>(m_unsigned));
    case ATTR_INT16:
        return MakeNewInt16(static_cast<int16_t>(m_signed));
    case ATTR_UINT16:
        return MakeNewUInt16(static_cast<uint16_t>(m_unsigned));
    case ATTR_INT_NATIVE:
        return MakeNewIntNative(m_signed);
    case ATTR_UINT_NATIVE:
        return MakeNewUIntNative(m_unsigned);
    default: {
        std::vector<orvex_wstring> parameters{orvex_wstring("AttributeData"),
                                              NumberConverter::ConvertInt64ToWString(__LINE__)};
        throw InvalidArgumentException(SupportError(SE_INVALID_ARGUMENT), parameters);
    }
    }
}

uint32_t AttributeData::GetUInt32Value() const {
    if (m_type != ATTR_UINT32 && m_type != ATTR_UINT16) {
        ThrowWrongType("GetUInt32Value", __LINE__);
    }
    return static_cast<uint32_t>(m_unsigned);
}

int32_t AttributeData::GetInt32Value() const {
    if (m_type == ATTR_UINT16) {
        return static_cast<int32_t>(m_unsigned);
    }
    if (m_type != ATTR_INT32 && m_type != ATTR_INT16) {
        ThrowWrongType("GetInt32Value", __LINE__);
    }
    return static_cast<int32_t>(m_signed);
}

uint16_t AttributeData::GetUInt16Value() const {
    if (m_type != ATTR_UINT16) {
        ThrowWrongType("GetUInt16Value", __LINE__);
    }
    return static_cast<uint16_t>(m_unsigned);
}

int16_t AttributeData::GetInt16Value() const {
    if (m_type != ATTR_INT16) {
        ThrowWrongType("GetInt16Value", __LINE__);
    }
    return static_cast<int16_t>(m_signed);
}

uint64_t AttributeData::GetUIntNativeValue() const {
    if (m_type != ATTR_UINT_NATIVE && m_type != ATTR_UINT32) {
        ThrowWrongType("GetUIntNativeValue", __LINE__);
    }
    return m_unsigned;
}

int64_t AttributeData::GetIntNativeValue() const {
    if (m_type != ATTR_INT_NATIVE && m_type != ATTR_INT32) {
        ThrowWrongType("GetIntNativeValue", __LINE__);
    }
    return m_signed;
}

void* AttributeData::GetPointerValue() const {
    if (m_type != ATTR_POINTER) {
        ThrowWrongType("GetPointerValue", __LINE__);
    }
    return m_pointer;
}

orvex_wstring* AttributeData::GetWStringValue() const {
    if (m_type != ATTR_WSTRING) {
        ThrowWrongType("GetWStringValue", __LINE__);
    }
    return m_string;
}

}  // namespace Orvex::Support
