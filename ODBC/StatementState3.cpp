#include "ODBC/StatementState3.h"

#include "ODBC/StatementState5.h"
#include "ODBC/StatementState8.h"

namespace Orvex::ODBC {

StatementState3::StatementState3(Statement& statement) : StatementStatePrepared(statement) {}

StatementState3::~StatementState3() = default;

StatementState::Result StatementState3::SQLColAttributeW(SQLUSMALLINT columnNumber,
                                                         SQLUSMALLINT fieldIdentifier,
                                                         SQLPOINTER characterAttribute,
                                                         SQLSMALLINT bufferLength, SQLSMALLINT* stringLength,
                                                         SQLLEN* numericAttribute) {
    return DoSQLColAttribute(columnNumber, fieldIdentifier, characterAttribute, bufferLength, stringLength,
                             numericAttribute);
}

StatementState::Result StatementState3::SQLExecute() {
    LogEntrance("StatementState3", "SQLExecute");
    const SQLRETURN rc = InternalExecute(GetQueryManager());
    if (rc == SQL_NEED_DATA) {
        return {Next(new StatementState8(m_statement, StatementStateNeedData::PreparedWithResultSet)),
                SQL_NEED_DATA};
    }
    return {Next(new StatementState5(m_statement)), rc};
}

}  // namespace Orvex::ODBC
