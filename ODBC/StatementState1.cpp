#include "ODBC/StatementState1.h"

namespace Orvex::ODBC {

StatementState1::StatementState1(Statement& statement) : StatementStateAllocated(statement) {}

StatementState1::~StatementState1() = default;

StatementState::Result StatementState1::SQLPrepareW(SQLWCHAR* statementText, SQLINTEGER textLength) {
    LogEntrance("StatementState1", "SQLPrepareW");
    StatementState::SQLPrepareW(statementText, textLength);
    return {MakePreparedState(), SQL_SUCCESS};
}

}  // namespace Orvex::ODBC
