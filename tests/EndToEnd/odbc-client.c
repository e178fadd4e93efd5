/* odbc-client: a small ODBC application for the end-to-end checks. It connects through the Driver Manager,
 * runs one statement and prints the column names and every row, reading each value with SQLGetData in
 * small pieces; NULL prints as NULL. With -w it uses the wide functions throughout, with -r N it repeats
 * the whole cycle N times, freeing the environment in between so that the Driver Manager unloads the
 * driver and loads it again.
 *
 * usage: odbc-client [-w] [-r N] CONNECTION-STRING STATEMENT
 */
#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int useWide = 0;

static void PrintDiagnostics(SQLSMALLINT type, SQLHANDLE handle, const char* what) {
    SQLCHAR state[6];
    SQLCHAR message[512];
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    fprintf(stderr, "%s failed\n", what);
    for (SQLSMALLINT i = 1;
         SQLGetDiagRec(type, handle, i, state, &native, message, sizeof message, &length) == SQL_SUCCESS;
         ++i) {
        fprintf(stderr, "  %s %ld %s\n", (const char*)state, (long)native, (const char*)message);
    }
}

#define CHECK(rc, type, handle, what)             \
    do {                                          \
        if (!SQL_SUCCEEDED(rc)) {                 \
            PrintDiagnostics(type, handle, what); \
            return 1;                             \
        }                                         \
    } while (0)

/* UTF-16 to UTF-8 for printing the wide pieces. */
static void PrintWide(const SQLWCHAR* text, size_t units) {
    for (size_t i = 0; i < units; ++i) {
        unsigned long c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < units) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        }
        if (c < 0x80) {
            putchar((int)c);
        } else if (c < 0x800) {
            putchar((int)(0xC0 | (c >> 6)));
            putchar((int)(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            putchar((int)(0xE0 | (c >> 12)));
            putchar((int)(0x80 | ((c >> 6) & 0x3F)));
            putchar((int)(0x80 | (c & 0x3F)));
        } else {
            putchar((int)(0xF0 | (c >> 18)));
            putchar((int)(0x80 | ((c >> 12) & 0x3F)));
            putchar((int)(0x80 | ((c >> 6) & 0x3F)));
            putchar((int)(0x80 | (c & 0x3F)));
        }
    }
}

static void ToWide(const char* text, SQLWCHAR* out, size_t capacity) {
    size_t n = 0;
    for (; text[n] != '\0' && n + 1 < capacity; ++n) {
        out[n] = (SQLWCHAR)(unsigned char)text[n];
    }
    out[n] = 0;
}

/* Reads one value and prints it whole; NULL prints as NULL. Text is read in pieces of a few bytes; other
 * values, which ODBC does not hand out in pieces as text, at once. */
static int PrintValue(SQLHSTMT statement, SQLUSMALLINT column, int inPieces) {
    SQLWCHAR wide[4096];
    size_t used = 0;
    for (;;) {
        SQLLEN indicator = 0;
        SQLRETURN rc;
        if (useWide) {
            SQLWCHAR piece[64];
            const SQLLEN size = inPieces ? 4 * sizeof(SQLWCHAR) : sizeof piece;
            rc = SQLGetData(statement, column, SQL_C_WCHAR, piece, size, &indicator);
            if (rc == SQL_NO_DATA) {
                break;
            }
            CHECK(rc, SQL_HANDLE_STMT, statement, "SQLGetData");
            if (indicator == SQL_NULL_DATA) {
                fputs("NULL", stdout);
                return 0;
            }
            size_t units = (indicator == SQL_NO_TOTAL || indicator >= size) ? (size_t)size / 2 - 1
                                                                            : (size_t)indicator / 2;
            for (size_t k = 0; k < units && used < 4096; ++k) {
                wide[used++] = piece[k];
            }
        } else {
            char piece[128];
            const SQLLEN size = inPieces ? 7 : sizeof piece;
            rc = SQLGetData(statement, column, SQL_C_CHAR, piece, size, &indicator);
            if (rc == SQL_NO_DATA) {
                break;
            }
            CHECK(rc, SQL_HANDLE_STMT, statement, "SQLGetData");
            if (indicator == SQL_NULL_DATA) {
                fputs("NULL", stdout);
                return 0;
            }
            /* A cut piece is the buffer less its terminator, as the wide one is. */
            fwrite(piece, 1, rc == SQL_SUCCESS ? (size_t)indicator : (size_t)size - 1, stdout);
        }
        if (rc == SQL_SUCCESS) {
            break;
        }
    }
    PrintWide(wide, used);
    return 0;
}

static int IsText(SQLSMALLINT type) {
    return type == SQL_CHAR || type == SQL_VARCHAR || type == SQL_LONGVARCHAR || type == SQL_WCHAR ||
           type == SQL_WVARCHAR || type == SQL_WLONGVARCHAR;
}

static int RunOnce(const char* connection, const char* sql) {
    SQLHENV environment = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    SQLHSTMT statement = SQL_NULL_HSTMT;
    SQLRETURN rc = SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &environment);
    if (!SQL_SUCCEEDED(rc)) {
        fprintf(stderr, "SQLAllocHandle(ENV) failed\n");
        return 1;
    }
    rc = SQLSetEnvAttr(environment, SQL_ATTR_ODBC_VERSION, (SQLPOINTER)SQL_OV_ODBC3, 0);
    CHECK(rc, SQL_HANDLE_ENV, environment, "SQLSetEnvAttr");
    rc = SQLAllocHandle(SQL_HANDLE_DBC, environment, &dbc);
    CHECK(rc, SQL_HANDLE_ENV, environment, "SQLAllocHandle(DBC)");
    if (useWide) {
        SQLWCHAR text[1024];
        ToWide(connection, text, 1024);
        rc = SQLDriverConnectW(dbc, NULL, text, SQL_NTS, NULL, 0, NULL, SQL_DRIVER_NOPROMPT);
    } else {
        rc = SQLDriverConnect(dbc, NULL, (SQLCHAR*)connection, SQL_NTS, NULL, 0, NULL, SQL_DRIVER_NOPROMPT);
    }
    CHECK(rc, SQL_HANDLE_DBC, dbc, "SQLDriverConnect");
    rc = SQLAllocHandle(SQL_HANDLE_STMT, dbc, &statement);
    CHECK(rc, SQL_HANDLE_DBC, dbc, "SQLAllocHandle(STMT)");
    if (useWide) {
        SQLWCHAR text[1024];
        ToWide(sql, text, 1024);
        rc = SQLExecDirectW(statement, text, SQL_NTS);
    } else {
        rc = SQLExecDirect(statement, (SQLCHAR*)sql, SQL_NTS);
    }
    CHECK(rc, SQL_HANDLE_STMT, statement, "SQLExecDirect");
    SQLSMALLINT columns = 0;
    int textColumn[256] = {0};
    rc = SQLNumResultCols(statement, &columns);
    CHECK(rc, SQL_HANDLE_STMT, statement, "SQLNumResultCols");
    for (SQLUSMALLINT c = 1; c <= columns; ++c) {
        SQLSMALLINT length = 0;
        if (useWide) {
            SQLWCHAR name[128];
            SQLSMALLINT type = 0;
            rc = SQLDescribeColW(statement, c, name, 128, &length, &type, NULL, NULL, NULL);
            textColumn[c % 256] = IsText(type);
            CHECK(rc, SQL_HANDLE_STMT, statement, "SQLDescribeCol");
            PrintWide(name, (size_t)length);
        } else {
            SQLCHAR name[128];
            SQLSMALLINT type = 0;
            rc = SQLDescribeCol(statement, c, name, sizeof name, &length, &type, NULL, NULL, NULL);
            textColumn[c % 256] = IsText(type);
            CHECK(rc, SQL_HANDLE_STMT, statement, "SQLDescribeCol");
            fputs((const char*)name, stdout);
        }
        putchar(c == columns ? '\n' : '\t');
    }
    while ((rc = SQLFetch(statement)) != SQL_NO_DATA) {
        CHECK(rc, SQL_HANDLE_STMT, statement, "SQLFetch");
        for (SQLUSMALLINT c = 1; c <= columns; ++c) {
            if (PrintValue(statement, c, textColumn[c % 256]) != 0) {
                return 1;
            }
            putchar(c == columns ? '\n' : '\t');
        }
    }
    rc = SQLFreeHandle(SQL_HANDLE_STMT, statement);
    CHECK(rc, SQL_HANDLE_DBC, dbc, "SQLFreeHandle(STMT)");
    rc = SQLDisconnect(dbc);
    CHECK(rc, SQL_HANDLE_DBC, dbc, "SQLDisconnect");
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, environment);
    return 0;
}

int main(int argc, char** argv) {
    int repeat = 1;
    int i = 1;
    for (; i < argc && argv[i][0] == '-'; ++i) {
        if (strcmp(argv[i], "-w") == 0) {
            useWide = 1;
        } else if (strcmp(argv[i], "-r") == 0 && i + 1 < argc) {
            repeat = atoi(argv[++i]);
        } else {
            break;
        }
    }
    if (argc - i != 2) {
        fprintf(stderr, "usage: odbc-client [-w] [-r N] CONNECTION-STRING STATEMENT\n");
        return 2;
    }
    for (int n = 0; n < repeat; ++n) {
        if (RunOnce(argv[i], argv[i + 1]) != 0) {
            return 1;
        }
    }
    return 0;
}
