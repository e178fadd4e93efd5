#include "ODBC/StatementState10.h"

#include "DSI/IResult.h"
#include "ODBC/AppDescriptor.h"
#include "ODBC/ImplParamDescriptor.h"
#include "ODBC/ImplRowDescriptor.h"
#include "ODBC/QueryExecution.h"
#include "ODBC/QueryManager.h"
#include "ODBC/Statement.h"
#include "ODBC/StatementState9.h"
#include "Support/CriticalSectionLock.h"

namespace Orvex::ODBC {

namespace {

constexpr const char* kStatementState10Class = "StatementState10";

}  // namespace

StatementState10::StatementState10(Statement& statement, ResumeKind resumeKind)
    : StatementStateNeedData(statement, resumeKind) {}

StatementState10::~StatementState10() = default;

void StatementState10::SQLGetStmtAttrW(SQLINTEGER, SQLPOINTER, SQLINTEGER, SQLINTEGER*) {
    LogEntrance(kStatementState10Class, "SQLGetStmtAttrW");
    Fail(StatementDiag::FunctionSequence, "FuncSeqErr");
}

StatementState::Result StatementState10::SQLParamData(SQLPOINTER* valuePtr) {
    LogEntrance(kStatementState10Class, "SQLParamData");
    try {
        QueryManager& queryManager = GetQueryManager();
        QueryExecution& execution = queryManager.GetExecution();
        // The same two locks, in the same order, as every execution of the statement.
        Support::CriticalSectionLock apdLock(m_statement.GetCurrentAPD().GetLock());
        Support::CriticalSectionLock ipdLock(m_statement.GetIPD().GetLock());
        if (execution.FindNextDataAtExecParameter()) {
            SQLPOINTER token = execution.GetCurrentParameterValuePtr();
            if (valuePtr != nullptr) {
                *valuePtr = token;
            }
            return {Next(new StatementState9(m_statement, m_resumeKind)), SQL_NEED_DATA};
        }
        m_statement.GetDiagManager().Clear();
        m_statement.CheckCanceled();
        const SQLRETURN rc = execution.Execute();
        DSI::IResult* result = queryManager.GetCurrentResult();
        m_statement.GetIRD().SetResultColumns(result == nullptr ? nullptr : result->GetSelectColumns());
        return {MakeCompletedState(), rc};
    } catch (...) {
        return FailSequence(kStatementState10Class, "SQLParamData");
    }
}

StatementState::Result StatementState10::SQLPutData(SQLPOINTER data, SQLLEN strLenOrInd) {
    LogEntrance(kStatementState10Class, "SQLPutData");
    try {
        GetQueryManager().GetExecution().PutData(data, strLenOrInd);
        return {nullptr, SQL_SUCCESS};
    } catch (...) {
        return FailSequence(kStatementState10Class, "SQLPutData");
    }
}

}  // namespace Orvex::ODBC
