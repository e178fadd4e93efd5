// DSIResultSetColumn: the column kind of ordinary result sets.
#pragma once

#include "DSI/DSIColumn.h"

namespace Orvex::DSI {

class DSIResultSetColumn : public DSIColumn {
public:
    using DSIColumn::DSIColumn;
    ~DSIResultSetColumn() override;
};

}  // namespace Orvex::DSI
