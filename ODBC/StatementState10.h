// StatementState10: state S10, can put more data or move on with SQLParamData.
#pragma once

#include "ODBC/StatementStateNeedData.h"

namespace Orvex::ODBC {

class StatementState10 : public StatementStateNeedData {
public:
    StatementState10(Statement& statement, ResumeKind resumeKind);
    ~StatementState10() override;

    void SQLGetStmtAttrW(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER bufferLength,
                         SQLINTEGER* stringLength) override;
    Result SQLParamData(SQLPOINTER* valuePtr) override;
    Result SQLPutData(SQLPOINTER data, SQLLEN strLenOrInd) override;
};

}  // namespace Orvex::ODBC
