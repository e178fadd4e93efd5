// StatementState1: state S1, allocated.
#pragma once

#include "ODBC/StatementStateAllocated.h"

namespace Orvex::ODBC {

class StatementState1 : public StatementStateAllocated {
public:
    explicit StatementState1(Statement& statement);
    ~StatementState1() override;

    Result SQLPrepareW(SQLWCHAR* statementText, SQLINTEGER textLength) override;
};

}  // namespace Orvex::ODBC
