// CopyAttributeDataToBuffer: an attribute value into the application's buffers of a get call.
#pragma once

#include <sqltypes.h>

namespace Orvex::Support {
class AttributeData;
}

namespace Orvex::ODBC {

class DiagManager;

// Numbers and pointers are written at their own width whatever bufferLength says, as ODBC defines
// for fixed-size values; strings go through CopyStringToOutputBuffer in bytes, posting 01004 on
// diagnostics (when given) when cut. stringLength, when given, receives the value's whole size in
// bytes even when value is null. An unknown type tag throws "AttrDataTypeNotRecog" and writes nothing.
void CopyAttributeDataToBuffer(DiagManager* diagnostics, const Support::AttributeData& data,
                               SQLINTEGER bufferLength, SQLPOINTER value, SQLINTEGER* stringLength);

}  // namespace Orvex::ODBC
