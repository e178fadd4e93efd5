// SQLGetData into a buffer with room for its terminator only: the call says how much is left, and the
// application, once it grows its buffer, reads the rest whole. Pieces before it may end inside a
// character.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EndToEnd/StatementSteps.h"

namespace Orvex::EndToEnd {
namespace {

using GetDataSmallBuffer = StepSuite;

// The calls of one value: the buffer sizes of the calls before the one that cannot take a code unit
// (each delivers something), then that call's size and the length it must report.
struct SmallBufferCase {
    const char* name;
    SQLSMALLINT cType;
    std::vector<SQLLEN> progressing;
    SQLLEN tooSmall;
    SQLLEN remaining;
};

// The value is "ab" and U+1F600, which UTF-16 writes as a surrogate pair and UTF-8 in four bytes.
TEST_F(GetDataSmallBuffer, ReportsTheRemainingLengthThenReadsOn) {
    const SmallBufferCase cases[] = {
        {"NarrowRoomForTerminatorOnly", SQL_C_CHAR, {}, 1, 6},
        {"WideRoomForTerminatorOnly", SQL_C_WCHAR, {}, 2, 8},
        {"WideBelowTerminator", SQL_C_WCHAR, {}, 1, 8},
        // Half a surrogate pair is a piece like any other: the room for the terminator only is what
        // cannot take one.
        {"WideAfterHalfAPair", SQL_C_WCHAR, {4, 4, 4}, 3, 2},
        {"NarrowInsideASequence", SQL_C_CHAR, {2, 2, 2, 2}, 1, 2},
    };
    const std::u16string wide = u"ab\U0001F600";
    const std::string narrow = "ab\xF0\x9F\x98\x80";
    auto connection = Connect();
    for (const SmallBufferCase& c : cases) {
        SCOPED_TRACE(c.name);
        DriverManagerStatement statement(*connection);
        SQLHSTMT h = statement.Handle();
        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, "SELECT 'ab\xF0\x9F\x98\x80'")))
            << statement.Error();
        ASSERT_EQ(SQLFetch(h), SQL_SUCCESS) << statement.Error();
        std::string read;
        unsigned char buffer[64];
        SQLLEN length = 0;
        const size_t unit = c.cType == SQL_C_WCHAR ? 2 : 1;
        for (SQLLEN size : c.progressing) {
            ASSERT_EQ(SQLGetData(h, 1, c.cType, buffer, size, &length), SQL_SUCCESS_WITH_INFO);
            const size_t got =
                c.cType == SQL_C_WCHAR
                    ? std::char_traits<char16_t>::length(reinterpret_cast<char16_t*>(buffer)) * 2
                    : std::char_traits<char>::length(reinterpret_cast<char*>(buffer));
            ASSERT_GT(got, 0u);
            read.append(reinterpret_cast<char*>(buffer), got);
        }
        // Called twice: a call that cannot deliver anything changes nothing.
        for (int call = 0; call < 2; ++call) {
            SCOPED_TRACE(call);
            EXPECT_EQ(SQLGetData(h, 1, c.cType, buffer, c.tooSmall, &length), SQL_SUCCESS_WITH_INFO);
            EXPECT_EQ(FirstState(statement), "01004");
            EXPECT_EQ(length, c.remaining);
        }
        ASSERT_EQ(SQLGetData(h, 1, c.cType, buffer, sizeof buffer, &length), SQL_SUCCESS)
            << statement.Error();
        EXPECT_EQ(length, c.remaining);
        read.append(reinterpret_cast<char*>(buffer), static_cast<size_t>(length));
        const std::string whole =
            c.cType == SQL_C_WCHAR
                ? std::string(reinterpret_cast<const char*>(wide.data()), wide.size() * unit)
                : narrow;
        EXPECT_EQ(read, whole);
        EXPECT_EQ(SQLGetData(h, 1, c.cType, buffer, sizeof buffer, &length), SQL_NO_DATA);
    }
}

}  // namespace
}  // namespace Orvex::EndToEnd
