#include "SQLEngine/ETree/Value/ETScalarFnFactory.h"

#include <sqlext.h>

#include <cstdint>
#include <string>
#include <utility>

#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Value/AEScalarFn.h"
#include "SQLEngine/AETree/Value/AEScalarFnId.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/ETree/Value/ETDateTimeFns.h"
#include "SQLEngine/ETree/Value/ETNumericFns.h"
#include "SQLEngine/ETree/Value/ETStringFns.h"
#include "SQLEngine/ETree/Value/ETSystemFns.h"
#include "Support/TypedDataWrapper/NumberConverter.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TDWType.h"

namespace Orvex::SQLEngine {

using Support::AutoPtr;
using Support::SharedPtr;
using Support::SqlTypeMetadata;

namespace {

constexpr const char* kETScalarFnFactoryUnit = "ETScalarFnFactory";

[[noreturn]] void ThrowInvalidSqlDataType(int16_t sqlType, int32_t line) {
    throw SESqlErrorException(SESqlError(SESqlErrorId::InvalidSqlDataType),
                              {Support::SqlDataTypeUtilities::GetInstance().GetTypeName(sqlType),
                               Support::orvex_wstring(u"ETree\\Value\\ETScalarFnFactory"),
                               Support::NumberConverter::ConvertInt32ToWString(line)});
}

// What every maker needs: the call's argument types and the list, which moves into the node.
struct Build {
    const ETArgumentTypes& types;
    AutoPtr<ETValueList>& arguments;

    template <class Node>
    SharedPtr<ETValueExpr> Make() const {
        return SharedPtr<ETValueExpr>(new Node(types, std::move(arguments)));
    }
};

// The numeric value type of the result decides the instance. Unsigned results get unsigned
// instances, SIGN's included, so that large unsigned values are never read as negative.
template <template <class> class Fn>
SharedPtr<ETValueExpr> MakeByNumericType(const SqlTypeMetadata& result, const Build& build) {
    switch (result.GetTDWType()) {
    case Support::TDW_SQL_NUMERIC:
    case Support::TDW_SQL_DECIMAL:
        return build.Make<Fn<TDWExactNumericType>>();
    case Support::TDW_SQL_STINYINT:
        return build.Make<Fn<int8_t>>();
    case Support::TDW_SQL_UTINYINT:
        return build.Make<Fn<uint8_t>>();
    case Support::TDW_SQL_SSMALLINT:
        return build.Make<Fn<int16_t>>();
    case Support::TDW_SQL_USMALLINT:
        return build.Make<Fn<uint16_t>>();
    case Support::TDW_SQL_SINTEGER:
        return build.Make<Fn<int32_t>>();
    case Support::TDW_SQL_UINTEGER:
        return build.Make<Fn<uint32_t>>();
    case Support::TDW_SQL_SBIGINT:
        return build.Make<Fn<int64_t>>();
    case Support::TDW_SQL_UBIGINT:
        return build.Make<Fn<uint64_t>>();
    case Support::TDW_SQL_REAL:
        return build.Make<Fn<float>>();
    case Support::TDW_SQL_FLOAT:
    case Support::TDW_SQL_DOUBLE:
        return build.Make<Fn<double>>();
    default:
        ThrowInvalidSqlDataType(result.GetSqlType(), __LINE__);
    }
}

template <class Op>
using DoubleFn = ETComputedFnT<Op, double>;

SharedPtr<ETValueExpr> MakeNumeric(int32_t id, const SqlTypeMetadata& result, const Build& build) {
    switch (id) {
    case FN_ABS:
        return MakeByNumericType<ETAbsFn>(result, build);
    case FN_CEILING:
        return MakeByNumericType<ETCeilingFn>(result, build);
    case FN_FLOOR:
        return MakeByNumericType<ETFloorFn>(result, build);
    case FN_MOD:
        return MakeByNumericType<ETModFn>(result, build);
    case FN_ROUND:
        return MakeByNumericType<ETRoundFn>(result, build);
    case FN_SIGN:
        return MakeByNumericType<ETSignFn>(result, build);
    case FN_TRUNCATE:
        return MakeByNumericType<ETTruncateFn>(result, build);
    case FN_ACOS:
        return build.Make<DoubleFn<ETNumeric::ACosOp>>();
    case FN_ASIN:
        return build.Make<DoubleFn<ETNumeric::ASinOp>>();
    case FN_ATAN:
        return build.Make<DoubleFn<ETNumeric::ATanOp>>();
    case FN_ATAN2:
        return build.Make<ETComputedFnT<ETNumeric::ATan2Op, double, double>>();
    case FN_COS:
        return build.Make<DoubleFn<ETNumeric::CosOp>>();
    case FN_COT:
        return build.Make<DoubleFn<ETNumeric::CotOp>>();
    case FN_DEGREES:
        return build.Make<DoubleFn<ETNumeric::DegreesOp>>();
    case FN_EXP:
        return build.Make<DoubleFn<ETNumeric::ExpOp>>();
    case FN_LOG:
        return build.Make<DoubleFn<ETNumeric::LogOp>>();
    case FN_LOG10:
        return build.Make<DoubleFn<ETNumeric::Log10Op>>();
    case FN_POWER:
        return build.Make<ETPowerFn>();
    case FN_RADIANS:
        return build.Make<DoubleFn<ETNumeric::RadiansOp>>();
    case FN_RAND1:
        return build.Make<ETRand1Fn>();
    case FN_SIN:
        return build.Make<DoubleFn<ETNumeric::SinOp>>();
    case FN_SQRT:
        return build.Make<DoubleFn<ETNumeric::SqrtOp>>();
    case FN_TAN:
        return build.Make<DoubleFn<ETNumeric::TanOp>>();
    default:
        ThrowSELogicError(kETScalarFnFactoryUnit, __LINE__);
    }
}

enum class Width { Narrow, Wide };

// Rules A and B: the width of a character type code; any other type is refused.
Width WidthOf(int16_t sqlType, int32_t line) {
    switch (sqlType) {
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_LONGVARCHAR:
        return Width::Narrow;
    case SQL_WCHAR:
    case SQL_WVARCHAR:
    case SQL_WLONGVARCHAR:
        return Width::Wide;
    default:
        ThrowInvalidSqlDataType(sqlType, line);
    }
}

// Rule C: only the narrow character types carry the character flag; everything else reads as wide.
Width WidthByFlag(const SqlTypeMetadata& type) {
    return type.IsCharacter() ? Width::Narrow : Width::Wide;
}

template <template <class> class Fn>
SharedPtr<ETValueExpr> MakeByWidth(Width width, const Build& build) {
    if (width == Width::Narrow) {
        return build.Make<Fn<std::string>>();
    }
    return build.Make<Fn<Support::orvex_wstring>>();
}

SharedPtr<ETValueExpr> MakeString(int32_t id, AEScalarFn& call, const Build& build) {
    const SqlTypeMetadata& result = *call.GetMetadata();
    const auto firstArgumentWidth = [&] {
        const ETArgumentTypes& types = call.GetArgumentMetadata();
        if (types.empty() || !types[0]) {
            ThrowSEInvalidArgument(kETScalarFnFactoryUnit, __LINE__);
        }
        return WidthOf(types[0]->GetSqlType(), __LINE__);
    };
    const auto resultWidth = [&] { return WidthOf(result.GetSqlType(), __LINE__); };
    switch (id) {
    case FN_ASCII:
        return MakeByWidth<ETAsciiFn>(firstArgumentWidth(), build);
    case FN_CHAR:
        return build.Make<ETCharFn>();
    case FN_CONCAT:
        return build.Make<ETConcatFn>();
    case FN_INSERT:
        return MakeByWidth<ETInsertFn>(WidthByFlag(result), build);
    case FN_LCASE:
    case FN_LOWER:
        return MakeByWidth<ETLCaseFn>(resultWidth(), build);
    case FN_LEFT:
        return MakeByWidth<ETLeftFn>(resultWidth(), build);
    case FN_LENGTH: {
        AEValueList* arguments = call.GetArguments();
        if (arguments == nullptr || arguments->GetNumChildren() == 0) {
            ThrowSEInvalidArgument(kETScalarFnFactoryUnit, __LINE__);
        }
        return MakeByWidth<ETLengthFn>(WidthByFlag(*arguments->GetValue(0)->GetMetadata()), build);
    }
    case FN_LOCATE2:
        return MakeByWidth<ETLocate2Fn>(firstArgumentWidth(), build);
    case FN_LOCATE3:
        return MakeByWidth<ETLocate3Fn>(firstArgumentWidth(), build);
    case FN_LTRIM:
        return MakeByWidth<ETLTrimFn>(resultWidth(), build);
    case FN_REPEAT:
        return build.Make<ETRepeatFn>();
    case FN_REPLACE:
        return MakeByWidth<ETReplaceFn>(resultWidth(), build);
    case FN_RIGHT:
        return MakeByWidth<ETRightFn>(resultWidth(), build);
    case FN_RTRIM:
        return MakeByWidth<ETRTrimFn>(resultWidth(), build);
    case FN_SOUNDEX:
        return MakeByWidth<ETSoundExFn>(firstArgumentWidth(), build);
    case FN_SPACE:
        return SharedPtr<ETValueExpr>(
            new ETSpaceFn(build.types, std::move(build.arguments), result.GetEncoding()));
    case FN_SUBSTRING2:
        return MakeByWidth<ETSubstring2Fn>(resultWidth(), build);
    case FN_SUBSTRING3:
        return MakeByWidth<ETSubstring3Fn>(resultWidth(), build);
    case FN_UCASE:
    case FN_UPPER:
        return MakeByWidth<ETUCaseFn>(resultWidth(), build);
    default:
        ThrowSELogicError(kETScalarFnFactoryUnit, __LINE__);
    }
}

}  // namespace

SharedPtr<ETValueExpr> ETScalarFnFactory::MakeNewScalarFn(AEScalarFn& call, DSIExtDataEngineContext& context,
                                                          AutoPtr<ETValueList> arguments) {
    const int32_t id = call.GetScalarFnID();
    if (id < 0 || id >= FN_NONE) {
        ThrowSEInvalidArgument(kETScalarFnFactoryUnit, __LINE__);
    }
    const SqlTypeMetadata& result = *call.GetMetadata();
    const Build build{call.GetArgumentMetadata(), arguments};
    switch (id) {
    case FN_CONVERT:
    case FN_CAST:
        ThrowSELogicError(kETScalarFnFactoryUnit, __LINE__);
    case FN_PI:
        return SharedPtr<ETValueExpr>(new ETPiFn());
    case FN_RAND0:
        return SharedPtr<ETValueExpr>(new ETRand0Fn());
    case FN_DATABASE:
        return SharedPtr<ETValueExpr>(new ETDatabaseFn(context));
    case FN_USER:
        return SharedPtr<ETValueExpr>(new ETUserFn(context));
    case FN_NULL:
        return SharedPtr<ETValueExpr>(new ETNullFn());
    case FN_IFNULL:
        return build.Make<ETIfNullFn>();
    case FN_CURDATE:
    case FN_CURRENT_DATE:
        return SharedPtr<ETValueExpr>(new ETCurDateFn(context.GetClock()));
    case FN_CURTIME:
    case FN_CURRENT_TIME:
        return SharedPtr<ETValueExpr>(new ETCurTimeFn(context.GetClock()));
    case FN_CURRENT_TIMESTAMP:
        return SharedPtr<ETValueExpr>(new ETCurTimestampFn(context.GetClock()));
    case FN_NOW:
        return SharedPtr<ETValueExpr>(new ETNowFn(context.GetClock()));
    case FN_CURRENT_TIME1:
        return SharedPtr<ETValueExpr>(
            new ETCurrentTime1Fn(build.types, std::move(arguments), context.GetClock()));
    case FN_CURRENT_TIMESTAMP1:
        return SharedPtr<ETValueExpr>(
            new ETCurTimestamp1Fn(build.types, std::move(arguments), context.GetClock()));
    case FN_DAYNAME:
        return build.Make<ETDayNameFn>();
    case FN_DAYOFMONTH:
        return build.Make<ETDayOfMonthFn>();
    case FN_DAYOFWEEK:
        return build.Make<ETDayOfWeekFn>();
    case FN_DAYOFYEAR:
        return build.Make<ETDayOfYearFn>();
    case FN_HOUR:
        return build.Make<ETHourFn>();
    case FN_MINUTE:
        return build.Make<ETMinuteFn>();
    case FN_MONTH:
        return build.Make<ETMonthFn>();
    case FN_MONTHNAME:
        return build.Make<ETMonthNameFn>();
    case FN_QUARTER:
        return build.Make<ETQuarterFn>();
    case FN_SECOND:
        return build.Make<ETSecondFn>();
    case FN_TIMESTAMPADD:
        return build.Make<ETTimestampAddFn>();
    case FN_TIMESTAMPDIFF:
        return build.Make<ETTimestampDiffFn>();
    case FN_WEEK:
        return build.Make<ETWeekFn>();
    case FN_WEEK_ISO:
        return build.Make<ETWeekIsoFn>();
    case FN_YEAR:
        return build.Make<ETYearFn>();
    case FN_ASCII:
    case FN_CHAR:
    case FN_CONCAT:
    case FN_INSERT:
    case FN_LCASE:
    case FN_LEFT:
    case FN_LENGTH:
    case FN_LOCATE2:
    case FN_LOCATE3:
    case FN_LTRIM:
    case FN_REPEAT:
    case FN_REPLACE:
    case FN_RIGHT:
    case FN_RTRIM:
    case FN_SOUNDEX:
    case FN_SPACE:
    case FN_SUBSTRING3:
    case FN_SUBSTRING2:
    case FN_UCASE:
    case FN_LOWER:
    case FN_UPPER:
        return MakeString(id, call, build);
    default:
        return MakeNumeric(id, result, build);
    }
}

}  // namespace Orvex::SQLEngine
