// ParameterValueSource: the value of an output parameter after execution, handed over whole.
#pragma once

#include "ODBC/SqlValueSource.h"

namespace Orvex::ODBC {

class ParameterValueSource : public SqlValueSource {
public:
    // The value is borrowed from the parameter.
    ParameterValueSource(uint16_t parameterNumber, Support::SqlData& data);
    ~ParameterValueSource() override;

    // Offset and size are ignored: the value is already whole. Throws ODBCInternalException
    // "NoMoreDataToGet" when it was handed out already.
    Support::SqlData& GetPiece(int64_t offset, int64_t maxSize) override;
    void SetSqlData(Support::SqlData& data) override;
    Support::SqlData& GetSqlData() override { return *m_data; }

private:
    Support::SqlData* m_data;
};

}  // namespace Orvex::ODBC
