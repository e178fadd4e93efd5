// SOResultSet: the result of a statement the server ran: its rows, or a row count when the statement
// returns none.
#pragma once

#include "Driver/DataEngine/SOResultSetBase.h"

namespace Orvex::SparkODBC {

class SOResultSet : public SOResultSetBase {
public:
    SOResultSet(SOHiveQueryContext& context, SOStatement& statement, SOConnectionSettings& settings);
    ~SOResultSet() override;

    int32_t GetResultType() override;
    bool HasRowCount() override;

private:
    bool m_noResultSet;
};

}  // namespace Orvex::SparkODBC
