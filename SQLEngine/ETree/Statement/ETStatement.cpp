#include "SQLEngine/ETree/Statement/ETStatement.h"

#include "SQLEngine/AETree/SEThrow.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kUnit = "ETree\\Statement\\ETStatement";
}  // namespace

ETProcedureCall* ETStatement::GetAsProcedureCall() {
    ThrowSEInvalidOperation("GetAsProcedureCall", kUnit, __LINE__);
}

ETQuery* ETStatement::GetAsQuery() {
    ThrowSEInvalidOperation("GetAsQuery", kUnit, __LINE__);
}

ETRowCountStatement* ETStatement::GetAsRowCountStatement() {
    ThrowSEInvalidOperation("GetAsRowCountStatement", kUnit, __LINE__);
}

}  // namespace Orvex::SQLEngine
