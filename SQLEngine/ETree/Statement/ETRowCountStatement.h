// ETRowCountStatement: the root of a statement that changes data or schema and reports how many rows
// it touched.
#pragma once

#include <cstdint>

#include "SQLEngine/ETree/Statement/ETStatement.h"

namespace Orvex::SQLEngine {

class ETRowCountStatement : public ETStatement {
public:
    ETRowCountStatement* GetAsRowCountStatement() override { return this; }

    // Runs the statement once, for the parameter values bound now.
    virtual void Execute() = 0;
    // Rows touched by the last execution; -1 before the first or where the statement counts none.
    virtual int64_t GetRowCount() = 0;
};

}  // namespace Orvex::SQLEngine
