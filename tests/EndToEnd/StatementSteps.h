// Steps of a statement through the Driver Manager as the data engine's tests take them one at a time:
// text in, rows out one fetch at a time with every return code kept, and the first diagnostic's state;
// and a suite with one test server for all of its tests.
#pragma once

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "EndToEnd/DriverManagerSession.h"

namespace Orvex::EndToEnd {

using StepRow = std::vector<std::string>;

// The ids of the test server's `small` table, in order.
inline const std::vector<StepRow> kSmallIds{{"1"}, {"2"}, {"3"}};

// One test server for every test of a suite; connections to it by extra connection keys.
class StepSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Server() = std::make_unique<TestServerProcess>(); }
    static void TearDownTestSuite() { Server().reset(); }

    static std::unique_ptr<DriverManagerConnection> Connect(const std::string& extraKeys = "") {
        return ConnectTo(false, extraKeys);
    }
    // The same over HiveServer1 when hs1 holds.
    static std::unique_ptr<DriverManagerConnection> ConnectTo(bool hs1, const std::string& extraKeys) {
        auto connection = std::make_unique<DriverManagerConnection>(
            hs1 ? Server()->Hs1Port() : Server()->Hs2Port(), (hs1 ? "SparkServerType=1;" : "") + extraKeys);
        EXPECT_TRUE(connection->Connected()) << connection->Error();
        return connection;
    }

    // Makes the table anew on the server with the statement as written, for a test about what runs
    // against it rather than about the road CREATE TABLE takes.
    static void MakeServerTable(const std::string& table, const std::string& create);

private:
    static std::unique_ptr<TestServerProcess>& Server() {
        static std::unique_ptr<TestServerProcess> server;
        return server;
    }
};

inline SQLCHAR* StepText(const std::string& text) {
    return reinterpret_cast<SQLCHAR*>(const_cast<char*>(text.c_str()));
}

inline SQLRETURN ExecDirectStep(DriverManagerStatement& statement, const std::string& sql) {
    return SQLExecDirect(statement.Handle(), StepText(sql), SQL_NTS);
}

inline void StepSuite::MakeServerTable(const std::string& table, const std::string& create) {
    auto native = Connect("UseNativeQuery=1;");
    DriverManagerStatement setup(*native);
    ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(setup, "DROP TABLE IF EXISTS " + table))) << setup.Error();
    ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(setup, create))) << setup.Error();
}

inline SQLRETURN PrepareStep(DriverManagerStatement& statement, const std::string& sql) {
    return SQLPrepare(statement.Handle(), StepText(sql), SQL_NTS);
}

// The text the server would run for the statement, as SQLNativeSql gives it; empty when the call fails.
inline std::string NativeTextStep(const DriverManagerConnection& connection, const std::string& sql) {
    std::vector<SQLCHAR> text(sql.size() * 64 + 4096);
    SQLINTEGER length = 0;
    const SQLRETURN rc = SQLNativeSql(connection.Handle(), StepText(sql), SQL_NTS, text.data(),
                                      static_cast<SQLINTEGER>(text.size()), &length);
    EXPECT_EQ(rc, SQL_SUCCESS) << Diagnostics(SQL_HANDLE_DBC, connection.Handle());
    return rc == SQL_SUCCESS ? std::string(reinterpret_cast<const char*>(text.data())) : std::string();
}

// Fails the test unless the server would run the HiveQL the engine writes for the statement: text the
// engine cannot read goes to the server as written, where a test of the engine's text would test only
// the server.
inline void ExpectEngineWrites(const DriverManagerConnection& connection, const std::string& sql) {
    const std::string native = NativeTextStep(connection, sql);
    EXPECT_FALSE(native.empty());
    EXPECT_NE(native, sql) << "the engine did not write the statement: it reaches the server as written";
}

// The SQLSTATE of the first diagnostic record; empty without one.
inline std::string FirstState(const DriverManagerStatement& statement) {
    SQLCHAR state[6] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(
            SQLGetDiagRec(SQL_HANDLE_STMT, statement.Handle(), 1, state, &native, nullptr, 0, &length))) {
        return std::string();
    }
    return reinterpret_cast<const char*>(state);
}

inline SQLSMALLINT ColumnCountStep(DriverManagerStatement& statement) {
    SQLSMALLINT count = -1;
    EXPECT_TRUE(SQL_SUCCEEDED(SQLNumResultCols(statement.Handle(), &count))) << statement.Error();
    return count;
}

inline SQLLEN RowCountStep(DriverManagerStatement& statement) {
    SQLLEN count = -2;
    EXPECT_TRUE(SQL_SUCCEEDED(SQLRowCount(statement.Handle(), &count))) << statement.Error();
    return count;
}

// A result column as SQLDescribeCol tells it.
struct DescribedColumnStep {
    std::string name;
    SQLSMALLINT type = 0;
    SQLULEN size = 0;
    SQLSMALLINT digits = 0;
    SQLSMALLINT nullable = -1;
};

inline DescribedColumnStep DescribeColumnStep(DriverManagerStatement& statement, SQLUSMALLINT column) {
    SQLCHAR name[256] = {};
    SQLSMALLINT nameLength = 0;
    DescribedColumnStep out;
    EXPECT_TRUE(SQL_SUCCEEDED(SQLDescribeCol(statement.Handle(), column, name, sizeof name, &nameLength,
                                             &out.type, &out.size, &out.digits, &out.nullable)))
        << statement.Error();
    out.name = reinterpret_cast<const char*>(name);
    return out;
}

// SQLFetch, then every column of the row as text ("<NULL>" for NULL); the fetch's return code.
inline SQLRETURN FetchStep(DriverManagerStatement& statement, StepRow& out_row) {
    out_row.clear();
    const SQLRETURN rc = SQLFetch(statement.Handle());
    if (!SQL_SUCCEEDED(rc)) {
        return rc;
    }
    const SQLSMALLINT columns = ColumnCountStep(statement);
    for (SQLSMALLINT c = 1; c <= columns; ++c) {
        char cell[1024];
        SQLLEN indicator = 0;
        const SQLRETURN got = SQLGetData(statement.Handle(), static_cast<SQLUSMALLINT>(c), SQL_C_CHAR, cell,
                                         sizeof cell, &indicator);
        EXPECT_TRUE(SQL_SUCCEEDED(got)) << statement.Error();
        out_row.emplace_back(indicator == SQL_NULL_DATA ? "<NULL>" : cell);
    }
    return rc;
}

// Every remaining row up to SQL_NO_DATA or the first error, whose code out_last gets; without out_last
// anything but SQL_NO_DATA fails the test. The cursor stays open.
inline std::vector<StepRow> FetchSteps(DriverManagerStatement& statement, SQLRETURN* out_last = nullptr) {
    std::vector<StepRow> rows;
    StepRow row;
    SQLRETURN rc;
    while (SQL_SUCCEEDED(rc = FetchStep(statement, row))) {
        rows.push_back(row);
    }
    if (out_last != nullptr) {
        *out_last = rc;
    } else {
        EXPECT_EQ(rc, SQL_NO_DATA) << statement.Error();
    }
    return rows;
}

// Every row of a query run directly, then the cursor is closed.
inline std::vector<StepRow> QueryRowsStep(DriverManagerStatement& statement, const std::string& sql) {
    EXPECT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, sql))) << statement.Error();
    std::vector<StepRow> rows = FetchSteps(statement);
    SQLFreeStmt(statement.Handle(), SQL_CLOSE);
    return rows;
}

// Every row of a query run directly on a statement of its own; a failed run fails the test.
inline std::vector<StepRow> ConnectionRowsStep(const DriverManagerConnection& connection,
                                               const std::string& sql) {
    DriverManagerStatement statement(connection);
    EXPECT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, sql))) << sql << ": " << statement.Error();
    return statement.Rows();
}

// The rows, sorted, so that two results compare as multisets.
inline std::vector<StepRow> SortedRows(const DriverManagerConnection& connection, const std::string& sql) {
    DriverManagerStatement statement(connection);
    std::vector<StepRow> rows = QueryRowsStep(statement, sql);
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Runs call (a step on the statement) while another thread cancels the statement every interval until
// the call has ended: a cancel that comes before the call began is forgotten when it begins. The first
// cancel comes firstCancelAfter the start: a late one reaches the work the call is doing rather than
// the checks the driver makes before it. Answers the call's return code and its first diagnostic's
// state, read before the canceller stops.
template <class Call>
std::pair<SQLRETURN, std::string> CancelledStep(DriverManagerStatement& statement,
                                                std::chrono::milliseconds interval, Call&& call,
                                                std::chrono::milliseconds firstCancelAfter = {}) {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    // A cancel that reaches the statement after the call has ended clears its diagnostics, as any call
    // on the handle does: the canceller stops the moment the call is back, before the state is read.
    std::atomic<bool> returned{false};
    std::thread canceller([&] {
        std::unique_lock<std::mutex> lock(mutex);
        ended.wait_for(lock, firstCancelAfter, [&] { return done; });
        while (!done && !returned.load()) {
            SQLCancel(statement.Handle());
            ended.wait_for(lock, interval, [&] { return done; });
        }
    });
    const SQLRETURN rc = call();
    returned.store(true);
    std::string state = FirstState(statement);
    {
        std::lock_guard<std::mutex> lock(mutex);
        done = true;
    }
    ended.notify_all();
    canceller.join();
    return {rc, state};
}

}  // namespace Orvex::EndToEnd
