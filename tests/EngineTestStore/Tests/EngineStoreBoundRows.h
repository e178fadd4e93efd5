// Equipment of the tests that run one prepared statement with parameter values of many types through the
// Driver Manager into the engine-backed store and compare its rows with SQLite's for the same value: the
// application's buffers of a value, SQLite's run of the statement, and rows compared by value.
#pragma once

#include <sql.h>
#include <sqlext.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Orvex::EngineTestStore::Testing {

using BoundRows = std::vector<std::vector<std::string>>;

constexpr const char* kBoundNull = "<NULL>";

// One parameter value as an application binds it: the C and SQL types, and the value in the field its
// C type reads (text also for a date, "YYYY-MM-DD", and a timestamp, "YYYY-MM-DD hh:mm:ss").
struct BoundValue {
    const char* name;
    SQLSMALLINT cType;
    SQLSMALLINT sqlType;
    SQLULEN size;
    SQLSMALLINT digits;
    int64_t integer;
    double number;
    const char* text;
    bool isNull;
};

// The C value of a binding, kept where the Driver Manager reads it at SQLExecute.
class BoundValueBuffer {
public:
    // Every marker of the statement bound to the one value.
    void Bind(SQLHSTMT statement, SQLUSMALLINT markers, const BoundValue& bound) {
        m_short = static_cast<int16_t>(bound.integer);
        m_long = static_cast<int32_t>(bound.integer);
        m_bigint = bound.integer;
        m_double = bound.number;
        m_float = static_cast<float>(bound.number);
        m_bit = static_cast<unsigned char>(bound.integer);
        m_length = bound.isNull ? SQL_NULL_DATA : bound.text != nullptr ? SQL_NTS : 0;
        void* value = &m_long;
        switch (bound.cType) {
        case SQL_C_SSHORT:
            value = &m_short;
            break;
        case SQL_C_BIT:
            value = &m_bit;
            break;
        case SQL_C_SBIGINT:
            value = &m_bigint;
            break;
        case SQL_C_DOUBLE:
            value = &m_double;
            break;
        case SQL_C_FLOAT:
            value = &m_float;
            break;
        case SQL_C_CHAR:
            m_text = bound.text == nullptr ? "" : bound.text;
            value = m_text.data();
            break;
        case SQL_C_WCHAR:
            m_text = bound.text == nullptr ? "" : bound.text;
            m_wide.assign(m_text.begin(), m_text.end());
            m_wide.push_back(u'\0');
            value = m_wide.data();
            break;
        case SQL_C_TYPE_DATE:
        case SQL_C_TYPE_TIMESTAMP:
            ReadDateTime(bound.text == nullptr ? "" : bound.text);
            m_length = bound.isNull ? SQL_NULL_DATA : 0;
            value = bound.cType == SQL_C_TYPE_DATE ? static_cast<void*>(&m_date) : &m_timestamp;
            break;
        default:
            break;
        }
        for (SQLUSMALLINT marker = 1; marker <= markers; ++marker) {
            ASSERT_TRUE(
                SQL_SUCCEEDED(SQLBindParameter(statement, marker, SQL_PARAM_INPUT, bound.cType, bound.sqlType,
                                               bound.size, bound.digits, value, 0, &m_length)));
        }
    }

private:
    void ReadDateTime(const char* text) {
        int year = 0;
        unsigned month = 0, day = 0, hour = 0, minute = 0, second = 0;
        std::sscanf(text, "%d-%u-%u %u:%u:%u", &year, &month, &day, &hour, &minute, &second);
        m_date = {static_cast<SQLSMALLINT>(year), static_cast<SQLUSMALLINT>(month),
                  static_cast<SQLUSMALLINT>(day)};
        m_timestamp = {static_cast<SQLSMALLINT>(year),
                       static_cast<SQLUSMALLINT>(month),
                       static_cast<SQLUSMALLINT>(day),
                       static_cast<SQLUSMALLINT>(hour),
                       static_cast<SQLUSMALLINT>(minute),
                       static_cast<SQLUSMALLINT>(second),
                       0};
    }

    unsigned char m_bit = 0;
    int16_t m_short = 0;
    int32_t m_long = 0;
    int64_t m_bigint = 0;
    double m_double = 0;
    float m_float = 0;
    std::string m_text;
    std::u16string m_wide;
    SQL_DATE_STRUCT m_date = {};
    SQL_TIMESTAMP_STRUCT m_timestamp = {};
    SQLLEN m_length = 0;
};

// A value as SQLite is given it.
struct SqliteValue {
    enum Kind { Null, Integer, Real, Text };
    Kind kind;
    int64_t integer;
    double real;
    const char* text;
};

inline bool ParseBoundNumber(const std::string& cell, long double& out_value) {
    char* end = nullptr;
    out_value = std::strtold(cell.c_str(), &end);
    return !cell.empty() && end == cell.c_str() + cell.size();
}

// Numbers compare by value (a DECIMAL's trailing zeros and a DOUBLE's last bit aside), anything else as
// text.
inline int CompareBoundCells(const std::string& left, const std::string& right) {
    long double a = 0;
    long double b = 0;
    if (ParseBoundNumber(left, a) && ParseBoundNumber(right, b)) {
        const long double tolerance = 1e-12L * std::max({1.0L, std::fabs(a), std::fabs(b)});
        return std::fabs(a - b) <= tolerance ? 0 : a < b ? -1 : 1;
    }
    if (left == right) {
        return 0;
    }
    // NULL sorts first, as both engines order it.
    return left == kBoundNull ? -1 : right == kBoundNull ? 1 : left < right ? -1 : 1;
}

inline bool BoundRowLess(const std::vector<std::string>& left, const std::vector<std::string>& right) {
    for (size_t i = 0; i < std::min(left.size(), right.size()); ++i) {
        if (const int order = CompareBoundCells(left[i], right[i])) {
            return order < 0;
        }
    }
    return left.size() < right.size();
}

inline bool SameBoundRows(const BoundRows& left, const BoundRows& right) {
    if (left.size() != right.size()) {
        return false;
    }
    for (size_t r = 0; r < left.size(); ++r) {
        if (left[r].size() != right[r].size()) {
            return false;
        }
        for (size_t c = 0; c < left[r].size(); ++c) {
            if (CompareBoundCells(left[r][c], right[r][c]) != 0) {
                return false;
            }
        }
    }
    return true;
}

inline std::string ShowBoundRows(const BoundRows& rows) {
    std::string text;
    for (const auto& row : rows) {
        text += "(";
        for (size_t c = 0; c < row.size(); ++c) {
            text += (c == 0 ? "" : ", ") + row[c];
        }
        text += ")";
    }
    return text;
}

class BoundSqlite {
public:
    BoundSqlite() { EXPECT_EQ(sqlite3_open(":memory:", &m_db), SQLITE_OK); }
    ~BoundSqlite() { sqlite3_close(m_db); }
    BoundSqlite(const BoundSqlite&) = delete;
    BoundSqlite& operator=(const BoundSqlite&) = delete;

    // The statement with every marker bound to the value; its rows.
    BoundRows Run(const std::string& sql, const SqliteValue* value = nullptr) {
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(m_db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK)
            << sql << ": " << sqlite3_errmsg(m_db);
        for (int marker = 1; value != nullptr && marker <= sqlite3_bind_parameter_count(statement);
             ++marker) {
            switch (value->kind) {
            case SqliteValue::Null:
                sqlite3_bind_null(statement, marker);
                break;
            case SqliteValue::Integer:
                sqlite3_bind_int64(statement, marker, value->integer);
                break;
            case SqliteValue::Real:
                sqlite3_bind_double(statement, marker, value->real);
                break;
            case SqliteValue::Text:
                sqlite3_bind_text(statement, marker, value->text, -1, SQLITE_STATIC);
                break;
            }
        }
        BoundRows rows;
        int stepped = SQLITE_ROW;
        while (statement != nullptr && (stepped = sqlite3_step(statement)) == SQLITE_ROW) {
            std::vector<std::string>& row = rows.emplace_back();
            for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                const unsigned char* text = sqlite3_column_text(statement, i);
                row.emplace_back(text == nullptr ? kBoundNull : reinterpret_cast<const char*>(text));
            }
        }
        EXPECT_EQ(stepped, SQLITE_DONE) << sql << ": " << sqlite3_errmsg(m_db);
        sqlite3_finalize(statement);
        return rows;
    }

private:
    sqlite3* m_db = nullptr;
};

// Every binding of a table in turn, then the first again: a statement each one retypes must go back too.
template <class Binding, size_t Count>
std::vector<const Binding*> EveryBindingThenTheFirst(const Binding (&bindings)[Count]) {
    std::vector<const Binding*> order;
    for (const Binding& binding : bindings) {
        order.push_back(&binding);
    }
    order.push_back(&bindings[0]);
    return order;
}

// The rows of an executed statement, or the SQLSTATE of the call that failed; the cursor is closed.
template <class ErrorOf>
BoundRows FetchBoundRows(SQLHSTMT statement, SQLRETURN executed, ErrorOf errorOf) {
    if (!SQL_SUCCEEDED(executed) && executed != SQL_NO_DATA) {
        return {{errorOf().substr(0, 5)}};
    }
    SQLSMALLINT columns = 0;
    SQLNumResultCols(statement, &columns);
    BoundRows rows;
    SQLRETURN fetched = columns > 0 ? SQLFetch(statement) : SQL_NO_DATA;
    for (; SQL_SUCCEEDED(fetched); fetched = SQLFetch(statement)) {
        std::vector<std::string>& row = rows.emplace_back();
        for (SQLUSMALLINT column = 1; column <= columns && SQL_SUCCEEDED(fetched); ++column) {
            char cell[64] = {};
            SQLLEN indicator = 0;
            fetched = SQLGetData(statement, column, SQL_C_CHAR, cell, sizeof cell, &indicator);
            row.emplace_back(indicator == SQL_NULL_DATA ? kBoundNull : cell);
        }
        if (!SQL_SUCCEEDED(fetched)) {
            break;
        }
    }
    if (fetched != SQL_NO_DATA) {
        rows = {{errorOf().substr(0, 5)}};
    }
    SQLFreeStmt(statement, SQL_CLOSE);
    return rows;
}

}  // namespace Orvex::EngineTestStore::Testing
