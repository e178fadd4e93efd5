// SODataRetrieverChoice: the one table from (target TDWType, value kind) to retriever class, written
// once over the block layout; included only by the two factory files, one per layout.
#pragma once

#include <cstdint>

#include "Driver/Retrieval/SODataRetrieverT.h"
#include "Driver/Retrieval/SORetrievalErrors.h"
#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TDWDate.h"
#include "Support/TypedDataWrapper/TDWDayHourInterval.h"
#include "Support/TypedDataWrapper/TDWDayMinuteInterval.h"
#include "Support/TypedDataWrapper/TDWDaySecondInterval.h"
#include "Support/TypedDataWrapper/TDWHourMinuteInterval.h"
#include "Support/TypedDataWrapper/TDWHourSecondInterval.h"
#include "Support/TypedDataWrapper/TDWMinuteSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"
#include "Support/TypedDataWrapper/TDWType.h"
#include "Support/TypedDataWrapper/TDWYearMonthInterval.h"

namespace Orvex::SparkODBC {

struct SORetrieverArgs {
    const SOResultCursor* cursor;
    const Support::SqlTypeMetadata* columnType;
    Support::IWarningListener* listener;
    uint16_t column;
};

// Text and bytes reach binary targets unchanged, exactly as they reach character targets, so both
// groups use the character class for them.
template <class Target, SOValueKind Kind>
struct SOTargetFor {
    using Type = Target;
};
template <>
struct SOTargetFor<SOImageTarget<true>, SO_VK_STRING> {
    using Type = SOImageTarget<false>;
};
template <>
struct SOTargetFor<SOImageTarget<true>, SO_VK_BINARY> {
    using Type = SOImageTarget<false>;
};

template <class Layout, SOValueKind Kind, class Target>
Support::AutoPtr<SODataRetriever> SOMakeRetriever(const SORetrieverArgs& in_args) {
    using Class = SODataRetrieverT<Layout, Kind, typename SOTargetFor<Target, Kind>::Type>;
    return Support::AutoPtr<SODataRetriever>(
        new Class(in_args.columnType, in_args.listener, in_args.cursor, in_args.column));
}

// A factory of one target group: switches on the value kind.
template <class Layout, class Target>
Support::AutoPtr<SODataRetriever> SOCreateForKind(SOValueKind in_kind, const SORetrieverArgs& in_args) {
    switch (in_kind) {
    case SO_VK_BOOL:
        return SOMakeRetriever<Layout, SO_VK_BOOL, Target>(in_args);
    case SO_VK_INT8:
        return SOMakeRetriever<Layout, SO_VK_INT8, Target>(in_args);
    case SO_VK_INT16:
        return SOMakeRetriever<Layout, SO_VK_INT16, Target>(in_args);
    case SO_VK_INT32:
        return SOMakeRetriever<Layout, SO_VK_INT32, Target>(in_args);
    case SO_VK_INT64:
        return SOMakeRetriever<Layout, SO_VK_INT64, Target>(in_args);
    case SO_VK_DOUBLE64:
        return SOMakeRetriever<Layout, SO_VK_DOUBLE64, Target>(in_args);
    case SO_VK_STRING:
        return SOMakeRetriever<Layout, SO_VK_STRING, Target>(in_args);
    case SO_VK_BINARY:
        return SOMakeRetriever<Layout, SO_VK_BINARY, Target>(in_args);
    default:
        SOThrowRetrievalError("QuarnUnknownType");
    }
}

// The Hive name of a target that only text can reach, for "UnsupportedDataConversionError".
inline const char* SOTextOnlyTargetName(int32_t in_targetType) {
    switch (in_targetType) {
    case Support::TDW_SQL_TYPE_DATE:
        return "DATE";
    case Support::TDW_SQL_TYPE_TIMESTAMP:
        return "TIMESTAMP";
    case Support::TDW_SQL_INTERVAL_MONTH:
    case Support::TDW_SQL_INTERVAL_YEAR:
    case Support::TDW_SQL_INTERVAL_YEAR_TO_MONTH:
        return "INTERVAL_YEAR_MONTH_TYPE";
    default:
        return "INTERVAL_DAY_TIME_TYPE";
    }
}

inline void SORequireTextKind(SOValueKind in_kind, int32_t in_targetType) {
    if (in_kind != SO_VK_STRING) {
        SOThrowRetrievalError("UnsupportedDataConversionError",
                              {Support::orvex_wstring(SOValueKindName(in_kind)),
                               Support::orvex_wstring(SOTextOnlyTargetName(in_targetType))});
    }
}

template <class Layout, class Value>
Support::AutoPtr<SODataRetriever> SOMakeTextOnly(SOValueKind in_kind, int32_t in_targetType,
                                                 const SORetrieverArgs& in_args) {
    SORequireTextKind(in_kind, in_targetType);
    return SOMakeRetriever<Layout, SO_VK_STRING, SOTemporalTarget<Value>>(in_args);
}

// The row form serves fewer targets: character and binary only in their VARCHAR, WVARCHAR and
// VARBINARY forms, and nothing past TIMESTAMP.
template <class Layout, bool RowBased>
Support::AutoPtr<SODataRetriever> SOChooseRetriever(SOValueKind in_kind, const SORetrieverArgs& in_args) {
    using namespace Support;
    const int32_t target = in_args.columnType->GetTDWType();
    switch (target) {
    case TDW_SQL_LONGVARCHAR:
    case TDW_SQL_WLONGVARCHAR:
        if (RowBased) {
            break;
        }
        [[fallthrough]];
    case TDW_SQL_CHAR:
    case TDW_SQL_VARCHAR:
    case TDW_SQL_WCHAR:
    case TDW_SQL_WVARCHAR:
        return SOCreateForKind<Layout, SOImageTarget<false>>(in_kind, in_args);
    case TDW_SQL_BINARY:
    case TDW_SQL_LONGVARBINARY:
        if (RowBased) {
            break;
        }
        [[fallthrough]];
    case TDW_SQL_VARBINARY:
        return SOCreateForKind<Layout, SOImageTarget<true>>(in_kind, in_args);
    case TDW_SQL_BIT:
        return SOCreateForKind<Layout, SOFixedTarget<SO_VK_BIT>>(in_kind, in_args);
    case TDW_SQL_DECIMAL:
        return SOCreateForKind<Layout, SODecimalTarget>(in_kind, in_args);
    case TDW_SQL_STINYINT:
        return SOCreateForKind<Layout, SOFixedTarget<SO_VK_INT8>>(in_kind, in_args);
    case TDW_SQL_UTINYINT:
        return SOCreateForKind<Layout, SOFixedTarget<SO_VK_UINT8>>(in_kind, in_args);
    case TDW_SQL_SSMALLINT:
        return SOCreateForKind<Layout, SOFixedTarget<SO_VK_INT16>>(in_kind, in_args);
    case TDW_SQL_USMALLINT:
        return SOCreateForKind<Layout, SOFixedTarget<SO_VK_UINT16>>(in_kind, in_args);
    case TDW_SQL_SINTEGER:
        return SOCreateForKind<Layout, SOFixedTarget<SO_VK_INT32>>(in_kind, in_args);
    case TDW_SQL_UINTEGER:
        return SOCreateForKind<Layout, SOFixedTarget<SO_VK_UINT32>>(in_kind, in_args);
    case TDW_SQL_SBIGINT:
        return SOCreateForKind<Layout, SOFixedTarget<SO_VK_INT64>>(in_kind, in_args);
    case TDW_SQL_UBIGINT:
        return SOCreateForKind<Layout, SOFixedTarget<SO_VK_UINT64>>(in_kind, in_args);
    case TDW_SQL_REAL:
        return SOCreateForKind<Layout, SOFixedTarget<SO_VK_DOUBLE32>>(in_kind, in_args);
    case TDW_SQL_FLOAT:
    case TDW_SQL_DOUBLE:
        return SOCreateForKind<Layout, SOFixedTarget<SO_VK_DOUBLE64>>(in_kind, in_args);
    case TDW_SQL_TYPE_DATE:
        return SOMakeTextOnly<Layout, TDWDate>(in_kind, target, in_args);
    case TDW_SQL_TYPE_TIMESTAMP:
        return SOMakeTextOnly<Layout, TDWTimestamp>(in_kind, target, in_args);
    default:
        break;
    }
    if (!RowBased) {
        // Each interval type is parsed into the value type its cells hold, which differs by fields.
        switch (target) {
        case TDW_SQL_INTERVAL_DAY:
        case TDW_SQL_INTERVAL_HOUR:
        case TDW_SQL_INTERVAL_MINUTE:
        case TDW_SQL_INTERVAL_MONTH:
        case TDW_SQL_INTERVAL_YEAR:
            return SOMakeTextOnly<Layout, TDWSingleFieldInterval>(in_kind, target, in_args);
        case TDW_SQL_INTERVAL_DAY_TO_HOUR:
            return SOMakeTextOnly<Layout, TDWDayHourInterval>(in_kind, target, in_args);
        case TDW_SQL_INTERVAL_DAY_TO_MINUTE:
            return SOMakeTextOnly<Layout, TDWDayMinuteInterval>(in_kind, target, in_args);
        case TDW_SQL_INTERVAL_DAY_TO_SECOND:
            return SOMakeTextOnly<Layout, TDWDaySecondInterval>(in_kind, target, in_args);
        case TDW_SQL_INTERVAL_HOUR_TO_MINUTE:
            return SOMakeTextOnly<Layout, TDWHourMinuteInterval>(in_kind, target, in_args);
        case TDW_SQL_INTERVAL_HOUR_TO_SECOND:
            return SOMakeTextOnly<Layout, TDWHourSecondInterval>(in_kind, target, in_args);
        case TDW_SQL_INTERVAL_MINUTE_TO_SECOND:
            return SOMakeTextOnly<Layout, TDWMinuteSecondInterval>(in_kind, target, in_args);
        case TDW_SQL_INTERVAL_SECOND:
            return SOMakeTextOnly<Layout, TDWSecondInterval>(in_kind, target, in_args);
        case TDW_SQL_INTERVAL_YEAR_TO_MONTH:
            return SOMakeTextOnly<Layout, TDWYearMonthInterval>(in_kind, target, in_args);
        default:
            break;
        }
    }
    SOThrowRetrievalError("QuarnUnknownType");
}

}  // namespace Orvex::SparkODBC
