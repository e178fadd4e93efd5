#include "SQLEngine/ETree/Statement/ETProcedureCall.h"

#include <utility>

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/ETree/Relational/ETRelationalExpr.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kETProcedureCallUnit = "ETree\\Statement\\ETProcedureCall";
constexpr int32_t kProcedureNodeType = 56;
}  // namespace

ETProcedureCall::ETProcedureCall(Support::AutoPtr<ETRelationalExpr>& child) {
    if (!child) {
        ThrowSEInvalidArgument(kETProcedureCallUnit, __LINE__);
    }
    if (child->GetNodeType() != kProcedureNodeType) {
        ThrowSEInvalidArgument(kETProcedureCallUnit, __LINE__);
    }
    m_child = std::move(child);
}

ETProcedureCall::~ETProcedureCall() = default;

void ETProcedureCall::Accept(ETNodeVisitor& visitor) {
    visitor.VisitProcedureCall(this);
}

ETNode* ETProcedureCall::GetChild(uint64_t index) {
    if (index != 0) {
        ThrowSEInvalidArgument(kETProcedureCallUnit, __LINE__);
    }
    return m_child.get();
}

Support::orvex_wstring ETProcedureCall::GetLogString() const {
    return u"ETProcedureCall";
}

}  // namespace Orvex::SQLEngine
