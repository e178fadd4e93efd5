// A HiveQL literal the generator wrote is read back to its value exactly, and nothing else passes for
// one: the generator decides by that value how to write a LIKE pattern.
#include <string>

#include <gtest/gtest.h>

#include "Driver/SQLizer/LiteralEscapeTable.h"

namespace Orvex::SparkODBC {
namespace {

TEST(LiteralEscapeTable, QuotedValuesReadBackExactly) {
    const std::string values[] = {
        "",
        "plain",
        "it's",
        "back\\slash\\",
        "\"\b\n\r\t",
        std::string("nul\0"
                    "012",
                    7),
        std::string(1, '\0'),
        "\\000",
        "'",
    };
    for (const std::string& value : values) {
        SCOPED_TRACE(value);
        std::string literal;
        LiteralEscapeTable::AppendQuoted(value, literal);
        std::string read;
        ASSERT_TRUE(LiteralEscapeTable::Unquote(literal, read)) << literal;
        EXPECT_EQ(read, value);
    }
}

TEST(LiteralEscapeTable, OtherTextsAreNoLiteral) {
    for (const char* text : {"", "'", "abc", "'a' || 'b'", "CONCAT('a', 'b')", "'a''b'", "'a\\'", "'\\q'",
                             "UNHEX('41')", "'a' "}) {
        SCOPED_TRACE(text);
        std::string read;
        EXPECT_FALSE(LiteralEscapeTable::Unquote(text, read));
    }
}

}  // namespace
}  // namespace Orvex::SparkODBC
