// The narrow (ANSI) exports: each converts its text arguments into the driver manager's wide encoding,
// calls the same method as its wide form, and converts text results back into the application's buffer.
#include <sql.h>
#include <sqlext.h>

#include <cstring>
#include <limits>
#include <new>

#include "DSI/IStatement.h"
#include "ODBC/CInterface/AnsiConversion.h"
#include "ODBC/CInterface/ExportFrame.h"
#include "ODBC/ConnectionAttributeCatalogue.h"
#include "ODBC/ConnectionAttributes.h"
#include "ODBC/DescriptorFieldValidation.h"
#include "ODBC/DiagManager.h"
#include "ODBC/GetInfoValueType.h"
#include "ODBC/StatementAttributeCatalogue.h"
#include "Support/DiagState.h"
#include "Support/ErrorException.h"
#include "Support/ICodePageConverter.h"
#include "Support/ILogger.h"
#include "Support/Platform.h"
#include "Support/TypedDataWrapper/NumberConverter.h"

using Orvex::ODBC::CallOn;
using Orvex::ODBC::CATCH_ALLOCATION;
using Orvex::ODBC::CATCH_ERROR_EXCEPTION;
using Orvex::ODBC::Connection;
using Orvex::ODBC::Descriptor;
using Orvex::ODBC::DiagManager;
using Orvex::ODBC::ExportFrame;
using Orvex::ODBC::kIntegerLengthMax;
using Orvex::ODBC::kSmallLengthMax;
using Orvex::ODBC::LongestConnectionKey;
using Orvex::ODBC::NarrowCatalogArgument;
using Orvex::ODBC::NarrowInput;
using Orvex::ODBC::NarrowOutput;
using Orvex::ODBC::Statement;
using Orvex::ODBC::ThrowInputTooLong;
using Orvex::Support::orvex_wstring;

namespace {

// Every narrow export reports its own argument errors (HY090 for a length) as themselves, as the wide
// form of the same call does.
constexpr unsigned kAllocationAndErrors = CATCH_ALLOCATION | CATCH_ERROR_EXCEPTION;
constexpr unsigned kErrors = CATCH_ERROR_EXCEPTION;

constexpr Orvex::Support::DiagState kStringTruncated = Orvex::Support::DIAG_STR_RIGHT_TRUNCATED;
constexpr Orvex::Support::DiagState kInvalidAttribute = static_cast<Orvex::Support::DiagState>(85);  // HY092

bool Succeeded(SQLRETURN result) {
    return result == SQL_SUCCESS || result == SQL_SUCCESS_WITH_INFO;
}

// After a wide method: the text back into the application's buffer, the length as the larger count and
// a cut text reported on the handle.
template <class Length>
SQLRETURN FinishText(NarrowOutput& output, SQLRETURN result, DiagManager& diagnostics, Length* lengthPtr,
                     Length wideLength, bool alsoOnNeedData = false) {
    int64_t reported = wideLength;
    if (!Succeeded(result) && !(alsoOnNeedData && result == SQL_NEED_DATA)) {
        if (lengthPtr != nullptr) {
            output.Finish(reported);
        }
        return result;
    }
    const bool truncated = output.Finish(reported);
    if (lengthPtr != nullptr) {
        *lengthPtr = static_cast<Length>(std::min<int64_t>(reported, std::numeric_limits<Length>::max()));
    }
    if (truncated) {
        diagnostics.PostWarning(kStringTruncated, 1, orvex_wstring(u"StrRightTruncWarn"), -1, -1);
        if (result == SQL_SUCCESS) {
            result = SQL_SUCCESS_WITH_INFO;
        }
    }
    return result;
}

[[noreturn]] void ThrowUnknownAttribute(SQLINTEGER attribute) {
    throw Orvex::Support::ErrorException(kInvalidAttribute, 1, orvex_wstring(u"InvalidAttrIdent"),
                                         {Orvex::Support::NumberConverter::ConvertInt32ToWString(attribute)});
}

// Statement attributes count too: set on the connection, they are the defaults of its later statements.
bool IsTextConnectionAttribute(Connection& connection, SQLINTEGER attribute) {
    if (Orvex::ODBC::ConnectionAttributeCatalogue::IsKnown(attribute)) {
        return Orvex::ODBC::ConnectionAttributeCatalogue::GetValueType(attribute) ==
               Orvex::Support::ATTR_WSTRING;
    }
    if (Orvex::ODBC::StatementAttributeCatalogue::IsKnown(attribute)) {
        return Orvex::ODBC::StatementAttributeCatalogue::GetValueType(attribute) ==
               Orvex::Support::ATTR_WSTRING;
    }
    if (connection.GetAttributes().IsCustomAttribute(attribute)) {
        return connection.GetAttributes().GetCustomAttributeType(attribute) == Orvex::Support::ATTR_WSTRING;
    }
    ThrowUnknownAttribute(attribute);
}

bool IsTextStatementAttribute(Statement& statement, SQLINTEGER attribute) {
    if (Orvex::ODBC::StatementAttributeCatalogue::IsKnown(attribute)) {
        return Orvex::ODBC::StatementAttributeCatalogue::GetValueType(attribute) ==
               Orvex::Support::ATTR_WSTRING;
    }
    Orvex::DSI::IStatement& store = statement.GetDataStoreStatement();
    if (store.IsCustomProperty(attribute)) {
        return store.GetCustomPropertyType(attribute) == Orvex::Support::ATTR_WSTRING;
    }
    ThrowUnknownAttribute(attribute);
}

bool IsTextDiagField(SQLSMALLINT identifier) {
    switch (identifier) {
    case SQL_DIAG_SQLSTATE:
    case SQL_DIAG_MESSAGE_TEXT:
    case SQL_DIAG_DYNAMIC_FUNCTION:
    case SQL_DIAG_CLASS_ORIGIN:
    case SQL_DIAG_SUBCLASS_ORIGIN:
    case SQL_DIAG_CONNECTION_NAME:
    case SQL_DIAG_SERVER_NAME:
        return true;
    default:
        return false;
    }
}

// A cut diagnostic text is only logged: reading diagnostics must not add records.
void LogTruncatedDiagnostic(ExportFrame& frame) {
    Orvex::Support::ILogger* log = frame.GetDriver().GetLog();
    if (log == nullptr) {
        return;
    }
    log->LogWarning("", "CInterface", frame.GetName(), "%s", "String data, right truncated.");
}

// Byte-counted text value into a wide method: in as bytes, the method's own result passed through.
template <class Call>
SQLRETURN SetTextValue(bool isText, SQLPOINTER value, SQLINTEGER length, Call&& call) {
    if (!isText || value == nullptr) {
        return call(value, length);
    }
    NarrowInput input(static_cast<const char*>(value), length, true);
    return call(input.GetText(), input.GetLengthAs<SQLINTEGER>());
}

// Byte-counted text value out of a wide method.
template <class Call>
SQLRETURN GetTextValue(bool isText, SQLPOINTER value, SQLINTEGER bufferLength, SQLINTEGER* lengthPtr,
                       DiagManager& diagnostics, Call&& call) {
    if (!isText) {
        return call(value, bufferLength, lengthPtr);
    }
    NarrowOutput output(static_cast<char*>(value), bufferLength, true, kIntegerLengthMax);
    SQLINTEGER wideLength = 0;
    const SQLRETURN result =
        call(output.GetBuffer(), static_cast<SQLINTEGER>(output.GetWideLength()), &wideLength);
    return FinishText<SQLINTEGER>(output, result, diagnostics, lengthPtr, wideLength);
}

}  // namespace

extern "C" {

SQLRETURN SQL_API SQLBrowseConnect(SQLHDBC ConnectionHandle, SQLCHAR* InConnectionString,
                                   SQLSMALLINT StringLength1, SQLCHAR* OutConnectionString,
                                   SQLSMALLINT BufferLength, SQLSMALLINT* StringLength2Ptr) {
    return CallOn<Connection>(
        "SQLBrowseConnect", SQL_API_SQLBROWSECONNECT, ConnectionHandle, kAllocationAndErrors,
        [&](Connection& c) {
            NarrowInput in(reinterpret_cast<char*>(InConnectionString), StringLength1, false);
            NarrowOutput out(reinterpret_cast<char*>(OutConnectionString), BufferLength, false,
                             kSmallLengthMax);
            SQLSMALLINT wideLength = 0;
            const SQLRETURN result =
                c.SQLBrowseConnectW(in.GetText(), in.GetLengthAs<SQLSMALLINT>(), out.GetBuffer(),
                                    static_cast<SQLSMALLINT>(out.GetWideLength()), &wideLength);
            return FinishText<SQLSMALLINT>(out, result, c.GetDiagManager(), StringLength2Ptr, wideLength,
                                           true);
        });
}

SQLRETURN SQL_API SQLConnect(SQLHDBC ConnectionHandle, SQLCHAR* ServerName, SQLSMALLINT NameLength1,
                             SQLCHAR* UserName, SQLSMALLINT NameLength2, SQLCHAR* Authentication,
                             SQLSMALLINT NameLength3) {
    return CallOn<Connection>(
        "SQLConnect", SQL_API_SQLCONNECT, ConnectionHandle, kErrors, [&](Connection& c) {
            NarrowInput server(reinterpret_cast<char*>(ServerName), NameLength1, false);
            NarrowInput user(reinterpret_cast<char*>(UserName), NameLength2, false);
            NarrowInput password(reinterpret_cast<char*>(Authentication), NameLength3, false);
            return c.SQLConnectW(server.GetText(), server.GetLengthAs<SQLSMALLINT>(u"DSN"), user.GetText(),
                                 user.GetLengthAs<SQLSMALLINT>(u"UID"), password.GetText(),
                                 password.GetLengthAs<SQLSMALLINT>(u"PWD"));
        });
}

SQLRETURN SQL_API SQLDriverConnect(SQLHDBC ConnectionHandle, SQLHWND WindowHandle,
                                   SQLCHAR* InConnectionString, SQLSMALLINT StringLength1,
                                   SQLCHAR* OutConnectionString, SQLSMALLINT BufferLength,
                                   SQLSMALLINT* StringLength2Ptr, SQLUSMALLINT DriverCompletion) {
    return CallOn<Connection>(
        "SQLDriverConnect", SQL_API_SQLDRIVERCONNECT, ConnectionHandle, kAllocationAndErrors,
        [&](Connection& c) {
            NarrowInput in(reinterpret_cast<char*>(InConnectionString), StringLength1, false);
            NarrowOutput out(reinterpret_cast<char*>(OutConnectionString), BufferLength, false,
                             kSmallLengthMax);
            SQLSMALLINT wideLength = 0;
            if (in.GetLength() > kSmallLengthMax) {
                ThrowInputTooLong(LongestConnectionKey(in.GetText(), in.GetLength()));
            }
            const SQLRETURN result = c.SQLDriverConnectW(
                WindowHandle, in.GetText(), in.GetLengthAs<SQLSMALLINT>(), out.GetBuffer(),
                static_cast<SQLSMALLINT>(out.GetWideLength()), &wideLength, DriverCompletion);
            return FinishText<SQLSMALLINT>(out, result, c.GetDiagManager(), StringLength2Ptr, wideLength);
        });
}

SQLRETURN SQL_API SQLGetConnectAttr(SQLHDBC ConnectionHandle, SQLINTEGER Attribute, SQLPOINTER ValuePtr,
                                    SQLINTEGER BufferLength, SQLINTEGER* StringLengthPtr) {
    return CallOn<Connection>("SQLGetConnectAttr", SQL_API_SQLGETCONNECTATTR, ConnectionHandle,
                              kAllocationAndErrors, [&](Connection& c) {
                                  return GetTextValue(IsTextConnectionAttribute(c, Attribute), ValuePtr,
                                                      BufferLength, StringLengthPtr, c.GetDiagManager(),
                                                      [&](SQLPOINTER v, SQLINTEGER l, SQLINTEGER* p) {
                                                          return c.SQLGetConnectAttr(Attribute, v, l, p);
                                                      });
                              });
}

SQLRETURN SQL_API SQLSetConnectAttr(SQLHDBC ConnectionHandle, SQLINTEGER Attribute, SQLPOINTER ValuePtr,
                                    SQLINTEGER StringLength) {
    return CallOn<Connection>("SQLSetConnectAttr", SQL_API_SQLSETCONNECTATTR, ConnectionHandle,
                              kAllocationAndErrors, [&](Connection& c) {
                                  return SetTextValue(IsTextConnectionAttribute(c, Attribute), ValuePtr,
                                                      StringLength, [&](SQLPOINTER v, SQLINTEGER l) {
                                                          return c.SQLSetConnectAttr(Attribute, v, l);
                                                      });
                              });
}

SQLRETURN SQL_API SQLGetInfo(SQLHDBC ConnectionHandle, SQLUSMALLINT InfoType, SQLPOINTER InfoValuePtr,
                             SQLSMALLINT BufferLength, SQLSMALLINT* StringLengthPtr) {
    return CallOn<Connection>(
        "SQLGetInfo", SQL_API_SQLGETINFO, ConnectionHandle, kAllocationAndErrors, [&](Connection& c) {
            if (Orvex::ODBC::GetInfoValueType(InfoType) != Orvex::Support::ATTR_WSTRING) {
                return c.SQLGetInfoW(InfoType, InfoValuePtr, BufferLength, StringLengthPtr);
            }
            NarrowOutput out(static_cast<char*>(InfoValuePtr), BufferLength, true, kSmallLengthMax);
            SQLSMALLINT wideLength = 0;
            const SQLRETURN result = c.SQLGetInfoW(
                InfoType, out.GetBuffer(), static_cast<SQLSMALLINT>(out.GetWideLength()), &wideLength);
            return FinishText<SQLSMALLINT>(out, result, c.GetDiagManager(), StringLengthPtr, wideLength);
        });
}

SQLRETURN SQL_API SQLNativeSql(SQLHDBC ConnectionHandle, SQLCHAR* InStatementText, SQLINTEGER TextLength1,
                               SQLCHAR* OutStatementText, SQLINTEGER BufferLength,
                               SQLINTEGER* TextLength2Ptr) {
    return CallOn<Connection>(
        "SQLNativeSql", SQL_API_SQLNATIVESQL, ConnectionHandle, kAllocationAndErrors, [&](Connection& c) {
            NarrowInput in(reinterpret_cast<char*>(InStatementText), TextLength1, false);
            NarrowOutput out(reinterpret_cast<char*>(OutStatementText), BufferLength, false,
                             kIntegerLengthMax);
            SQLINTEGER wideLength = 0;
            const SQLRETURN result =
                c.SQLNativeSqlW(in.GetText(), in.GetLengthAs<SQLINTEGER>(), out.GetBuffer(),
                                static_cast<SQLINTEGER>(out.GetWideLength()), &wideLength);
            return FinishText<SQLINTEGER>(out, result, c.GetDiagManager(), TextLength2Ptr, wideLength);
        });
}

// Descriptor handle.

SQLRETURN SQL_API SQLGetDescField(SQLHDESC DescriptorHandle, SQLSMALLINT RecNumber,
                                  SQLSMALLINT FieldIdentifier, SQLPOINTER ValuePtr, SQLINTEGER BufferLength,
                                  SQLINTEGER* StringLengthPtr) {
    return CallOn<Descriptor>("SQLGetDescField", SQL_API_SQLGETDESCFIELD, DescriptorHandle,
                              kAllocationAndErrors, [&](Descriptor& d) {
                                  return GetTextValue(Orvex::ODBC::IsStringField(FieldIdentifier), ValuePtr,
                                                      BufferLength, StringLengthPtr, d.GetDiagManager(),
                                                      [&](SQLPOINTER v, SQLINTEGER l, SQLINTEGER* p) {
                                                          return d.SQLGetDescFieldW(RecNumber,
                                                                                    FieldIdentifier, v, l, p);
                                                      });
                              });
}

SQLRETURN SQL_API SQLSetDescField(SQLHDESC DescriptorHandle, SQLSMALLINT RecNumber,
                                  SQLSMALLINT FieldIdentifier, SQLPOINTER ValuePtr, SQLINTEGER BufferLength) {
    return CallOn<Descriptor>("SQLSetDescField", SQL_API_SQLSETDESCFIELD, DescriptorHandle,
                              kAllocationAndErrors, [&](Descriptor& d) {
                                  return SetTextValue(Orvex::ODBC::IsStringField(FieldIdentifier), ValuePtr,
                                                      BufferLength, [&](SQLPOINTER v, SQLINTEGER l) {
                                                          return d.SQLSetDescFieldW(RecNumber,
                                                                                    FieldIdentifier, v, l);
                                                      });
                              });
}

SQLRETURN SQL_API SQLGetDescRec(SQLHDESC DescriptorHandle, SQLSMALLINT RecNumber, SQLCHAR* Name,
                                SQLSMALLINT BufferLength, SQLSMALLINT* StringLengthPtr, SQLSMALLINT* TypePtr,
                                SQLSMALLINT* SubTypePtr, SQLLEN* LengthPtr, SQLSMALLINT* PrecisionPtr,
                                SQLSMALLINT* ScalePtr, SQLSMALLINT* NullablePtr) {
    return CallOn<Descriptor>(
        "SQLGetDescRec", SQL_API_SQLGETDESCREC, DescriptorHandle, kAllocationAndErrors, [&](Descriptor& d) {
            NarrowOutput out(reinterpret_cast<char*>(Name), BufferLength, false, kSmallLengthMax);
            SQLSMALLINT wideLength = 0;
            const SQLRETURN result = d.SQLGetDescRecW(
                RecNumber, out.GetBuffer(), static_cast<SQLSMALLINT>(out.GetWideLength()), &wideLength,
                TypePtr, SubTypePtr, LengthPtr, PrecisionPtr, ScalePtr, NullablePtr);
            return FinishText<SQLSMALLINT>(out, result, d.GetDiagManager(), StringLengthPtr, wideLength);
        });
}

// Diagnostics.

SQLRETURN SQL_API SQLGetDiagField(SQLSMALLINT HandleType, SQLHANDLE Handle, SQLSMALLINT RecNumber,
                                  SQLSMALLINT DiagIdentifier, SQLPOINTER DiagInfoPtr,
                                  SQLSMALLINT BufferLength, SQLSMALLINT* StringLengthPtr) {
    ExportFrame frame("SQLGetDiagField", SQL_API_SQLGETDIAGFIELD);
    try {
        DiagManager* diagnostics = frame.GetDriver().GetDiagManager(HandleType, Handle);
        if (!IsTextDiagField(DiagIdentifier)) {
            if (diagnostics == nullptr) {
                return SQL_INVALID_HANDLE;
            }
            return diagnostics->GetDiagField(RecNumber, DiagIdentifier, DiagInfoPtr, BufferLength,
                                             StringLengthPtr);
        }
        if (BufferLength < 0) {
            return SQL_ERROR;
        }
        NarrowOutput out(static_cast<char*>(DiagInfoPtr), BufferLength, true, kSmallLengthMax);
        if (diagnostics == nullptr) {
            return SQL_INVALID_HANDLE;
        }
        SQLSMALLINT wideLength = -1;
        const SQLRETURN result =
            diagnostics->GetDiagField(RecNumber, DiagIdentifier, out.GetBuffer(),
                                      static_cast<SQLSMALLINT>(out.GetWideLength()), &wideLength);
        if (!Succeeded(result) || wideLength == -1) {
            return result;
        }
        int64_t reported = wideLength;
        const bool truncated = out.Finish(reported);
        if (StringLengthPtr != nullptr) {
            *StringLengthPtr = static_cast<SQLSMALLINT>(std::min<int64_t>(reported, 32767));
        }
        if (truncated) {
            LogTruncatedDiagnostic(frame);
            return result == SQL_SUCCESS ? SQL_SUCCESS_WITH_INFO : result;
        }
        return result;
    } catch (...) {
        return frame.FailWithoutPosting();
    }
}

SQLRETURN SQL_API SQLGetDiagRec(SQLSMALLINT HandleType, SQLHANDLE Handle, SQLSMALLINT RecNumber,
                                SQLCHAR* SQLState, SQLINTEGER* NativeErrorPtr, SQLCHAR* MessageText,
                                SQLSMALLINT BufferLength, SQLSMALLINT* TextLengthPtr) {
    ExportFrame frame("SQLGetDiagRec", SQL_API_SQLGETDIAGREC);
    try {
        NarrowOutput message(reinterpret_cast<char*>(MessageText), BufferLength, false, kSmallLengthMax);
        SQLWCHAR state[6 * 2] = {};
        DiagManager* diagnostics = frame.GetDriver().GetDiagManager(HandleType, Handle);
        if (diagnostics == nullptr) {
            return SQL_INVALID_HANDLE;
        }
        SQLSMALLINT wideLength = 0;
        const SQLRETURN result = diagnostics->GetDiagRec(
            RecNumber, SQLState != nullptr ? state : nullptr, NativeErrorPtr, message.GetBuffer(),
            static_cast<SQLSMALLINT>(message.GetWideLength()), &wideLength);
        if (!Succeeded(result)) {
            return result;
        }
        if (SQLState != nullptr) {
            orvex_wstring text;
            Orvex::Support::s_platform->GetDefaultEncodingConverter().ConvertFromBuffer(state, 5, false,
                                                                                        text);
            const std::string bytes = text.GetAsEncodedString(orvex_wstring::GetAnsiEncoding());
            if (text.GetLength() != 5 || bytes.size() != 5) {
                return SQL_ERROR;
            }
            std::memcpy(SQLState, bytes.data(), 5);
            SQLState[5] = '\0';
        }
        int64_t reported = wideLength;
        const bool truncated = message.Finish(reported);
        if (TextLengthPtr != nullptr) {
            *TextLengthPtr = static_cast<SQLSMALLINT>(std::min<int64_t>(reported, 32767));
        }
        if (truncated) {
            LogTruncatedDiagnostic(frame);
            return result == SQL_SUCCESS ? SQL_SUCCESS_WITH_INFO : result;
        }
        return result;
    } catch (...) {
        return frame.FailWithoutPosting();
    }
}

// Statement handle.

SQLRETURN SQL_API SQLColAttribute(SQLHSTMT StatementHandle, SQLUSMALLINT ColumnNumber,
                                  SQLUSMALLINT FieldIdentifier, SQLPOINTER CharacterAttributePtr,
                                  SQLSMALLINT BufferLength, SQLSMALLINT* StringLengthPtr,
                                  SQLLEN* NumericAttributePtr) {
    return CallOn<Statement>(
        "SQLColAttribute", SQL_API_SQLCOLATTRIBUTE, StatementHandle, kAllocationAndErrors, [&](Statement& s) {
            if (!Orvex::ODBC::IsStringField(static_cast<int16_t>(FieldIdentifier))) {
                return s.SQLColAttributeW(ColumnNumber, FieldIdentifier, CharacterAttributePtr, BufferLength,
                                          StringLengthPtr, NumericAttributePtr);
            }
            NarrowOutput out(static_cast<char*>(CharacterAttributePtr), BufferLength, true, kSmallLengthMax);
            SQLSMALLINT wideLength = 0;
            const SQLRETURN result = s.SQLColAttributeW(ColumnNumber, FieldIdentifier, out.GetBuffer(),
                                                        static_cast<SQLSMALLINT>(out.GetWideLength()),
                                                        &wideLength, NumericAttributePtr);
            return FinishText<SQLSMALLINT>(out, result, s.GetDiagManager(), StringLengthPtr, wideLength);
        });
}

SQLRETURN SQL_API SQLDescribeCol(SQLHSTMT StatementHandle, SQLUSMALLINT ColumnNumber, SQLCHAR* ColumnName,
                                 SQLSMALLINT BufferLength, SQLSMALLINT* NameLengthPtr,
                                 SQLSMALLINT* DataTypePtr, SQLULEN* ColumnSizePtr,
                                 SQLSMALLINT* DecimalDigitsPtr, SQLSMALLINT* NullablePtr) {
    return CallOn<Statement>(
        "SQLDescribeCol", SQL_API_SQLDESCRIBECOL, StatementHandle, kAllocationAndErrors, [&](Statement& s) {
            NarrowOutput out(reinterpret_cast<char*>(ColumnName), BufferLength, false, kSmallLengthMax);
            SQLSMALLINT wideLength = 0;
            const SQLRETURN result = s.SQLDescribeColW(
                ColumnNumber, out.GetBuffer(), static_cast<SQLSMALLINT>(out.GetWideLength()), &wideLength,
                DataTypePtr, ColumnSizePtr, DecimalDigitsPtr, NullablePtr);
            return FinishText<SQLSMALLINT>(out, result, s.GetDiagManager(), NameLengthPtr, wideLength);
        });
}

SQLRETURN SQL_API SQLExecDirect(SQLHSTMT StatementHandle, SQLCHAR* StatementText, SQLINTEGER TextLength) {
    return CallOn<Statement>(
        "SQLExecDirect", SQL_API_SQLEXECDIRECT, StatementHandle, kAllocationAndErrors, [&](Statement& s) {
            NarrowInput text(reinterpret_cast<char*>(StatementText), TextLength, false);
            return s.GetConnection().SQLExecDirectW(s, text.GetText(), text.GetLengthAs<SQLINTEGER>());
        });
}

SQLRETURN SQL_API SQLPrepare(SQLHSTMT StatementHandle, SQLCHAR* StatementText, SQLINTEGER TextLength) {
    return CallOn<Statement>(
        "SQLPrepare", SQL_API_SQLPREPARE, StatementHandle, kAllocationAndErrors, [&](Statement& s) {
            NarrowInput text(reinterpret_cast<char*>(StatementText), TextLength, false);
            return s.GetConnection().SQLPrepareW(s, text.GetText(), text.GetLengthAs<SQLINTEGER>());
        });
}

SQLRETURN SQL_API SQLGetCursorName(SQLHSTMT StatementHandle, SQLCHAR* CursorName, SQLSMALLINT BufferLength,
                                   SQLSMALLINT* NameLengthPtr) {
    return CallOn<Statement>(
        "SQLGetCursorName", SQL_API_SQLGETCURSORNAME, StatementHandle, kAllocationAndErrors,
        [&](Statement& s) {
            NarrowOutput out(reinterpret_cast<char*>(CursorName), BufferLength, false, kSmallLengthMax);
            SQLSMALLINT wideLength = 0;
            const SQLRETURN result = s.SQLGetCursorNameW(
                out.GetBuffer(), static_cast<SQLSMALLINT>(out.GetWideLength()), &wideLength);
            return FinishText<SQLSMALLINT>(out, result, s.GetDiagManager(), NameLengthPtr, wideLength);
        });
}

SQLRETURN SQL_API SQLSetCursorName(SQLHSTMT StatementHandle, SQLCHAR* CursorName, SQLSMALLINT NameLength) {
    return CallOn<Statement>("SQLSetCursorName", SQL_API_SQLSETCURSORNAME, StatementHandle,
                             kAllocationAndErrors, [&](Statement& s) {
                                 NarrowInput name(reinterpret_cast<char*>(CursorName), NameLength, false);
                                 return s.SQLSetCursorNameW(name.GetText(), name.GetLengthAs<SQLSMALLINT>());
                             });
}

SQLRETURN SQL_API SQLGetStmtAttr(SQLHSTMT StatementHandle, SQLINTEGER Attribute, SQLPOINTER ValuePtr,
                                 SQLINTEGER BufferLength, SQLINTEGER* StringLengthPtr) {
    return CallOn<Statement>("SQLGetStmtAttr", SQL_API_SQLGETSTMTATTR, StatementHandle, kAllocationAndErrors,
                             [&](Statement& s) {
                                 return GetTextValue(IsTextStatementAttribute(s, Attribute), ValuePtr,
                                                     BufferLength, StringLengthPtr, s.GetDiagManager(),
                                                     [&](SQLPOINTER v, SQLINTEGER l, SQLINTEGER* p) {
                                                         return s.SQLGetStmtAttrW(Attribute, v, l, p);
                                                     });
                             });
}

SQLRETURN SQL_API SQLSetStmtAttr(SQLHSTMT StatementHandle, SQLINTEGER Attribute, SQLPOINTER ValuePtr,
                                 SQLINTEGER StringLength) {
    return CallOn<Statement>(
        "SQLSetStmtAttr", SQL_API_SQLSETSTMTATTR, StatementHandle, kAllocationAndErrors, [&](Statement& s) {
            return SetTextValue(
                IsTextStatementAttribute(s, Attribute), ValuePtr, StringLength,
                [&](SQLPOINTER v, SQLINTEGER l) { return s.SQLSetStmtAttrW(Attribute, v, l); });
        });
}

SQLRETURN SQL_API SQLGetTypeInfo(SQLHSTMT StatementHandle, SQLSMALLINT DataType) {
    return CallOn<Statement>("SQLGetTypeInfo", SQL_API_SQLGETTYPEINFO, StatementHandle, kErrors,
                             [&](Statement& s) { return s.SQLGetTypeInfo(DataType); });
}

// Catalog functions: names become strings straight from the ANSI encoding, without a wide buffer.
SQLRETURN SQL_API SQLColumnPrivileges(SQLHSTMT StatementHandle, SQLCHAR* CatalogName, SQLSMALLINT NameLength1,
                                      SQLCHAR* SchemaName, SQLSMALLINT NameLength2, SQLCHAR* TableName,
                                      SQLSMALLINT NameLength3, SQLCHAR* ColumnName, SQLSMALLINT NameLength4) {
    return CallOn<Statement>("SQLColumnPrivileges", SQL_API_SQLCOLUMNPRIVILEGES, StatementHandle, kErrors,
                             [&](Statement& s) {
                                 return s.SQLColumnPrivileges(NarrowCatalogArgument(CatalogName, NameLength1),
                                                              NarrowCatalogArgument(SchemaName, NameLength2),
                                                              NarrowCatalogArgument(TableName, NameLength3),
                                                              NarrowCatalogArgument(ColumnName, NameLength4));
                             });
}

SQLRETURN SQL_API SQLColumns(SQLHSTMT StatementHandle, SQLCHAR* CatalogName, SQLSMALLINT NameLength1,
                             SQLCHAR* SchemaName, SQLSMALLINT NameLength2, SQLCHAR* TableName,
                             SQLSMALLINT NameLength3, SQLCHAR* ColumnName, SQLSMALLINT NameLength4) {
    return CallOn<Statement>("SQLColumns", SQL_API_SQLCOLUMNS, StatementHandle, kErrors, [&](Statement& s) {
        return s.SQLColumns(
            NarrowCatalogArgument(CatalogName, NameLength1), NarrowCatalogArgument(SchemaName, NameLength2),
            NarrowCatalogArgument(TableName, NameLength3), NarrowCatalogArgument(ColumnName, NameLength4));
    });
}

SQLRETURN SQL_API SQLForeignKeys(SQLHSTMT StatementHandle, SQLCHAR* PKCatalogName, SQLSMALLINT NameLength1,
                                 SQLCHAR* PKSchemaName, SQLSMALLINT NameLength2, SQLCHAR* PKTableName,
                                 SQLSMALLINT NameLength3, SQLCHAR* FKCatalogName, SQLSMALLINT NameLength4,
                                 SQLCHAR* FKSchemaName, SQLSMALLINT NameLength5, SQLCHAR* FKTableName,
                                 SQLSMALLINT NameLength6) {
    return CallOn<Statement>("SQLForeignKeys", SQL_API_SQLFOREIGNKEYS, StatementHandle, kErrors,
                             [&](Statement& s) {
                                 return s.SQLForeignKeys(NarrowCatalogArgument(PKCatalogName, NameLength1),
                                                         NarrowCatalogArgument(PKSchemaName, NameLength2),
                                                         NarrowCatalogArgument(PKTableName, NameLength3),
                                                         NarrowCatalogArgument(FKCatalogName, NameLength4),
                                                         NarrowCatalogArgument(FKSchemaName, NameLength5),
                                                         NarrowCatalogArgument(FKTableName, NameLength6));
                             });
}

SQLRETURN SQL_API SQLPrimaryKeys(SQLHSTMT StatementHandle, SQLCHAR* CatalogName, SQLSMALLINT NameLength1,
                                 SQLCHAR* SchemaName, SQLSMALLINT NameLength2, SQLCHAR* TableName,
                                 SQLSMALLINT NameLength3) {
    return CallOn<Statement>("SQLPrimaryKeys", SQL_API_SQLPRIMARYKEYS, StatementHandle, kErrors,
                             [&](Statement& s) {
                                 return s.SQLPrimaryKeys(NarrowCatalogArgument(CatalogName, NameLength1),
                                                         NarrowCatalogArgument(SchemaName, NameLength2),
                                                         NarrowCatalogArgument(TableName, NameLength3));
                             });
}

SQLRETURN SQL_API SQLProcedureColumns(SQLHSTMT StatementHandle, SQLCHAR* CatalogName, SQLSMALLINT NameLength1,
                                      SQLCHAR* SchemaName, SQLSMALLINT NameLength2, SQLCHAR* ProcName,
                                      SQLSMALLINT NameLength3, SQLCHAR* ColumnName, SQLSMALLINT NameLength4) {
    return CallOn<Statement>("SQLProcedureColumns", SQL_API_SQLPROCEDURECOLUMNS, StatementHandle, kErrors,
                             [&](Statement& s) {
                                 return s.SQLProcedureColumns(NarrowCatalogArgument(CatalogName, NameLength1),
                                                              NarrowCatalogArgument(SchemaName, NameLength2),
                                                              NarrowCatalogArgument(ProcName, NameLength3),
                                                              NarrowCatalogArgument(ColumnName, NameLength4));
                             });
}

SQLRETURN SQL_API SQLProcedures(SQLHSTMT StatementHandle, SQLCHAR* CatalogName, SQLSMALLINT NameLength1,
                                SQLCHAR* SchemaName, SQLSMALLINT NameLength2, SQLCHAR* ProcName,
                                SQLSMALLINT NameLength3) {
    return CallOn<Statement>("SQLProcedures", SQL_API_SQLPROCEDURES, StatementHandle, kErrors,
                             [&](Statement& s) {
                                 return s.SQLProcedures(NarrowCatalogArgument(CatalogName, NameLength1),
                                                        NarrowCatalogArgument(SchemaName, NameLength2),
                                                        NarrowCatalogArgument(ProcName, NameLength3));
                             });
}

SQLRETURN SQL_API SQLSpecialColumns(SQLHSTMT StatementHandle, SQLUSMALLINT IdentifierType,
                                    SQLCHAR* CatalogName, SQLSMALLINT NameLength1, SQLCHAR* SchemaName,
                                    SQLSMALLINT NameLength2, SQLCHAR* TableName, SQLSMALLINT NameLength3,
                                    SQLUSMALLINT Scope, SQLUSMALLINT Nullable) {
    return CallOn<Statement>(
        "SQLSpecialColumns", SQL_API_SQLSPECIALCOLUMNS, StatementHandle, kErrors, [&](Statement& s) {
            return s.SQLSpecialColumns(IdentifierType, NarrowCatalogArgument(CatalogName, NameLength1),
                                       NarrowCatalogArgument(SchemaName, NameLength2),
                                       NarrowCatalogArgument(TableName, NameLength3), Scope, Nullable);
        });
}

SQLRETURN SQL_API SQLStatistics(SQLHSTMT StatementHandle, SQLCHAR* CatalogName, SQLSMALLINT NameLength1,
                                SQLCHAR* SchemaName, SQLSMALLINT NameLength2, SQLCHAR* TableName,
                                SQLSMALLINT NameLength3, SQLUSMALLINT Unique, SQLUSMALLINT Reserved) {
    return CallOn<Statement>(
        "SQLStatistics", SQL_API_SQLSTATISTICS, StatementHandle, kErrors, [&](Statement& s) {
            return s.SQLStatistics(NarrowCatalogArgument(CatalogName, NameLength1),
                                   NarrowCatalogArgument(SchemaName, NameLength2),
                                   NarrowCatalogArgument(TableName, NameLength3), Unique, Reserved);
        });
}

SQLRETURN SQL_API SQLTablePrivileges(SQLHSTMT StatementHandle, SQLCHAR* CatalogName, SQLSMALLINT NameLength1,
                                     SQLCHAR* SchemaName, SQLSMALLINT NameLength2, SQLCHAR* TableName,
                                     SQLSMALLINT NameLength3) {
    return CallOn<Statement>("SQLTablePrivileges", SQL_API_SQLTABLEPRIVILEGES, StatementHandle, kErrors,
                             [&](Statement& s) {
                                 return s.SQLTablePrivileges(NarrowCatalogArgument(CatalogName, NameLength1),
                                                             NarrowCatalogArgument(SchemaName, NameLength2),
                                                             NarrowCatalogArgument(TableName, NameLength3));
                             });
}

SQLRETURN SQL_API SQLTables(SQLHSTMT StatementHandle, SQLCHAR* CatalogName, SQLSMALLINT NameLength1,
                            SQLCHAR* SchemaName, SQLSMALLINT NameLength2, SQLCHAR* TableName,
                            SQLSMALLINT NameLength3, SQLCHAR* TableType, SQLSMALLINT NameLength4) {
    return CallOn<Statement>("SQLTables", SQL_API_SQLTABLES, StatementHandle, kErrors, [&](Statement& s) {
        return s.SQLTables(
            NarrowCatalogArgument(CatalogName, NameLength1), NarrowCatalogArgument(SchemaName, NameLength2),
            NarrowCatalogArgument(TableName, NameLength3), NarrowCatalogArgument(TableType, NameLength4));
    });
}

}  // extern "C"
