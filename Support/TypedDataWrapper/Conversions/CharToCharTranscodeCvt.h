// CharToCharTranscodeCvt: character data re-encoded from the source's encoding into the target's.
#pragma once

#include "Support/AutoPtr.h"
#include "Support/EncodingType.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/Conversions/FramedCToSqlConverter.h"
#include "Support/TypedDataWrapper/Conversions/FramedSqlToCConverter.h"
#include "Support/TypedDataWrapper/Conversions/FramedSqlToSqlConverter.h"

namespace Orvex::Support {

class SqlCTypeMetadata;
class SqlTypeMetadata;

// The encodings are read from the two descriptions on every value, so one object serves any pair.
// A target too small for the text keeps the whole characters that fit and warns (StrRightTrunc); the
// converted length is then the length the whole text would take. No terminator is written. Invalid
// source text and encodings without a code-page converter fail as the buffer converters do (thrown).
class CharToCharTranscodeCvt final : public FramedSqlToCConverter<CharToCharTranscodeCvt>,
                                     public FramedSqlToSqlConverter<CharToCharTranscodeCvt>,
                                     public FramedCToSqlConverter<CharToCharTranscodeCvt> {
public:
    AutoPtr<ConversionResult> ConvertValue(SqlData& in_source, SqlCData& io_target);
    // The SQL targets first grow to the worst case for the source, so they are cut only when they
    // cannot grow.
    AutoPtr<ConversionResult> ConvertValue(SqlData& in_source, SqlData& io_target);
    AutoPtr<ConversionResult> ConvertValue(SqlCData& in_source, SqlData& io_target);

    // The encoding of an application character buffer: its description's, except that SQL_C_DEFAULT
    // takes the driver manager's wide encoding for a wide source and the application's narrow one
    // otherwise.
    static EncodingType GetTargetEncoding(const SqlTypeMetadata& in_source,
                                          const SqlCTypeMetadata& in_target);

    // The encoding of an application character parameter: its description's, except that SQL_C_DEFAULT
    // holds text of the target's width: the driver manager's wide encoding for a wide target, the
    // application's narrow one otherwise.
    static EncodingType GetSourceEncoding(const SqlCTypeMetadata& in_source,
                                          const SqlTypeMetadata& in_target);
};

}  // namespace Orvex::Support
