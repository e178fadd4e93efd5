#include "SQLEngine/ETree/Value/ETAggrFnFactory.h"

#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "DSI/DSICollation.h"
#include "DSI/DSIColumnMetadata.h"
#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Value/AEAggrFunction.h"
#include "SQLEngine/DSIExt/DSIExtCustomBehaviorProvider.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETAvgAggrFn.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETAvgDistinctAggrFn.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETAvgDistinctIntervalSecondAggrFn.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETAvgIntervalSecondAggrFn.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETCountAggrFn.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETCountDistinctAggrFn.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETExtremeBinaryAggrFn.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETExtremeCharAggrFn.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETMaxAggrFn.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETMinAggrFn.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETStdDevAggrFn.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETStdDevDistinctAggrFn.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETStdDevDistinctExactNumAggrFn.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETStdDevExactNumAggrFn.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETSumAggrFn.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETSumDistinctAggrFn.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETSumDistinctIntervalSecondAggrFn.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETSumIntervalSecondAggrFn.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETVarAggrFn.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETVarDistinctAggrFn.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETVarDistinctExactNumAggrFn.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETVarExactNumAggrFn.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TDWDate.h"
#include "Support/TypedDataWrapper/TDWDayHourInterval.h"
#include "Support/TypedDataWrapper/TDWDayMinuteInterval.h"
#include "Support/TypedDataWrapper/TDWDaySecondInterval.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWHourMinuteInterval.h"
#include "Support/TypedDataWrapper/TDWHourSecondInterval.h"
#include "Support/TypedDataWrapper/TDWMinuteSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"
#include "Support/TypedDataWrapper/TDWTime.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"
#include "Support/TypedDataWrapper/TDWYearMonthInterval.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kETAggrFnFactoryUnit = "ETree\\Value\\ETAggrFnFactory";

using Node = Support::SharedPtr<ETAggregateFn>;

// The refusals of a type a kind cannot take, by kind; the plain form's line, the DISTINCT form's.
struct RefusalLines {
    int32_t plain;
    int32_t distinct;
};
constexpr RefusalLines kRefusalLines[] = {
    {825, 821},  // AVG
    {0, 0},      // COUNT takes every type
    {0, 0},      // COUNT(*) is not built here
    {848, 848},  // MAX
    {854, 854},  // MIN
    {872, 868},  // STDDEV
    {891, 887},  // STDDEV_POP
    {903, 899},  // SUM
    {922, 918},  // VAR
    {941, 937},  // VAR_POP
};
static_assert(sizeof(kRefusalLines) / sizeof(kRefusalLines[0]) == AGGR_VAR_POP + 1);
constexpr int32_t kUnknownKindLine = 948;

enum SqlTypeCode : int16_t {
    SQL_GUID_CODE = -11,
    SQL_WLONGVARCHAR_CODE = -10,
    SQL_WVARCHAR_CODE = -9,
    SQL_WCHAR_CODE = -8,
    SQL_BIT_CODE = -7,
    SQL_TINYINT_CODE = -6,
    SQL_BIGINT_CODE = -5,
    SQL_VARBINARY_CODE = -3,
    SQL_BINARY_CODE = -2,
    SQL_LONGVARCHAR_CODE = -1,
    SQL_CHAR_CODE = 1,
    SQL_NUMERIC_CODE = 2,
    SQL_DECIMAL_CODE = 3,
    SQL_INTEGER_CODE = 4,
    SQL_SMALLINT_CODE = 5,
    SQL_FLOAT_CODE = 6,
    SQL_REAL_CODE = 7,
    SQL_DOUBLE_CODE = 8,
    SQL_DATE_CODE = 9,
    SQL_TIME_CODE = 10,
    SQL_TIMESTAMP_CODE = 11,
    SQL_VARCHAR_CODE = 12,
    SQL_TYPE_DATE_CODE = 91,
    SQL_TYPE_TIME_CODE = 92,
    SQL_TYPE_TIMESTAMP_CODE = 93,
    SQL_INTERVAL_YEAR_CODE = 101,
    SQL_INTERVAL_MINUTE_CODE = 105,
    SQL_INTERVAL_SECOND_CODE = 106,
    SQL_INTERVAL_YEAR_TO_MONTH_CODE = 107,
    SQL_INTERVAL_DAY_TO_HOUR_CODE = 108,
    SQL_INTERVAL_DAY_TO_MINUTE_CODE = 109,
    SQL_INTERVAL_DAY_TO_SECOND_CODE = 110,
    SQL_INTERVAL_HOUR_TO_MINUTE_CODE = 111,
    SQL_INTERVAL_HOUR_TO_SECOND_CODE = 112,
    SQL_INTERVAL_MINUTE_TO_SECOND_CODE = 113,
};

template <class T>
struct Tag {
    using Type = T;
};

// What the constructors of the family take, read once from the algebra node.
struct Inputs {
    Support::SharedPtr<ETValueExpr> operand;
    Support::SqlTypeMetadata* type;
    uint32_t columnSize;
    int16_t resultScale;
    const SECancelFlag* cancelFlag;
    DSIExtDataEngineContext* context;
    DSI::DSICollation collation;
    bool isDistinct;
};

// make(Tag<T>) for the value type T of an integer, BIT, REAL, FLOAT or DOUBLE argument; null for any
// other type. The unsigned flag picks the unsigned integer; BIT is always unsigned.
template <class Make>
Node ForNumber(const Support::SqlTypeMetadata& type, Make&& make) {
    const bool isUnsigned = type.IsUnsigned();
    switch (type.GetSqlType()) {
    case SQL_BIT_CODE:
        return make(Tag<unsigned char>());
    case SQL_TINYINT_CODE:
        return isUnsigned ? make(Tag<unsigned char>()) : make(Tag<signed char>());
    case SQL_SMALLINT_CODE:
        return isUnsigned ? make(Tag<unsigned short>()) : make(Tag<short>());
    case SQL_INTEGER_CODE:
        return isUnsigned ? make(Tag<unsigned int>()) : make(Tag<int>());
    case SQL_BIGINT_CODE:
        return isUnsigned ? make(Tag<unsigned long long>()) : make(Tag<long long>());
    case SQL_REAL_CODE:
        return make(Tag<float>());
    case SQL_FLOAT_CODE:
    case SQL_DOUBLE_CODE:
        return make(Tag<double>());
    default:
        return Node();
    }
}

bool IsExactNumeric(int16_t sqlType) {
    return sqlType == SQL_NUMERIC_CODE || sqlType == SQL_DECIMAL_CODE;
}

// make(Tag<T>) for the intervals without seconds.
template <class Make>
Node ForWholeInterval(int16_t sqlType, Make&& make) {
    if (sqlType >= SQL_INTERVAL_YEAR_CODE && sqlType <= SQL_INTERVAL_MINUTE_CODE) {
        return make(Tag<Support::TDWSingleFieldInterval>());
    }
    switch (sqlType) {
    case SQL_INTERVAL_YEAR_TO_MONTH_CODE:
        return make(Tag<Support::TDWYearMonthInterval>());
    case SQL_INTERVAL_DAY_TO_HOUR_CODE:
        return make(Tag<Support::TDWDayHourInterval>());
    case SQL_INTERVAL_DAY_TO_MINUTE_CODE:
        return make(Tag<Support::TDWDayMinuteInterval>());
    case SQL_INTERVAL_HOUR_TO_MINUTE_CODE:
        return make(Tag<Support::TDWHourMinuteInterval>());
    default:
        return Node();
    }
}

// make(Tag<T>) for the intervals with seconds.
template <class Make>
Node ForSecondInterval(int16_t sqlType, Make&& make) {
    switch (sqlType) {
    case SQL_INTERVAL_SECOND_CODE:
        return make(Tag<Support::TDWSecondInterval>());
    case SQL_INTERVAL_DAY_TO_SECOND_CODE:
        return make(Tag<Support::TDWDaySecondInterval>());
    case SQL_INTERVAL_HOUR_TO_SECOND_CODE:
        return make(Tag<Support::TDWHourSecondInterval>());
    case SQL_INTERVAL_MINUTE_TO_SECOND_CODE:
        return make(Tag<Support::TDWMinuteSecondInterval>());
    default:
        return Node();
    }
}

template <class Make>
Node ForDatetime(int16_t sqlType, Make&& make) {
    switch (sqlType) {
    case SQL_DATE_CODE:
    case SQL_TYPE_DATE_CODE:
        return make(Tag<Support::TDWDate>());
    case SQL_TIME_CODE:
    case SQL_TYPE_TIME_CODE:
        return make(Tag<Support::TDWTime>());
    case SQL_TIMESTAMP_CODE:
    case SQL_TYPE_TIMESTAMP_CODE:
        return make(Tag<Support::TDWTimestamp>());
    default:
        return Node();
    }
}

// The first of the type groups that has a node for the type.
template <bool WithDatetime, class Make>
Node ForFixedSize(const Support::SqlTypeMetadata& type, Make&& make) {
    const int16_t sqlType = type.GetSqlType();
    if (Node node = ForNumber(type, make)) {
        return node;
    }
    if (IsExactNumeric(sqlType)) {
        return make(Tag<Support::TDWExactNumericType>());
    }
    if (Node node = ForWholeInterval(sqlType, make)) {
        return node;
    }
    if (Node node = ForSecondInterval(sqlType, make)) {
        return node;
    }
    if constexpr (WithDatetime) {
        return ForDatetime(sqlType, make);
    } else {
        return Node();
    }
}

Node MakeCount(Inputs& in) {
    if (in.isDistinct) {
        return Node(new ETCountDistinctAggrFn(in.operand, in.type, in.columnSize, in.cancelFlag, *in.context,
                                              in.collation));
    }
    return Node(new ETCountAggrFn(in.operand, in.type));
}

template <bool IsMax>
Node MakeExtreme(Inputs& in, AEAggrFunction& aggregate) {
    const int16_t sqlType = in.type->GetSqlType();
    switch (sqlType) {
    case SQL_CHAR_CODE:
    case SQL_VARCHAR_CODE:
    case SQL_WCHAR_CODE:
    case SQL_WVARCHAR_CODE: {
        ICollatorFactory& collators = *in.context->GetCustomBehaviorProvider()->GetCollatorFactory();
        const DSI::DSIColumnMetadata& column = *aggregate.GetColumnMetadata();
        using Functor = std::conditional_t<IsMax, ETMaxCharFunctor, ETMinCharFunctor>;
        return Node(new ETExtremeCharAggrFn<Functor>(in.operand, in.type, column, collators));
    }
    case SQL_BINARY_CODE:
    case SQL_VARBINARY_CODE: {
        using Functor = std::conditional_t<IsMax, ETMaxBinaryFunctor, ETMinBinaryFunctor>;
        return Node(new ETExtremeBinaryAggrFn<Functor>(in.operand, in.type));
    }
    case SQL_LONGVARCHAR_CODE:
    case SQL_WLONGVARCHAR_CODE:
    case SQL_GUID_CODE:
        // Valid SQL the algebra tree lets through: an error the user can act on.
        throw SESqlErrorException(SESqlError(SESqlErrorId::InvalidOperandTypeForSetFn),
                                  std::vector<Support::orvex_wstring>{
                                      Support::SqlDataTypeUtilities::GetInstance().GetTypeName(sqlType),
                                      Support::orvex_wstring(IsMax ? u"MAX" : u"MIN")});
    default:
        break;
    }
    return ForFixedSize<true>(*in.type, [&](auto tag) {
        using T = typename decltype(tag)::Type;
        if constexpr (IsMax) {
            return Node(new ETMaxAggrFn<T>(in.operand, in.type));
        } else {
            return Node(new ETMinAggrFn<T>(in.operand, in.type));
        }
    });
}

// SUM and AVG accumulate integers and approximate numbers in double, exact numbers and intervals in
// their own type.
template <class T>
using SumType = std::conditional_t<std::is_arithmetic_v<T>, double, T>;

Node MakeSumOrAvg(Inputs& in, bool isAvg) {
    return ForFixedSize<false>(*in.type, [&](auto tag) {
        using T = typename decltype(tag)::Type;
        using R = SumType<T>;
        if constexpr (ETAggrArithmetic::kHasSeconds<T>) {
            if (in.isDistinct) {
                if (isAvg) {
                    return Node(new ETAvgDistinctIntervalSecondAggrFn<R, T>(
                        in.operand, in.type, in.columnSize, in.cancelFlag, *in.context, in.collation));
                }
                return Node(new ETSumDistinctIntervalSecondAggrFn<R, T>(
                    in.operand, in.type, in.columnSize, in.cancelFlag, *in.context, in.collation));
            }
            return isAvg ? Node(new ETAvgIntervalSecondAggrFn<R, T>(in.operand, in.type))
                         : Node(new ETSumIntervalSecondAggrFn<R, T>(in.operand, in.type));
        } else {
            if (in.isDistinct) {
                if (isAvg) {
                    return Node(new ETAvgDistinctAggrFn<R, T>(in.operand, in.type, in.columnSize,
                                                              in.resultScale, in.cancelFlag, *in.context,
                                                              in.collation));
                }
                return Node(new ETSumDistinctAggrFn<R, T>(in.operand, in.type, in.columnSize, in.cancelFlag,
                                                          *in.context, in.collation));
            }
            return isAvg ? Node(new ETAvgAggrFn<R, T>(in.operand, in.type))
                         : Node(new ETSumAggrFn<R, T>(in.operand, in.type));
        }
    });
}

// VAR and STDDEV take numbers only; the standard deviations report the variance's kind codes.
Node MakeVariance(Inputs& in, bool isStdDev, bool isPopulation) {
    if (IsExactNumeric(in.type->GetSqlType())) {
        if (in.isDistinct) {
            if (isStdDev) {
                return Node(new ETStdDevDistinctExactNumAggrFn(in.operand, in.type, in.columnSize,
                                                               in.resultScale, in.cancelFlag, *in.context,
                                                               isPopulation, in.collation));
            }
            return Node(new ETVarDistinctExactNumAggrFn(in.operand, in.type, in.columnSize, in.resultScale,
                                                        in.cancelFlag, *in.context, isPopulation,
                                                        in.collation));
        }
        return isStdDev ? Node(new ETStdDevExactNumAggrFn(in.operand, in.type, isPopulation))
                        : Node(new ETVarExactNumAggrFn(in.operand, in.type, isPopulation));
    }
    return ForNumber(*in.type, [&](auto tag) {
        using T = typename decltype(tag)::Type;
        if (in.isDistinct) {
            if (isStdDev) {
                return Node(new ETStdDevDistinctAggrFn<double, T>(in.operand, in.type, in.columnSize,
                                                                  in.resultScale, in.cancelFlag, *in.context,
                                                                  isPopulation, in.collation));
            }
            return Node(new ETVarDistinctAggrFn<double, T>(in.operand, in.type, in.columnSize, in.resultScale,
                                                           in.cancelFlag, *in.context, isPopulation,
                                                           in.collation));
        }
        return isStdDev ? Node(new ETStdDevAggrFn<double, T>(in.operand, in.type, isPopulation))
                        : Node(new ETVarAggrFn<double, T>(in.operand, in.type, isPopulation));
    });
}

}  // namespace

Support::SharedPtr<ETAggregateFn> ETAggrFnFactory::MakeNewAggrFn(AEAggrFunction& aggregate,
                                                                 Support::SharedPtr<ETValueExpr> operand,
                                                                 const SECancelFlag* cancelFlag,
                                                                 DSIExtDataEngineContext& context) {
    AEValueExpr& argument = *aggregate.GetOperand();
    Inputs in{std::move(operand),
              argument.GetMetadata(),
              argument.GetColumnSize(),
              aggregate.GetMetadata()->GetScale(),
              cancelFlag,
              &context,
              DSI::DSICollation(),
              aggregate.GetSetQuantifier() == SET_QUANTIFIER_DISTINCT};
    if (const DSI::DSICollation* collation = argument.GetCollatingSequence()) {
        in.collation = *collation;
    }
    const int32_t kind = aggregate.GetAggrFunctionID();
    Node node;
    switch (kind) {
    case AGGR_COUNT:
    case AGGR_COUNT_STAR:
        return MakeCount(in);
    case AGGR_MAX:
        node = MakeExtreme<true>(in, aggregate);
        break;
    case AGGR_MIN:
        node = MakeExtreme<false>(in, aggregate);
        break;
    case AGGR_AVG:
    case AGGR_SUM:
        node = MakeSumOrAvg(in, kind == AGGR_AVG);
        break;
    case AGGR_STDDEV:
    case AGGR_STDDEV_POP:
    case AGGR_VAR:
    case AGGR_VAR_POP:
        node = MakeVariance(in, kind == AGGR_STDDEV || kind == AGGR_STDDEV_POP,
                            kind == AGGR_STDDEV_POP || kind == AGGR_VAR_POP);
        break;
    default:
        ThrowSEInvalidArgument(kETAggrFnFactoryUnit, kUnknownKindLine);
    }
    if (!node) {
        const RefusalLines& lines = kRefusalLines[kind];
        ThrowSEInvalidArgument(kETAggrFnFactoryUnit, in.isDistinct ? lines.distinct : lines.plain);
    }
    return node;
}

}  // namespace Orvex::SQLEngine
