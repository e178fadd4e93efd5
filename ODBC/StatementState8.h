// StatementState8: state S8, need data: the first SQLParamData names the first parameter that needs data.
#pragma once

#include "ODBC/StatementStateNeedData.h"

namespace Orvex::ODBC {

class StatementState8 : public StatementStateNeedData {
public:
    StatementState8(Statement& statement, ResumeKind resumeKind);
    ~StatementState8() override;

    void SQLGetStmtAttrW(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER bufferLength,
                         SQLINTEGER* stringLength) override;
    Result SQLParamData(SQLPOINTER* valuePtr) override;
    Result SQLPutData(SQLPOINTER data, SQLLEN strLenOrInd) override;
};

}  // namespace Orvex::ODBC
