// The row descriptor changed while a cursor is open, as an application changes it between fetches:
// records freed by a lower count, an explicit descriptor freed or replaced, a record's type stored
// again. The next fetch writes where the descriptor says now, never into freed or replaced buffers.
#include <cstring>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "EndToEnd/StatementSteps.h"

namespace Orvex::EndToEnd {
namespace {

using RowDescriptorChange = StepSuite;

constexpr SQLINTEGER kUntouched = -1;

struct RowDescriptorBuffers {
    SQLINTEGER id = kUntouched;
    SQLLEN idLength = 0;
    char name[16] = "untouched";
    SQLLEN nameLength = 0;
};

SQLHDESC CurrentRowDescriptor(SQLHSTMT h) {
    SQLHDESC ard = SQL_NULL_HDESC;
    EXPECT_TRUE(SQL_SUCCEEDED(SQLGetStmtAttr(h, SQL_ATTR_APP_ROW_DESC, &ard, 0, nullptr)));
    return ard;
}

void BindIdAndName(SQLHSTMT h, RowDescriptorBuffers& buffers) {
    ASSERT_TRUE(SQL_SUCCEEDED(SQLBindCol(h, 1, SQL_C_SLONG, &buffers.id, 0, &buffers.idLength)));
    ASSERT_TRUE(
        SQL_SUCCEEDED(SQLBindCol(h, 2, SQL_C_CHAR, buffers.name, sizeof buffers.name, &buffers.nameLength)));
}

// Each case binds both columns, fetches row 1, changes the descriptor, fetches row 2, and states
// what the buffers of the first binding then hold. The change may bind other buffers (second).
// nameUnbound: the name column is no longer bound, so SQLGetData reads it.
struct RowDescriptorChangeCase {
    const char* name;
    std::function<void(SQLHSTMT h, RowDescriptorBuffers& second)> change;
    SQLINTEGER firstId;
    const char* firstName;
    SQLINTEGER secondId;
    const char* secondName;
    bool nameUnbound;
};

TEST_F(RowDescriptorChange, NextFetchWritesWhereTheDescriptorNowSays) {
    const RowDescriptorChangeCase cases[] = {
        {"CountLoweredFreesTheNameRecord",
         [](SQLHSTMT h, RowDescriptorBuffers&) {
             ASSERT_TRUE(SQL_SUCCEEDED(SQLSetDescField(CurrentRowDescriptor(h), 0, SQL_DESC_COUNT,
                                                       reinterpret_cast<SQLPOINTER>(1), 0)));
         },
         2, "one", kUntouched, "untouched", true},
        {"CountZeroFreesEveryRecord",
         [](SQLHSTMT h, RowDescriptorBuffers&) {
             ASSERT_TRUE(SQL_SUCCEEDED(SQLSetDescField(CurrentRowDescriptor(h), 0, SQL_DESC_COUNT,
                                                       reinterpret_cast<SQLPOINTER>(0), 0)));
         },
         1, "one", kUntouched, "untouched", true},
        {"UnboundAndBoundAgainElsewhere",
         [](SQLHSTMT h, RowDescriptorBuffers& second) {
             ASSERT_TRUE(SQL_SUCCEEDED(SQLFreeStmt(h, SQL_UNBIND)));
             ASSERT_TRUE(SQL_SUCCEEDED(SQLBindCol(h, 1, SQL_C_SLONG, &second.id, 0, &second.idLength)));
         },
         1, "one", 2, "untouched", true},
        // Storing a type unbinds the record: its buffer is no longer written, and no row fails.
        {"ConciseTypeStoredAgain",
         [](SQLHSTMT h, RowDescriptorBuffers&) {
             ASSERT_TRUE(SQL_SUCCEEDED(SQLSetDescField(CurrentRowDescriptor(h), 1, SQL_DESC_CONCISE_TYPE,
                                                       reinterpret_cast<SQLPOINTER>(SQL_C_SLONG), 0)));
         },
         1, "two", kUntouched, "untouched", false},
        {"TypeStoredAsCharacter",
         [](SQLHSTMT h, RowDescriptorBuffers&) {
             ASSERT_TRUE(SQL_SUCCEEDED(SQLSetDescField(CurrentRowDescriptor(h), 2, SQL_DESC_TYPE,
                                                       reinterpret_cast<SQLPOINTER>(SQL_C_CHAR), 0)));
         },
         2, "one", kUntouched, "untouched", true},
        // A new type with a new buffer: the value comes in the new type.
        {"TypeChangedAndBoundAgain",
         [](SQLHSTMT h, RowDescriptorBuffers& second) {
             SQLHDESC ard = CurrentRowDescriptor(h);
             ASSERT_TRUE(SQL_SUCCEEDED(SQLSetDescField(ard, 1, SQL_DESC_CONCISE_TYPE,
                                                       reinterpret_cast<SQLPOINTER>(SQL_C_CHAR), 0)));
             ASSERT_TRUE(SQL_SUCCEEDED(SQLSetDescField(ard, 1, SQL_DESC_OCTET_LENGTH,
                                                       reinterpret_cast<SQLPOINTER>(sizeof second.name), 0)));
             ASSERT_TRUE(SQL_SUCCEEDED(SQLSetDescField(ard, 1, SQL_DESC_DATA_PTR, second.name, 0)));
         },
         1, "two", kUntouched, "2", false},
    };
    auto connection = Connect();
    for (const RowDescriptorChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        DriverManagerStatement statement(*connection);
        SQLHSTMT h = statement.Handle();
        RowDescriptorBuffers first;
        RowDescriptorBuffers second;
        BindIdAndName(h, first);
        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, "SELECT id, name FROM small ORDER BY id")))
            << statement.Error();
        ASSERT_EQ(SQLFetch(h), SQL_SUCCESS) << statement.Error();
        c.change(h, second);
        ASSERT_EQ(SQLFetch(h), SQL_SUCCESS) << statement.Error();
        EXPECT_EQ(first.id, c.firstId);
        EXPECT_STREQ(first.name, c.firstName);
        EXPECT_EQ(second.id, c.secondId);
        EXPECT_STREQ(second.name, c.secondName);
        if (c.nameUnbound) {
            char name[16] = {};
            SQLLEN length = 0;
            ASSERT_TRUE(SQL_SUCCEEDED(SQLGetData(h, 2, SQL_C_CHAR, name, sizeof name, &length)))
                << statement.Error();
            EXPECT_STREQ(name, "two");
        }
    }
}

// An explicit descriptor freed, or replaced by the implicit one, while its rows are being fetched:
// the next rows go to the implicit descriptor's buffers and never into the explicit one's.
TEST_F(RowDescriptorChange, ExplicitDescriptorFreedOrReplacedMidCursor) {
    for (const bool freeIt : {true, false}) {
        SCOPED_TRACE(freeIt ? "freed" : "replaced by NULL");
        auto connection = Connect();
        DriverManagerStatement statement(*connection);
        SQLHSTMT h = statement.Handle();
        RowDescriptorBuffers implicitBuffers;
        RowDescriptorBuffers explicitBuffers;
        BindIdAndName(h, implicitBuffers);
        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, "SELECT id, name FROM small ORDER BY id")))
            << statement.Error();
        ASSERT_EQ(SQLFetch(h), SQL_SUCCESS) << statement.Error();
        EXPECT_EQ(implicitBuffers.id, 1);

        SQLHDESC explicitArd = SQL_NULL_HDESC;
        ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DESC, connection->Handle(), &explicitArd)));
        ASSERT_TRUE(SQL_SUCCEEDED(SQLSetStmtAttr(h, SQL_ATTR_APP_ROW_DESC, explicitArd, 0)));
        BindIdAndName(h, explicitBuffers);
        ASSERT_EQ(SQLFetch(h), SQL_SUCCESS) << statement.Error();
        EXPECT_EQ(explicitBuffers.id, 2);
        EXPECT_STREQ(explicitBuffers.name, "two");

        if (freeIt) {
            ASSERT_TRUE(SQL_SUCCEEDED(SQLFreeHandle(SQL_HANDLE_DESC, explicitArd)));
        } else {
            ASSERT_TRUE(SQL_SUCCEEDED(SQLSetStmtAttr(h, SQL_ATTR_APP_ROW_DESC, SQL_NULL_HDESC, 0)));
        }
        ASSERT_EQ(SQLFetch(h), SQL_SUCCESS) << statement.Error();
        EXPECT_EQ(implicitBuffers.id, 3);
        EXPECT_STREQ(implicitBuffers.name, "three");
        EXPECT_EQ(explicitBuffers.id, 2);
        EXPECT_STREQ(explicitBuffers.name, "two");
        if (!freeIt) {
            SQLFreeHandle(SQL_HANDLE_DESC, explicitArd);
        }
    }
}

// Two statements fetch through one explicit descriptor; one fetch takes a lower count into account,
// the other statement's next fetch must too.
TEST_F(RowDescriptorChange, SharedDescriptorCountLoweredReachesEveryCursor) {
    auto connection = Connect();
    SQLHDESC shared = SQL_NULL_HDESC;
    ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DESC, connection->Handle(), &shared)));
    DriverManagerStatement first(*connection);
    DriverManagerStatement second(*connection);
    RowDescriptorBuffers buffers;
    for (DriverManagerStatement* statement : {&first, &second}) {
        ASSERT_TRUE(SQL_SUCCEEDED(SQLSetStmtAttr(statement->Handle(), SQL_ATTR_APP_ROW_DESC, shared, 0)));
        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(*statement, "SELECT id, name FROM small ORDER BY id")))
            << statement->Error();
    }
    BindIdAndName(first.Handle(), buffers);
    for (DriverManagerStatement* statement : {&first, &second}) {
        ASSERT_EQ(SQLFetch(statement->Handle()), SQL_SUCCESS) << statement->Error();
        EXPECT_EQ(buffers.id, 1);
    }
    ASSERT_TRUE(
        SQL_SUCCEEDED(SQLSetDescField(shared, 0, SQL_DESC_COUNT, reinterpret_cast<SQLPOINTER>(1), 0)));
    std::strcpy(buffers.name, "untouched");
    for (DriverManagerStatement* statement : {&first, &second}) {
        ASSERT_EQ(SQLFetch(statement->Handle()), SQL_SUCCESS) << statement->Error();
        EXPECT_EQ(buffers.id, 2);
        EXPECT_STREQ(buffers.name, "untouched");
    }
    SQLFreeHandle(SQL_HANDLE_DESC, shared);
}

}  // namespace
}  // namespace Orvex::EndToEnd
