#include "SQLEngine/AETree/Statement/AEProcedureCall.h"

#include <utility>

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Statement/AECloneValidator.h"

namespace Orvex::SQLEngine {

AEProcedureCall::AEProcedureCall(Support::AutoPtr<AEProcedure> procedure)
    : AEUnaryExprT(std::move(procedure)) {}

AEProcedureCall::AEProcedureCall(const AEProcedureCall& other) = default;

AEProcedureCall::~AEProcedureCall() = default;

void AEProcedureCall::Accept(AENodeVisitor& visitor) {
    visitor.VisitProcedureCall(this);
}

AEProcedureCall* AEProcedureCall::Clone() const {
    Support::AutoPtr<AEProcedureCall> copy(new AEProcedureCall(*this));
    AECloneValidator().Validate(copy.get());
    return copy.release();
}

AENodeType AEProcedureCall::GetNodeType() const {
    return AE_NT_PROCEDURE_CALL;
}

Support::orvex_wstring AEProcedureCall::GetLogString() const {
    return Support::orvex_wstring(u"AEProcedureCall");
}

}  // namespace Orvex::SQLEngine
