#include "ODBC/StatementState9.h"

#include "ODBC/QueryExecution.h"
#include "ODBC/QueryManager.h"
#include "ODBC/StatementState10.h"

namespace Orvex::ODBC {

namespace {

constexpr const char* kClass = "StatementState9";

}  // namespace

StatementState9::StatementState9(Statement& statement, ResumeKind resumeKind)
    : StatementStateNeedData(statement, resumeKind) {}

StatementState9::~StatementState9() = default;

void StatementState9::SQLGetStmtAttrW(SQLINTEGER, SQLPOINTER, SQLINTEGER, SQLINTEGER*) {
    LogEntrance(kClass, "SQLGetStmtAttrW");
    Fail(StatementDiag::FunctionSequence, "FuncSeqErr");
}

// The current parameter has not received any data yet.
StatementState::Result StatementState9::SQLParamData(SQLPOINTER*) {
    LogEntrance(kClass, "SQLParamData");
    Fail(StatementDiag::FunctionSequence, "FuncSeqErr");
}

StatementState::Result StatementState9::SQLPutData(SQLPOINTER data, SQLLEN strLenOrInd) {
    LogEntrance(kClass, "SQLPutData");
    try {
        GetQueryManager().GetExecution().PutData(data, strLenOrInd);
        return {Next(new StatementState10(m_statement, m_resumeKind)), SQL_SUCCESS};
    } catch (...) {
        return FailSequence(kClass, "SQLPutData");
    }
}

}  // namespace Orvex::ODBC
