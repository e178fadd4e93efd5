#include "Support/TypedDataWrapper/Conversions/CToSqlCreators.h"

#include <cstdint>
#include <vector>

#include "Support/EncodingInfo.h"
#include "Support/InvalidArgumentException.h"
#include "Support/SupportError.h"
#include "Support/TypedDataWrapper/Conversions/ApproxToCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/BitToTextCvt.h"
#include "Support/TypedDataWrapper/Conversions/CNumericToCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/DateToTextCvt.h"
#include "Support/TypedDataWrapper/Conversions/GuidToTextCvt.h"
#include "Support/TypedDataWrapper/Conversions/IntegerKindVisitors.h"
#include "Support/TypedDataWrapper/Conversions/IntervalToCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/TimeToTextCvt.h"
#include "Support/TypedDataWrapper/Conversions/TimestampToTextCvt.h"
#include "Support/TypedDataWrapper/NumberConverter.h"
#include "Support/TypedDataWrapper/SqlCTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::Support {
namespace {

template <class Cvt>
AutoPtr<ICToSqlConverter> Make() {
    return AutoPtr<ICToSqlConverter>(new Cvt());
}

// The converter families that offer a byte-for-byte and a widening class as a bool parameter.
template <template <bool> class Family>
AutoPtr<ICToSqlConverter> MakeVariant(bool in_direct) {
    return in_direct ? Make<Family<false>>() : Make<Family<true>>();
}

template <class T>
AutoPtr<ICToSqlConverter> MakeIntegerText(bool in_direct) {
    return in_direct ? Make<NumToCharCvt<T, TextVariant::Direct>>()
                     : Make<NumToCharCvt<T, TextVariant::Transcoding>>();
}

template <class T>
AutoPtr<ICToSqlConverter> MakeApproxText(bool in_direct) {
    return in_direct ? Make<ApproxToCharCvt<T, false>>() : Make<ApproxToCharCvt<T, true>>();
}

[[noreturn]] void ThrowNotAValueRow(TDWType in_source) {
    std::vector<orvex_wstring> params{orvex_wstring("in_source"),
                                      orvex_wstring("TypedDataWrapper\\Conversions\\CToSqlCreators"),
                                      NumberConverter::ConvertInt32ToWString(in_source)};
    throw InvalidArgumentException(SupportError(SE_INVALID_ARGUMENT_PARAM), params);
}

bool IsTextRow(TDWType in_source) {
    return in_source == TDW_SQL_C_CHAR || in_source == TDW_SQL_C_WCHAR || in_source == TDW_SQL_C_BINARY;
}

bool IsIntegerRow(TDWType in_source) {
    return in_source >= TDW_SQL_C_STINYINT && in_source <= TDW_SQL_C_LONG;
}

bool IsNumberRow(TDWType in_source) {
    return in_source == TDW_SQL_C_BIT || in_source == TDW_SQL_C_NUMERIC || in_source == TDW_SQL_C_FLOAT ||
           in_source == TDW_SQL_C_DOUBLE;
}

bool IsValueRow(TDWType in_source) {
    return in_source >= TDW_SQL_C_TYPE_DATE && in_source <= TDW_SQL_C_GUID;
}

}  // namespace

bool IsCharacterTarget(TDWType in_target) {
    return in_target >= TDW_SQL_CHAR && in_target <= TDW_SQL_WLONGVARCHAR;
}

bool IsIntervalTarget(TDWType in_target) {
    return in_target >= TDW_SQL_INTERVAL_DAY && in_target <= TDW_SQL_INTERVAL_YEAR_TO_MONTH;
}

CToSqlConverterCreator FindCToSqlCreator(TDWType in_source, TDWType in_target) {
    // Only application types are rows and only SQL types columns; SQL_C_DEFAULT is resolved to its
    // row before the table is read, and SQL_C_XML converts into nothing.
    if (in_target < TDW_SQL_CHAR || in_target > TDW_SQL_GUID) {
        return nullptr;
    }
    if (IsTextRow(in_source)) {
        return FindCToSqlTextRowCreator(in_source, in_target);
    }
    if (IsIntegerRow(in_source)) {
        return FindCToSqlIntegerRowCreator(in_source, in_target);
    }
    if (IsNumberRow(in_source)) {
        return FindCToSqlNumberRowCreator(in_source, in_target);
    }
    if (IsValueRow(in_source)) {
        return FindCToSqlValueRowCreator(in_source, in_target);
    }
    return nullptr;
}

AutoPtr<ICToSqlConverter> CreateValueToCharCToSqlConverter(const SqlCTypeMetadata& in_source,
                                                           const SqlTypeMetadata& in_target) {
    const bool direct = EncodingInfo::IsAsciiCompatible(in_target.GetEncoding());
    const TDWType source = in_source.GetTDWType();
    switch (source) {
    case TDW_SQL_C_BIT:
        return MakeVariant<BitToTextCvt>(direct);
    case TDW_SQL_C_NUMERIC:
        return direct ? Make<CNumericToCharCvt<true>>() : Make<CNumericToCharCvt<false>>();
    case TDW_SQL_C_FLOAT:
        return MakeApproxText<float>(direct);
    case TDW_SQL_C_DOUBLE:
        return MakeApproxText<double>(direct);
    case TDW_SQL_C_TYPE_DATE:
        return MakeVariant<DateToTextCvt>(direct);
    case TDW_SQL_C_TYPE_TIME:
        return MakeVariant<TimeToTextCvt>(direct);
    case TDW_SQL_C_TYPE_TIMESTAMP:
        return MakeVariant<TimestampToTextCvt>(direct);
    case TDW_SQL_C_GUID:
        return MakeVariant<GuidToTextCvt>(direct);
    default:
        // The interval text writer takes the encoding from the target on every value.
        if (source >= TDW_SQL_C_INTERVAL_DAY && source <= TDW_SQL_C_INTERVAL_YEAR_TO_MONTH) {
            return Make<IntervalToCharCvt>();
        }
        if (AutoPtr<ICToSqlConverter> integer = VisitCIntegerKind<AutoPtr<ICToSqlConverter>>(
                source, [direct](auto in_kind) { return MakeIntegerText<decltype(in_kind)>(direct); })) {
            return integer;
        }
        ThrowNotAValueRow(source);
    }
}

}  // namespace Orvex::Support
