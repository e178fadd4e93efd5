// NaN and the infinities of REAL (FLOAT) and DOUBLE columns, as both protocols send them (HiveServer1 as
// Hive's text, HiveServer2 as doubles), read into every C type: the floating and text types hold them,
// the exact types refuse them with a state of their own.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EndToEnd/GetDataPieces.h"
#include "EndToEnd/StatementSteps.h"

namespace Orvex::EndToEnd {
namespace {

using FloatingSpecialValues = StepSuite;

// The row's value and the text the driver writes for it.
struct Special {
    int id;
    double value;
    const char* text;
};
const Special kSpecials[] = {
    {1, NAN, "NaN"},
    {2, INFINITY, "INFINITY"},
    {3, -INFINITY, "-INFINITY"},
};

bool SameDouble(double read, double expected) {
    return std::isnan(expected) ? std::isnan(read) : read == expected;
}

// The value of column 1 of the row with the id, read with SQLGetData into the C type: the return code,
// the buffer's first bytes and the first diagnostic's state.
struct Read {
    SQLRETURN rc;
    std::vector<char> bytes;
    SQLLEN length;
    std::string state;
};

Read ReadValue(const DriverManagerConnection& connection, const std::string& column, int id,
               SQLSMALLINT cType) {
    DriverManagerStatement statement(connection);
    const std::string sql = "SELECT " + column + " FROM specials WHERE id = " + std::to_string(id);
    EXPECT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, sql))) << statement.Error();
    EXPECT_TRUE(SQL_SUCCEEDED(SQLFetch(statement.Handle()))) << statement.Error();
    Read read{SQL_ERROR, std::vector<char>(64, '\0'), 0, ""};
    read.rc = SQLGetData(statement.Handle(), 1, cType, read.bytes.data(),
                         static_cast<SQLLEN>(read.bytes.size()), &read.length);
    read.state = statement.Error().substr(0, 5);
    return read;
}

TEST_F(FloatingSpecialValues, AreReadIntoEveryTypeThatHoldsThem) {
    MakeServerTable("specials", "CREATE TABLE specials (id INT, r FLOAT, d DOUBLE)");
    {
        auto native = Connect("UseNativeQuery=1;");
        DriverManagerStatement insert(*native);
        ASSERT_TRUE(
            SQL_SUCCEEDED(ExecDirectStep(insert,
                                         "INSERT INTO specials VALUES (1, 'NaN', 'NaN'), "
                                         "(2, 'Infinity', 'Infinity'), (3, '-Infinity', '-Infinity')")))
            << insert.Error();
    }
    struct Road {
        const char* name;
        bool hs1;
        const char* keys;
    };
    const Road roads[] = {
        {"HiveServer2", false, ""},
        {"HiveServer2, native", false, "UseNativeQuery=1;"},
        {"HiveServer1", true, ""},
    };
    struct Refusal {
        SQLSMALLINT cType;
        const char* name;
    };
    const Refusal exact[] = {
        {SQL_C_STINYINT, "SQL_C_STINYINT"}, {SQL_C_SSHORT, "SQL_C_SSHORT"},   {SQL_C_SLONG, "SQL_C_SLONG"},
        {SQL_C_SBIGINT, "SQL_C_SBIGINT"},   {SQL_C_UBIGINT, "SQL_C_UBIGINT"}, {SQL_C_BIT, "SQL_C_BIT"},
        {SQL_C_NUMERIC, "SQL_C_NUMERIC"},
    };
    for (const Road& road : roads) {
        auto connection = ConnectTo(road.hs1, road.keys);
        for (const char* column : {"r", "d"}) {
            for (const Special& special : kSpecials) {
                SCOPED_TRACE(std::string(road.name) + ", column " + column + ", " + special.text);
                const Read asFloat = ReadValue(*connection, column, special.id, SQL_C_FLOAT);
                ASSERT_EQ(asFloat.rc, SQL_SUCCESS) << asFloat.state;
                float single = 0;
                std::memcpy(&single, asFloat.bytes.data(), sizeof single);
                EXPECT_TRUE(SameDouble(single, special.value)) << single;

                const Read asDouble = ReadValue(*connection, column, special.id, SQL_C_DOUBLE);
                ASSERT_EQ(asDouble.rc, SQL_SUCCESS) << asDouble.state;
                double value = 0;
                std::memcpy(&value, asDouble.bytes.data(), sizeof value);
                EXPECT_TRUE(SameDouble(value, special.value)) << value;

                const Read asText = ReadValue(*connection, column, special.id, SQL_C_CHAR);
                ASSERT_EQ(asText.rc, SQL_SUCCESS) << asText.state;
                EXPECT_EQ(std::string(asText.bytes.data()), special.text);
                const Read asWide = ReadValue(*connection, column, special.id, SQL_C_WCHAR);
                ASSERT_EQ(asWide.rc, SQL_SUCCESS) << asWide.state;
                const std::string text = special.text;
                EXPECT_EQ(std::string(asWide.bytes.data(), static_cast<size_t>(asWide.length)),
                          WideBytes(std::u16string(text.begin(), text.end())));

                // The value's own bytes: a single for REAL, a double for DOUBLE.
                const Read asBinary = ReadValue(*connection, column, special.id, SQL_C_BINARY);
                ASSERT_EQ(asBinary.rc, SQL_SUCCESS) << asBinary.state;
                if (std::string(column) == "r") {
                    ASSERT_EQ(asBinary.length, static_cast<SQLLEN>(sizeof single));
                    std::memcpy(&single, asBinary.bytes.data(), sizeof single);
                    EXPECT_TRUE(SameDouble(single, special.value)) << single;
                } else {
                    ASSERT_EQ(asBinary.length, static_cast<SQLLEN>(sizeof value));
                    std::memcpy(&value, asBinary.bytes.data(), sizeof value);
                    EXPECT_TRUE(SameDouble(value, special.value)) << value;
                }

                for (const Refusal& refusal : exact) {
                    const Read refused = ReadValue(*connection, column, special.id, refusal.cType);
                    EXPECT_EQ(refused.rc, SQL_ERROR) << refusal.name;
                    EXPECT_EQ(refused.state, "22003") << refusal.name;
                }
            }
        }
    }
}

}  // namespace
}  // namespace Orvex::EndToEnd
