#include "SQLEngine/AETree/Value/AERename.h"

#include <utility>

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/SEThrow.h"

namespace Orvex::SQLEngine {

using Support::orvex_wstring;

AERename::AERename(Support::SharedPtr<AEValueExpr> operand, const orvex_wstring& alias)
    : AEUnaryValueExpr(std::move(operand)) {
    SetAlias(alias);
    SetContainsParameterFlag(GetOperand()->ContainsParameter());
}

AERename::AERename(const AERename& other) = default;

void AERename::Accept(AENodeVisitor& visitor) {
    visitor.VisitRename(this);
}

AERename* AERename::Clone() const {
    return new AERename(*this);
}

AENodeType AERename::GetNodeType() const {
    return AE_NT_RENAME;
}

orvex_wstring AERename::GetLogString() const {
    orvex_wstring text(u"AERename: ");
    orvex_wstring alias;
    const_cast<AERename*>(this)->GetName(alias);
    text += alias;
    return text;
}

void AERename::SetAlias(const orvex_wstring& alias) {
    if (alias.GetLength() == 0) {
        ThrowSEInvalidArgument("AETree\\Value\\AERename", __LINE__);
    }
    SetName(alias);
}

}  // namespace Orvex::SQLEngine
