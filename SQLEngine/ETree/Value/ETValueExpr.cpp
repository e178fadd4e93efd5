#include "SQLEngine/ETree/Value/ETValueExpr.h"

#include "SQLEngine/AETree/SEThrow.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kUnit = "ETValueExpr";
}  // namespace

const ETParameter* ETValueExpr::GetAsParameter() const {
    ThrowSEInvalidOperation("GetAsParameter", kUnit, __LINE__);
}

ETParameter* ETValueExpr::GetAsParameter() {
    ThrowSEInvalidOperation("GetAsParameter", kUnit, __LINE__);
}

const ETColumnRef* ETValueExpr::GetAsColumnRef() const {
    ThrowSEInvalidOperation("GetAsColumnRef", kUnit, __LINE__);
}

ETColumnRef* ETValueExpr::GetAsColumnRef() {
    ThrowSEInvalidOperation("GetAsColumnRef", kUnit, __LINE__);
}

}  // namespace Orvex::SQLEngine
