// Row-wise binding with the rows packed as a bulk loader lays them out (pyodbc's fast_executemany: each
// value followed at once by its length cell, with no padding), which leaves the length and indicator
// cells unaligned.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EndToEnd/StatementSteps.h"

namespace Orvex::EndToEnd {
namespace {

using RowWiseBinding = StepSuite;

// One packed row: a 4-byte integer, its indicator, 5 bytes of text, its length. The offsets are odd on
// purpose, and the row size moves every later row off alignment too.
constexpr size_t kIdOffset = 0;
constexpr size_t kIdIndicatorOffset = 4;
constexpr size_t kTextOffset = kIdIndicatorOffset + sizeof(SQLLEN);
constexpr size_t kTextCapacity = 5;
constexpr size_t kTextLengthOffset = kTextOffset + kTextCapacity;
constexpr size_t kRowSize = kTextLengthOffset + sizeof(SQLLEN);

struct PackedRow {
    SQLINTEGER id;
    SQLLEN idIndicator;
    std::string text;
    SQLLEN textLength;
};

void Pack(std::vector<unsigned char>& rows, size_t row, const PackedRow& value) {
    unsigned char* base = rows.data() + row * kRowSize;
    std::memcpy(base + kIdOffset, &value.id, sizeof(value.id));
    std::memcpy(base + kIdIndicatorOffset, &value.idIndicator, sizeof(SQLLEN));
    std::memcpy(base + kTextOffset, value.text.data(), value.text.size());
    std::memcpy(base + kTextLengthOffset, &value.textLength, sizeof(SQLLEN));
}

// Each set's values, its NULLs and its lengths arrive as packed: the indicator and length cells are read
// where they stand, unaligned.
TEST_F(RowWiseBinding, PackedParameterRowsAreReadAsWritten) {
    MakeServerTable("row_wise_packed", "CREATE TABLE row_wise_packed (id INT, name STRING)");
    auto connection = Connect();
    DriverManagerStatement statement(*connection);
    SQLHSTMT h = statement.Handle();
    const PackedRow values[] = {
        {1, 0, "abcde", 3},
        {0, SQL_NULL_DATA, "xyz", SQL_NTS},
        {3, 0, "", SQL_NULL_DATA},
    };
    constexpr size_t kSets = sizeof(values) / sizeof(values[0]);
    std::vector<unsigned char> rows(kSets * kRowSize + 1, 0);
    for (size_t i = 0; i < kSets; ++i) {
        Pack(rows, i, values[i]);
    }
    ASSERT_TRUE(SQL_SUCCEEDED(
        SQLSetStmtAttr(h, SQL_ATTR_PARAM_BIND_TYPE, reinterpret_cast<SQLPOINTER>(kRowSize), 0)));
    ASSERT_TRUE(
        SQL_SUCCEEDED(SQLSetStmtAttr(h, SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(kSets), 0)));
    ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(h, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0,
                                               rows.data() + kIdOffset, 0,
                                               reinterpret_cast<SQLLEN*>(rows.data() + kIdIndicatorOffset))));
    ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(h, 2, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, kTextCapacity,
                                               0, rows.data() + kTextOffset, kTextCapacity,
                                               reinterpret_cast<SQLLEN*>(rows.data() + kTextLengthOffset))));
    ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, "INSERT INTO row_wise_packed VALUES (?, ?)")))
        << statement.Error();

    DriverManagerStatement check(*connection);
    EXPECT_EQ(QueryRowsStep(check, "SELECT id, name FROM row_wise_packed ORDER BY name"),
              (std::vector<StepRow>{{"3", "<NULL>"}, {"1", "abc"}, {"<NULL>", "xyz"}}));
}

}  // namespace
}  // namespace Orvex::EndToEnd
