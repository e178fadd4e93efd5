// AERowCountStatement: the base of statements whose result is a count of affected rows (data changes
// and data definition).
#pragma once

#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"

namespace Orvex::SQLEngine {

class AERowCountStatement : public AEStatement {
public:
    AERowCountStatement* Clone() const override = 0;

protected:
    AERowCountStatement() = default;
    AERowCountStatement(const AERowCountStatement& other) = default;
};

}  // namespace Orvex::SQLEngine
