#include "ODBC/StatementStatePrepared.h"

#include <cstdint>

#include "ODBC/ImplParamDescriptor.h"
#include "ODBC/QueryManagerBase.h"
#include "ODBC/Statement.h"
#include "ODBC/StatementState1.h"
#include "ODBC/StatementState5.h"

namespace Orvex::ODBC {

namespace {

constexpr const char* kStatementStatePreparedClass = "StatementStatePrepared";
constexpr int32_t kStatementStatePreparedInvalidDescIndex = 19;  // 07009

}  // namespace

StatementStatePrepared::StatementStatePrepared(Statement& statement) : StatementState(statement) {
    m_statement.SetPrepared(true);
}

StatementStatePrepared::~StatementStatePrepared() = default;

void StatementStatePrepared::SQLDescribeParam(SQLUSMALLINT parameterNumber, SQLSMALLINT* dataType,
                                              SQLULEN* parameterSize, SQLSMALLINT* decimalDigits,
                                              SQLSMALLINT* nullable) {
    LogEntrance(kStatementStatePreparedClass, "SQLDescribeParam");
    QueryManagerBase* queryManager = m_statement.GetQueryManager();
    if (parameterNumber == 0 || queryManager == nullptr || parameterNumber > queryManager->GetNumParams()) {
        Fail(kStatementStatePreparedInvalidDescIndex, "InvalidDescIndex");
    }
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
    LogEntrance(kStatementStatePreparedClass, "EndTransaction");
    if (GetCursorBehavior(completionType) == SQL_CB_DELETE) {
        return {Next(new StatementState1(m_statement)), SQL_SUCCESS};
    }
    return {nullptr, SQL_SUCCESS};
}

StatementState::Result StatementStatePrepared::SQLExecDirectW(SQLWCHAR* statementText,
                                                              SQLINTEGER textLength) {
    LogEntrance(kStatementStatePreparedClass, "SQLExecDirectW");
    return ExecDirectReplacing(kStatementStatePreparedClass, statementText, textLength);
}

StatementState::Result StatementStatePrepared::SQLFetch() {
    LogEntrance(kStatementStatePreparedClass, "SQLFetch");
    Fail(StatementDiag::FunctionSequence, "FuncSeqErr");
}

StatementState::Result StatementStatePrepared::SQLFetchScroll(SQLSMALLINT, SQLLEN) {
    LogEntrance(kStatementStatePreparedClass, "SQLFetchScroll");
    Fail(StatementDiag::FunctionSequence, "FuncSeqErr");
}

StatementState::Result StatementStatePrepared::SQLGetData(SQLUSMALLINT, SQLSMALLINT, SQLPOINTER, SQLLEN,
                                                          SQLLEN*) {
    LogEntrance(kStatementStatePreparedClass, "SQLGetData");
    Fail(StatementDiag::FunctionSequence, "FuncSeqErr");
}

void StatementStatePrepared::SQLGetStmtAttrW(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER bufferLength,
                                             SQLINTEGER* stringLength) {
    LogEntrance(kStatementStatePreparedClass, "SQLGetStmtAttrW");
    if (attribute == SQL_ATTR_ROW_NUMBER) {
        Fail(StatementDiag::InvalidCursorState, "InvalidCursorState");
    }
    StatementState::SQLGetStmtAttrW(attribute, value, bufferLength, stringLength);
}

StatementState::Result StatementStatePrepared::SQLMoreResults() {
    LogEntrance(kStatementStatePreparedClass, "SQLMoreResults");
    return {nullptr, SQL_NO_DATA};
}

StatementState::Result StatementStatePrepared::SQLPrepareW(SQLWCHAR* statementText, SQLINTEGER textLength) {
    LogEntrance(kStatementStatePreparedClass, "SQLPrepareW");
    return PrepareReplacing(kStatementStatePreparedClass, statementText, textLength, true);
}

SQLRETURN StatementStatePrepared::SQLRowCount(SQLLEN*) {
    LogEntrance(kStatementStatePreparedClass, "SQLRowCount");
    Fail(StatementDiag::FunctionSequence, "FuncSeqErr");
}

StatementState::Result StatementStatePrepared::SQLSetPos(SQLSETPOSIROW, SQLUSMALLINT, SQLUSMALLINT) {
    LogEntrance(kStatementStatePreparedClass, "SQLSetPos");
    Fail(StatementDiag::FunctionSequence, "FuncSeqErr");
}

void StatementStatePrepared::SQLSetStmtAttrW(SQLINTEGER attribute, SQLPOINTER value,
                                             SQLINTEGER stringLength) {
    LogEntrance(kStatementStatePreparedClass, "SQLSetStmtAttrW");
    SetNonCursorAttribute(attribute, value, stringLength, StatementDiag::AttributeCannotBeSetNow,
                          "AttrCantBeSetNow");
}

StatementState::Result StatementStatePrepared::ExecuteCatalogFunction(
    int32_t catalogFunctionId, std::vector<Support::Variant>& arguments) {
    LogEntrance(kStatementStatePreparedClass, "ExecuteCatalogFunction");
    return CatalogReplacing(kStatementStatePreparedClass, catalogFunctionId, arguments);
}

}  // namespace Orvex::ODBC
