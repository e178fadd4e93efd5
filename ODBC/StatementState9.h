// StatementState9: state S9, must put data for the current parameter.
#pragma once

#include "ODBC/StatementStateNeedData.h"

namespace Orvex::ODBC {

class StatementState9 : public StatementStateNeedData {
public:
    StatementState9(Statement& statement, ResumeKind resumeKind);
    ~StatementState9() override;

    void SQLGetStmtAttrW(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER bufferLength,
                         SQLINTEGER* stringLength) override;
    Result SQLParamData(SQLPOINTER* valuePtr) override;
    Result SQLPutData(SQLPOINTER data, SQLLEN strLenOrInd) override;
};

}  // namespace Orvex::ODBC
