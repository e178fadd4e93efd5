// The creators of the SQL_C_CHAR, SQL_C_WCHAR and SQL_C_BINARY rows of the parameter road's table.
#include "Support/TypedDataWrapper/Conversions/BinaryToCharColumnCvt.h"
#include "Support/TypedDataWrapper/Conversions/BinaryToValueCvt.h"
#include "Support/TypedDataWrapper/Conversions/CToSqlCreators.h"
#include "Support/TypedDataWrapper/Conversions/CharToBinaryCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToCharCopyCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToCharCreators.h"
#include "Support/TypedDataWrapper/Conversions/CharToDatetimeCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToSqlIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/IntegerKindVisitors.h"
#include "Support/TypedDataWrapper/Conversions/IntegerTextTarget.h"
#include "Support/TypedDataWrapper/Conversions/MakeConverter.h"

namespace Orvex::Support {
namespace {

template <class Cvt>
constexpr CToSqlConverterCreator C_TO_SQL_TEXT_CREATORS_MAKE = &MakeCToSqlConverter<Cvt>;

template <bool Wide>
CToSqlConverterCreator CharacterRow(TDWType in_target) {
    switch (in_target) {
    case TDW_SQL_BIT:
        return C_TO_SQL_TEXT_CREATORS_MAKE<CharToNumCvt<CharToNumTarget::Bit, Wide>>;
    case TDW_SQL_BINARY:
    case TDW_SQL_VARBINARY:
    case TDW_SQL_LONGVARBINARY:
        return C_TO_SQL_TEXT_CREATORS_MAKE<CharToBinaryCvt>;
    case TDW_SQL_NUMERIC:
    case TDW_SQL_DECIMAL:
        return C_TO_SQL_TEXT_CREATORS_MAKE<CharToNumCvt<CharToNumTarget::Exact, Wide>>;
    case TDW_SQL_REAL:
        return C_TO_SQL_TEXT_CREATORS_MAKE<CharToNumCvt<CharToNumTarget::Real, Wide>>;
    case TDW_SQL_FLOAT:
    case TDW_SQL_DOUBLE:
        return C_TO_SQL_TEXT_CREATORS_MAKE<CharToNumCvt<CharToNumTarget::Double, Wide>>;
    case TDW_SQL_TYPE_DATE:
        return C_TO_SQL_TEXT_CREATORS_MAKE<CharToDatetimeCvt<DatetimeTextTarget::kDate, Wide>>;
    case TDW_SQL_TYPE_TIME:
        return C_TO_SQL_TEXT_CREATORS_MAKE<CharToDatetimeCvt<DatetimeTextTarget::kTime, Wide>>;
    case TDW_SQL_TYPE_TIMESTAMP:
        return C_TO_SQL_TEXT_CREATORS_MAKE<CharToDatetimeCvt<DatetimeTextTarget::kTimestamp, Wide>>;
    case TDW_SQL_GUID:
        return C_TO_SQL_TEXT_CREATORS_MAKE<CharToDatetimeCvt<DatetimeTextTarget::kGuid, Wide>>;
    default:
        if (IsCharacterTarget(in_target)) {
            return &CreateCharToCharCToSqlConverter;
        }
        // The interval reader takes the text's width and the interval kind from the descriptions.
        if (IsIntervalTarget(in_target)) {
            return C_TO_SQL_TEXT_CREATORS_MAKE<CharToSqlIntervalCvt>;
        }
        return VisitSqlIntegerKind<CToSqlConverterCreator>(in_target, [](auto in_kind) {
            return C_TO_SQL_TEXT_CREATORS_MAKE<CharToNumCvt<IntegerTextTarget<decltype(in_kind)>(), Wide>>;
        });
    }
}

// The bytes are never read as hexadecimal: into text they are copied as they stand, and into a
// fixed-size value they must be that value's image.
CToSqlConverterCreator BinaryRow(TDWType in_target) {
    switch (in_target) {
    case TDW_SQL_BINARY:
    case TDW_SQL_VARBINARY:
    case TDW_SQL_LONGVARBINARY:
        return C_TO_SQL_TEXT_CREATORS_MAKE<CharToCharCopyCvt>;
    default:
        return IsCharacterTarget(in_target) ? C_TO_SQL_TEXT_CREATORS_MAKE<BinaryToCharColumnCvt>
                                            : C_TO_SQL_TEXT_CREATORS_MAKE<BinaryToValueCvt>;
    }
}

}  // namespace

CToSqlConverterCreator FindCToSqlTextRowCreator(TDWType in_source, TDWType in_target) {
    switch (in_source) {
    case TDW_SQL_C_CHAR:
        return CharacterRow<false>(in_target);
    case TDW_SQL_C_WCHAR:
        return CharacterRow<true>(in_target);
    case TDW_SQL_C_BINARY:
        return BinaryRow(in_target);
    default:
        return nullptr;
    }
}

}  // namespace Orvex::Support
