// SUM, AVG, VAR and STDDEV against Python: exact results against decimal (and statistics), double
// results bit for bit against the same steps in Python floats, in table order.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/ETree/Value/AggregateFunctions/ETAvgAggrFn.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETStdDevAggrFn.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETStdDevExactNumAggrFn.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETSumAggrFn.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETVarAggrFn.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETVarExactNumAggrFn.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "tests/SQLEngine/ETree/Value/AggregateFunctions/AggregateTestSupport.h"
#include "tests/SQLEngine/ETree/Value/AggregateFunctions/PythonOracle.h"

namespace Orvex::SQLEngine {
namespace {

using Support::TDWExactNumericType;
using Testing::Cell;
using Testing::Fixture;
using Testing::ResultReader;
namespace AggrSql = Testing::AggrSql;

// Each input line names a computation and its values; each prints one line of results.
constexpr const char* kOracleScript = R"PY(
import math, statistics, struct, sys
from decimal import Decimal, getcontext, ROUND_DOWN, ROUND_HALF_UP
getcontext().prec = 400
getcontext().rounding = ROUND_DOWN

def dbl(b): return struct.unpack('<d', struct.pack('<Q', int(b)))[0]
def bits(x): return str(struct.unpack('<Q', struct.pack('<d', x))[0])
def trunc18(q): return q.quantize(Decimal('1e-18'), rounding=ROUND_DOWN)
def at(q, scale): return format(q.quantize(Decimal(1).scaleb(-scale), rounding=ROUND_HALF_UP), 'f')

for line in sys.stdin:
    f = line.split()
    kind, rest = f[0], f[1:]
    if kind == 'decimal':
        scale, vals = int(rest[0]), [Decimal(v) for v in rest[1:]]
        n, s = len(vals), sum(vals, Decimal(0))
        sq = sum((x * x for x in vals), Decimal(0))
        out = [format(s, 'f'), at(trunc18(s / n), scale)]
        for div, stat in ((n, statistics.pvariance), (n - 1, statistics.variance)):
            var = at(trunc18((sq - trunc18(s * s / n)) / div), scale)
            out += [var, at(stat(vals), scale + 3), at(stat(vals).sqrt(), scale + 3)]
        print(' '.join(out))
    else:
        xs = [dbl(v) for v in rest] if kind == 'double' else [float(int(v)) for v in rest]
        total = 0.0
        n, mean, m2 = 0, 0.0, 0.0
        for x in xs:
            total = x + total
            n += 1
            delta = x - mean
            mean = delta / n + mean
            m2 = (x - mean) * delta + m2
        pop, sample = m2 / n, m2 / (n - 1)
        print(' '.join(bits(v) for v in (total, total / n, pop, sample, math.sqrt(pop), math.sqrt(sample))))
)PY";

template <class T>
uint64_t Bits(T value) {
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof(double));
    return bits;
}

// Runs every double family over the rows and returns their results as bit patterns, in the oracle's
// order: SUM, AVG, VAR_POP, VAR, STDDEV_POP, STDDEV.
template <class T>
std::vector<uint64_t> DoubleResults(int16_t sqlType, bool isUnsigned, const std::vector<Cell>& rows) {
    Fixture fixture(sqlType, isUnsigned);
    Support::SqlTypeMetadata* type = fixture.type.get();
    ETSumAggrFn<double, T> sum(fixture.operand, type);
    ETAvgAggrFn<double, T> avg(fixture.operand, type);
    ETVarAggrFn<double, T> varPop(fixture.operand, type, true);
    ETVarAggrFn<double, T> var(fixture.operand, type, false);
    ETStdDevAggrFn<double, T> stdDevPop(fixture.operand, type, true);
    ETStdDevAggrFn<double, T> stdDev(fixture.operand, type, false);
    ETAggregateFn* all[] = {&sum, &avg, &varPop, &var, &stdDevPop, &stdDev};
    std::vector<uint64_t> results;
    ResultReader reader(AggrSql::kDouble);
    for (ETAggregateFn* aggregate : all) {
        fixture.Feed(*aggregate, rows);
        results.push_back(Bits(reader.Read<double>(*aggregate).value_or(0.0)));
    }
    return results;
}

std::vector<uint64_t> ParseBits(const std::string& line) {
    std::istringstream in(line);
    std::vector<uint64_t> values;
    for (uint64_t v; in >> v;) {
        values.push_back(v);
    }
    return values;
}

TEST(ETAggregateOracle, DoubleSumsAndWelfordMatchPythonFloatsBitForBit) {
    std::mt19937_64 random(20261218);
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    std::uniform_int_distribution<int> exponent(-6, 14);
    std::vector<Cell> doubles;
    std::ostringstream doubleLine;
    doubleLine << "double";
    for (int i = 0; i < 2000; ++i) {
        const double x = mantissa(random) * std::pow(10.0, exponent(random));
        doubles.push_back(Testing::Bytes(x));
        doubleLine << ' ' << Bits(x);
    }
    // BIGINT values past 2^53 round to the nearest double on the way in.
    std::vector<Cell> bigints;
    std::ostringstream bigintLine;
    bigintLine << "integer";
    std::uniform_int_distribution<int64_t> wide(-(int64_t{1} << 62), int64_t{1} << 62);
    for (int i = 0; i < 1000; ++i) {
        const int64_t x = wide(random);
        bigints.push_back(Testing::Bytes(x));
        bigintLine << ' ' << x;
    }
    std::istringstream expected(
        Testing::RunPython(kOracleScript, doubleLine.str() + "\n" + bigintLine.str() + "\n"));
    std::string line;
    ASSERT_TRUE(std::getline(expected, line));
    EXPECT_EQ(DoubleResults<double>(AggrSql::kDouble, false, doubles), ParseBits(line));
    ASSERT_TRUE(std::getline(expected, line));
    EXPECT_EQ(DoubleResults<long long>(AggrSql::kBigInt, false, bigints), ParseBits(line));
}

// The value of an exact result as plain text, with the digits of its scale.
std::string ExactText(const std::optional<TDWExactNumericType>& value) {
    return value ? value->ToString(true) : std::string("NULL");
}

// |a - b| within one unit of the scale's last place.
bool WithinLastPlace(const TDWExactNumericType& a, const std::string& b, int16_t scale) {
    TDWExactNumericType difference = a - TDWExactNumericType(b, true);
    if (difference < 0) {
        difference.Negate();
    }
    return !(difference > TDWExactNumericType(("1e-" + std::to_string(scale)).c_str(), true));
}

TEST(ETAggregateOracle, ExactResultsMatchDecimalAndStatistics) {
    constexpr int16_t kScale = 4;
    constexpr int16_t kResultScale = kScale + 11;
    std::mt19937_64 random(20261219);
    struct Group {
        std::vector<Cell> rows;
        std::string line;
    };
    std::vector<Group> groups;
    // Values of every size up to 16 digits, a group of two, and one whose mean is not a whole number.
    for (const int64_t bound : {int64_t{999999999999}, int64_t{99999}, int64_t{7}}) {
        std::uniform_int_distribution<int64_t> digits(-bound, bound);
        for (const int count : {2, 3, 700}) {
            Group group;
            group.line = "decimal " + std::to_string(kResultScale);
            for (int i = 0; i < count; ++i) {
                const int64_t unscaled = digits(random);
                TDWExactNumericType value;
                value.SetInteger(-kScale, unscaled);
                group.rows.push_back(Testing::Bytes(value));
                group.line += ' ' + value.ToString(true);
            }
            groups.push_back(group);
        }
    }
    std::string input;
    for (const Group& group : groups) {
        input += group.line + "\n";
    }
    std::istringstream expected(Testing::RunPython(kOracleScript, input));

    Fixture fixture(AggrSql::kDecimal);
    Support::SqlTypeMetadata* type = fixture.type.get();
    ETSumAggrFn<TDWExactNumericType, TDWExactNumericType> sum(fixture.operand, type);
    ETAvgAggrFn<TDWExactNumericType, TDWExactNumericType> avg(fixture.operand, type);
    ETVarExactNumAggrFn varPop(fixture.operand, type, true);
    ETVarExactNumAggrFn var(fixture.operand, type, false);
    ETStdDevExactNumAggrFn stdDevPop(fixture.operand, type, true);
    ETStdDevExactNumAggrFn stdDev(fixture.operand, type, false);
    Support::AutoPtr<Support::SqlTypeMetadata> resultType = Testing::MakeOperandType(AggrSql::kDecimal);
    resultType->SetPrecision(38);
    resultType->SetScale(kResultScale);
    ResultReader reader(resultType.get());
    for (const Group& group : groups) {
        SCOPED_TRACE(group.line.substr(0, 60));
        std::string sumText, avgText, varPopText, statPop, stdPop, varText, statSample, stdSample;
        ASSERT_TRUE(expected >> sumText >> avgText >> varPopText >> statPop >> stdPop >> varText >>
                    statSample >> stdSample);
        fixture.Feed(sum, group.rows);
        EXPECT_EQ(ExactText(reader.Read<TDWExactNumericType>(sum)), sumText);
        fixture.Feed(avg, group.rows);
        EXPECT_EQ(ExactText(reader.Read<TDWExactNumericType>(avg)), avgText);
        const struct {
            ETAggregateFn* variance;
            ETAggregateFn* deviation;
            const std::string& replay;
            const std::string& statistic;
            const std::string& root;
        } forms[] = {{&varPop, &stdDevPop, varPopText, statPop, stdPop},
                     {&var, &stdDev, varText, statSample, stdSample}};
        for (const auto& form : forms) {
            fixture.Feed(*form.variance, group.rows);
            const std::optional<TDWExactNumericType> variance =
                reader.Read<TDWExactNumericType>(*form.variance);
            ASSERT_TRUE(variance);
            EXPECT_EQ(ExactText(variance), form.replay);
            EXPECT_TRUE(WithinLastPlace(*variance, form.statistic, kResultScale)) << form.statistic;
            fixture.Feed(*form.deviation, group.rows);
            const std::optional<TDWExactNumericType> deviation =
                reader.Read<TDWExactNumericType>(*form.deviation);
            ASSERT_TRUE(deviation);
            // The root is taken of the variance rounded to the result's scale, through a double: it is
            // as close as that rounding and a double's sixteen digits allow.
            const double root = deviation->GetDouble();
            const double unit = std::pow(10.0, -kResultScale);
            const double tolerance = unit / (2 * std::sqrt(variance->GetDouble())) + root * 4e-16 + unit;
            EXPECT_NEAR(root, std::stod(form.root), tolerance) << ExactText(deviation) << " " << form.root;
        }
    }
}

}  // namespace
}  // namespace Orvex::SQLEngine
