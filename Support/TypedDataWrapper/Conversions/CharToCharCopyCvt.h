// CharToCharCopyCvt: character data between equal encodings, and binary data, moved byte for byte.
#pragma once

#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/Conversions/FramedCToSqlConverter.h"
#include "Support/TypedDataWrapper/Conversions/FramedSqlToCConverter.h"
#include "Support/TypedDataWrapper/Conversions/FramedSqlToSqlConverter.h"

namespace Orvex::Support {

// No terminator is written. Only the fetch can meet a target too small for the value (the SQL values
// grow to take it): it keeps what fits, whole characters for character data, and warns
// (StrRightTrunc) with the full length as the converted length.
class CharToCharCopyCvt final : public FramedSqlToCConverter<CharToCharCopyCvt>,
                                public FramedSqlToSqlConverter<CharToCharCopyCvt>,
                                public FramedCToSqlConverter<CharToCharCopyCvt> {
public:
    AutoPtr<ConversionResult> ConvertValue(SqlData& in_source, SqlCData& io_target);
    AutoPtr<ConversionResult> ConvertValue(SqlData& in_source, SqlData& io_target);
    // The length the caller set on the target is not a limit: the value grows to the parameter's length.
    AutoPtr<ConversionResult> ConvertValue(SqlCData& in_source, SqlData& io_target);
};

}  // namespace Orvex::Support
