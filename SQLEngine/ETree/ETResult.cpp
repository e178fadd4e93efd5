#include "SQLEngine/ETree/ETResult.h"

#include "SQLEngine/AETree/SEThrow.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kETResultUnit = "ETResult";
}  // namespace

ETProcedureResult* ETResult::GetAsProcedureResult() {
    ThrowSEInvalidOperation("GetAsProcedureResult", kETResultUnit, __LINE__);
}

ETResultSet* ETResult::GetAsResultSet() {
    ThrowSEInvalidOperation("GetAsResultSet", kETResultUnit, __LINE__);
}

ETRowCountResult* ETResult::GetAsRowCountResult() {
    ThrowSEInvalidOperation("GetAsRowCountResult", kETResultUnit, __LINE__);
}

}  // namespace Orvex::SQLEngine
