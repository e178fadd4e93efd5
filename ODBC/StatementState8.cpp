#include "ODBC/StatementState8.h"

#include "ODBC/QueryExecution.h"
#include "ODBC/QueryManager.h"
#include "ODBC/StatementState9.h"

namespace Orvex::ODBC {

namespace {

constexpr const char* kStatementState8Class = "StatementState8";

}  // namespace

StatementState8::StatementState8(Statement& statement, ResumeKind resumeKind)
    : StatementStateNeedData(statement, resumeKind) {}

StatementState8::~StatementState8() = default;

void StatementState8::SQLGetStmtAttrW(SQLINTEGER, SQLPOINTER, SQLINTEGER, SQLINTEGER*) {
    LogEntrance(kStatementState8Class, "SQLGetStmtAttrW");
    Fail(StatementDiag::FunctionSequence, "FuncSeqErr");
}

StatementState::Result StatementState8::SQLParamData(SQLPOINTER* valuePtr) {
    LogEntrance(kStatementState8Class, "SQLParamData");
    try {
        // The execution already made the first parameter that needs data current.
        SQLPOINTER token = GetQueryManager().GetExecution().GetCurrentParameterValuePtr();
        if (valuePtr != nullptr) {
            *valuePtr = token;
        }
        return {Next(new StatementState9(m_statement, m_resumeKind)), SQL_NEED_DATA};
    } catch (...) {
        return FailSequence(kStatementState8Class, "SQLParamData");
    }
}

StatementState::Result StatementState8::SQLPutData(SQLPOINTER, SQLLEN) {
    LogEntrance(kStatementState8Class, "SQLPutData");
    Fail(StatementDiag::FunctionSequence, "FuncSeqErr");
}

}  // namespace Orvex::ODBC
