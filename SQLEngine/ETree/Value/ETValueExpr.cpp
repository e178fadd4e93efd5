#include "SQLEngine/ETree/Value/ETValueExpr.h"

#include "SQLEngine/AETree/SEThrow.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kETValueExprUnit = "ETValueExpr";
}  // namespace

const ETParameter* ETValueExpr::GetAsParameter() const {
    ThrowSEInvalidOperation("GetAsParameter", kETValueExprUnit, __LINE__);
}

ETParameter* ETValueExpr::GetAsParameter() {
    ThrowSEInvalidOperation("GetAsParameter", kETValueExprUnit, __LINE__);
}

const ETColumnRef* ETValueExpr::GetAsColumnRef() const {
    ThrowSEInvalidOperation("GetAsColumnRef", kETValueExprUnit, __LINE__);
}

ETColumnRef* ETValueExpr::GetAsColumnRef() {
    ThrowSEInvalidOperation("GetAsColumnRef", kETValueExprUnit, __LINE__);
}

}  // namespace Orvex::SQLEngine
