#include "ODBC/StatementStatePrepared.h"

#include "ODBC/ImplParamDescriptor.h"
#include "ODBC/QueryManagerBase.h"
#include "ODBC/Statement.h"
#include "ODBC/StatementState1.h"
#include "ODBC/StatementState5.h"

namespace Orvex::ODBC {

namespace {

constexpr const char* kClass = "StatementStatePrepared";

}  // namespace

StatementStatePrepared::StatementStatePrepared(Statement& statement) : StatementState(statement) {
    m_statement.SetPrepared(true);
}

StatementStatePrepared::~StatementStatePrepared() = default;

void StatementStatePrepared::SQLDescribeParam(SQLUSMALLINT parameterNumber, SQLSMALLINT* dataType,
                                              SQLULEN* parameterSize, SQLSMALLINT* decimalDigits,
                                              SQLSMALLINT* nullable) {
    LogEntrance(kClass, "SQLDescribeParam");
    ImplParamDescriptor& ipd = m_statement.GetIPD();
    SQLSMALLINT conciseType = 0;
    ipd.GetField(nullptr, parameterNumber, SQL_DESC_CONCISE_TYPE, &conciseType, 0, nullptr, false);
    if (parameterSize != nullptr) {
        ipd.GetField(nullptr, parameterNumber, SQL_DESC_LENGTH, parameterSize, 0, nullptr, false);
    }
    if (nullable != nullptr) {
        ipd.GetField(nullptr, parameterNumber, SQL_DESC_NULLABLE, nullable, 0, nullptr, false);
    }
    if (dataType != nullptr) {
        *dataType = conciseType;
    }
    if (decimalDigits == nullptr) {
        return;
    }
    switch (conciseType) {
    case SQL_NUMERIC:
    case SQL_DECIMAL:
        ipd.GetField(nullptr, parameterNumber, SQL_DESC_SCALE, decimalDigits, 0, nullptr, false);
        break;
    case SQL_TYPE_TIME:
    case SQL_TYPE_TIMESTAMP:
    case SQL_INTERVAL_SECOND:
    case SQL_INTERVAL_DAY_TO_SECOND:
    case SQL_INTERVAL_HOUR_TO_SECOND:
    case SQL_INTERVAL_MINUTE_TO_SECOND:
        ipd.GetField(nullptr, parameterNumber, SQL_DESC_PRECISION, decimalDigits, 0, nullptr, false);
        break;
    default:
        *decimalDigits = 0;
    }
}

StatementState::Result StatementStatePrepared::EndTransaction(SQLSMALLINT completionType) {
    LogEntrance(kClass, "EndTransaction");
    if (GetCursorBehavior(completionType) == SQL_CB_DELETE) {
        return {Next(new StatementState1(m_statement)), SQL_SUCCESS};
    }
    return {nullptr, SQL_SUCCESS};
}

StatementState::Result StatementStatePrepared::SQLExecDirectW(SQLWCHAR* statementText,
                                                              SQLINTEGER textLength) {
    LogEntrance(kClass, "SQLExecDirectW");
    return ExecDirectReplacing(kClass, statementText, textLength);
}

StatementState::Result StatementStatePrepared::SQLFetch() {
    LogEntrance(kClass, "SQLFetch");
    Fail(StatementDiag::FunctionSequence, "FuncSeqErr");
}

StatementState::Result StatementStatePrepared::SQLFetchScroll(SQLSMALLINT, SQLLEN) {
    LogEntrance(kClass, "SQLFetchScroll");
    Fail(StatementDiag::FunctionSequence, "FuncSeqErr");
}

StatementState::Result StatementStatePrepared::SQLGetData(SQLUSMALLINT, SQLSMALLINT, SQLPOINTER, SQLLEN,
                                                          SQLLEN*) {
    LogEntrance(kClass, "SQLGetData");
    Fail(StatementDiag::FunctionSequence, "FuncSeqErr");
}

void StatementStatePrepared::SQLGetStmtAttrW(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER bufferLength,
                                             SQLINTEGER* stringLength) {
    LogEntrance(kClass, "SQLGetStmtAttrW");
    if (attribute == SQL_ATTR_ROW_NUMBER) {
        Fail(StatementDiag::InvalidCursorState, "InvalidCursorState");
    }
    StatementState::SQLGetStmtAttrW(attribute, value, bufferLength, stringLength);
}

StatementState::Result StatementStatePrepared::SQLMoreResults() {
    LogEntrance(kClass, "SQLMoreResults");
    return {nullptr, SQL_NO_DATA};
}

StatementState::Result StatementStatePrepared::SQLPrepareW(SQLWCHAR* statementText, SQLINTEGER textLength) {
    LogEntrance(kClass, "SQLPrepareW");
    return PrepareReplacing(kClass, statementText, textLength, true);
}

SQLRETURN StatementStatePrepared::SQLRowCount(SQLLEN*) {
    LogEntrance(kClass, "SQLRowCount");
    Fail(StatementDiag::FunctionSequence, "FuncSeqErr");
}

StatementState::Result StatementStatePrepared::SQLSetPos(SQLSETPOSIROW, SQLUSMALLINT, SQLUSMALLINT) {
    LogEntrance(kClass, "SQLSetPos");
    Fail(StatementDiag::FunctionSequence, "FuncSeqErr");
}

void StatementStatePrepared::SQLSetStmtAttrW(SQLINTEGER attribute, SQLPOINTER value,
                                             SQLINTEGER stringLength) {
    LogEntrance(kClass, "SQLSetStmtAttrW");
    SetNonCursorAttribute(attribute, value, stringLength, StatementDiag::AttributeCannotBeSetNow,
                          "AttrCantBeSetNow");
}

StatementState::Result StatementStatePrepared::ExecuteCatalogFunction(
    int32_t catalogFunctionId, std::vector<Support::Variant>& arguments) {
    LogEntrance(kClass, "ExecuteCatalogFunction");
    return CatalogReplacing(kClass, catalogFunctionId, arguments);
}

}  // namespace Orvex::ODBC
