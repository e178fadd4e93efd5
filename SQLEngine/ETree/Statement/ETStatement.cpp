#include "SQLEngine/ETree/Statement/ETStatement.h"

#include "SQLEngine/AETree/SEThrow.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kETStatementUnit = "ETree\\Statement\\ETStatement";
}  // namespace

ETProcedureCall* ETStatement::GetAsProcedureCall() {
    ThrowSEInvalidOperation("GetAsProcedureCall", kETStatementUnit, __LINE__);
}

ETQuery* ETStatement::GetAsQuery() {
    ThrowSEInvalidOperation("GetAsQuery", kETStatementUnit, __LINE__);
}

ETRowCountStatement* ETStatement::GetAsRowCountStatement() {
    ThrowSEInvalidOperation("GetAsRowCountStatement", kETStatementUnit, __LINE__);
}

}  // namespace Orvex::SQLEngine
