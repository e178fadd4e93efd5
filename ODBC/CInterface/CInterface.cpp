// The exported ODBC functions without a character form and the wide (W) forms: each finds its handle's
// object and calls one method of it (the narrow forms are in CInterfaceAnsi.cpp).
#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include "ODBC/CInterface/ExportFrame.h"
#include "ODBC/CInterface/WideCatalogArgument.h"
#include "ODBC/DiagManager.h"
#include "Support/StartupTrace.h"

using Orvex::ODBC::CallOn;
using Orvex::ODBC::CATCH_ERROR_EXCEPTION;
using Orvex::ODBC::CATCH_GENERAL_ONLY;
using Orvex::ODBC::Connection;
using Orvex::ODBC::Descriptor;
using Orvex::ODBC::Driver;
using Orvex::ODBC::Environment;
using Orvex::ODBC::ExportFrame;
using Orvex::ODBC::Statement;
using Orvex::ODBC::WideCatalogArgument;

namespace {

// A catalog name's bad length is reported as HY090, as the narrow form of the same call does.
constexpr unsigned kCatalogArguments = CATCH_ERROR_EXCEPTION;
constexpr unsigned kCInterfaceGeneral = CATCH_GENERAL_ONLY;
constexpr Orvex::Support::DiagState kFreeImplicitDescriptor =
    static_cast<Orvex::Support::DiagState>(77);  // HY017

// The Driver's view of a handle value passed by the Driver Manager.
Orvex::ODBC::DiagManager* DiagnosticsOf(Driver& driver, SQLSMALLINT handleType, SQLHANDLE handle) {
    return driver.GetDiagManager(handleType, handle);
}

}  // namespace

extern "C" {

SQLRETURN SQL_API SQLAllocHandle(SQLSMALLINT HandleType, SQLHANDLE InputHandle, SQLHANDLE* OutputHandlePtr) {
    Driver& driver = Driver::GetInstance();
    if (!driver.IsInitialized()) {
        Orvex::Support::TraceToStdErr("[ODBC] Failed to initialize Driver.");
        return SQL_ERROR;
    }
    if (driver.GetLog() == nullptr) {
        Orvex::Support::TraceToStdErr(
            "[ODBC] Failed to initialize IDriver log, check that a non-null log is "
            "being return for your IDriver instance.");
        return SQL_ERROR;
    }
    switch (HandleType) {
    case SQL_HANDLE_ENV: {
        ExportFrame frame("SQLAllocHandle", SQL_API_SQLALLOCHANDLE);
        try {
            if (InputHandle != SQL_NULL_HANDLE) {
                return frame.InvalidHandle("Invalid non-null handle.");
            }
            return driver.CreateEnvironment(OutputHandlePtr);
        } catch (...) {
            frame.FailWithoutPosting();
            Orvex::Support::TraceToStdErr("[ODBC] Failed to allocate environment handle: GenErr");
            return SQL_ERROR;
        }
    }
    case SQL_HANDLE_DBC: {
        const SQLRETURN result = CallOn<Environment>("SQLAllocHandle", SQL_API_SQLALLOCHANDLE, InputHandle,
                                                     kCInterfaceGeneral, [&](Environment& environment) {
                                                         return environment.SQLAllocHandle(
                                                             HandleType, InputHandle, OutputHandlePtr);
                                                     });
        if (result == SQL_ERROR && OutputHandlePtr != nullptr) {
            *OutputHandlePtr = SQL_NULL_HANDLE;
        }
        return result;
    }
    case SQL_HANDLE_STMT:
    case SQL_HANDLE_DESC: {
        const SQLRETURN result =
            CallOn<Connection>("SQLAllocHandle", SQL_API_SQLALLOCHANDLE, InputHandle, kCInterfaceGeneral,
                               [&](Connection& connection) {
                                   return connection.SQLAllocHandle(HandleType, InputHandle, OutputHandlePtr);
                               });
        if (result == SQL_ERROR && OutputHandlePtr != nullptr) {
            *OutputHandlePtr = SQL_NULL_HANDLE;
        }
        return result;
    }
    default:
        return SQL_ERROR;
    }
}

SQLRETURN SQL_API SQLFreeHandle(SQLSMALLINT HandleType, SQLHANDLE Handle) {
    switch (HandleType) {
    case SQL_HANDLE_ENV: {
        ExportFrame frame("SQLFreeHandle", SQL_API_SQLFREEHANDLE);
        try {
            return frame.GetDriver().FreeEnvironment(Handle);
        } catch (...) {
            return frame.Fail(SQL_HANDLE_ENV, Handle, kCInterfaceGeneral);
        }
    }
    case SQL_HANDLE_DBC:
        return CallOn<Connection>(
            "SQLFreeHandle", SQL_API_SQLFREEHANDLE, Handle, kCInterfaceGeneral,
            [&](Connection& c) { return c.GetParentEnvironment().SQLFreeHandle(HandleType, Handle); });
    case SQL_HANDLE_STMT:
        return CallOn<Statement>(
            "SQLFreeHandle", SQL_API_SQLFREEHANDLE, Handle, kCInterfaceGeneral,
            [&](Statement& s) { return s.GetConnection().SQLFreeHandle(HandleType, Handle); });
    case SQL_HANDLE_DESC:
        return CallOn<Descriptor>(
            "SQLFreeHandle", SQL_API_SQLFREEHANDLE, Handle, kCInterfaceGeneral, [&](Descriptor& d) {
                // An implicit descriptor goes with its statement: the refusal is told on the descriptor
                // the application named, whatever its kind.
                if (!d.IsExplicit()) {
                    d.GetDiagManager().Clear();
                    d.GetDiagManager().PostError(kFreeImplicitDescriptor, Orvex::Support::ODBC_COMPONENT_ID,
                                                 u"FreeImplicitAppDesc", -1, -1);
                    return SQL_ERROR;
                }
                Connection* connection = d.GetConnection();
                return connection == nullptr ? SQL_INVALID_HANDLE
                                             : connection->SQLFreeHandle(HandleType, Handle);
            });
    default:
        return SQL_ERROR;
    }
}

SQLRETURN SQL_API SQLEndTran(SQLSMALLINT HandleType, SQLHANDLE Handle, SQLSMALLINT CompletionType) {
    switch (HandleType) {
    case SQL_HANDLE_ENV:
        return CallOn<Environment>(
            "SQLEndTran", SQL_API_SQLENDTRAN, Handle, kCInterfaceGeneral,
            [&](Environment& e) { return e.SQLEndTran(HandleType, Handle, CompletionType); });
    case SQL_HANDLE_DBC:
        return CallOn<Connection>(
            "SQLEndTran", SQL_API_SQLENDTRAN, Handle, kCInterfaceGeneral,
            [&](Connection& c) { return c.SQLEndTran(HandleType, Handle, CompletionType); });
    default: {
        ExportFrame frame("SQLEndTran", SQL_API_SQLENDTRAN);
        return frame.InvalidHandle("Invalid handle.");
    }
    }
}

SQLRETURN SQL_API SQLGetEnvAttr(SQLHENV EnvironmentHandle, SQLINTEGER Attribute, SQLPOINTER ValuePtr,
                                SQLINTEGER BufferLength, SQLINTEGER* StringLengthPtr) {
    return CallOn<Environment>(
        "SQLGetEnvAttr", SQL_API_SQLGETENVATTR, EnvironmentHandle, kCInterfaceGeneral,
        [&](Environment& e) { return e.SQLGetEnvAttr(Attribute, ValuePtr, BufferLength, StringLengthPtr); });
}

SQLRETURN SQL_API SQLSetEnvAttr(SQLHENV EnvironmentHandle, SQLINTEGER Attribute, SQLPOINTER ValuePtr,
                                SQLINTEGER StringLength) {
    return CallOn<Environment>(
        "SQLSetEnvAttr", SQL_API_SQLSETENVATTR, EnvironmentHandle, kCInterfaceGeneral,
        [&](Environment& e) { return e.SQLSetEnvAttr(Attribute, ValuePtr, StringLength); });
}

// Connection handle.

SQLRETURN SQL_API SQLBrowseConnectW(SQLHDBC ConnectionHandle, SQLWCHAR* InConnectionString,
                                    SQLSMALLINT StringLength1, SQLWCHAR* OutConnectionString,
                                    SQLSMALLINT BufferLength, SQLSMALLINT* StringLength2Ptr) {
    return CallOn<Connection>("SQLBrowseConnectW", SQL_API_SQLBROWSECONNECT, ConnectionHandle,
                              kCInterfaceGeneral, [&](Connection& c) {
                                  return c.SQLBrowseConnectW(InConnectionString, StringLength1,
                                                             OutConnectionString, BufferLength,
                                                             StringLength2Ptr);
                              });
}

SQLRETURN SQL_API SQLConnectW(SQLHDBC ConnectionHandle, SQLWCHAR* ServerName, SQLSMALLINT NameLength1,
                              SQLWCHAR* UserName, SQLSMALLINT NameLength2, SQLWCHAR* Authentication,
                              SQLSMALLINT NameLength3) {
    return CallOn<Connection>(
        "SQLConnectW", SQL_API_SQLCONNECT, ConnectionHandle, kCInterfaceGeneral, [&](Connection& c) {
            return c.SQLConnectW(ServerName, NameLength1, UserName, NameLength2, Authentication, NameLength3);
        });
}

SQLRETURN SQL_API SQLDisconnect(SQLHDBC ConnectionHandle) {
    return CallOn<Connection>("SQLDisconnect", SQL_API_SQLDISCONNECT, ConnectionHandle, kCInterfaceGeneral,
                              [&](Connection& c) { return c.SQLDisconnect(ConnectionHandle); });
}

SQLRETURN SQL_API SQLDriverConnectW(SQLHDBC ConnectionHandle, SQLHWND WindowHandle,
                                    SQLWCHAR* InConnectionString, SQLSMALLINT StringLength1,
                                    SQLWCHAR* OutConnectionString, SQLSMALLINT BufferLength,
                                    SQLSMALLINT* StringLength2Ptr, SQLUSMALLINT DriverCompletion) {
    return CallOn<Connection>("SQLDriverConnectW", SQL_API_SQLDRIVERCONNECT, ConnectionHandle,
                              kCInterfaceGeneral, [&](Connection& c) {
                                  return c.SQLDriverConnectW(WindowHandle, InConnectionString, StringLength1,
                                                             OutConnectionString, BufferLength,
                                                             StringLength2Ptr, DriverCompletion);
                              });
}

SQLRETURN SQL_API SQLGetConnectAttrW(SQLHDBC ConnectionHandle, SQLINTEGER Attribute, SQLPOINTER ValuePtr,
                                     SQLINTEGER BufferLength, SQLINTEGER* StringLengthPtr) {
    return CallOn<Connection>("SQLGetConnectAttrW", SQL_API_SQLGETCONNECTATTR, ConnectionHandle,
                              kCInterfaceGeneral, [&](Connection& c) {
                                  return c.SQLGetConnectAttr(Attribute, ValuePtr, BufferLength,
                                                             StringLengthPtr);
                              });
}

SQLRETURN SQL_API SQLGetFunctions(SQLHDBC ConnectionHandle, SQLUSMALLINT FunctionId,
                                  SQLUSMALLINT* SupportedPtr) {
    return CallOn<Connection>("SQLGetFunctions", SQL_API_SQLGETFUNCTIONS, ConnectionHandle,
                              kCInterfaceGeneral,
                              [&](Connection& c) { return c.SQLGetFunctions(FunctionId, SupportedPtr); });
}

SQLRETURN SQL_API SQLGetInfoW(SQLHDBC ConnectionHandle, SQLUSMALLINT InfoType, SQLPOINTER InfoValuePtr,
                              SQLSMALLINT BufferLength, SQLSMALLINT* StringLengthPtr) {
    return CallOn<Connection>(
        "SQLGetInfoW", SQL_API_SQLGETINFO, ConnectionHandle, kCInterfaceGeneral,
        [&](Connection& c) { return c.SQLGetInfoW(InfoType, InfoValuePtr, BufferLength, StringLengthPtr); });
}

SQLRETURN SQL_API SQLNativeSqlW(SQLHDBC ConnectionHandle, SQLWCHAR* InStatementText, SQLINTEGER TextLength1,
                                SQLWCHAR* OutStatementText, SQLINTEGER BufferLength,
                                SQLINTEGER* TextLength2Ptr) {
    return CallOn<Connection>("SQLNativeSqlW", SQL_API_SQLNATIVESQL, ConnectionHandle, kCInterfaceGeneral,
                              [&](Connection& c) {
                                  return c.SQLNativeSqlW(InStatementText, TextLength1, OutStatementText,
                                                         BufferLength, TextLength2Ptr);
                              });
}

SQLRETURN SQL_API SQLSetConnectAttrW(SQLHDBC ConnectionHandle, SQLINTEGER Attribute, SQLPOINTER ValuePtr,
                                     SQLINTEGER StringLength) {
    return CallOn<Connection>(
        "SQLSetConnectAttrW", SQL_API_SQLSETCONNECTATTR, ConnectionHandle, kCInterfaceGeneral,
        [&](Connection& c) { return c.SQLSetConnectAttr(Attribute, ValuePtr, StringLength); });
}

// Descriptor handle.

SQLRETURN SQL_API SQLCopyDesc(SQLHDESC SourceDescHandle, SQLHDESC TargetDescHandle) {
    ExportFrame frame("SQLCopyDesc", SQL_API_SQLCOPYDESC);
    try {
        Descriptor* source = frame.GetDriver().GetDescriptor(SourceDescHandle);
        Descriptor* target = frame.GetDriver().GetDescriptor(TargetDescHandle);
        if (source == nullptr || target == nullptr) {
            return frame.InvalidHandle("Invalid descriptor handle.");
        }
        Orvex::ODBC::HandleTraits<Descriptor>::Enter(frame, *source);
        return target->SQLCopyDesc(source);
    } catch (...) {
        return frame.Fail(SQL_HANDLE_DESC, TargetDescHandle, kCInterfaceGeneral);
    }
}

SQLRETURN SQL_API SQLGetDescFieldW(SQLHDESC DescriptorHandle, SQLSMALLINT RecNumber,
                                   SQLSMALLINT FieldIdentifier, SQLPOINTER ValuePtr, SQLINTEGER BufferLength,
                                   SQLINTEGER* StringLengthPtr) {
    return CallOn<Descriptor>("SQLGetDescFieldW", SQL_API_SQLGETDESCFIELD, DescriptorHandle,
                              kCInterfaceGeneral, [&](Descriptor& d) {
                                  return d.SQLGetDescFieldW(RecNumber, FieldIdentifier, ValuePtr,
                                                            BufferLength, StringLengthPtr);
                              });
}

SQLRETURN SQL_API SQLGetDescRecW(SQLHDESC DescriptorHandle, SQLSMALLINT RecNumber, SQLWCHAR* Name,
                                 SQLSMALLINT BufferLength, SQLSMALLINT* StringLengthPtr, SQLSMALLINT* TypePtr,
                                 SQLSMALLINT* SubTypePtr, SQLLEN* LengthPtr, SQLSMALLINT* PrecisionPtr,
                                 SQLSMALLINT* ScalePtr, SQLSMALLINT* NullablePtr) {
    return CallOn<Descriptor>(
        "SQLGetDescRecW", SQL_API_SQLGETDESCREC, DescriptorHandle, kCInterfaceGeneral, [&](Descriptor& d) {
            return d.SQLGetDescRecW(RecNumber, Name, BufferLength, StringLengthPtr, TypePtr, SubTypePtr,
                                    LengthPtr, PrecisionPtr, ScalePtr, NullablePtr);
        });
}

SQLRETURN SQL_API SQLSetDescFieldW(SQLHDESC DescriptorHandle, SQLSMALLINT RecNumber,
                                   SQLSMALLINT FieldIdentifier, SQLPOINTER ValuePtr,
                                   SQLINTEGER BufferLength) {
    return CallOn<Descriptor>("SQLSetDescFieldW", SQL_API_SQLSETDESCFIELD, DescriptorHandle,
                              kCInterfaceGeneral, [&](Descriptor& d) {
                                  return d.SQLSetDescFieldW(RecNumber, FieldIdentifier, ValuePtr,
                                                            BufferLength);
                              });
}

SQLRETURN SQL_API SQLSetDescRec(SQLHDESC DescriptorHandle, SQLSMALLINT RecNumber, SQLSMALLINT Type,
                                SQLSMALLINT SubType, SQLLEN Length, SQLSMALLINT Precision, SQLSMALLINT Scale,
                                SQLPOINTER DataPtr, SQLLEN* StringLengthPtr, SQLLEN* IndicatorPtr) {
    return CallOn<Descriptor>("SQLSetDescRec", SQL_API_SQLSETDESCREC, DescriptorHandle, kCInterfaceGeneral,
                              [&](Descriptor& d) {
                                  return d.SQLSetDescRec(RecNumber, Type, SubType, Length, Precision, Scale,
                                                         DataPtr, StringLengthPtr, IndicatorPtr);
                              });
}

// Diagnostics: looked up by type, never cleared or posted.

SQLRETURN SQL_API SQLGetDiagFieldW(SQLSMALLINT HandleType, SQLHANDLE Handle, SQLSMALLINT RecNumber,
                                   SQLSMALLINT DiagIdentifier, SQLPOINTER DiagInfoPtr,
                                   SQLSMALLINT BufferLength, SQLSMALLINT* StringLengthPtr) {
    ExportFrame frame("SQLGetDiagFieldW", SQL_API_SQLGETDIAGFIELD);
    try {
        Orvex::ODBC::DiagManager* diagnostics = DiagnosticsOf(frame.GetDriver(), HandleType, Handle);
        if (diagnostics == nullptr) {
            return frame.InvalidHandle("Invalid handle.");
        }
        return diagnostics->GetDiagField(RecNumber, DiagIdentifier, DiagInfoPtr, BufferLength,
                                         StringLengthPtr);
    } catch (...) {
        return frame.FailWithoutPosting();
    }
}

SQLRETURN SQL_API SQLGetDiagRecW(SQLSMALLINT HandleType, SQLHANDLE Handle, SQLSMALLINT RecNumber,
                                 SQLWCHAR* SQLState, SQLINTEGER* NativeErrorPtr, SQLWCHAR* MessageText,
                                 SQLSMALLINT BufferLength, SQLSMALLINT* TextLengthPtr) {
    ExportFrame frame("SQLGetDiagRecW", SQL_API_SQLGETDIAGREC);
    try {
        Orvex::ODBC::DiagManager* diagnostics = DiagnosticsOf(frame.GetDriver(), HandleType, Handle);
        if (diagnostics == nullptr) {
            return frame.InvalidHandle("Invalid handle.");
        }
        return diagnostics->GetDiagRec(RecNumber, SQLState, NativeErrorPtr, MessageText, BufferLength,
                                       TextLengthPtr);
    } catch (...) {
        return frame.FailWithoutPosting();
    }
}

// Statement handle.

SQLRETURN SQL_API SQLBindCol(SQLHSTMT StatementHandle, SQLUSMALLINT ColumnNumber, SQLSMALLINT TargetType,
                             SQLPOINTER TargetValuePtr, SQLLEN BufferLength, SQLLEN* StrLen_or_IndPtr) {
    return CallOn<Statement>(
        "SQLBindCol", SQL_API_SQLBINDCOL, StatementHandle, kCInterfaceGeneral, [&](Statement& s) {
            return s.SQLBindCol(ColumnNumber, TargetType, TargetValuePtr, BufferLength, StrLen_or_IndPtr);
        });
}

SQLRETURN SQL_API SQLBindParameter(SQLHSTMT StatementHandle, SQLUSMALLINT ParameterNumber,
                                   SQLSMALLINT InputOutputType, SQLSMALLINT ValueType,
                                   SQLSMALLINT ParameterType, SQLULEN ColumnSize, SQLSMALLINT DecimalDigits,
                                   SQLPOINTER ParameterValuePtr, SQLLEN BufferLength,
                                   SQLLEN* StrLen_or_IndPtr) {
    return CallOn<Statement>(
        "SQLBindParameter", SQL_API_SQLBINDPARAMETER, StatementHandle, kCInterfaceGeneral, [&](Statement& s) {
            return s.SQLBindParameter(ParameterNumber, InputOutputType, ValueType, ParameterType, ColumnSize,
                                      DecimalDigits, ParameterValuePtr, BufferLength, StrLen_or_IndPtr);
        });
}

SQLRETURN SQL_API SQLCancel(SQLHSTMT StatementHandle) {
    return CallOn<Statement>("SQLCancel", SQL_API_SQLCANCEL, StatementHandle, kCInterfaceGeneral,
                             [&](Statement& s) { return s.GetConnection().SQLCancel(s); });
}

SQLRETURN SQL_API SQLCloseCursor(SQLHSTMT StatementHandle) {
    return CallOn<Statement>("SQLCloseCursor", SQL_API_SQLCLOSECURSOR, StatementHandle, kCInterfaceGeneral,
                             [&](Statement& s) { return s.GetConnection().SQLCloseCursor(s); });
}

SQLRETURN SQL_API SQLColAttributeW(SQLHSTMT StatementHandle, SQLUSMALLINT ColumnNumber,
                                   SQLUSMALLINT FieldIdentifier, SQLPOINTER CharacterAttributePtr,
                                   SQLSMALLINT BufferLength, SQLSMALLINT* StringLengthPtr,
                                   SQLLEN* NumericAttributePtr) {
    return CallOn<Statement>(
        "SQLColAttributeW", SQL_API_SQLCOLATTRIBUTE, StatementHandle, kCInterfaceGeneral, [&](Statement& s) {
            return s.SQLColAttributeW(ColumnNumber, FieldIdentifier, CharacterAttributePtr, BufferLength,
                                      StringLengthPtr, NumericAttributePtr);
        });
}

SQLRETURN SQL_API SQLDescribeColW(SQLHSTMT StatementHandle, SQLUSMALLINT ColumnNumber, SQLWCHAR* ColumnName,
                                  SQLSMALLINT BufferLength, SQLSMALLINT* NameLengthPtr,
                                  SQLSMALLINT* DataTypePtr, SQLULEN* ColumnSizePtr,
                                  SQLSMALLINT* DecimalDigitsPtr, SQLSMALLINT* NullablePtr) {
    return CallOn<Statement>(
        "SQLDescribeColW", SQL_API_SQLDESCRIBECOL, StatementHandle, kCInterfaceGeneral, [&](Statement& s) {
            return s.SQLDescribeColW(ColumnNumber, ColumnName, BufferLength, NameLengthPtr, DataTypePtr,
                                     ColumnSizePtr, DecimalDigitsPtr, NullablePtr);
        });
}

SQLRETURN SQL_API SQLDescribeParam(SQLHSTMT StatementHandle, SQLUSMALLINT ParameterNumber,
                                   SQLSMALLINT* DataTypePtr, SQLULEN* ParameterSizePtr,
                                   SQLSMALLINT* DecimalDigitsPtr, SQLSMALLINT* NullablePtr) {
    return CallOn<Statement>("SQLDescribeParam", SQL_API_SQLDESCRIBEPARAM, StatementHandle,
                             kCInterfaceGeneral, [&](Statement& s) {
                                 return s.SQLDescribeParam(ParameterNumber, DataTypePtr, ParameterSizePtr,
                                                           DecimalDigitsPtr, NullablePtr);
                             });
}

SQLRETURN SQL_API SQLExecDirectW(SQLHSTMT StatementHandle, SQLWCHAR* StatementText, SQLINTEGER TextLength) {
    return CallOn<Statement>(
        "SQLExecDirectW", SQL_API_SQLEXECDIRECT, StatementHandle, kCInterfaceGeneral,
        [&](Statement& s) { return s.GetConnection().SQLExecDirectW(s, StatementText, TextLength); });
}

SQLRETURN SQL_API SQLExecute(SQLHSTMT StatementHandle) {
    return CallOn<Statement>("SQLExecute", SQL_API_SQLEXECUTE, StatementHandle, kCInterfaceGeneral,
                             [&](Statement& s) { return s.GetConnection().SQLExecute(s); });
}

SQLRETURN SQL_API SQLExtendedFetch(SQLHSTMT StatementHandle, SQLUSMALLINT FetchOrientation,
                                   SQLLEN FetchOffset, SQLULEN* RowCountPtr, SQLUSMALLINT* RowStatusArray) {
    return CallOn<Statement>(
        "SQLExtendedFetch", SQL_API_SQLEXTENDEDFETCH, StatementHandle, kCInterfaceGeneral, [&](Statement& s) {
            return s.SQLExtendedFetch(FetchOrientation, FetchOffset, RowCountPtr, RowStatusArray);
        });
}

SQLRETURN SQL_API SQLFetch(SQLHSTMT StatementHandle) {
    return CallOn<Statement>("SQLFetch", SQL_API_SQLFETCH, StatementHandle, kCInterfaceGeneral,
                             [&](Statement& s) { return s.SQLFetch(); });
}

SQLRETURN SQL_API SQLFetchScroll(SQLHSTMT StatementHandle, SQLSMALLINT FetchOrientation, SQLLEN FetchOffset) {
    return CallOn<Statement>("SQLFetchScroll", SQL_API_SQLFETCHSCROLL, StatementHandle, kCInterfaceGeneral,
                             [&](Statement& s) { return s.SQLFetchScroll(FetchOrientation, FetchOffset); });
}

SQLRETURN SQL_API SQLFreeStmt(SQLHSTMT StatementHandle, SQLUSMALLINT Option) {
    return CallOn<Statement>("SQLFreeStmt", SQL_API_SQLFREESTMT, StatementHandle, kCInterfaceGeneral,
                             [&](Statement& s) {
                                 if (Option == SQL_DROP) {
                                     return s.GetConnection().SQLFreeHandle(SQL_HANDLE_STMT, StatementHandle);
                                 }
                                 return s.GetConnection().SQLFreeStmt(s, Option);
                             });
}

SQLRETURN SQL_API SQLGetCursorNameW(SQLHSTMT StatementHandle, SQLWCHAR* CursorName, SQLSMALLINT BufferLength,
                                    SQLSMALLINT* NameLengthPtr) {
    return CallOn<Statement>(
        "SQLGetCursorNameW", SQL_API_SQLGETCURSORNAME, StatementHandle, kCInterfaceGeneral,
        [&](Statement& s) { return s.SQLGetCursorNameW(CursorName, BufferLength, NameLengthPtr); });
}

SQLRETURN SQL_API SQLGetData(SQLHSTMT StatementHandle, SQLUSMALLINT Col_or_Param_Num, SQLSMALLINT TargetType,
                             SQLPOINTER TargetValuePtr, SQLLEN BufferLength, SQLLEN* StrLen_or_IndPtr) {
    return CallOn<Statement>(
        "SQLGetData", SQL_API_SQLGETDATA, StatementHandle, kCInterfaceGeneral, [&](Statement& s) {
            return s.SQLGetData(Col_or_Param_Num, TargetType, TargetValuePtr, BufferLength, StrLen_or_IndPtr);
        });
}

SQLRETURN SQL_API SQLGetStmtAttrW(SQLHSTMT StatementHandle, SQLINTEGER Attribute, SQLPOINTER ValuePtr,
                                  SQLINTEGER BufferLength, SQLINTEGER* StringLengthPtr) {
    return CallOn<Statement>(
        "SQLGetStmtAttrW", SQL_API_SQLGETSTMTATTR, StatementHandle, kCInterfaceGeneral,
        [&](Statement& s) { return s.SQLGetStmtAttrW(Attribute, ValuePtr, BufferLength, StringLengthPtr); });
}

SQLRETURN SQL_API SQLMoreResults(SQLHSTMT StatementHandle) {
    return CallOn<Statement>("SQLMoreResults", SQL_API_SQLMORERESULTS, StatementHandle, kCInterfaceGeneral,
                             [&](Statement& s) { return s.GetConnection().SQLMoreResults(s); });
}

SQLRETURN SQL_API SQLNumParams(SQLHSTMT StatementHandle, SQLSMALLINT* ParameterCountPtr) {
    return CallOn<Statement>("SQLNumParams", SQL_API_SQLNUMPARAMS, StatementHandle, kCInterfaceGeneral,
                             [&](Statement& s) { return s.SQLNumParams(ParameterCountPtr); });
}

SQLRETURN SQL_API SQLNumResultCols(SQLHSTMT StatementHandle, SQLSMALLINT* ColumnCountPtr) {
    return CallOn<Statement>("SQLNumResultCols", SQL_API_SQLNUMRESULTCOLS, StatementHandle,
                             kCInterfaceGeneral,
                             [&](Statement& s) { return s.SQLNumResultCols(ColumnCountPtr); });
}

SQLRETURN SQL_API SQLParamData(SQLHSTMT StatementHandle, SQLPOINTER* ValuePtrPtr) {
    return CallOn<Statement>("SQLParamData", SQL_API_SQLPARAMDATA, StatementHandle, kCInterfaceGeneral,
                             [&](Statement& s) { return s.SQLParamData(ValuePtrPtr); });
}

SQLRETURN SQL_API SQLPrepareW(SQLHSTMT StatementHandle, SQLWCHAR* StatementText, SQLINTEGER TextLength) {
    return CallOn<Statement>(
        "SQLPrepareW", SQL_API_SQLPREPARE, StatementHandle, kCInterfaceGeneral,
        [&](Statement& s) { return s.GetConnection().SQLPrepareW(s, StatementText, TextLength); });
}

SQLRETURN SQL_API SQLPutData(SQLHSTMT StatementHandle, SQLPOINTER DataPtr, SQLLEN StrLen_or_Ind) {
    return CallOn<Statement>("SQLPutData", SQL_API_SQLPUTDATA, StatementHandle, kCInterfaceGeneral,
                             [&](Statement& s) { return s.SQLPutData(DataPtr, StrLen_or_Ind); });
}

SQLRETURN SQL_API SQLRowCount(SQLHSTMT StatementHandle, SQLLEN* RowCountPtr) {
    return CallOn<Statement>("SQLRowCount", SQL_API_SQLROWCOUNT, StatementHandle, kCInterfaceGeneral,
                             [&](Statement& s) { return s.SQLRowCount(RowCountPtr); });
}

SQLRETURN SQL_API SQLSetCursorNameW(SQLHSTMT StatementHandle, SQLWCHAR* CursorName, SQLSMALLINT NameLength) {
    return CallOn<Statement>("SQLSetCursorNameW", SQL_API_SQLSETCURSORNAME, StatementHandle,
                             kCInterfaceGeneral,
                             [&](Statement& s) { return s.SQLSetCursorNameW(CursorName, NameLength); });
}

SQLRETURN SQL_API SQLSetPos(SQLHSTMT StatementHandle, SQLSETPOSIROW RowNumber, SQLUSMALLINT Operation,
                            SQLUSMALLINT LockType) {
    return CallOn<Statement>("SQLSetPos", SQL_API_SQLSETPOS, StatementHandle, kCInterfaceGeneral,
                             [&](Statement& s) { return s.SQLSetPos(RowNumber, Operation, LockType); });
}

SQLRETURN SQL_API SQLSetStmtAttrW(SQLHSTMT StatementHandle, SQLINTEGER Attribute, SQLPOINTER ValuePtr,
                                  SQLINTEGER StringLength) {
    return CallOn<Statement>(
        "SQLSetStmtAttrW", SQL_API_SQLSETSTMTATTR, StatementHandle, kCInterfaceGeneral,
        [&](Statement& s) { return s.SQLSetStmtAttrW(Attribute, ValuePtr, StringLength); });
}

// Catalog functions: names become strings of the driver manager's wide encoding first.

SQLRETURN SQL_API SQLColumnPrivilegesW(SQLHSTMT StatementHandle, SQLWCHAR* CatalogName,
                                       SQLSMALLINT NameLength1, SQLWCHAR* SchemaName, SQLSMALLINT NameLength2,
                                       SQLWCHAR* TableName, SQLSMALLINT NameLength3, SQLWCHAR* ColumnName,
                                       SQLSMALLINT NameLength4) {
    return CallOn<Statement>("SQLColumnPrivilegesW", SQL_API_SQLCOLUMNPRIVILEGES, StatementHandle,
                             kCatalogArguments, [&](Statement& s) {
                                 return s.SQLColumnPrivileges(WideCatalogArgument(CatalogName, NameLength1),
                                                              WideCatalogArgument(SchemaName, NameLength2),
                                                              WideCatalogArgument(TableName, NameLength3),
                                                              WideCatalogArgument(ColumnName, NameLength4));
                             });
}

SQLRETURN SQL_API SQLColumnsW(SQLHSTMT StatementHandle, SQLWCHAR* CatalogName, SQLSMALLINT NameLength1,
                              SQLWCHAR* SchemaName, SQLSMALLINT NameLength2, SQLWCHAR* TableName,
                              SQLSMALLINT NameLength3, SQLWCHAR* ColumnName, SQLSMALLINT NameLength4) {
    return CallOn<Statement>(
        "SQLColumnsW", SQL_API_SQLCOLUMNS, StatementHandle, kCatalogArguments, [&](Statement& s) {
            return s.SQLColumns(
                WideCatalogArgument(CatalogName, NameLength1), WideCatalogArgument(SchemaName, NameLength2),
                WideCatalogArgument(TableName, NameLength3), WideCatalogArgument(ColumnName, NameLength4));
        });
}

SQLRETURN SQL_API SQLForeignKeysW(SQLHSTMT StatementHandle, SQLWCHAR* PKCatalogName, SQLSMALLINT NameLength1,
                                  SQLWCHAR* PKSchemaName, SQLSMALLINT NameLength2, SQLWCHAR* PKTableName,
                                  SQLSMALLINT NameLength3, SQLWCHAR* FKCatalogName, SQLSMALLINT NameLength4,
                                  SQLWCHAR* FKSchemaName, SQLSMALLINT NameLength5, SQLWCHAR* FKTableName,
                                  SQLSMALLINT NameLength6) {
    return CallOn<Statement>("SQLForeignKeysW", SQL_API_SQLFOREIGNKEYS, StatementHandle, kCatalogArguments,
                             [&](Statement& s) {
                                 return s.SQLForeignKeys(WideCatalogArgument(PKCatalogName, NameLength1),
                                                         WideCatalogArgument(PKSchemaName, NameLength2),
                                                         WideCatalogArgument(PKTableName, NameLength3),
                                                         WideCatalogArgument(FKCatalogName, NameLength4),
                                                         WideCatalogArgument(FKSchemaName, NameLength5),
                                                         WideCatalogArgument(FKTableName, NameLength6));
                             });
}

SQLRETURN SQL_API SQLGetTypeInfoW(SQLHSTMT StatementHandle, SQLSMALLINT DataType) {
    return CallOn<Statement>("SQLGetTypeInfoW", SQL_API_SQLGETTYPEINFO, StatementHandle, kCInterfaceGeneral,
                             [&](Statement& s) { return s.SQLGetTypeInfo(DataType); });
}

SQLRETURN SQL_API SQLPrimaryKeysW(SQLHSTMT StatementHandle, SQLWCHAR* CatalogName, SQLSMALLINT NameLength1,
                                  SQLWCHAR* SchemaName, SQLSMALLINT NameLength2, SQLWCHAR* TableName,
                                  SQLSMALLINT NameLength3) {
    return CallOn<Statement>("SQLPrimaryKeysW", SQL_API_SQLPRIMARYKEYS, StatementHandle, kCatalogArguments,
                             [&](Statement& s) {
                                 return s.SQLPrimaryKeys(WideCatalogArgument(CatalogName, NameLength1),
                                                         WideCatalogArgument(SchemaName, NameLength2),
                                                         WideCatalogArgument(TableName, NameLength3));
                             });
}

SQLRETURN SQL_API SQLProcedureColumnsW(SQLHSTMT StatementHandle, SQLWCHAR* CatalogName,
                                       SQLSMALLINT NameLength1, SQLWCHAR* SchemaName, SQLSMALLINT NameLength2,
                                       SQLWCHAR* ProcName, SQLSMALLINT NameLength3, SQLWCHAR* ColumnName,
                                       SQLSMALLINT NameLength4) {
    return CallOn<Statement>("SQLProcedureColumnsW", SQL_API_SQLPROCEDURECOLUMNS, StatementHandle,
                             kCatalogArguments, [&](Statement& s) {
                                 return s.SQLProcedureColumns(WideCatalogArgument(CatalogName, NameLength1),
                                                              WideCatalogArgument(SchemaName, NameLength2),
                                                              WideCatalogArgument(ProcName, NameLength3),
                                                              WideCatalogArgument(ColumnName, NameLength4));
                             });
}

SQLRETURN SQL_API SQLProceduresW(SQLHSTMT StatementHandle, SQLWCHAR* CatalogName, SQLSMALLINT NameLength1,
                                 SQLWCHAR* SchemaName, SQLSMALLINT NameLength2, SQLWCHAR* ProcName,
                                 SQLSMALLINT NameLength3) {
    return CallOn<Statement>("SQLProceduresW", SQL_API_SQLPROCEDURES, StatementHandle, kCatalogArguments,
                             [&](Statement& s) {
                                 return s.SQLProcedures(WideCatalogArgument(CatalogName, NameLength1),
                                                        WideCatalogArgument(SchemaName, NameLength2),
                                                        WideCatalogArgument(ProcName, NameLength3));
                             });
}

SQLRETURN SQL_API SQLSpecialColumnsW(SQLHSTMT StatementHandle, SQLUSMALLINT IdentifierType,
                                     SQLWCHAR* CatalogName, SQLSMALLINT NameLength1, SQLWCHAR* SchemaName,
                                     SQLSMALLINT NameLength2, SQLWCHAR* TableName, SQLSMALLINT NameLength3,
                                     SQLUSMALLINT Scope, SQLUSMALLINT Nullable) {
    return CallOn<Statement>("SQLSpecialColumnsW", SQL_API_SQLSPECIALCOLUMNS, StatementHandle,
                             kCatalogArguments, [&](Statement& s) {
                                 return s.SQLSpecialColumns(
                                     IdentifierType, WideCatalogArgument(CatalogName, NameLength1),
                                     WideCatalogArgument(SchemaName, NameLength2),
                                     WideCatalogArgument(TableName, NameLength3), Scope, Nullable);
                             });
}

SQLRETURN SQL_API SQLStatisticsW(SQLHSTMT StatementHandle, SQLWCHAR* CatalogName, SQLSMALLINT NameLength1,
                                 SQLWCHAR* SchemaName, SQLSMALLINT NameLength2, SQLWCHAR* TableName,
                                 SQLSMALLINT NameLength3, SQLUSMALLINT Unique, SQLUSMALLINT Reserved) {
    return CallOn<Statement>(
        "SQLStatisticsW", SQL_API_SQLSTATISTICS, StatementHandle, kCatalogArguments, [&](Statement& s) {
            return s.SQLStatistics(WideCatalogArgument(CatalogName, NameLength1),
                                   WideCatalogArgument(SchemaName, NameLength2),
                                   WideCatalogArgument(TableName, NameLength3), Unique, Reserved);
        });
}

SQLRETURN SQL_API SQLTablePrivilegesW(SQLHSTMT StatementHandle, SQLWCHAR* CatalogName,
                                      SQLSMALLINT NameLength1, SQLWCHAR* SchemaName, SQLSMALLINT NameLength2,
                                      SQLWCHAR* TableName, SQLSMALLINT NameLength3) {
    return CallOn<Statement>("SQLTablePrivilegesW", SQL_API_SQLTABLEPRIVILEGES, StatementHandle,
                             kCatalogArguments, [&](Statement& s) {
                                 return s.SQLTablePrivileges(WideCatalogArgument(CatalogName, NameLength1),
                                                             WideCatalogArgument(SchemaName, NameLength2),
                                                             WideCatalogArgument(TableName, NameLength3));
                             });
}

SQLRETURN SQL_API SQLTablesW(SQLHSTMT StatementHandle, SQLWCHAR* CatalogName, SQLSMALLINT NameLength1,
                             SQLWCHAR* SchemaName, SQLSMALLINT NameLength2, SQLWCHAR* TableName,
                             SQLSMALLINT NameLength3, SQLWCHAR* TableType, SQLSMALLINT NameLength4) {
    return CallOn<Statement>(
        "SQLTablesW", SQL_API_SQLTABLES, StatementHandle, kCatalogArguments, [&](Statement& s) {
            return s.SQLTables(
                WideCatalogArgument(CatalogName, NameLength1), WideCatalogArgument(SchemaName, NameLength2),
                WideCatalogArgument(TableName, NameLength3), WideCatalogArgument(TableType, NameLength4));
        });
}

}  // extern "C"
