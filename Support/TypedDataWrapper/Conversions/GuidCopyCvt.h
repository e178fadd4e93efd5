// GuidCopyCvt: a GUID value copied between GUID values and between a GUID value and an application
// SQLGUID.
#pragma once

#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/Conversions/FramedCToSqlConverter.h"
#include "Support/TypedDataWrapper/Conversions/FramedSqlToCConverter.h"
#include "Support/TypedDataWrapper/Conversions/FramedSqlToSqlConverter.h"

namespace Orvex::Support {

// The application side is the 16-byte SQLGUID; the SQL side the 20-byte TDWGuid with its has-value
// flag. SQL_C_GUID is fixed-size: the buffer length and the parameter length are not consulted. An
// application value with no buffer gets HY090, and nothing is read from or written to it.
class GuidCopyCvt final : public FramedSqlToCConverter<GuidCopyCvt>,
                          public FramedSqlToSqlConverter<GuidCopyCvt>,
                          public FramedCToSqlConverter<GuidCopyCvt> {
public:
    // The has-value flag is not looked at.
    AutoPtr<ConversionResult> ConvertValue(SqlData& in_source, SqlCData& io_target);
    // The has-value flag travels with the GUID.
    AutoPtr<ConversionResult> ConvertValue(SqlData& in_source, SqlData& io_target);
    // The stored value is always marked as holding a value.
    AutoPtr<ConversionResult> ConvertValue(SqlCData& in_source, SqlData& io_target);
};

}  // namespace Orvex::Support
