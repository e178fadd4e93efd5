// A text parameter is measured as the server will read it: a column size counts characters, not the
// bytes of the application's encoding, and text bound for a number is judged by the number it holds.
// Each value takes every road an application gives it: bound narrow or wide, sent in pieces, in an array.
#include <sql.h>
#include <sqlext.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EndToEnd/StatementSteps.h"

namespace Orvex::EndToEnd {
namespace {

using ParameterTextSize = StepSuite;

enum class ValueRoad { Bound, Pieces, Array };

// Clients bind the described type, or text of the described size whatever the type (Perl's default).
enum class MarkerBinding { Described, Text };

std::u16string Utf16Of(const std::string& utf8) {
    std::u16string out;
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        char32_t point = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            point = (point << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        i += 1 + extra;
        if (point >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((point - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(point);
        }
    }
    return out;
}

std::string Repeated(const std::string& text, size_t times) {
    std::string out(text.size() * times, '\0');
    for (size_t i = 0; i < out.size(); ++i) {
        out[i] = text[i % text.size()];
    }
    return out;
}

// The value as the application holds it: UTF-8 bytes for narrow calls, UTF-16 for wide ones.
struct TextValue {
    explicit TextValue(const std::string& utf8, bool wide)
        : narrow(utf8), wideText(Utf16Of(utf8)), wide(wide) {}
    void* Data() { return wide ? static_cast<void*>(wideText.data()) : static_cast<void*>(narrow.data()); }
    SQLLEN Bytes() const {
        return wide ? static_cast<SQLLEN>(wideText.size() * sizeof(char16_t))
                    : static_cast<SQLLEN>(narrow.size());
    }
    SQLSMALLINT CType() const { return wide ? SQL_C_WCHAR : SQL_C_CHAR; }

    std::string narrow;
    std::u16string wideText;
    bool wide;
};

// Prepares the statement, describes its one marker and binds the value as text to that description as
// the binding says; executes it on the road. The SQLSTATE of the failure, empty on success; the rows of
// the first parameter set are left to fetch.
std::string ExecuteText(DriverManagerStatement& statement, const std::string& sql, const std::string& value,
                        bool wide, ValueRoad road, MarkerBinding binding) {
    SQLHSTMT h = statement.Handle();
    EXPECT_EQ(PrepareStep(statement, sql), SQL_SUCCESS) << statement.Error();
    SQLSMALLINT type = 0;
    SQLULEN size = 0;
    SQLSMALLINT digits = 0;
    SQLSMALLINT nullable = 0;
    EXPECT_TRUE(SQL_SUCCEEDED(SQLDescribeParam(h, 1, &type, &size, &digits, &nullable))) << statement.Error();
    const bool number = type != SQL_VARCHAR && type != SQL_WVARCHAR && type != SQL_CHAR && type != SQL_WCHAR;
    if (binding == MarkerBinding::Text) {
        type = wide ? SQL_WVARCHAR : SQL_VARCHAR;
    }
    // Two copies side by side for the array; the pieces give the value in parts that split characters.
    TextValue text(value, wide);
    const SQLLEN bytes = text.Bytes();
    std::vector<unsigned char> column(static_cast<size_t>(bytes) * 2 + 2);
    std::vector<SQLLEN> lengths = {bytes, bytes};
    SQLUSMALLINT statuses[2] = {};
    SQLPOINTER buffer = text.Data();
    SQLLEN bufferLength = bytes;
    if (road == ValueRoad::Array) {
        std::copy_n(static_cast<unsigned char*>(text.Data()), bytes, column.begin());
        std::copy_n(static_cast<unsigned char*>(text.Data()), bytes, column.begin() + bytes);
        buffer = column.data();
        EXPECT_TRUE(
            SQL_SUCCEEDED(SQLSetStmtAttr(h, SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(2), 0)));
        EXPECT_TRUE(SQL_SUCCEEDED(SQLSetStmtAttr(h, SQL_ATTR_PARAM_STATUS_PTR, statuses, 0)));
    } else if (road == ValueRoad::Pieces) {
        lengths[0] = SQL_LEN_DATA_AT_EXEC(bytes);
        bufferLength = 0;
    }
    EXPECT_TRUE(SQL_SUCCEEDED(SQLBindParameter(h, 1, SQL_PARAM_INPUT, text.CType(), type, size, digits,
                                               buffer, bufferLength, lengths.data())))
        << statement.Error();
    SQLRETURN rc = SQLExecute(h);
    if (road == ValueRoad::Pieces && rc == SQL_NEED_DATA) {
        SQLPOINTER token = nullptr;
        rc = SQLParamData(h, &token);
        // A narrow 'é' and a wide surrogate pair fall across two pieces; a number, which ODBC lets
        // no application send in pieces, comes whole.
        const SQLLEN piece = number && binding == MarkerBinding::Described ? bytes : wide ? 2 : 3;
        auto* data = static_cast<unsigned char*>(text.Data());
        for (SQLLEN at = 0; rc == SQL_NEED_DATA && at < bytes; at += piece) {
            const SQLRETURN put = SQLPutData(h, data + at, std::min(piece, bytes - at));
            if (!SQL_SUCCEEDED(put)) {
                return FirstState(statement);
            }
        }
        if (rc == SQL_NEED_DATA) {
            rc = SQLParamData(h, &token);
        }
    }
    if (!SQL_SUCCEEDED(rc)) {
        return FirstState(statement);
    }
    if (road == ValueRoad::Array) {
        EXPECT_EQ(statuses[0], SQL_PARAM_SUCCESS);
        EXPECT_EQ(statuses[1], SQL_PARAM_SUCCESS);
    }
    return std::string();
}

struct TextSizeCase {
    const char* name;
    const char* sql;
    std::string value;
    // The first set's rows; ignored where the execution fails.
    std::vector<StepRow> rows;
    // The SQLSTATE every road fails with; empty: every road succeeds.
    const char* state;
};

const std::string kAcute = "\xc3\xa9";
const std::string kParty = "\xf0\x9f\x8e\x89";

TEST_F(ParameterTextSize, TextIsMeasuredInCharactersAndNumbersByTheirValue) {
    MakeServerTable("text_size", "CREATE TABLE text_size (id INT, d DOUBLE, s STRING)");
    auto native = Connect("UseNativeQuery=1;");
    DriverManagerStatement fill(*native);
    ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(
        fill, "INSERT INTO text_size VALUES (1, 3.141592653589793, 'x'), (2, 0.30000000000000004, 'y')")))
        << fill.Error();
    const TextSizeCase cases[] = {
        // CAST(? AS VARCHAR) is described as 256 characters, a STRING column's marker as 255.
        {"VarcharHoldsItsCharacters",
         "SELECT CAST(? AS VARCHAR) FROM text_size WHERE id = 1",
         Repeated(kAcute, 256),
         {{Repeated(kAcute, 256)}},
         ""},
        {"SurrogatePairsAreOneCharacter",
         "SELECT CAST(? AS VARCHAR) FROM text_size WHERE id = 1",
         Repeated(kParty, 200) + Repeated("a", 56),
         {{Repeated(kParty, 200) + Repeated("a", 56)}},
         ""},
        {"VarcharRefusesOneCharacterMore",
         "SELECT CAST(? AS VARCHAR) FROM text_size WHERE id = 1",
         "a" + Repeated(kAcute, 256),
         {},
         "22001"},
        {"StringColumnHoldsItsCharacters",
         "SELECT id FROM text_size WHERE s <> ? ORDER BY id",
         Repeated(kAcute, 255),
         {{"1"}, {"2"}},
         ""},
        {"StringColumnRefusesOneCharacterMore",
         "SELECT id FROM text_size WHERE s <> ?",
         Repeated("e", 256),
         {},
         "22001"},
        // Text for a DOUBLE (size 15) is the number it holds, whatever its length.
        {"DoubleTextLongerThanItsSize",
         "SELECT id FROM text_size WHERE d = ?",
         "3.141592653589793",
         {{"1"}},
         ""},
        {"DoubleTextInCast",
         "SELECT id FROM text_size WHERE d = CAST(? AS DOUBLE)",
         "0.30000000000000004",
         {{"2"}},
         ""},
        {"DoubleTextWithExponent",
         "SELECT id FROM text_size WHERE d = ?",
         "314159265358979.3e-14",
         {{"1"}},
         ""},
        {"TextThatIsNoNumber", "SELECT id FROM text_size WHERE d = ?", "3.14159265358979x", {}, "22018"},
    };
    auto connection = Connect();
    for (const TextSizeCase& c : cases) {
        for (const bool wide : {false, true}) {
            for (const ValueRoad road : {ValueRoad::Bound, ValueRoad::Pieces, ValueRoad::Array}) {
                for (const MarkerBinding binding : {MarkerBinding::Described, MarkerBinding::Text}) {
                    SCOPED_TRACE(std::string(c.name) + (wide ? ", wide" : ", narrow") + ", road " +
                                 std::to_string(static_cast<int>(road)) + ", binding " +
                                 std::to_string(static_cast<int>(binding)));
                    DriverManagerStatement statement(*connection);
                    EXPECT_EQ(ExecuteText(statement, c.sql, c.value, wide, road, binding), c.state)
                        << statement.Error();
                    if (*c.state == '\0') {
                        // Compared whole, reported short: the values are long.
                        const std::vector<StepRow> rows = FetchSteps(statement);
                        EXPECT_TRUE(rows == c.rows)
                            << rows.size() << " rows, the first "
                            << (rows.empty() || rows[0].empty() ? 0 : rows[0][0].size()) << " bytes long";
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace Orvex::EndToEnd
