#include "SQLEngine/SEUtils.h"

#include <sqlext.h>

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "tests/SQLEngine/AETree/SqlErrorExpectations.h"

namespace Orvex::SQLEngine {
namespace {

using Support::orvex_wstring;
using Testing::ExpectInvalidArgument;
using Testing::ExpectSqlError;
using Testing::Utf8;

TEST(SEUtils, NamesByKindAndId) {
    EXPECT_EQ(Utf8(SEUtils::GetAggregateFunctionName(0)), "AVG");
    EXPECT_EQ(Utf8(SEUtils::GetAggregateFunctionName(1)), "COUNT");
    EXPECT_EQ(Utf8(SEUtils::GetAggregateFunctionName(3)), "MAX");
    EXPECT_EQ(Utf8(SEUtils::GetAggregateFunctionName(9)), "VAR_POP");
    EXPECT_EQ(Utf8(SEUtils::GetArithmeticOperationName(0)), "addition");
    EXPECT_EQ(Utf8(SEUtils::GetArithmeticOperationName(4)), "negation");
    const std::pair<int32_t, const char*> functions[] = {
        {0, "ASCII"},
        {7, "LOCATE2"},
        {8, "LOCATE3"},
        {16, "SUBSTRING3"},
        {17, "SUBSTRING2"},
        {23, "CURRENT_TIME1"},
        {25, "CURRENT_TIMESTAMP1"},
        {40, "WEEK_ISO"},
        {59, "RAND0"},
        {60, "RAND1"},
        {69, "NULL"},
        {72, "CAST"},
        {74, "UPPER"},
    };
    for (const auto& [id, name] : functions) {
        EXPECT_EQ(Utf8(SEUtils::GetScalarFunctionName(id)), name) << id;
    }
}

TEST(SEUtils, KindsWithoutANameAreRefused) {
    for (int32_t kind : {-1, 2, 10}) {
        SCOPED_TRACE(kind);
        ExpectInvalidArgument([kind] { SEUtils::GetAggregateFunctionName(kind); });
    }
    ExpectInvalidArgument([] { SEUtils::GetArithmeticOperationName(5); });
    ExpectInvalidArgument([] { SEUtils::GetScalarFunctionName(75); });
    ExpectInvalidArgument([] { SEUtils::GetScalarFunctionName(-1); });
}

TEST(SEUtils, TypeNameLookups) {
    struct Case {
        const char16_t* text;
        int16_t fromTypeName;
        int16_t fromConstantName;
    };
    const Case cases[] = {
        {u"double precision", SQL_DOUBLE, 0},
        {u"DOUBLE  PRECISION", 0, 0},
        {u" INT", 0, 0},
        {u"Dec", SQL_DECIMAL, 0},
        {u"national char varying", SQL_WVARCHAR, 0},
        {u"INTERVAL DAY TO SECOND", SQL_INTERVAL_DAY_TO_SECOND, 0},
        {u"SQL_GUID", SQL_GUID, SQL_GUID},
        {u"sql_date", SQL_TYPE_DATE, SQL_TYPE_DATE},
        {u"SQL_TIMESTAMP", SQL_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP},
        {u"SQL_INTERVAL_YEAR_TO_MONTH", SQL_INTERVAL_YEAR_TO_MONTH, SQL_INTERVAL_YEAR_TO_MONTH},
        {u"SQL_WLONGVARCHAR", SQL_WLONGVARCHAR, SQL_WLONGVARCHAR},
        {u"VARCHAR", SQL_VARCHAR, 0},
        {u"", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(orvex_wstring(c.text)));
        EXPECT_EQ(SEUtils::GetSqlTypeFromTypeName(orvex_wstring(c.text)), c.fromTypeName);
        EXPECT_EQ(SEUtils::GetSqlTypeFromConstantName(orvex_wstring(c.text)), c.fromConstantName);
    }
}

TEST(SEUtils, DivisorChecks) {
    for (double zero : {0.0, -0.0}) {
        ExpectSqlError([zero] { SEUtils::CheckDivisor(zero); }, SESqlErrorId::DivisionByZero, {});
    }
    EXPECT_NO_THROW(SEUtils::CheckDivisor(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_NO_THROW(SEUtils::CheckDivisor(std::numeric_limits<double>::denorm_min()));
    for (const char* zero : {"0", "0.000", "-0.0", "0e5"}) {
        SCOPED_TRACE(zero);
        Support::TDWExactNumericType value(zero, true);
        ExpectSqlError([&value] { SEUtils::CheckExactNumericDivisor(value); }, SESqlErrorId::DivisionByZero,
                       {});
    }
    EXPECT_NO_THROW(SEUtils::CheckExactNumericDivisor(Support::TDWExactNumericType("0.001", true)));
}

}  // namespace
}  // namespace Orvex::SQLEngine
