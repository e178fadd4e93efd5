#include "SQLEngine/ETree/Relational/ETTableConstructor.h"

#include <utility>

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kETTableConstructorUnit = "ETree\\Relational\\ETTableConstructor";
}  // namespace

ETTableConstructor::ETTableConstructor(Support::AutoPtr<ETValueList> values)
    : ETUnaryExprT(std::move(values)) {}

void ETTableConstructor::Accept(ETNodeVisitor& visitor) {
    visitor.VisitTableConstructor(this);
}

Support::orvex_wstring ETTableConstructor::GetLogString() const {
    return u"ETTableConstructor";
}

void ETTableConstructor::Close() {
    GetOperand()->Close();
    m_rowDelivered = false;
}

bool ETTableConstructor::IsOpen() const {
    const ETValueList* values = GetOperand();
    for (size_t i = 0; i < values->GetCount(); ++i) {
        if (!values->IsOpen(i)) {
            return false;
        }
    }
    return true;
}

void ETTableConstructor::Reset() {
    GetOperand()->Reset();
    m_rowDelivered = false;
}

void ETTableConstructor::GetBookmark(void*) {
    ThrowSEInvalidOperation("GetBookmark", kETTableConstructorUnit, __LINE__);
}

bool ETTableConstructor::GotoBookmark(const void*) {
    ThrowSEInvalidOperation("GotoBookmark", kETTableConstructorUnit, __LINE__);
}

bool ETTableConstructor::DoMove(ETMoveRequest&) {
    if (m_rowDelivered) {
        return false;
    }
    m_rowDelivered = true;
    return true;
}

}  // namespace Orvex::SQLEngine
