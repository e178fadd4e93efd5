#include "SQLEngine/ETree/Value/ETSimpleCase.h"

#include <utility>

#include "DSI/DSIColumnMetadata.h"
#include "SQLEngine/AETree/AEMetadataUtils.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/ETree/Boolean/ETComparisonFactory.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/ETree/Value/ETCachedValueExpr.h"
#include "SQLEngine/ETree/Value/ETConvert.h"
#include "SQLEngine/ETree/Value/ETNull.h"
#include "SQLEngine/ETree/Value/ETSimpleWhenClause.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kETSimpleCaseUnit = "ETree\\Value\\ETSimpleCase";
constexpr int32_t kSimpleCaseNullNodeType = 29;
constexpr int32_t kSimpleCaseEqualOperator = 0;

}  // namespace

ETSimpleCase::ETSimpleCase(Support::SharedPtr<ETValueExpr> operand, Support::AutoPtr<ETValueList> clauses,
                           Support::SharedPtr<ETValueExpr> elseValue, const ETSimpleCaseServices& services,
                           const Support::SqlTypeMetadata& operandType,
                           const std::vector<Support::AutoPtr<Support::SqlTypeMetadata>>& comparisonTypes,
                           const std::vector<Support::AutoPtr<DSI::DSIColumnMetadata>>& clauseColumns)
    : m_elseValue(std::move(elseValue)), m_clauses(std::move(clauses)), m_cachedOperand(nullptr) {
    if (!operand || !m_clauses || comparisonTypes.size() != m_clauses->GetCount() ||
        clauseColumns.size() != m_clauses->GetCount()) {
        ThrowSEInvalidArgument(kETSimpleCaseUnit, __LINE__);
    }
    m_cachedOperand = new ETCachedValueExpr(std::move(operand));
    m_operand = Support::SharedPtr<ETValueExpr>(m_cachedOperand);
    for (size_t i = 0; i < m_clauses->GetCount(); ++i) {
        auto* clause = dynamic_cast<ETSimpleWhenClause*>(m_clauses->GetEntry(i));
        if (clause == nullptr || !comparisonTypes[i] || !clauseColumns[i]) {
            ThrowSEInvalidArgument(kETSimpleCaseUnit, __LINE__);
        }
        if (clause->GetWhenValue()->GetNodeType() == kSimpleCaseNullNodeType) {
            m_comparisons.emplace_back();
            continue;
        }
        Support::SharedPtr<ETValueExpr> left = m_operand;
        if (!AEMetadataUtils::IsSameType(operandType, *comparisonTypes[i])) {
            left = Support::SharedPtr<ETValueExpr>(
                new ETConvert(operandType, m_operand, services.warningListener));
        }
        m_comparisons.push_back(ETComparisonFactory::MakeNewComparison(
            kSimpleCaseEqualOperator, comparisonTypes[i].get(), &clauseColumns[i]->m_collation, left,
            clause->GetWhenValue(), services.functorFactory, services.collatorFactory, services.isEmptyNull));
    }
    if (!m_elseValue) {
        m_elseValue = Support::SharedPtr<ETValueExpr>(new ETNull);
    }
}

ETSimpleCase::~ETSimpleCase() = default;

void ETSimpleCase::Accept(ETNodeVisitor& visitor) {
    visitor.VisitSimpleCase(this);
}

ETNode* ETSimpleCase::GetChild(uint64_t index) {
    if (index == 0) {
        return m_clauses.get();
    }
    return m_elseValue.Get();
}

Support::orvex_wstring ETSimpleCase::GetLogString() const {
    return Support::orvex_wstring(u"ETSimpleCase");
}

void ETSimpleCase::Open() {
    m_operand->Open();
    m_clauses->Open();
    m_elseValue->Open();
    for (const Support::AutoPtr<ETBooleanExpr>& comparison : m_comparisons) {
        if (comparison) {
            comparison->Open();
        }
    }
}

void ETSimpleCase::Close() {
    m_operand->Close();
    m_clauses->Close();
    m_elseValue->Close();
    for (const Support::AutoPtr<ETBooleanExpr>& comparison : m_comparisons) {
        if (comparison) {
            comparison->Close();
        }
    }
}

bool ETSimpleCase::IsOpen() const {
    for (size_t i = 0; i < m_comparisons.size(); ++i) {
        if (!m_clauses->IsOpen(i) || (m_comparisons[i] && !m_comparisons[i]->IsOpen())) {
            return false;
        }
    }
    return m_operand->IsOpen() && m_elseValue->IsOpen();
}

void ETSimpleCase::Reset() {
    m_operand->Reset();
    m_clauses->Reset();
    m_elseValue->Reset();
    for (const Support::AutoPtr<ETBooleanExpr>& comparison : m_comparisons) {
        if (comparison) {
            comparison->Reset();
        }
    }
}

bool ETSimpleCase::RetrieveData(ETDataRequest& request) {
    // The operand is kept only for this value: the next one may belong to another row.
    struct SimpleCaseOperandRelease {
        ETCachedValueExpr* operand;
        ~SimpleCaseOperandRelease() { operand->ClearCache(); }
    } release{m_cachedOperand};
    for (size_t i = 0; i < m_comparisons.size(); ++i) {
        if (m_comparisons[i] && m_comparisons[i]->Evaluate() == ET_TRUE) {
            return m_clauses->RetrieveData(i, request);
        }
    }
    return m_elseValue->RetrieveData(request);
}

}  // namespace Orvex::SQLEngine
