// FixedToBinaryCvt: fixed-size values (numbers, dates and times, intervals, GUID) as their binary
// images (FixedValueImage).
#pragma once

#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/Conversions/FramedSqlToCConverter.h"
#include "Support/TypedDataWrapper/Conversions/FramedSqlToSqlConverter.h"

namespace Orvex::Support {

// The source's type, read from its description on every value, picks the image. A source type without
// one throws InvalidOperationException ("InvalidOperation"): no creator makes this converter for it.
class FixedToBinaryCvt final : public FramedSqlToCConverter<FixedToBinaryCvt>,
                               public FramedSqlToSqlConverter<FixedToBinaryCvt> {
public:
    // An image is never cut: a buffer smaller than it stays untouched and the value fails
    // (NumericValOutOfRange, no side), with the image's size as the converted length.
    AutoPtr<ConversionResult> ConvertValue(SqlData& in_source, SqlCData& io_target);
    // The binary value takes the whole image whatever the target type's length.
    AutoPtr<ConversionResult> ConvertValue(SqlData& in_source, SqlData& io_target);
};

}  // namespace Orvex::Support
