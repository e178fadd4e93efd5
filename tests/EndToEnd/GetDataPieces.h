// One value read with SQLGetData again and again into a buffer of one size, as pyodbc reads long text:
// a piece that comes with 01004 is the whole buffer less its terminator (in whole code units), whatever
// it holds, and the last piece is as long as its length says. A driver that ends a piece short of its
// buffer thus shows as a wrong value, not as a piece the reader quietly shortened.
#pragma once

#include <sql.h>
#include <sqlext.h>

#include <chrono>
#include <string>
#include <vector>

#include "EndToEnd/DriverManagerSession.h"

namespace Orvex::EndToEnd {

struct PiecesRead {
    // The value's bytes as delivered: UTF-8 for SQL_C_CHAR, UTF-16 for SQL_C_WCHAR.
    std::string bytes;
    bool isNull = false;
    // Empty unless a call failed, a last piece was longer than its buffer, the pieces never ended or
    // took too long.
    std::string failure;
    int calls = 0;
};

// A read still going at the deadline fails.
inline PiecesRead ReadPieces(
    SQLHSTMT statement, SQLUSMALLINT column, SQLSMALLINT cType, SQLLEN bufferBytes, int maxCalls,
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max()) {
    const SQLLEN unit = cType == SQL_C_WCHAR ? 2 : 1;
    const SQLLEN room = (bufferBytes - unit) / unit * unit;
    std::vector<char> buffer(static_cast<std::size_t>(bufferBytes));
    PiecesRead read;
    while (read.calls < maxCalls) {
        if (std::chrono::steady_clock::now() > deadline) {
            read.failure = "still reading at the deadline, after " + std::to_string(read.calls) + " calls";
            return read;
        }
        ++read.calls;
        SQLLEN length = 0;
        const SQLRETURN rc = SQLGetData(statement, column, cType, buffer.data(), bufferBytes, &length);
        if (rc == SQL_NO_DATA && read.calls > 1) {
            return read;
        }
        if (!SQL_SUCCEEDED(rc)) {
            read.failure =
                "call " + std::to_string(read.calls) + ": " + Diagnostics(SQL_HANDLE_STMT, statement);
            return read;
        }
        if (length == SQL_NULL_DATA) {
            read.isNull = true;
            return read;
        }
        if (rc == SQL_SUCCESS) {
            if (length > room) {
                read.failure = "a last piece of " + std::to_string(length) + " bytes in " +
                               std::to_string(bufferBytes) + " bytes";
            } else {
                read.bytes.append(buffer.data(), static_cast<std::size_t>(length));
            }
            return read;
        }
        read.bytes.append(buffer.data(), static_cast<std::size_t>(room));
    }
    read.failure = "the pieces never end";
    return read;
}

// tests/EndToEnd/pyodbc-pieces.py under pyodbc in a child process, through the Driver Manager set up as
// the tests' own (PrivateOdbcFolder): true when every value came back whole; output gets what it
// printed.
inline bool PyodbcPiecesPass(const std::string& connection, const std::string& road, std::string& output) {
    PrivateOdbcFolder();
    const std::string library = RequiredEnvironment("ORVEX_DRIVER_LIBRARY");
    const std::string preload = (Testing::SourceRoot() / "scripts" / "sanitizer-preload").string();
    const std::string script = (Testing::SourceRoot() / "tests" / "EndToEnd" / "pyodbc-pieces.py").string();
    const std::string command = "LD_PRELOAD=\"$(" + preload + " " + library +
                                ")\" ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\" /usr/bin/python3 " +
                                script + " '" + connection + "' " + road + " 2>&1";
    return RunCapturing(command, output);
}

// The bytes of UTF-16 text as a wide read delivers them.
inline std::string WideBytes(const std::u16string& text) {
    return std::string(reinterpret_cast<const char*>(text.data()), text.size() * 2);
}

}  // namespace Orvex::EndToEnd
