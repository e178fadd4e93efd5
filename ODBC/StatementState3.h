// StatementState3: state S3, prepared with a result set.
#pragma once

#include "ODBC/StatementStatePrepared.h"

namespace Orvex::ODBC {

class StatementState3 : public StatementStatePrepared {
public:
    explicit StatementState3(Statement& statement);
    ~StatementState3() override;

    Result SQLColAttributeW(SQLUSMALLINT columnNumber, SQLUSMALLINT fieldIdentifier,
                            SQLPOINTER characterAttribute, SQLSMALLINT bufferLength,
                            SQLSMALLINT* stringLength, SQLLEN* numericAttribute) override;
    Result SQLExecute() override;
};

}  // namespace Orvex::ODBC
