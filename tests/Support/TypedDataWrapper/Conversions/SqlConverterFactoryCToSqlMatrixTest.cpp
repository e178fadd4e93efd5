// The parameter road's table as a whole: which cells hold a creator, which converter family each makes,
// what an empty cell answers, and the NULL rule of every filled cell; then the conversions that show
// the table's choices (byte order of SQL_C_TINYINT, text variants by encoding, shared rows).
#include "Support/TypedDataWrapper/SqlConverterFactory.h"

#include <cxxabi.h>

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include "../ErrorExpectations.h"
#include "../TypeMetadataFixture.h"
#include "Support/InvalidTypeConversionException.h"
#include "Support/TypedDataWrapper/LocalClock.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"
#include "Support/TypedDataWrapper/TypeConversionInfo.h"
#include "ValueOfOne.h"

namespace Orvex::Support {
namespace {

// ---- The table as the cell groups describe it, written independently of the filler.

bool In(int v, int lo, int hi) {
    return v >= lo && v <= hi;
}

bool IsCharacter(int t) {
    return In(t, TDW_SQL_CHAR, TDW_SQL_WLONGVARCHAR);
}
bool IsBinary(int t) {
    return In(t, TDW_SQL_BINARY, TDW_SQL_LONGVARBINARY);
}
bool IsExact(int t) {
    return t == TDW_SQL_NUMERIC || t == TDW_SQL_DECIMAL;
}
bool IsInteger(int t) {
    return In(t, TDW_SQL_STINYINT, TDW_SQL_UBIGINT);
}
bool IsApprox(int t) {
    return In(t, TDW_SQL_REAL, TDW_SQL_DOUBLE);
}
bool IsSingleField(int t) {
    return t == TDW_SQL_INTERVAL_DAY || t == TDW_SQL_INTERVAL_HOUR || t == TDW_SQL_INTERVAL_MINUTE ||
           t == TDW_SQL_INTERVAL_MONTH || t == TDW_SQL_INTERVAL_YEAR;
}
bool IsInterval(int t) {
    return In(t, TDW_SQL_INTERVAL_DAY, TDW_SQL_INTERVAL_YEAR_TO_MONTH);
}
bool IsYearMonth(int t) {
    return t == TDW_SQL_INTERVAL_MONTH || t == TDW_SQL_INTERVAL_YEAR || t == TDW_SQL_INTERVAL_YEAR_TO_MONTH;
}
bool IsCYearMonth(int s) {
    return s == TDW_SQL_C_INTERVAL_MONTH || s == TDW_SQL_C_INTERVAL_YEAR ||
           s == TDW_SQL_C_INTERVAL_YEAR_TO_MONTH;
}
bool IsCSingleField(int s) {
    return s == TDW_SQL_C_INTERVAL_DAY || s == TDW_SQL_C_INTERVAL_HOUR || s == TDW_SQL_C_INTERVAL_MINUTE ||
           s == TDW_SQL_C_INTERVAL_MONTH || s == TDW_SQL_C_INTERVAL_YEAR || s == TDW_SQL_C_INTERVAL_SECOND;
}
bool IsCInteger(int s) {
    return In(s, TDW_SQL_C_STINYINT, TDW_SQL_C_LONG);
}
bool IsCNumber(int s) {
    return s == TDW_SQL_C_BIT || s == TDW_SQL_C_NUMERIC || IsCInteger(s) || s == TDW_SQL_C_FLOAT ||
           s == TDW_SQL_C_DOUBLE;
}

// The two groups of cells that refuse every value, NULL included.
bool IsNumberIntoMultiField(int s, int t) {
    return IsCNumber(s) && IsInterval(t) && !IsSingleField(t) && t != TDW_SQL_INTERVAL_SECOND;
}
bool IsMultiFieldIntoNumber(int s, int t) {
    return In(s, TDW_SQL_C_INTERVAL_DAY, TDW_SQL_C_INTERVAL_YEAR_TO_MONTH) && !IsCSingleField(s) &&
           (IsExact(t) || IsInteger(t));
}

// The family (class template name) each cell makes, alternatives separated by "|"; empty for a cell
// without a conversion.
std::string ExpectedFamily(int s, int t) {
    if (!In(s, TDW_SQL_C_CHAR, TDW_SQL_C_GUID) || !In(t, TDW_SQL_CHAR, TDW_SQL_GUID)) {
        return "";
    }
    if (s == TDW_SQL_C_CHAR || s == TDW_SQL_C_WCHAR) {
        if (IsCharacter(t)) {
            return "CharToCharCopyCvt|CharToCharTranscodeCvt";
        }
        if (t == TDW_SQL_BIT || IsExact(t) || IsInteger(t) || IsApprox(t)) {
            return "CharToNumCvt";
        }
        if (IsBinary(t)) {
            return "CharToBinaryCvt";
        }
        if (In(t, TDW_SQL_TYPE_DATE, TDW_SQL_TYPE_TIMESTAMP) || t == TDW_SQL_GUID) {
            return "CharToDatetimeCvt";
        }
        return "CharToSqlIntervalCvt";
    }
    if (s == TDW_SQL_C_BINARY) {
        if (IsCharacter(t)) {
            return "BinaryToCharColumnCvt";
        }
        return IsBinary(t) ? "CharToCharCopyCvt" : "BinaryToValueCvt";
    }
    if (IsCNumber(s)) {
        if (IsCharacter(t)) {
            switch (s) {
            case TDW_SQL_C_BIT:
                return "BitToTextCvt";
            case TDW_SQL_C_NUMERIC:
                return "CNumericToCharCvt";
            case TDW_SQL_C_FLOAT:
            case TDW_SQL_C_DOUBLE:
                return "ApproxToCharCvt";
            default:
                return "NumToCharCvt";
            }
        }
        if (IsInterval(t)) {
            // One body serves SECOND as well: it reads the fraction's precision from the target.
            if (IsSingleField(t) || t == TDW_SQL_INTERVAL_SECOND) {
                return "NumToSingleFieldIntervalCvt";
            }
            return "NumToMultiFieldIntervalCvt";
        }
        if (t != TDW_SQL_BIT && !IsExact(t) && !IsInteger(t) && !IsApprox(t)) {
            return "";
        }
        if (s == TDW_SQL_C_BIT && IsExact(t)) {
            return "BitToExactCvt";
        }
        if (s == TDW_SQL_C_NUMERIC) {
            return IsExact(t) ? "CNumericToExactCvt" : "CNumericToNumCvt";
        }
        return "NumToNumCvt";
    }
    if (s == TDW_SQL_C_TYPE_DATE) {
        if (IsCharacter(t)) {
            return "DateToTextCvt";
        }
        if (t == TDW_SQL_TYPE_DATE) {
            return "DateToDateCvt";
        }
        return t == TDW_SQL_TYPE_TIMESTAMP ? "DateToTimestampCvt" : "";
    }
    if (s == TDW_SQL_C_TYPE_TIME) {
        if (IsCharacter(t)) {
            return "TimeToTextCvt";
        }
        if (t == TDW_SQL_TYPE_TIME) {
            return "TimeToTimeCvt";
        }
        return t == TDW_SQL_TYPE_TIMESTAMP ? "TimeToTimestampCvt" : "";
    }
    if (s == TDW_SQL_C_TYPE_TIMESTAMP) {
        switch (t) {
        case TDW_SQL_TYPE_DATE:
            return "TimestampToDateCvt";
        case TDW_SQL_TYPE_TIME:
            return "TimestampToTimeCvt";
        case TDW_SQL_TYPE_TIMESTAMP:
            return "TimestampToTimestampCvt";
        default:
            return IsCharacter(t) ? "TimestampToTextCvt" : "";
        }
    }
    if (s == TDW_SQL_C_GUID) {
        if (IsCharacter(t)) {
            return "GuidToTextCvt";
        }
        return t == TDW_SQL_GUID ? "GuidCopyCvt|GuidCvt" : "";
    }
    // The thirteen C interval types.
    if (IsCharacter(t)) {
        return "IntervalToCharCvt";
    }
    if (IsExact(t) || IsInteger(t)) {
        return "IntervalToNumCvt";
    }
    if (IsInterval(t) && IsCYearMonth(s) == IsYearMonth(t)) {
        return "IntervalToIntervalCvt";
    }
    return "";
}

// ---- Types and values.

// The ODBC code that each application row stands for (the aliases SQL_C_TINYINT, SQL_C_SHORT and
// SQL_C_LONG describe themselves as the rows they share).
constexpr int16_t kCCodes[] = {
    SQL_C_CHAR,
    SQL_C_BIT,
    SQL_C_WCHAR,
    SQL_C_BINARY,
    SQL_C_NUMERIC,
    SQL_C_STINYINT,
    SQL_C_UTINYINT,
    SQL_C_TINYINT,
    SQL_C_SBIGINT,
    SQL_C_UBIGINT,
    SQL_C_SSHORT,
    SQL_C_USHORT,
    SQL_C_SHORT,
    SQL_C_SLONG,
    SQL_C_ULONG,
    SQL_C_LONG,
    SQL_C_FLOAT,
    SQL_C_DOUBLE,
    SQL_C_TYPE_DATE,
    SQL_C_TYPE_TIME,
    SQL_C_TYPE_TIMESTAMP,
    SQL_C_INTERVAL_DAY,
    SQL_C_INTERVAL_DAY_TO_HOUR,
    SQL_C_INTERVAL_DAY_TO_MINUTE,
    SQL_C_INTERVAL_DAY_TO_SECOND,
    SQL_C_INTERVAL_HOUR,
    SQL_C_INTERVAL_HOUR_TO_MINUTE,
    SQL_C_INTERVAL_HOUR_TO_SECOND,
    SQL_C_INTERVAL_MINUTE,
    SQL_C_INTERVAL_MINUTE_TO_SECOND,
    SQL_C_INTERVAL_MONTH,
    SQL_C_INTERVAL_SECOND,
    SQL_C_INTERVAL_YEAR,
    SQL_C_INTERVAL_YEAR_TO_MONTH,
    SQL_C_GUID,
};
static_assert(std::size(kCCodes) == TDW_SQL_C_GUID + 1);

struct SqlTypeCode {
    int16_t code;
    bool isUnsigned;
};

// The ODBC code of each SQL column, from TDW_SQL_CHAR on.
constexpr SqlTypeCode kSqlCodes[] = {
    {SQL_CHAR, false},
    {SQL_VARCHAR, false},
    {SQL_LONGVARCHAR, false},
    {SQL_WCHAR, false},
    {SQL_WVARCHAR, false},
    {SQL_WLONGVARCHAR, false},
    {SQL_BIT, false},
    {SQL_BINARY, false},
    {SQL_VARBINARY, false},
    {SQL_LONGVARBINARY, false},
    {SQL_NUMERIC, false},
    {SQL_DECIMAL, false},
    {SQL_TINYINT, false},
    {SQL_TINYINT, true},
    {SQL_SMALLINT, false},
    {SQL_SMALLINT, true},
    {SQL_INTEGER, false},
    {SQL_INTEGER, true},
    {SQL_BIGINT, false},
    {SQL_BIGINT, true},
    {SQL_REAL, false},
    {SQL_FLOAT, false},
    {SQL_DOUBLE, false},
    {SQL_TYPE_DATE, false},
    {SQL_TYPE_TIME, false},
    {SQL_TYPE_TIMESTAMP, false},
    {SQL_INTERVAL_DAY, false},
    {SQL_INTERVAL_DAY_TO_HOUR, false},
    {SQL_INTERVAL_DAY_TO_MINUTE, false},
    {SQL_INTERVAL_DAY_TO_SECOND, false},
    {SQL_INTERVAL_HOUR, false},
    {SQL_INTERVAL_HOUR_TO_MINUTE, false},
    {SQL_INTERVAL_HOUR_TO_SECOND, false},
    {SQL_INTERVAL_MINUTE, false},
    {SQL_INTERVAL_MINUTE_TO_SECOND, false},
    {SQL_INTERVAL_MONTH, false},
    {SQL_INTERVAL_SECOND, false},
    {SQL_INTERVAL_YEAR, false},
    {SQL_INTERVAL_YEAR_TO_MONTH, false},
    {SQL_GUID, false},
};
static_assert(std::size(kSqlCodes) == TDW_SQL_GUID - TDW_SQL_CHAR + 1);

struct SqlConverterFactoryCToSqlMatrixTarget {
    AutoPtr<SqlTypeMetadata> metadata;
    AutoPtr<SqlData> data;
};

SqlConverterFactoryCToSqlMatrixTarget MakeTarget(int t) {
    const SqlTypeCode& code = kSqlCodes[t - TDW_SQL_CHAR];
    SqlConverterFactoryCToSqlMatrixTarget target;
    target.metadata =
        SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(code.code, code.isUnsigned, 0);
    target.data = SqlDataFactory::GetInstance().CreateNewSqlData(target.metadata.get());
    return target;
}

// Character columns take the database's encoding of their width when they are described; the
// fixture restores it.
SqlConverterFactoryCToSqlMatrixTarget MakeTarget(int t, EncodingType encoding) {
    if (t >= TDW_SQL_WCHAR) {
        orvex_wstring::SetDatabaseWCharEncoding(encoding);
    } else {
        orvex_wstring::SetDatabaseCharEncoding(encoding);
    }
    SqlConverterFactoryCToSqlMatrixTarget target = MakeTarget(t);
    EXPECT_EQ(target.metadata->GetEncoding(), encoding);
    return target;
}

// An application value: the SqlCData over bytes of its own.
struct SqlConverterFactoryCToSqlMatrixParameter {
    explicit SqlConverterFactoryCToSqlMatrixParameter(int16_t code) : value(code), bytes(64, 0) {
        value.SetDataPointer(bytes.data());
    }

    template <class T>
    void Set(const T& in) {
        std::memcpy(bytes.data(), &in, sizeof(T));
        value.SetLength(sizeof(T));
    }

    SqlCData value;
    std::vector<uint8_t> bytes;
};

// The demangled class of a converter, without the namespace.
std::string ClassOf(const ICToSqlConverter& in_converter) {
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(in_converter).name(), nullptr, nullptr, &status);
    std::string text = status == 0 ? name : typeid(in_converter).name();
    std::free(name);
    const std::string prefix = "Orvex::Support::";
    return text.compare(0, prefix.size(), prefix) == 0 ? text.substr(prefix.size()) : text;
}

bool IsOfFamily(const std::string& in_class, const std::string& in_families) {
    size_t start = 0;
    while (start <= in_families.size()) {
        const size_t end = std::min(in_families.find('|', start), in_families.size());
        const std::string family = in_families.substr(start, end - start);
        if (in_class.compare(0, family.size(), family) == 0 &&
            (in_class.size() == family.size() || in_class[family.size()] == '<')) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

std::string Key(const ConversionResult& in_result) {
    return Narrow(in_result.GetMessageKey());
}

// Lets a test read the table itself, also the cells no SqlData can ask for.
class TableReader : public SqlConverterFactory {
public:
    using SqlConverterFactory::GetCToSqlCreator;
};

class CToSqlMatrix : public TypeMetadataFixture {
protected:
    TableReader m_table;
};

// ---- The whole table.

TEST_F(CToSqlMatrix, EveryCellHoldsTheFamilyOfItsGroupOrNothing) {
    int filled = 0;
    for (int s = 0; s < SqlConverterFactory::TYPE_COUNT; ++s) {
        for (int t = 0; t < SqlConverterFactory::TYPE_COUNT; ++t) {
            const std::string expected = ExpectedFamily(s, t);
            const CToSqlConverterCreator creator = m_table.GetCToSqlCreator(s, t);
            SCOPED_TRACE(Narrow(GetTDWTypeName(static_cast<TDWType>(s))) + " -> " +
                         Narrow(GetTDWTypeName(static_cast<TDWType>(t))));
            ASSERT_EQ(creator != nullptr, !expected.empty());
            if (creator == nullptr) {
                continue;
            }
            ++filled;
            SqlConverterFactoryCToSqlMatrixParameter source(kCCodes[s]);
            SqlConverterFactoryCToSqlMatrixTarget target = MakeTarget(t);
            AutoPtr<ICToSqlConverter> converter = creator(source.value.GetMetadata(), *target.metadata);
            ASSERT_NE(converter, nullptr);
            const std::string made = ClassOf(*converter);
            EXPECT_TRUE(IsOfFamily(made, expected)) << made << " is not " << expected;
        }
    }
    EXPECT_EQ(filled, 964);
}

TEST_F(CToSqlMatrix, EmptyCellsAreRefusedWithBothTypeNames) {
    for (int s = 0; s <= TDW_SQL_C_GUID; ++s) {
        for (int t = TDW_SQL_CHAR; t <= TDW_SQL_GUID; ++t) {
            if (!ExpectedFamily(s, t).empty()) {
                continue;
            }
            SCOPED_TRACE(std::to_string(s) + " -> " + std::to_string(t));
            SqlConverterFactoryCToSqlMatrixParameter source(kCCodes[s]);
            SqlConverterFactoryCToSqlMatrixTarget target = MakeTarget(t);
            const std::string sourceName = Narrow(GetTDWTypeName(source.value.GetMetadata().GetTDWType()));
            ExpectThrows<InvalidTypeConversionException>(
                [&] {
                    SqlConverterFactory::GetInstance().CreateCToSqlConverter(source.value.GetMetadata(),
                                                                             *target.data, nullptr);
                },
                "DataConvAlgorithmNotSupported",
                {sourceName, Narrow(GetTDWTypeName(static_cast<TDWType>(t)))});
        }
    }
}

// Rows that are one C type under two codes share their creators; SQL_C_TINYINT is the unsigned byte.
TEST_F(CToSqlMatrix, AliasRowsShareTheirCreators) {
    for (int t = TDW_SQL_CHAR; t <= TDW_SQL_GUID; ++t) {
        EXPECT_EQ(m_table.GetCToSqlCreator(TDW_SQL_C_TINYINT, t),
                  m_table.GetCToSqlCreator(TDW_SQL_C_UTINYINT, t));
        EXPECT_EQ(m_table.GetCToSqlCreator(TDW_SQL_C_SHORT, t),
                  m_table.GetCToSqlCreator(TDW_SQL_C_SSHORT, t));
        EXPECT_EQ(m_table.GetCToSqlCreator(TDW_SQL_C_LONG, t), m_table.GetCToSqlCreator(TDW_SQL_C_SLONG, t));
    }
    // A BIT byte into BIT is the same one-byte copy as an unsigned byte into unsigned TINYINT.
    EXPECT_EQ(m_table.GetCToSqlCreator(TDW_SQL_C_BIT, TDW_SQL_BIT),
              m_table.GetCToSqlCreator(TDW_SQL_C_UTINYINT, TDW_SQL_UTINYINT));
}

// Every conversion of a NULL parameter gives a NULL value, except the two groups that fail whatever
// the parameter holds.
TEST_F(CToSqlMatrix, NullParameterGivesNullValueInEveryCell) {
    for (int s = 0; s <= TDW_SQL_C_GUID; ++s) {
        for (int t = TDW_SQL_CHAR; t <= TDW_SQL_GUID; ++t) {
            if (ExpectedFamily(s, t).empty()) {
                continue;
            }
            SCOPED_TRACE(std::to_string(s) + " -> " + std::to_string(t));
            SqlConverterFactoryCToSqlMatrixParameter source(kCCodes[s]);
            source.value.SetNull(true);
            SqlConverterFactoryCToSqlMatrixTarget target = MakeTarget(t);
            AutoPtr<ICToSqlConverter> converter = SqlConverterFactory::GetInstance().CreateCToSqlConverter(
                source.value.GetMetadata(), *target.data, nullptr);
            AutoPtr<ConversionResult> result = converter->Convert(source.value, *target.data);
            if (IsNumberIntoMultiField(s, t)) {
                ASSERT_NE(result, nullptr);
                EXPECT_EQ(Key(*result), "IntervalFieldOverflow");
                EXPECT_EQ(result->GetRangeDirection(), CONV_RANGE_UNKNOWN);
            } else if (IsMultiFieldIntoNumber(s, t)) {
                ASSERT_NE(result, nullptr);
                EXPECT_EQ(Key(*result), "InvalidMultiFieldIntervalConversion");
            } else {
                EXPECT_EQ(result, nullptr);
                EXPECT_TRUE(target.data->IsNull());
            }
        }
    }
}

// ---- Choices the table makes, shown by converting.

template <class T>
T ValueOf(const SqlConverterFactoryCToSqlMatrixTarget& in_target) {
    T value;
    std::memcpy(&value, in_target.data->GetBuffer(), sizeof(T));
    return value;
}

AutoPtr<ConversionResult> Convert(SqlConverterFactoryCToSqlMatrixParameter& io_source,
                                  SqlConverterFactoryCToSqlMatrixTarget& io_target) {
    AutoPtr<ICToSqlConverter> converter = SqlConverterFactory::GetInstance().CreateCToSqlConverter(
        io_source.value.GetMetadata(), *io_target.data, nullptr);
    return converter->Convert(io_source.value, *io_target.data);
}

void ExpectResult(const AutoPtr<ConversionResult>& in_result, const char* in_key, int32_t in_side) {
    ASSERT_NE(in_result, nullptr);
    EXPECT_EQ(Key(*in_result), in_key);
    if (std::string(in_key) == "FractionalTrunc") {
        EXPECT_EQ(in_result->GetTruncationDirection(), in_side);
    } else {
        EXPECT_EQ(in_result->GetRangeDirection(), in_side);
    }
}

TEST_F(CToSqlMatrix, IntegerRowsReadTheirOwnKind) {
    SqlConverterFactoryCToSqlMatrixParameter tiny(SQL_C_TINYINT);
    tiny.Set<uint8_t>(200);
    SqlConverterFactoryCToSqlMatrixTarget unsignedTiny = MakeTarget(TDW_SQL_UTINYINT);
    EXPECT_EQ(Convert(tiny, unsignedTiny), nullptr);
    EXPECT_EQ(ValueOf<uint8_t>(unsignedTiny), 200);
    SqlConverterFactoryCToSqlMatrixTarget signedTiny = MakeTarget(TDW_SQL_STINYINT);
    ExpectResult(Convert(tiny, signedTiny), "NumericValOutOfRange", CONV_RANGE_ABOVE_MAXIMUM);

    SqlConverterFactoryCToSqlMatrixParameter shortValue(SQL_C_SHORT);
    shortValue.Set<int16_t>(-1);
    SqlConverterFactoryCToSqlMatrixTarget unsignedSmall = MakeTarget(TDW_SQL_USMALLINT);
    ExpectResult(Convert(shortValue, unsignedSmall), "NumericValOutOfRange", CONV_RANGE_BELOW_MINIMUM);

    // A BIT byte is copied into BIT as it stands, and converts into integers as an unsigned byte.
    SqlConverterFactoryCToSqlMatrixParameter bit(SQL_C_BIT);
    bit.Set<uint8_t>(2);
    SqlConverterFactoryCToSqlMatrixTarget bitValue = MakeTarget(TDW_SQL_BIT);
    EXPECT_EQ(Convert(bit, bitValue), nullptr);
    EXPECT_EQ(ValueOf<uint8_t>(bitValue), 2);
    SqlConverterFactoryCToSqlMatrixTarget integer = MakeTarget(TDW_SQL_SINTEGER);
    EXPECT_EQ(Convert(bit, integer), nullptr);
    EXPECT_EQ(ValueOf<int32_t>(integer), 2);
    // A byte no signed TINYINT holds is refused, not wrapped into a negative number.
    bit.Set<uint8_t>(200);
    ExpectResult(Convert(bit, signedTiny), "NumericValOutOfRange", CONV_RANGE_ABOVE_MAXIMUM);

    // An exact parameter reports the fraction it loses; its range is that of the truncated value.
    SqlConverterFactoryCToSqlMatrixParameter numeric(SQL_C_NUMERIC);
    SQL_NUMERIC_STRUCT value{};
    value.precision = 2;
    value.sign = 0;
    value.val[0] = 5;
    numeric.Set(value);
    numeric.value.GetMetadata().SetScale(1);
    ExpectResult(Convert(numeric, unsignedSmall), "FractionalTrunc", CONV_TRUNCATED_FROM_NEGATIVE);
    EXPECT_EQ(ValueOf<uint16_t>(unsignedSmall), 0);
}

TEST_F(CToSqlMatrix, ApproximateParameters) {
    SqlConverterFactoryCToSqlMatrixParameter value(SQL_C_DOUBLE);
    SqlConverterFactoryCToSqlMatrixTarget real = MakeTarget(TDW_SQL_REAL);
    value.Set(1e39);
    ExpectResult(Convert(value, real), "NumericValOutOfRange", CONV_RANGE_ABOVE_MAXIMUM);
    value.Set(-1e39);
    ExpectResult(Convert(value, real), "NumericValOutOfRange", CONV_RANGE_BELOW_MINIMUM);
    value.Set(static_cast<double>(FLT_MAX));
    EXPECT_EQ(Convert(value, real), nullptr);
    EXPECT_EQ(real.data->GetFullLength(), 4U);

    // The dropped fraction of a parameter is reported as on every other road.
    SqlConverterFactoryCToSqlMatrixTarget integer = MakeTarget(TDW_SQL_SINTEGER);
    value.Set(3.75);
    ExpectResult(Convert(value, integer), "FractionalTrunc", CONV_TRUNCATED_FROM_NON_NEGATIVE);
    EXPECT_EQ(ValueOf<int32_t>(integer), 3);
    value.Set(-0.5);
    SqlConverterFactoryCToSqlMatrixTarget unsignedInteger = MakeTarget(TDW_SQL_UINTEGER);
    ExpectResult(Convert(value, unsignedInteger), "NumericValOutOfRange", CONV_RANGE_BELOW_MINIMUM);

    SqlConverterFactoryCToSqlMatrixParameter single(SQL_C_FLOAT);
    single.Set(2.5F);
    SqlConverterFactoryCToSqlMatrixTarget doubleValue = MakeTarget(TDW_SQL_DOUBLE);
    EXPECT_EQ(Convert(single, doubleValue), nullptr);
    EXPECT_EQ(ValueOf<double>(doubleValue), 2.5);
    EXPECT_EQ(Convert(single, real), nullptr);
    EXPECT_EQ(ValueOf<float>(real), 2.5F);
}

TEST_F(CToSqlMatrix, NumericStructureIntoExactUsesTheDescriptorScale) {
    SqlConverterFactoryCToSqlMatrixParameter numeric(SQL_C_NUMERIC);
    SQL_NUMERIC_STRUCT value{};
    value.precision = 5;
    value.scale = 0;
    value.sign = 0;
    value.val[0] = 12345 & 0xFF;
    value.val[1] = 12345 >> 8;
    numeric.Set(value);
    numeric.value.GetMetadata().SetScale(2);
    SqlConverterFactoryCToSqlMatrixTarget decimal = MakeTarget(TDW_SQL_DECIMAL);
    decimal.metadata->SetPrecision(10);
    decimal.metadata->SetScale(2);
    EXPECT_EQ(Convert(numeric, decimal), nullptr);
    EXPECT_EQ(ValueOf<TDWExactNumericType>(decimal), TDWExactNumericType("-123.45", true));
    decimal.metadata->SetScale(1);
    ExpectResult(Convert(numeric, decimal), "NumericValOutOfRange", CONV_RANGE_UNKNOWN);
}

TEST_F(CToSqlMatrix, IntervalParametersIntoNumbers) {
    SQL_INTERVAL_STRUCT interval{};
    interval.interval_type = SQL_IS_DAY;
    interval.interval_sign = SQL_TRUE;
    interval.intval.day_second.day = 5;
    SqlConverterFactoryCToSqlMatrixParameter day(SQL_C_INTERVAL_DAY);
    day.Set(interval);
    SqlConverterFactoryCToSqlMatrixTarget small = MakeTarget(TDW_SQL_SSMALLINT);
    EXPECT_EQ(Convert(day, small), nullptr);
    EXPECT_EQ(ValueOf<int16_t>(small), -5);

    interval.interval_type = SQL_IS_DAY_TO_HOUR;
    SqlConverterFactoryCToSqlMatrixParameter dayToHour(SQL_C_INTERVAL_DAY_TO_HOUR);
    dayToHour.Set(interval);
    ExpectResult(Convert(dayToHour, small), "InvalidMultiFieldIntervalConversion", CONV_RANGE_UNKNOWN);
}

TEST_F(CToSqlMatrix, BinaryParameterIsTheValuesImage) {
    SqlConverterFactoryCToSqlMatrixParameter binary(SQL_C_BINARY);
    const int32_t image = -123456;
    binary.Set(image);
    SqlConverterFactoryCToSqlMatrixTarget integer = MakeTarget(TDW_SQL_SINTEGER);
    EXPECT_EQ(Convert(binary, integer), nullptr);
    EXPECT_EQ(ValueOf<int32_t>(integer), image);
    for (int64_t length : {3, 5}) {
        binary.value.SetLength(length);
        ExpectResult(Convert(binary, integer), "NumericValOutOfRange", CONV_RANGE_UNKNOWN);
    }
}

// One value of each row whose text converter has a byte-for-byte and a widening kind, as text into
// CHAR in an encoding that reads ASCII as itself and into WCHAR in UTF-16LE: the second is the first
// widened, never a code-page conversion.
TEST_F(CToSqlMatrix, ValueTextIsWrittenByteForByteOrOneCodeUnitPerCharacter) {
    struct Case {
        int16_t code;
        std::vector<uint8_t> bytes;
        const char* text;
    };
    auto bytesOf = [](const auto& value) {
        std::vector<uint8_t> bytes(sizeof(value));
        std::memcpy(bytes.data(), &value, sizeof(value));
        return bytes;
    };
    SQL_NUMERIC_STRUCT numeric{};
    numeric.precision = 3;
    numeric.scale = 1;
    numeric.sign = 1;
    numeric.val[0] = 125;
    const SQL_DATE_STRUCT date{2024, 2, 29};
    const SQL_TIME_STRUCT time{23, 5, 9};
    const SQL_TIMESTAMP_STRUCT timestamp{2024, 2, 29, 23, 5, 9, 0};
    const SQLGUID guid{0x01234567, 0x89AB, 0xCDEF, {0, 1, 2, 3, 4, 5, 6, 7}};
    const Case cases[] = {
        {SQL_C_BIT, {1}, "1"},
        {SQL_C_NUMERIC, bytesOf(numeric), "12.5"},
        {SQL_C_SLONG, bytesOf(int32_t{5}), "5"},
        {SQL_C_UBIGINT, bytesOf(UINT64_MAX), "18446744073709551615"},
        {SQL_C_DOUBLE, bytesOf(-2.5), "-2.5"},
        {SQL_C_TYPE_DATE, bytesOf(date), "2024-02-29"},
        {SQL_C_TYPE_TIME, bytesOf(time), "23:05:09"},
        {SQL_C_TYPE_TIMESTAMP, bytesOf(timestamp), "2024-02-29 23:05:09"},
        {SQL_C_GUID, bytesOf(guid), "01234567-89AB-CDEF-0001-020304050607"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SqlConverterFactoryCToSqlMatrixParameter source(c.code);
        std::memcpy(source.bytes.data(), c.bytes.data(), c.bytes.size());
        source.value.SetLength(static_cast<int64_t>(c.bytes.size()));
        const std::string text = c.text;

        SqlConverterFactoryCToSqlMatrixTarget narrow = MakeTarget(TDW_SQL_VARCHAR, ENC_CP1252);
        EXPECT_EQ(Convert(source, narrow), nullptr);
        EXPECT_EQ(narrow.data->GetFullLength(), text.size());
        EXPECT_EQ(std::string(static_cast<const char*>(narrow.data->GetBuffer()), text.size()), text);

        SqlConverterFactoryCToSqlMatrixTarget wide = MakeTarget(TDW_SQL_WVARCHAR, ENC_UTF16_LE);
        EXPECT_EQ(Convert(source, wide), nullptr);
        ASSERT_EQ(wide.data->GetFullLength(), 2 * text.size());
        std::string widened;
        for (char ch : text) {
            widened += ch;
            widened += '\0';
        }
        EXPECT_EQ(std::string(static_cast<const char*>(wide.data->GetBuffer()), widened.size()), widened);
    }
}

// Text parameters: a byte copy where the encodings agree, whatever the column's declared size, and
// a transcoding where they differ.
TEST_F(CToSqlMatrix, TextParametersAreCopiedOrTranscodedByEncoding) {
    SqlConverterFactoryCToSqlMatrixParameter narrow(SQL_C_CHAR);
    const char text[] = "caf\xC3\xA9 au lait";
    std::memcpy(narrow.bytes.data(), text, sizeof(text) - 1);
    narrow.value.SetLength(sizeof(text) - 1);

    SqlConverterFactoryCToSqlMatrixTarget sameEncoding = MakeTarget(TDW_SQL_WVARCHAR, kAnsiCharEncoding);
    sameEncoding.metadata->SetLengthOrIntervalPrecision(3);
    EXPECT_EQ(Convert(narrow, sameEncoding), nullptr);
    EXPECT_EQ(sameEncoding.data->GetFullLength(), sizeof(text) - 1);
    EXPECT_EQ(std::memcmp(sameEncoding.data->GetBuffer(), text, sizeof(text) - 1), 0);

    SqlConverterFactoryCToSqlMatrixTarget latin1 = MakeTarget(TDW_SQL_VARCHAR, ENC_LATIN1);
    EXPECT_EQ(Convert(narrow, latin1), nullptr);
    EXPECT_EQ(latin1.data->GetFullLength(), sizeof(text) - 2);
    EXPECT_EQ(std::string(static_cast<const char*>(latin1.data->GetBuffer()), 5), "caf\xE9 ");

    // SQL_C_WCHAR text is in the driver manager's encoding, here UTF-16BE.
    SqlConverterFactoryCToSqlMatrixParameter wide(SQL_C_WCHAR);
    const uint8_t wideText[] = {0, 'h', 0, 0xE9};
    std::memcpy(wide.bytes.data(), wideText, sizeof(wideText));
    wide.value.SetLength(sizeof(wideText));
    SqlConverterFactoryCToSqlMatrixTarget cp1252 = MakeTarget(TDW_SQL_CHAR, ENC_CP1252);
    EXPECT_EQ(Convert(wide, cp1252), nullptr);
    EXPECT_EQ(cp1252.data->GetFullLength(), 2U);
    EXPECT_EQ(std::string(static_cast<const char*>(cp1252.data->GetBuffer()), 2), "h\xE9");

    // Integers parse from either width.
    SqlConverterFactoryCToSqlMatrixTarget integer = MakeTarget(TDW_SQL_SBIGINT);
    const uint8_t digits[] = {0, '4', 0, '2'};
    std::memcpy(wide.bytes.data(), digits, sizeof(digits));
    EXPECT_EQ(Convert(wide, integer), nullptr);
    EXPECT_EQ(ValueOf<int64_t>(integer), 42);
}

// ---- A representative value through every filled cell.

// The parameter "one" of each C type, the counterpart of the engine table's values: the number 1, one
// day or one year for the intervals, fixed samples for dates, times and GUIDs. Text parameters hold a
// literal of the target's kind and binary ones the target's own image of its value (hex digits for
// the binary and character columns), so that every cell receives something it can convert.
class RepresentativeValues : public CToSqlMatrix {
protected:
    void SetUp() override {
        CToSqlMatrix::SetUp();
        LocalClock::FixLocalDate(2021, 6, 30);
    }
    void TearDown() override {
        LocalClock::ReleaseLocalDate();
        CToSqlMatrix::TearDown();
    }
};

// A column with room for every test value: text and binary of 64, intervals of nine leading digits
// and whole seconds, exact numbers of 38 digits and no scale.
SqlConverterFactoryCToSqlMatrixTarget MakeRoomyTarget(int t) {
    SqlConverterFactoryCToSqlMatrixTarget target = MakeTarget(t);
    if (IsCharacter(t) || IsBinary(t)) {
        target.metadata->SetLengthOrIntervalPrecision(64);
    } else if (IsInterval(t)) {
        target.metadata->SetLengthOrIntervalPrecision(9);
        target.metadata->SetPrecision(0);
    } else if (IsExact(t)) {
        target.metadata->SetPrecision(38);
        target.metadata->SetScale(0);
    }
    return target;
}

// The SQL type whose value of one a C type's parameter stands for; -1 for text and binary rows.
int SqlTypeOfC(int s) {
    if (In(s, TDW_SQL_C_INTERVAL_DAY, TDW_SQL_C_INTERVAL_YEAR_TO_MONTH)) {
        return TDW_SQL_INTERVAL_DAY + (s - TDW_SQL_C_INTERVAL_DAY);
    }
    switch (s) {
    case TDW_SQL_C_TYPE_DATE:
        return TDW_SQL_TYPE_DATE;
    case TDW_SQL_C_TYPE_TIME:
        return TDW_SQL_TYPE_TIME;
    case TDW_SQL_C_TYPE_TIMESTAMP:
        return TDW_SQL_TYPE_TIMESTAMP;
    case TDW_SQL_C_GUID:
        return TDW_SQL_GUID;
    case TDW_SQL_C_CHAR:
    case TDW_SQL_C_WCHAR:
    case TDW_SQL_C_BINARY:
        return -1;
    default:
        return TDW_SQL_SINTEGER;
    }
}

// Text read back from a character column, or from any other through VARCHAR.
std::string ReadBack(SqlConverterFactoryCToSqlMatrixTarget& in_target) {
    const int t = in_target.metadata->GetTDWType();
    if (!IsCharacter(t)) {
        SqlConverterFactoryCToSqlMatrixTarget text = MakeRoomyTarget(TDW_SQL_VARCHAR);
        AutoPtr<ISqlToSqlConverter> converter =
            SqlConverterFactory::GetInstance().CreateSqlToSqlConverter(*in_target.data, *text.data, nullptr);
        EXPECT_EQ(converter->Convert(*in_target.data, *text.data), nullptr);
        return ReadBack(text);
    }
    const std::string bytes(static_cast<const char*>(in_target.data->GetBuffer()),
                            in_target.data->GetLength());
    if (t < TDW_SQL_WCHAR) {
        return bytes;
    }
    std::string narrow;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        narrow.push_back(bytes[i + 1] == 0 ? bytes[i] : '?');
    }
    return narrow;
}

void SetNumberOne(SqlConverterFactoryCToSqlMatrixParameter& io_source, int s) {
    switch (s) {
    case TDW_SQL_C_STINYINT:
        return io_source.Set<int8_t>(1);
    case TDW_SQL_C_SBIGINT:
        return io_source.Set<int64_t>(1);
    case TDW_SQL_C_UBIGINT:
        return io_source.Set<uint64_t>(1);
    case TDW_SQL_C_SSHORT:
    case TDW_SQL_C_SHORT:
        return io_source.Set<int16_t>(1);
    case TDW_SQL_C_USHORT:
        return io_source.Set<uint16_t>(1);
    case TDW_SQL_C_SLONG:
    case TDW_SQL_C_LONG:
        return io_source.Set<int32_t>(1);
    case TDW_SQL_C_ULONG:
        return io_source.Set<uint32_t>(1);
    case TDW_SQL_C_FLOAT:
        return io_source.Set(1.0F);
    case TDW_SQL_C_DOUBLE:
        return io_source.Set(1.0);
    case TDW_SQL_C_NUMERIC: {
        SQL_NUMERIC_STRUCT numeric{};
        numeric.precision = 1;
        numeric.sign = 1;
        numeric.val[0] = 1;
        return io_source.Set(numeric);
    }
    default:
        return io_source.Set<uint8_t>(1);
    }
}

// One day in the interval's leading unit, or one year.
void SetIntervalOne(SqlConverterFactoryCToSqlMatrixParameter& io_source, int s) {
    SQL_INTERVAL_STRUCT interval{};
    interval.interval_type = static_cast<SQLINTERVAL>(kCCodes[s] - 100);
    interval.interval_sign = SQL_FALSE;
    switch (s) {
    case TDW_SQL_C_INTERVAL_YEAR:
    case TDW_SQL_C_INTERVAL_YEAR_TO_MONTH:
        interval.intval.year_month.year = 1;
        break;
    case TDW_SQL_C_INTERVAL_MONTH:
        interval.intval.year_month.month = 12;
        break;
    case TDW_SQL_C_INTERVAL_HOUR:
    case TDW_SQL_C_INTERVAL_HOUR_TO_MINUTE:
    case TDW_SQL_C_INTERVAL_HOUR_TO_SECOND:
        interval.intval.day_second.hour = 24;
        break;
    case TDW_SQL_C_INTERVAL_MINUTE:
    case TDW_SQL_C_INTERVAL_MINUTE_TO_SECOND:
        interval.intval.day_second.minute = 1440;
        break;
    case TDW_SQL_C_INTERVAL_SECOND:
        interval.intval.day_second.second = 86400;
        break;
    default:
        interval.intval.day_second.day = 1;
        break;
    }
    io_source.Set(interval);
    // Nine leading digits and whole seconds, as the columns have.
    io_source.value.GetMetadata().SetLength(9);
    io_source.value.GetMetadata().SetPrecision(0);
}

void SetBytes(SqlConverterFactoryCToSqlMatrixParameter& io_source, const std::string& in_bytes) {
    io_source.bytes.assign(in_bytes.begin(), in_bytes.end());
    io_source.bytes.resize(std::max<size_t>(in_bytes.size(), 64));
    io_source.value.SetDataPointer(io_source.bytes.data());
    io_source.value.SetLength(static_cast<int64_t>(in_bytes.size()));
}

// The text parameter "text" in the C type's encoding: the application's narrow one (ASCII here) or
// the driver manager's UTF-16BE.
void SetText(SqlConverterFactoryCToSqlMatrixParameter& io_source, int s, const std::string& in_text) {
    if (s == TDW_SQL_C_CHAR) {
        return SetBytes(io_source, in_text);
    }
    std::string wide;
    for (char ch : in_text) {
        wide += '\0';
        wide += ch;
    }
    SetBytes(io_source, wide);
}

// The target's own image of its value of one: its text read by the engine, then fetched as binary.
std::string ImageOfOne(int t) {
    SqlConverterFactoryCToSqlMatrixTarget text = MakeRoomyTarget(TDW_SQL_VARCHAR);
    const std::string one = TextOfOne(t);
    text.data->SetLength(static_cast<uint32_t>(one.size()));
    std::memcpy(text.data->GetBuffer(), one.data(), one.size());
    SqlConverterFactoryCToSqlMatrixTarget value = MakeRoomyTarget(t);
    AutoPtr<ISqlToSqlConverter> reader =
        SqlConverterFactory::GetInstance().CreateSqlToSqlConverter(*text.data, *value.data, nullptr);
    EXPECT_EQ(reader->Convert(*text.data, *value.data), nullptr);
    SqlConverterFactoryCToSqlMatrixParameter image(SQL_C_BINARY);
    image.value.GetMetadata().SetOctetLength(image.bytes.size());
    AutoPtr<ISqlToCConverter> fetcher = SqlConverterFactory::GetInstance().CreateSqlToCConverter(
        *value.data, image.value.GetMetadata(), nullptr);
    EXPECT_EQ(fetcher->Convert(*value.data, image.value), nullptr);
    return std::string(image.bytes.begin(), image.bytes.begin() + image.value.GetConvertedLength());
}

void SetOne(SqlConverterFactoryCToSqlMatrixParameter& io_source, int s, int t) {
    if (s == TDW_SQL_C_CHAR || s == TDW_SQL_C_WCHAR) {
        return SetText(io_source, s, TextOfOne(t));
    }
    if (s == TDW_SQL_C_BINARY) {
        if (IsCharacter(t)) {
            // Bytes go into a character column as they stand: the column's own encoding of the text.
            return SetBytes(io_source, t < TDW_SQL_WCHAR ? "1" : std::string("1\000", 2));
        }
        return SetBytes(io_source, IsBinary(t) ? std::string(1, '\x01') : ImageOfOne(t));
    }
    if (IsCNumber(s)) {
        return SetNumberOne(io_source, s);
    }
    switch (s) {
    case TDW_SQL_C_TYPE_DATE:
        return io_source.Set(SQL_DATE_STRUCT{2020, 1, 2});
    case TDW_SQL_C_TYPE_TIME:
        return io_source.Set(SQL_TIME_STRUCT{12, 34, 56});
    case TDW_SQL_C_TYPE_TIMESTAMP:
        io_source.value.GetMetadata().SetPrecision(0);
        return io_source.Set(SQL_TIMESTAMP_STRUCT{2020, 1, 2, 12, 34, 56, 0});
    case TDW_SQL_C_GUID:
        return io_source.Set(
            SQLGUID{0x01234567, 0x89AB, 0xCDEF, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}});
    default:
        return SetIntervalOne(io_source, s);
    }
}

struct SqlConverterFactoryCToSqlMatrixOutcome {
    const char* key = nullptr;  // null: no result
    bool readBack = true;       // false: the target is not read (errors)
    std::string text;
};

// What a parameter of one gives in the target column, by the pair's groups.
SqlConverterFactoryCToSqlMatrixOutcome ExpectedOutcome(int s, int t) {
    const int source = SqlTypeOfC(s);
    const bool sourceIsInterval = IsInterval(source);
    if (IsNumberIntoMultiField(s, t)) {
        return {"IntervalFieldOverflow", false, ""};
    }
    if (IsMultiFieldIntoNumber(s, t)) {
        return {"InvalidMultiFieldIntervalConversion", false, ""};
    }
    if (sourceIsInterval && (IsExact(t) || IsInteger(t)) &&
        std::stoll(TextOfOne(source)) > IntegerMaximum(t)) {
        return {"NumericValOutOfRange", false, ""};
    }
    if (source < 0) {
        return {nullptr, true, TextOfOne(t)};
    }
    if (IsCharacter(t) || (sourceIsInterval && (IsExact(t) || IsInteger(t)))) {
        return {nullptr, true, TextOfOne(source)};
    }
    if (source == TDW_SQL_SINTEGER) {
        return {nullptr, true, "1"};
    }
    if (source == TDW_SQL_TYPE_DATE && t == TDW_SQL_TYPE_TIMESTAMP) {
        return {nullptr, true, "2020-01-02 00:00:00"};
    }
    if (source == TDW_SQL_TYPE_TIME && t == TDW_SQL_TYPE_TIMESTAMP) {
        return {nullptr, true, "2021-06-30 12:34:56"};
    }
    if (source == TDW_SQL_TYPE_TIMESTAMP && t == TDW_SQL_TYPE_DATE) {
        return {"DatetimeFieldOverflow", false, ""};
    }
    return {nullptr, true, TextOfOne(t)};
}

TEST_F(RepresentativeValues, EveryFilledCellConvertsTheValueOfOne) {
    int converted = 0;
    for (int s = 0; s <= TDW_SQL_C_GUID; ++s) {
        for (int t = TDW_SQL_CHAR; t <= TDW_SQL_GUID; ++t) {
            if (ExpectedFamily(s, t).empty()) {
                continue;
            }
            SCOPED_TRACE(Narrow(GetTDWTypeName(static_cast<TDWType>(s))) + " -> " +
                         Narrow(GetTDWTypeName(static_cast<TDWType>(t))));
            SqlConverterFactoryCToSqlMatrixParameter source(kCCodes[s]);
            SetOne(source, s, t);
            SqlConverterFactoryCToSqlMatrixTarget target = MakeRoomyTarget(t);
            if (IsCharacter(t)) {
                // The parameter road sizes a character column to its declared size first.
                target.data->SetLength(64);
            }
            const SqlConverterFactoryCToSqlMatrixOutcome expected = ExpectedOutcome(s, t);
            const AutoPtr<ConversionResult> result = Convert(source, target);
            if (expected.key == nullptr) {
                EXPECT_EQ(result, nullptr) << Key(*result);
            } else {
                ASSERT_NE(result, nullptr);
                EXPECT_EQ(Key(*result), expected.key);
            }
            if (expected.readBack) {
                EXPECT_FALSE(target.data->IsNull());
                EXPECT_EQ(ReadBack(target), expected.text);
            }
            ++converted;
        }
    }
    EXPECT_EQ(converted, 964);
}

bool HasCSeconds(int s) {
    return s == TDW_SQL_C_INTERVAL_SECOND || s == TDW_SQL_C_INTERVAL_DAY_TO_SECOND ||
           s == TDW_SQL_C_INTERVAL_HOUR_TO_SECOND || s == TDW_SQL_C_INTERVAL_MINUTE_TO_SECOND;
}

std::string StateOf(const AutoPtr<ConversionResult>& in_result) {
    return in_result ? in_result->GetSQLState().GetText() : "none";
}

// Every family answers a parameter that cannot be read alike: a text or binary length of SQL_NTS (the
// ODBC layer measures the text first) or a structure without a buffer is HY090, a fractional or
// leading precision no value can have is HY104, whichever target the value was meant for.
TEST_F(RepresentativeValues, EveryFilledCellAppliesTheSameInputRules) {
    for (int s = 0; s <= TDW_SQL_C_GUID; ++s) {
        for (int t = TDW_SQL_CHAR; t <= TDW_SQL_GUID; ++t) {
            // The cells that refuse every value do so before looking at it.
            if (ExpectedFamily(s, t).empty() || IsNumberIntoMultiField(s, t) ||
                IsMultiFieldIntoNumber(s, t)) {
                continue;
            }
            SCOPED_TRACE(Narrow(GetTDWTypeName(static_cast<TDWType>(s))) + " -> " +
                         Narrow(GetTDWTypeName(static_cast<TDWType>(t))));
            {
                SqlConverterFactoryCToSqlMatrixParameter source(kCCodes[s]);
                SetOne(source, s, t);
                if (s == TDW_SQL_C_CHAR || s == TDW_SQL_C_WCHAR || s == TDW_SQL_C_BINARY) {
                    source.value.SetLength(SQL_NTS);
                } else {
                    source.value.SetDataPointer(nullptr);
                }
                SqlConverterFactoryCToSqlMatrixTarget target = MakeRoomyTarget(t);
                EXPECT_EQ(StateOf(Convert(source, target)), "HY090");
            }
            if (s == TDW_SQL_C_TYPE_TIMESTAMP || HasCSeconds(s)) {
                SqlConverterFactoryCToSqlMatrixParameter source(kCCodes[s]);
                SetOne(source, s, t);
                source.value.GetMetadata().SetPrecision(10);
                SqlConverterFactoryCToSqlMatrixTarget target = MakeRoomyTarget(t);
                EXPECT_EQ(StateOf(Convert(source, target)), "HY104");
            }
            if (In(s, TDW_SQL_C_INTERVAL_DAY, TDW_SQL_C_INTERVAL_YEAR_TO_MONTH)) {
                SqlConverterFactoryCToSqlMatrixParameter source(kCCodes[s]);
                SetOne(source, s, t);
                source.value.GetMetadata().SetLength(10);
                SqlConverterFactoryCToSqlMatrixTarget target = MakeRoomyTarget(t);
                EXPECT_EQ(StateOf(Convert(source, target)), "HY104");
            }
        }
    }
}

}  // namespace
}  // namespace Orvex::Support
