// Every export starts with its frame, before the guard that keeps exceptions inside the library: a
// frame that fails to start must neither fail the call nor let anything leave it.
#include "ODBC/CInterface/ExportFrame.h"

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <type_traits>

#include "ODBC/CInterface/ExportsFixture.h"
#include "TestDataStore/TestLog.h"

namespace {

using Orvex::ODBC::Testing::Exports;

static_assert(std::is_nothrow_constructible_v<Orvex::ODBC::ExportFrame, const char*, uintptr_t>);

using ExportFrameStart = Exports;

// The trace line every export writes at the trace level throws: the calls go on as if it had been
// written.
TEST_F(ExportFrameStart, TraceThatThrowsNeitherFailsNorEscapesTheCall) {
    Orvex::TestDataStore::TestLog::SetFailingTrace(true);
    SQLRETURN allocated = SQL_ERROR;
    SQLRETURN executed = SQL_ERROR;
    SQLRETURN invalid = SQL_ERROR;
    SQLHANDLE environment = SQL_NULL_HANDLE;
    EXPECT_NO_THROW({
        allocated = SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &environment);
        executed = SQLExecDirect(m_statement, (SQLCHAR*)"SELECT * FROM people", SQL_NTS);
        invalid = SQLEndTran(SQL_HANDLE_STMT, m_statement, SQL_COMMIT);
    });
    Orvex::TestDataStore::TestLog::SetFailingTrace(false);
    EXPECT_EQ(allocated, SQL_SUCCESS);
    EXPECT_EQ(executed, SQL_SUCCESS);
    EXPECT_EQ(invalid, SQL_INVALID_HANDLE);
    if (environment != SQL_NULL_HANDLE) {
        SQLFreeHandle(SQL_HANDLE_ENV, environment);
    }
}

}  // namespace
