#include "ODBC/CopyAttributeDataToBuffer.h"

#include <cstdint>
#include <cstring>

#include "ODBC/CopyStringToOutputBuffer.h"
#include "ODBC/DiagManager.h"
#include "ODBC/ODBCInternalException.h"
#include "Support/AttributeData.h"
#include "Support/orvex_wstring.h"

namespace Orvex::ODBC {
namespace {

template <class T>
void WriteFixed(T number, SQLPOINTER value, SQLINTEGER* stringLength) {
    if (value != nullptr) {
        std::memcpy(value, &number, sizeof(number));
    }
    if (stringLength != nullptr) {
        *stringLength = static_cast<SQLINTEGER>(sizeof(number));
    }
}

}  // namespace

void CopyAttributeDataToBuffer(DiagManager* diagnostics, const Support::AttributeData& data,
                               SQLINTEGER bufferLength, SQLPOINTER value, SQLINTEGER* stringLength) {
    switch (data.GetType()) {
    case Support::ATTR_POINTER:
        WriteFixed(data.GetPointerValue(), value, stringLength);
        break;
    case Support::ATTR_WSTRING: {
        const Support::orvex_wstring* text = data.GetWStringValue();
        CopyStringToOutputBuffer(text != nullptr ? *text : Support::orvex_wstring(), false, value,
                                 bufferLength, stringLength, diagnostics, nullptr);
        break;
    }
    case Support::ATTR_INT32:
        WriteFixed<int32_t>(data.GetInt32Value(), value, stringLength);
        break;
    case Support::ATTR_UINT32:
        WriteFixed<uint32_t>(data.GetUInt32Value(), value, stringLength);
        break;
    case Support::ATTR_INT16:
        WriteFixed<int16_t>(data.GetInt16Value(), value, stringLength);
        break;
    case Support::ATTR_UINT16:
        WriteFixed<uint16_t>(data.GetUInt16Value(), value, stringLength);
        break;
    case Support::ATTR_INT_NATIVE:
        WriteFixed<int64_t>(data.GetIntNativeValue(), value, stringLength);
        break;
    case Support::ATTR_UINT_NATIVE:
        WriteFixed<uint64_t>(data.GetUIntNativeValue(), value, stringLength);
        break;
    default:
        throw ODBCInternalException(u"AttrDataTypeNotRecog");
    }
}

}  // namespace Orvex::ODBC
