// Character concatenation nodes: bytes copied as delivered, one terminating code unit dropped from the
// left value only, NULL against empty, and a result longer than its declared type and its cell's start.
#include <sqlext.h>

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "tests/SQLEngine/AETree/SqlErrorExpectations.h"
#include "tests/SQLEngine/ETree/Value/ArithmeticTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using ArithmeticTesting::BinaryFixture;
using Testing::ExpectSqlError;

std::string BytesOf(Support::SqlData& data) {
    return std::string(static_cast<const char*>(data.GetBuffer()), data.GetLength());
}

TEST(ETConcatenation, CopiesBytesDroppingOneTerminatorOfTheLeftValue) {
    using namespace std::string_literals;
    struct ConcatenationCase {
        const char* name;
        int16_t sqlType;
        std::string left;
        std::string right;
        std::string expected;
    };
    const ConcatenationCase cases[] = {
        {"Plain", SQL_VARCHAR, "ab", "cd", "abcd"},
        {"EmptyLeft", SQL_CHAR, "", "cd", "cd"},
        {"BothEmptyIsEmptyNotNull", SQL_VARCHAR, "", "", ""},
        {"LeftTerminatorDropped", SQL_VARCHAR, "ab\0"s, "cd", "abcd"},
        {"OnlyOneOfTwoTerminators", SQL_LONGVARCHAR, "ab\0\0"s, "cd", "ab\0cd"s},
        {"RightTerminatorKept", SQL_VARCHAR, "ab", "cd\0"s, "abcd\0"s},
        {"Utf16TerminatorDropped", SQL_WVARCHAR, "a\0\0\0"s, "b\0"s, "a\0b\0"s},
        {"Utf16UnitEndingInZeroKept", SQL_WCHAR, "\0\1"s, "b\0"s, "\0\1b\0"s},
        {"LongerThanTheCellStarts", SQL_VARCHAR, std::string(300, 'x'), std::string(500, 'y'),
         std::string(300, 'x') + std::string(500, 'y')},
    };
    for (const ConcatenationCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto type = ArithmeticTesting::MakeArithmeticType(c.sqlType);
        const bool isWide = c.sqlType == SQL_WCHAR || c.sqlType == SQL_WVARCHAR;
        type->SetEncoding(isWide ? Support::ENC_UTF16_LE : Support::ENC_UTF8);
        // A VARCHAR(3) result still takes the whole concatenation.
        type->SetLengthOrIntervalPrecision(3);
        BinaryFixture f(ET_ARITHMETIC_ADD, type.get(), type.get(), type.get());
        // The whole value, as its parents ask for it.
        f.result.SetMaxSize(-1);
        f.left->ServeBytes(c.left);
        f.right->ServeBytes(c.right);
        Support::SqlData& result = f.Evaluate();
        EXPECT_FALSE(result.IsNull());
        EXPECT_EQ(BytesOf(result), c.expected);
    }
}

TEST(ETConcatenation, Utf32DropsAFourByteTerminator) {
    BinaryFixture f(ET_ARITHMETIC_ADD, SQL_WVARCHAR);
    // The whole value, as its parents ask for it.
    f.result.SetMaxSize(-1);
    using namespace std::string_literals;
    const std::string units = "a\0\0\0\0\0\0\0"s;
    // The width comes from the encoding of the left operand's type, not the result's.
    f.left->ServeWith([&](Support::SqlData& data) {
        data.GetMetadata()->SetEncoding(Support::ENC_UTF32_LE);
        data.SetLength(static_cast<uint32_t>(units.size()));
        std::memcpy(data.GetBuffer(), units.data(), units.size());
    });
    f.right->ServeBytes("b\0\0\0"s);
    EXPECT_EQ(BytesOf(f.Evaluate()), "a\0\0\0b\0\0\0"s);
}

TEST(ETConcatenation, NullOnEitherSideIsNullAndOtherOperatorsAreRefused) {
    BinaryFixture f(ET_ARITHMETIC_ADD, SQL_VARCHAR);
    f.left->ServeNull();
    f.right->ServeBytes("cd");
    EXPECT_TRUE(f.Evaluate().IsNull());
    f.left->ServeBytes("ab");
    f.right->ServeNull();
    EXPECT_TRUE(f.Evaluate().IsNull());

    ExpectSqlError([] { BinaryFixture(ET_ARITHMETIC_SUBTRACT, SQL_CHAR); },
                   SESqlErrorId::InvalidBinaryArithmeticOperandType, {"SQL_CHAR", "SQL_CHAR", "subtraction"});
    ExpectSqlError([] { ArithmeticTesting::UnaryFixture(SQL_VARCHAR); },
                   SESqlErrorId::InvalidArithmeticOperandType, {"SQL_VARCHAR", "negation"});
}

}  // namespace
}  // namespace Orvex::SQLEngine
