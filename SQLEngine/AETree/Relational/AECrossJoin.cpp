#include "SQLEngine/AETree/Relational/AECrossJoin.h"

#include <utility>

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/SEThrow.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kAECrossJoinUnit = "AETree\\Relational\\AECrossJoin";
}  // namespace

AECrossJoin::AECrossJoin(Support::AutoPtr<AERelationalExpr> left, Support::AutoPtr<AERelationalExpr> right)
    : AEBinaryRelationalExpr(std::move(left), std::move(right)) {}

AECrossJoin::AECrossJoin(const AECrossJoin& other) = default;

void AECrossJoin::Accept(AENodeVisitor& visitor) {
    visitor.VisitCrossJoin(this);
}

AECrossJoin* AECrossJoin::Clone() const {
    return new AECrossJoin(*this);
}

AENodeType AECrossJoin::GetNodeType() const {
    return AE_NT_CROSS_JOIN;
}

Support::orvex_wstring AECrossJoin::GetLogString() const {
    return Support::orvex_wstring(u"AECrossJoin");
}

const AECrossJoin* AECrossJoin::GetAsCrossJoin() const {
    return this;
}

AECrossJoin* AECrossJoin::GetAsCrossJoin() {
    return this;
}

uint16_t AECrossJoin::GetColumnCount() {
    RequireOperands();
    return ConcatenatedColumnCount();
}

DSI::IColumn* AECrossJoin::GetColumn(uint16_t index) {
    RequireOperands();
    return ConcatenatedColumn(index, kAECrossJoinUnit);
}

bool AECrossJoin::FindQColumn(const QualifiedColumnName& name, bool caseSensitive, AEColumnInfo& out_info) {
    return FindInOperands(name, caseSensitive, out_info, kAECrossJoinUnit);
}

void AECrossJoin::SetDataNeeded(uint16_t column, bool isNeeded) {
    RouteDataNeeded(column, isNeeded);
}

void AECrossJoin::RequireOperands() const {
    if (GetLeftOperand() == nullptr || GetRightOperand() == nullptr) {
        ThrowAEInvalidAet(kAECrossJoinUnit, __LINE__);
    }
}

}  // namespace Orvex::SQLEngine
