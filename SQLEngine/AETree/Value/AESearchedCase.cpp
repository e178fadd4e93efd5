#include "SQLEngine/AETree/Value/AESearchedCase.h"

#include <utility>

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/AEOperandHolder.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Value/AECaseResultMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

using Support::AutoPtr;
using Support::SqlTypeMetadata;

namespace {

constexpr const char* kAESearchedCaseUnit = "AETree\\Value\\AESearchedCase";

}  // namespace

AESearchedCase::AESearchedCase(AutoPtr<AEValueList> whenClauses, Support::SharedPtr<AEValueExpr> elseClause,
                               ICoercionHandler* coercionHandler)
    : m_whenClauses(std::move(whenClauses)),
      m_elseClause(std::move(elseClause)),
      m_coercionHandler(coercionHandler) {
    if (!m_whenClauses || m_whenClauses->GetNumChildren() == 0) {
        ThrowSEInvalidArgument(kAESearchedCaseUnit, __LINE__);
    }
    m_whenClauses->SetParent(this);
    if (m_elseClause) {
        m_elseClause->SetParent(this);
    }
    ComputeMetadata();
}

AESearchedCase::AESearchedCase(const AESearchedCase& other)
    : AEValueExpr(other),
      m_whenClauses(other.m_whenClauses->Clone()),
      m_elseClause(other.m_elseClause ? other.m_elseClause->Clone() : nullptr),
      m_coercionHandler(other.m_coercionHandler) {
    // The type is the original's, not derived again: a copy made while the statement is materialized
    // holds columns that no longer read their own relation until the copy is pointed where the
    // original reads, so deriving from them would ask a padded join's column of its table.
    m_whenClauses->SetParent(this);
    if (m_elseClause) {
        m_elseClause->SetParent(this);
    }
}

AESearchedCase::~AESearchedCase() {
    m_elseClause = nullptr;
    m_whenClauses.reset();
}

void AESearchedCase::Accept(AENodeVisitor& visitor) {
    visitor.VisitSearchedCase(this);
}

AESearchedCase* AESearchedCase::Clone() const {
    return new AESearchedCase(*this);
}

AENodeType AESearchedCase::GetNodeType() const {
    return AE_NT_SEARCHED_CASE;
}

Support::orvex_wstring AESearchedCase::GetLogString() const {
    return Support::orvex_wstring(u"AESearchedCase");
}

uint64_t AESearchedCase::GetNumChildren() const {
    return m_elseClause ? 2 : 1;
}

const AENode* AESearchedCase::GetChild(uint64_t index) const {
    return const_cast<AESearchedCase*>(this)->GetChild(index);
}

AENode* AESearchedCase::GetChild(uint64_t index) {
    if (index == 0) {
        return m_whenClauses.get();
    }
    if (index == 1 && m_elseClause) {
        return m_elseClause.Get();
    }
    ThrowSEInvalidArgument(kAESearchedCaseUnit, __LINE__);
}

const AESearchedCase* AESearchedCase::GetAsSearchedCase() const {
    return this;
}

AESearchedCase* AESearchedCase::GetAsSearchedCase() {
    return this;
}

// A binding the other branches share no type with (text beside a DECIMAL) keeps the type the statement
// was prepared with, into which the value is converted.
bool AESearchedCase::UpdateMetadata(DSIExtDataEngineContext*) {
    try {
        ComputeMetadata();
    } catch (const SESqlErrorException&) {
        return false;
    }
    return true;
}

AutoPtr<AEValueList> AESearchedCase::TakeWhenClauseList() {
    return AETakeOperand(m_whenClauses, "TakeWhenClauseList", kAESearchedCaseUnit);
}

void AESearchedCase::SetWhenClauseList(AutoPtr<AEValueList> whenClauses) {
    AEInstallOperand(this, m_whenClauses, std::move(whenClauses), "SetWhenClauseList", kAESearchedCaseUnit);
    ComputeMetadata();
}

AEValueExpr* AESearchedCase::GetElseClause() const {
    if (!m_elseClause) {
        ThrowSEInvalidOperation("GetElseClause", kAESearchedCaseUnit, __LINE__);
    }
    return m_elseClause.Get();
}

Support::SharedPtr<AEValueExpr> AESearchedCase::TakeElseClause() {
    return AETakeOperand(m_elseClause, "TakeElseClause", kAESearchedCaseUnit);
}

void AESearchedCase::SetElseClause(Support::SharedPtr<AEValueExpr> elseClause) {
    AEInstallOperand(this, m_elseClause, std::move(elseClause), "SetElseClause", kAESearchedCaseUnit);
    ComputeMetadata();
}

// Derived into locals and installed only at the end, so a failure keeps the previous type.
void AESearchedCase::ComputeMetadata() {
    if (!m_whenClauses || m_whenClauses->GetNumChildren() == 0) {
        ThrowSEInvalidArgument(kAESearchedCaseUnit, __LINE__);
    }
    // The union rule's own IncompatibleBinaryOperandTypes is the error of a searched CASE.
    AECaseResultMetadata::Result derived =
        AECaseResultMetadata::Derive(*m_whenClauses, m_elseClause.Get(), m_coercionHandler, nullptr);

    SetMetadata(derived.type);
    SetOwnColumnMetadata(std::move(derived.attributes)).m_isUnnamed = true;
}

}  // namespace Orvex::SQLEngine
