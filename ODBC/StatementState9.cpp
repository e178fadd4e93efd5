#include "ODBC/StatementState9.h"

#include "ODBC/QueryExecution.h"
#include "ODBC/QueryManager.h"
#include "ODBC/StatementState10.h"

namespace Orvex::ODBC {

namespace {

constexpr const char* kStatementState9Class = "StatementState9";

}  // namespace

StatementState9::StatementState9(Statement& statement, ResumeKind resumeKind)
    : StatementStateNeedData(statement, resumeKind) {}

StatementState9::~StatementState9() = default;

void StatementState9::SQLGetStmtAttrW(SQLINTEGER, SQLPOINTER, SQLINTEGER, SQLINTEGER*) {
    LogEntrance(kStatementState9Class, "SQLGetStmtAttrW");
    Fail(StatementDiag::FunctionSequence, "FuncSeqErr");
}

// The current parameter has not received any data yet.
StatementState::Result StatementState9::SQLParamData(SQLPOINTER*) {
    LogEntrance(kStatementState9Class, "SQLParamData");
    Fail(StatementDiag::FunctionSequence, "FuncSeqErr");
}

StatementState::Result StatementState9::SQLPutData(SQLPOINTER data, SQLLEN strLenOrInd) {
    LogEntrance(kStatementState9Class, "SQLPutData");
    try {
        GetQueryManager().GetExecution().PutData(data, strLenOrInd);
        return {Next(new StatementState10(m_statement, m_resumeKind)), SQL_SUCCESS};
    } catch (...) {
        return FailSequence(kStatementState9Class, "SQLPutData");
    }
}

}  // namespace Orvex::ODBC
