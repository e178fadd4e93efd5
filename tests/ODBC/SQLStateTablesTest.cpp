#include "ODBC/SQLStateTables.h"

#include <string>

#include <gtest/gtest.h>

namespace Orvex::ODBC {
namespace {

using Support::DiagState;
using Support::SQLState;

std::string Text(const SQLState& state) {
    return state.GetText();
}

TEST(SQLStateTables, DiagStatesAnswerTheirSQLStates) {
    const struct {
        int32_t diagState;
        const char* expected;
    } cases[] = {
        {0, "01000"},   {4, "01004"},   {14, "01S09"}, {15, "07001"},  {31, "22002"}, {63, "HY000"},
        {64, "HY001"},  {70, "HY010"},  {74, "HY014"}, {83, "HY090"},  {85, "HY092"}, {101, "HYC00"},
        {104, "IM007"}, {106, "IM009"}, {-1, "HY000"}, {107, "HY000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.diagState);
        EXPECT_EQ(Text(GetSQLStateForDiagState(static_cast<DiagState>(c.diagState))), c.expected);
    }
}

TEST(SQLStateTables, AgreesWithTheStatesSupportRaises) {
    for (const auto& entry : Support::kSupportDiagStates) {
        SCOPED_TRACE(entry.sqlState);
        EXPECT_EQ(Text(GetSQLStateForDiagState(entry.state)), entry.sqlState);
    }
}

TEST(SQLStateTables, WarningStatesAreExactlyTheFirstFifteen) {
    for (int32_t state = 0; state <= kLastDiagState; ++state) {
        SCOPED_TRACE(state);
        const std::string text = Text(GetSQLStateForDiagState(static_cast<DiagState>(state)));
        EXPECT_EQ(text.rfind("01", 0) == 0, state < kFirstErrorDiagState);
    }
}

TEST(SQLStateTables, MapsODBC3StatesToODBC2) {
    const struct {
        const char* odbc3;
        const char* odbc2;
    } cases[] = {
        {"01000", "01000"}, {"01S03", "01S03"}, {"01S04", "01S04"}, {"01S07", "01000"}, {"01XYZ", "01000"},
        {"07005", "24000"}, {"07009", "S1002"}, {"22002", "S1000"}, {"22003", "22003"}, {"42S02", "S0002"},
        {"42S22", "S0022"}, {"HY000", "S1000"}, {"HY001", "S1001"}, {"HY010", "S1010"}, {"HYC00", "S1C00"},
        {"HY024", "S1000"}, {"HYT00", "S1000"}, {"IM007", "IM007"}, {"S1T00", "S1T00"}, {"40002", "S1000"},
        {"99999", "S1000"}, {"", "S1000"},      {"HY0", "S1000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.odbc3);
        EXPECT_EQ(Text(MapSQLStateToODBC2(SQLState(c.odbc3))), c.odbc2);
    }
}

TEST(SQLStateTables, EveryDiagStateHasAnODBC2Form) {
    for (int32_t state = 0; state <= kLastDiagState; ++state) {
        SCOPED_TRACE(state);
        const std::string odbc2 =
            Text(MapSQLStateToODBC2(GetSQLStateForDiagState(static_cast<DiagState>(state))));
        ASSERT_EQ(odbc2.size(), 5u);
        EXPECT_EQ(odbc2.rfind("01", 0) == 0, state < kFirstErrorDiagState);
        EXPECT_EQ(odbc2.rfind("HY", 0), std::string::npos);
    }
}

TEST(SQLStateTables, OriginsNameODBCOnlyForTheIMClass) {
    EXPECT_STREQ(GetClassOrigin(SQLState("IM007")), "ODBC 3.0");
    EXPECT_STREQ(GetClassOrigin(SQLState("HY000")), "ISO 9075");
    EXPECT_STREQ(GetClassOrigin(SQLState("01004")), "ISO 9075");
    EXPECT_STREQ(GetSubclassOrigin(static_cast<DiagState>(104)), "ISO 9075");
    EXPECT_STREQ(GetSubclassOrigin(Support::DIAG_GENERAL_ERROR), "ISO 9075");
}

}  // namespace
}  // namespace Orvex::ODBC
