#include "SQLEngine/AETree/Value/AESimpleCase.h"

#include <optional>
#include <utility>
#include <vector>

#include "SQLEngine/AETree/AEMetadataUtils.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/AEOperandHolder.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Value/AECaseResultMetadata.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AESimpleWhenClause.h"
#include "SQLEngine/DSIExt/ICoercionHandler.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

using DSI::DSIColumnMetadata;
using Support::AutoPtr;
using Support::SharedPtr;
using Support::SqlTypeMetadata;

namespace {

constexpr const char* kAESimpleCaseUnit = "AETree\\Value\\AESimpleCase";
constexpr int32_t kAESimpleCaseCharStringLiteral = 2;

bool IsCharacterLiteral(AEValueExpr& value) {
    return value.GetNodeType() == AE_NT_LITERAL &&
           value.GetAsLiteral()->GetLiteralType() == kAESimpleCaseCharStringLiteral;
}

AESimpleWhenClause* ArmAt(AEValueList& list, uint64_t index) {
    return list.GetValue(index)->GetAsSimpleWhenClause();
}

// Names every branch up to the one that cannot join, so the user sees which arm fails.
void ThrowIncompatibleBranches(const std::vector<AEValueExpr*>& branches, size_t failing) {
    Support::orvex_wstring names(u"(");
    for (size_t k = 0; k <= failing; ++k) {
        if (k > 0) {
            names = names + Support::orvex_wstring(u", ");
        }
        names = names + Support::SqlDataTypeUtilities::GetInstance().GetTypeName(
                            branches[k]->GetMetadata()->GetSqlType());
    }
    names = names + Support::orvex_wstring(u")");
    throw SESqlErrorException(SESqlError(SESqlErrorId::IncompatibleCaseResultTypes), {names});
}

}  // namespace

AESimpleCase::AESimpleCase(SharedPtr<AEValueExpr> caseOperand, AutoPtr<AEValueList> whenClauses,
                           SharedPtr<AEValueExpr> elseClause, ICoercionHandler* coercionHandler)
    : m_caseOperand(std::move(caseOperand)),
      m_whenClauses(std::move(whenClauses)),
      m_elseClause(std::move(elseClause)),
      m_coercionHandler(coercionHandler) {
    if (!m_caseOperand || !m_whenClauses || m_whenClauses->GetNumChildren() == 0) {
        ThrowSEInvalidArgument(kAESimpleCaseUnit, __LINE__);
    }
    m_caseOperand->SetParent(this);
    m_whenClauses->SetParent(this);
    if (m_elseClause) {
        m_elseClause->SetParent(this);
    }
    InitializeMetadata();
}

AESimpleCase::AESimpleCase(const AESimpleCase& other)
    : AEValueExpr(other), m_coercionHandler(other.m_coercionHandler) {
    if (!other.m_caseOperand || !other.m_whenClauses) {
        ThrowSEInvalidOperation("Clone", kAESimpleCaseUnit, __LINE__);
    }
    m_caseOperand = SharedPtr<AEValueExpr>(other.m_caseOperand->Clone());
    m_whenClauses.reset(other.m_whenClauses->Clone());
    if (other.m_elseClause) {
        m_elseClause = SharedPtr<AEValueExpr>(other.m_elseClause->Clone());
        m_elseClause->SetParent(this);
    }
    m_caseOperand->SetParent(this);
    m_whenClauses->SetParent(this);
    InitializeMetadata();
}

AESimpleCase::~AESimpleCase() = default;

void AESimpleCase::Accept(AENodeVisitor& visitor) {
    visitor.VisitSimpleCase(this);
}

AESimpleCase* AESimpleCase::Clone() const {
    return new AESimpleCase(*this);
}

AENodeType AESimpleCase::GetNodeType() const {
    return AE_NT_SIMPLE_CASE;
}

Support::orvex_wstring AESimpleCase::GetLogString() const {
    return Support::orvex_wstring(u"AESimpleCase");
}

uint64_t AESimpleCase::GetNumChildren() const {
    return m_elseClause ? 3 : 2;
}

const AENode* AESimpleCase::GetChild(uint64_t index) const {
    return const_cast<AESimpleCase*>(this)->GetChild(index);
}

AENode* AESimpleCase::GetChild(uint64_t index) {
    switch (index) {
    case 0:
        return m_caseOperand.Get();
    case 1:
        return m_whenClauses.get();
    case 2:
        if (m_elseClause) {
            return m_elseClause.Get();
        }
        break;
    default:
        break;
    }
    ThrowSEInvalidArgument(kAESimpleCaseUnit, __LINE__);
}

const AESimpleCase* AESimpleCase::GetAsSimpleCase() const {
    return this;
}

AESimpleCase* AESimpleCase::GetAsSimpleCase() {
    return this;
}

// A binding the other branches share no type with (text beside a DECIMAL) keeps the type the statement
// was prepared with, into which the value is converted.
bool AESimpleCase::UpdateMetadata(DSIExtDataEngineContext*) {
    try {
        InitializeMetadata();
    } catch (const SESqlErrorException&) {
        return false;
    }
    return true;
}

AEValueExpr* AESimpleCase::GetCaseOperand() const {
    if (!m_caseOperand) {
        ThrowSEInvalidOperation("GetCaseOperand", kAESimpleCaseUnit, __LINE__);
    }
    return m_caseOperand.Get();
}

SharedPtr<AEValueExpr> AESimpleCase::TakeCaseOperand() {
    return AETakeOperand(m_caseOperand, "TakeCaseOperand", kAESimpleCaseUnit);
}

void AESimpleCase::SetCaseOperand(SharedPtr<AEValueExpr> caseOperand) {
    AEInstallOperand(this, m_caseOperand, std::move(caseOperand), "SetCaseOperand", kAESimpleCaseUnit);
    InitializeMetadata();
}

AutoPtr<AEValueList> AESimpleCase::TakeWhenClauseList() {
    return AETakeOperand(m_whenClauses, "TakeWhenClauseList", kAESimpleCaseUnit);
}

void AESimpleCase::SetWhenClauseList(AutoPtr<AEValueList> whenClauses) {
    AEInstallOperand(this, m_whenClauses, std::move(whenClauses), "SetWhenClauseList", kAESimpleCaseUnit);
    InitializeMetadata();
}

AEValueExpr* AESimpleCase::GetElseClause() const {
    if (!m_elseClause) {
        ThrowSEInvalidOperation("GetElseClause", kAESimpleCaseUnit, __LINE__);
    }
    return m_elseClause.Get();
}

SharedPtr<AEValueExpr> AESimpleCase::TakeElseClause() {
    return AETakeOperand(m_elseClause, "TakeElseClause", kAESimpleCaseUnit);
}

void AESimpleCase::SetElseClause(SharedPtr<AEValueExpr> elseClause) {
    AEInstallOperand(this, m_elseClause, std::move(elseClause), "SetElseClause", kAESimpleCaseUnit);
    InitializeMetadata();
}

SqlTypeMetadata* AESimpleCase::GetCaseOperandComparisonMetadata() {
    if (m_operandComparisonType) {
        return m_operandComparisonType.get();
    }
    if (!m_whenClauses || m_whenClauses->GetNumChildren() == 0) {
        ThrowSEInvalidOperation("GetCaseOperandComparisonMetadata", kAESimpleCaseUnit, __LINE__);
    }
    // The WHEN values are what the operand is compared with, so they decide its type; markers among
    // them take theirs from the operand, so only the others count. With none there is nothing to tell.
    std::vector<AEValueExpr*> values;
    values.reserve(m_whenClauses->GetNumChildren());
    for (uint64_t i = 0; i < m_whenClauses->GetNumChildren(); ++i) {
        AEValueExpr* value = ArmAt(*m_whenClauses, i)->GetLeftOperand();
        if (!AEUtils::IsParameter(value)) {
            values.push_back(value);
        }
    }
    if (values.empty()) {
        return nullptr;
    }
    AEValueExpr& first = *values.front();
    AutoPtr<SqlTypeMetadata> soFar(new SqlTypeMetadata(*first.GetMetadata()));
    const uint64_t firstSize = first.GetColumnSize();
    bool allAdaptable = IsCharacterLiteral(first);
    for (AEValueExpr* value : values) {
        AEValueExpr& input = *value;
        const bool adaptable = IsCharacterLiteral(input);
        AutoPtr<SqlTypeMetadata> next;
        if (m_coercionHandler != nullptr) {
            next = m_coercionHandler->CoerceComparisonType(*input.GetMetadata(), *soFar,
                                                           input.GetColumnSize(), firstSize);
        }
        if (!next) {
            next =
                AEMetadataUtils::GetComparisonMetadata(*input.GetMetadata(), *soFar, adaptable, allAdaptable);
        }
        soFar = std::move(next);
        allAdaptable = allAdaptable && adaptable;
    }
    m_operandComparisonType = std::move(soFar);
    return m_operandComparisonType.get();
}

// Everything is derived into locals and installed at the end, so a failure keeps the previous types.
void AESimpleCase::InitializeMetadata() {
    if (!m_caseOperand || !m_whenClauses || m_whenClauses->GetNumChildren() == 0) {
        ThrowSEInvalidArgument(kAESimpleCaseUnit, __LINE__);
    }
    AEValueExpr& operand = *m_caseOperand;
    const uint64_t count = m_whenClauses->GetNumChildren();
    TypeList whenTypes;
    ColumnList whenColumns;
    whenTypes.reserve(count);
    whenColumns.reserve(count);
    for (uint64_t i = 0; i < count; ++i) {
        AESimpleWhenClause* arm = ArmAt(*m_whenClauses, i);
        AEValueExpr& value = *arm->GetLeftOperand();

        AutoPtr<SqlTypeMetadata> type;
        if (m_coercionHandler != nullptr) {
            type = m_coercionHandler->CoerceComparisonType(*operand.GetMetadata(), *value.GetMetadata(),
                                                           operand.GetColumnSize(), value.GetColumnSize());
        }
        if (!type) {
            // WHEN NULL is compared in the operand's own type.
            type = value.GetNodeType() == AE_NT_NULL
                       ? AutoPtr<SqlTypeMetadata>(new SqlTypeMetadata(*operand.GetMetadata()))
                       : AEMetadataUtils::GetComparisonMetadataForOperands(operand, value);
        }
        // No parentheses: the fields have initializers, and value-initializing would clear the record first.
        AutoPtr<DSIColumnMetadata> column(new DSIColumnMetadata);
        if (m_coercionHandler != nullptr) {
            m_coercionHandler->OnCoercionDone(*operand.GetColumnMetadata(), *value.GetColumnMetadata(),
                                              *column);
        }
        AEMetadataUtils::DeriveResultColumnAttributes(AEMetadataUtils::kRuleComparison,
                                                      *operand.GetColumnMetadata(),
                                                      *value.GetColumnMetadata(), *column);
        whenTypes.push_back(std::move(type));
        whenColumns.push_back(std::move(column));
    }

    // Branches that share no type refuse a CASE being built. One that has a type (a copy of the tree
    // for an execution, whose binding retyped a branch: a BIT beside an INTEGER) keeps it, and the
    // branches' values are converted into it.
    std::optional<AECaseResultMetadata::Result> derived;
    try {
        derived.emplace(AECaseResultMetadata::Derive(*m_whenClauses, m_elseClause.Get(), m_coercionHandler,
                                                     ThrowIncompatibleBranches));
    } catch (const SESqlErrorException&) {
        if (GetOwnMetadata() == nullptr) {
            throw;
        }
    }

    m_whenTypes = std::move(whenTypes);
    m_whenColumns = std::move(whenColumns);
    for (uint64_t i = 0; i < count; ++i) {
        ArmAt(*m_whenClauses, i)->SetComparisonMetadata(m_whenTypes[i].get());
    }
    if (derived) {
        SetMetadata(derived->type);
        SetOwnColumnMetadata(std::move(derived->attributes)).m_isUnnamed = true;
    }
}

}  // namespace Orvex::SQLEngine
