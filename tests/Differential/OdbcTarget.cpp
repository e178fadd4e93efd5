#include "Differential/OdbcTarget.h"

#include <sqlext.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>

#include "Differential/DifferentialUtf16.h"
#include "tests/EndToEnd/DriverManagerSession.h"

namespace Orvex::Differential {

namespace {

// Every diagnostic record of a handle, one a line.
std::string OdbcDiagnostics(SQLSMALLINT type, SQLHANDLE handle) {
    std::string all = EndToEnd::Diagnostics(type, handle);
    if (!all.empty() && all.back() == '\n') {
        all.pop_back();
    }
    return all.empty() ? "no diagnostic" : all;
}

// Pieces as small as an application may take them, each an odd count of bytes or of UTF-16 units
// beside its terminator, so that cuts fall inside characters.
constexpr SQLLEN kPieceBytes[] = {62, 64};
// Room for a whole number's text: converted to text it is not delivered in pieces (a buffer too short
// drops fraction digits), so it is read whole.
constexpr SQLLEN kWholeValueUnits = 4096;
// A value of the store's longest text in one-character pieces stays below this.
constexpr int kMostPieces = 100000;

// Text of any length, read in small pieces of the C type's characters, as pyodbc reads a long value: a
// piece that comes with 01004 is the buffer less its terminator, whatever it holds, so a driver piece
// that ends short of it shows as a wrong value. A read that never ends throws std::runtime_error.
template <typename Unit>
std::optional<std::basic_string<Unit>> OdbcTextPieces(SQLHSTMT statement, SQLUSMALLINT column,
                                                      SQLSMALLINT cType, bool inPieces) {
    std::basic_string<Unit> value;
    Unit piece[kWholeValueUnits];
    const SQLLEN pieceBytes = inPieces ? kPieceBytes[sizeof(Unit) - 1] : kWholeValueUnits * sizeof(Unit);
    SQLLEN indicator = 0;
    for (int pieces = 0; pieces < kMostPieces; ++pieces) {
        const SQLRETURN rc = SQLGetData(statement, column, cType, piece, pieceBytes, &indicator);
        if (rc == SQL_NO_DATA) {
            return value;
        }
        if (!SQL_SUCCEEDED(rc)) {
            throw std::runtime_error(OdbcDiagnostics(SQL_HANDLE_STMT, statement));
        }
        if (indicator == SQL_NULL_DATA) {
            return std::nullopt;
        }
        const size_t room = static_cast<size_t>(pieceBytes) - sizeof(Unit);
        if (rc == SQL_SUCCESS && static_cast<size_t>(indicator) > room) {
            throw std::runtime_error("the last piece of column " + std::to_string(column) +
                                     " is longer than its buffer");
        }
        value.append(piece, (rc == SQL_SUCCESS ? static_cast<size_t>(indicator) : room) / sizeof(Unit));
        if (rc == SQL_SUCCESS) {
            return value;
        }
    }
    throw std::runtime_error("the pieces of column " + std::to_string(column) + " never end");
}

// The characters of UTF-8 text.
size_t OdbcCharacters(const std::string& text) {
    size_t count = 0;
    for (const char byte : text) {
        count += (static_cast<unsigned char>(byte) & 0xC0U) != 0x80U ? 1 : 0;
    }
    return count;
}

Cell OdbcTextCell(SQLHSTMT statement, SQLUSMALLINT column, const ColumnType& type, OdbcCalls calls) {
    Cell cell;
    const bool text = type.kind == ColumnKind::Char || type.kind == ColumnKind::Text;
    if (calls == OdbcCalls::Narrow) {
        cell = OdbcTextPieces<char>(statement, column, SQL_C_CHAR, text);
    } else if (const std::optional<std::u16string> wide =
                   OdbcTextPieces<char16_t>(statement, column, SQL_C_WCHAR, text)) {
        cell = Utf16ToUtf8(*wide);
    }
    // An application sizes its buffer from the description.
    if (cell && text && type.length != 0 && OdbcCharacters(*cell) > type.length) {
        throw std::runtime_error("column " + std::to_string(column) + " has " +
                                 std::to_string(OdbcCharacters(*cell)) + " characters, described with " +
                                 std::to_string(type.length));
    }
    return cell;
}

Cell OdbcCell(SQLHSTMT statement, SQLUSMALLINT column, const ColumnType& type, OdbcCalls calls) {
    SQLLEN indicator = 0;
    const ColumnKind kind = type.kind;
    if (kind == ColumnKind::Integer) {
        SQLBIGINT value = 0;
        if (!SQL_SUCCEEDED(SQLGetData(statement, column, SQL_C_SBIGINT, &value, sizeof value, &indicator))) {
            throw std::runtime_error(OdbcDiagnostics(SQL_HANDLE_STMT, statement));
        }
        return indicator == SQL_NULL_DATA ? Cell() : Cell(std::to_string(value));
    }
    if (kind == ColumnKind::Real) {
        double value = 0;
        if (!SQL_SUCCEEDED(SQLGetData(statement, column, SQL_C_DOUBLE, &value, sizeof value, &indicator))) {
            throw std::runtime_error(OdbcDiagnostics(SQL_HANDLE_STMT, statement));
        }
        char text[32];
        std::snprintf(text, sizeof text, "%.17g", value);
        return indicator == SQL_NULL_DATA ? Cell() : Cell(text);
    }
    return OdbcTextCell(statement, column, type, calls);
}

// The column's SQL type, size and decimal digits, asked through the calls the target makes.
ColumnType OdbcDescribe(SQLHSTMT statement, SQLUSMALLINT column, OdbcCalls calls) {
    SQLSMALLINT nameLength = 0;
    SQLSMALLINT sqlType = 0;
    SQLULEN size = 0;
    SQLSMALLINT digits = 0;
    SQLSMALLINT nullable = 0;
    if (calls == OdbcCalls::Narrow) {
        SQLCHAR name[256];
        SQLDescribeCol(statement, column, name, sizeof name, &nameLength, &sqlType, &size, &digits,
                       &nullable);
    } else {
        SQLWCHAR name[256];
        SQLDescribeColW(statement, column, name, 256, &nameLength, &sqlType, &size, &digits, &nullable);
    }
    return ColumnTypeOfSqlType(sqlType, size, digits);
}

// The integer C types an application may bind an integer with, and the values each holds.
struct OdbcIntegerCType {
    SQLSMALLINT cType;
    int64_t lowest;
    int64_t highest;
};
constexpr OdbcIntegerCType kIntegerCTypes[] = {
    {SQL_C_STINYINT, INT8_MIN, INT8_MAX},  {SQL_C_UTINYINT, 0, UINT8_MAX},
    {SQL_C_SSHORT, INT16_MIN, INT16_MAX},  {SQL_C_USHORT, 0, UINT16_MAX},
    {SQL_C_SLONG, INT32_MIN, INT32_MAX},   {SQL_C_ULONG, 0, UINT32_MAX},
    {SQL_C_SBIGINT, INT64_MIN, INT64_MAX}, {SQL_C_UBIGINT, 0, INT64_MAX},
};
static_assert(sizeof(kIntegerCTypes) / sizeof(kIntegerCTypes[0]) == 8);

// The whole number a cell's text writes ("-12", "7.00"), if it is one an int64 holds.
std::optional<int64_t> OdbcWholeNumber(const std::string& text) {
    const size_t point = text.find('.');
    const std::string whole = text.substr(0, point);
    if (point != std::string::npos && text.find_first_not_of('0', point + 1) != std::string::npos) {
        return std::nullopt;
    }
    const size_t digits = whole.size() - (!whole.empty() && whole[0] == '-' ? 1 : 0);
    if (digits == 0 || digits > 18 || whole.find_first_not_of("-0123456789") != std::string::npos) {
        return std::nullopt;
    }
    return std::strtoll(whole.c_str(), nullptr, 10);
}

}  // namespace

OdbcTarget::OdbcTarget(std::string name, const std::string& connectionString, OdbcCalls calls)
    : m_name(std::move(name)), m_calls(calls) {
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_environment);
    SQLSetEnvAttr(m_environment, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, m_environment, &m_connection);
    std::string text = connectionString;
    std::u16string wideText = Utf8ToUtf16(connectionString);
    const SQLRETURN rc =
        m_calls == OdbcCalls::Wide
            ? SQLDriverConnectW(m_connection, nullptr, reinterpret_cast<SQLWCHAR*>(wideText.data()),
                                static_cast<SQLSMALLINT>(wideText.size()), nullptr, 0, nullptr,
                                SQL_DRIVER_NOPROMPT)
            : SQLDriverConnect(m_connection, nullptr, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS,
                               nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(rc)) {
        const std::string error = OdbcDiagnostics(SQL_HANDLE_DBC, m_connection);
        SQLFreeHandle(SQL_HANDLE_DBC, m_connection);
        SQLFreeHandle(SQL_HANDLE_ENV, m_environment);
        throw std::runtime_error(m_name + ": cannot connect: " + error);
    }
}

OdbcTarget::~OdbcTarget() {
    SQLDisconnect(m_connection);
    SQLFreeHandle(SQL_HANDLE_DBC, m_connection);
    SQLFreeHandle(SQL_HANDLE_ENV, m_environment);
}

Outcome OdbcTarget::Execute(const std::string& sql) {
    SQLHSTMT statement = SQL_NULL_HANDLE;
    SQLAllocHandle(SQL_HANDLE_STMT, m_connection, &statement);
    if (m_calls == OdbcCalls::Wide) {
        std::u16string text = Utf8ToUtf16(sql);
        return Finish(statement, SQLExecDirectW(statement, reinterpret_cast<SQLWCHAR*>(text.data()),
                                                static_cast<SQLINTEGER>(text.size())));
    }
    std::string text = sql;
    return Finish(statement, SQLExecDirect(statement, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS));
}

Outcome OdbcTarget::ExecuteWithParameters(const std::string& sql, const std::vector<ColumnType>& types,
                                          const Row& values) {
    SQLHSTMT statement = SQL_NULL_HANDLE;
    SQLAllocHandle(SQL_HANDLE_STMT, m_connection, &statement);
    std::string text = sql;
    std::u16string wideText = Utf8ToUtf16(sql);
    SQLRETURN rc = m_calls == OdbcCalls::Wide
                       ? SQLPrepareW(statement, reinterpret_cast<SQLWCHAR*>(wideText.data()),
                                     static_cast<SQLINTEGER>(wideText.size()))
                       : SQLPrepare(statement, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS);
    // Bound buffers must stay put until the execution: sized once, never grown.
    std::vector<std::u16string> wideValues(values.size());
    std::vector<SQLBIGINT> integers(values.size());
    std::vector<double> reals(values.size());
    std::vector<SQLLEN> indicators(values.size());
    for (size_t i = 0; i < values.size() && SQL_SUCCEEDED(rc); ++i) {
        const ColumnType& type = types[i];
        const Cell& value = values[i];
        const SQLUSMALLINT number = static_cast<SQLUSMALLINT>(i + 1);
        const SQLULEN size = type.length != 0 ? type.length : 1;
        if (!value) {
            indicators[i] = SQL_NULL_DATA;
            rc = SQLBindParameter(statement, number, SQL_PARAM_INPUT, SQL_C_CHAR, type.sqlType, size,
                                  type.scale, nullptr, 0, &indicators[i]);
        } else if (const std::optional<int64_t> whole =
                       type.kind == ColumnKind::Integer || type.kind == ColumnKind::Decimal
                           ? OdbcWholeNumber(*value)
                           : std::nullopt) {
            // Each integer C type in turn among those that hold the value, against every exact column.
            std::vector<SQLSMALLINT> holding;
            for (const OdbcIntegerCType& candidate : kIntegerCTypes) {
                if (*whole >= candidate.lowest && *whole <= candidate.highest) {
                    holding.push_back(candidate.cType);
                }
            }
            integers[i] = *whole;
            const SQLULEN digits = type.kind == ColumnKind::Decimal ? size : 0;
            rc =
                SQLBindParameter(statement, number, SQL_PARAM_INPUT,
                                 holding[m_integerBindings++ % holding.size()], type.sqlType, digits,
                                 type.kind == ColumnKind::Decimal ? type.scale : 0, &integers[i], 0, nullptr);
        } else if (type.kind == ColumnKind::Real) {
            reals[i] = std::strtod(value->c_str(), nullptr);
            rc = SQLBindParameter(statement, number, SQL_PARAM_INPUT, SQL_C_DOUBLE, type.sqlType, 0, 0,
                                  &reals[i], 0, nullptr);
        } else if (m_calls == OdbcCalls::Wide) {
            wideValues[i] = Utf8ToUtf16(*value);
            indicators[i] = static_cast<SQLLEN>(wideValues[i].size() * sizeof(char16_t));
            rc = SQLBindParameter(statement, number, SQL_PARAM_INPUT, SQL_C_WCHAR, type.sqlType, size,
                                  type.scale, wideValues[i].data(), indicators[i], &indicators[i]);
        } else {
            indicators[i] = static_cast<SQLLEN>(value->size());
            rc =
                SQLBindParameter(statement, number, SQL_PARAM_INPUT, SQL_C_CHAR, type.sqlType, size,
                                 type.scale, const_cast<char*>(value->data()), indicators[i], &indicators[i]);
        }
    }
    if (SQL_SUCCEEDED(rc)) {
        rc = SQLExecute(statement);
    }
    return Finish(statement, rc);
}

Outcome OdbcTarget::Finish(SQLHSTMT statement, SQLRETURN rc) {
    Outcome outcome;
    try {
        if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) {
            throw std::runtime_error(OdbcDiagnostics(SQL_HANDLE_STMT, statement));
        }
        SQLSMALLINT columns = 0;
        SQLNumResultCols(statement, &columns);
        outcome.hasResult = columns > 0;
        if (!outcome.hasResult) {
            SQLLEN count = -1;
            SQLRowCount(statement, &count);
            outcome.rowCount = count;
        }
        for (SQLUSMALLINT i = 1; i <= static_cast<SQLUSMALLINT>(columns); ++i) {
            outcome.columns.push_back(OdbcDescribe(statement, i, m_calls));
        }
        while (outcome.hasResult) {
            rc = SQLFetch(statement);
            if (rc == SQL_NO_DATA) {
                break;
            }
            if (!SQL_SUCCEEDED(rc)) {
                throw std::runtime_error(OdbcDiagnostics(SQL_HANDLE_STMT, statement));
            }
            Row& row = outcome.rows.emplace_back();
            for (SQLUSMALLINT i = 1; i <= static_cast<SQLUSMALLINT>(columns); ++i) {
                row.push_back(OdbcCell(statement, i, outcome.columns[i - 1], m_calls));
            }
        }
    } catch (const std::runtime_error& error) {
        outcome.error = error.what();
    }
    SQLFreeHandle(SQL_HANDLE_STMT, statement);
    return outcome;
}

}  // namespace Orvex::Differential
