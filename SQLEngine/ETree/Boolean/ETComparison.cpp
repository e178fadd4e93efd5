#include "SQLEngine/ETree/Boolean/ETComparison.h"

#include <utility>

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kETComparisonUnit = "ETree\\Boolean\\ETComparison";

}  // namespace

ETComparison::ETComparison(int32_t operatorCode, Support::SqlTypeMetadata* metadata,
                           Support::SharedPtr<ETValueExpr> left, Support::SharedPtr<ETValueExpr> right,
                           Support::AutoPtr<DSIExtBinaryFunctor> functor)
    : ETValueComparisonBase(std::move(left), std::move(right)),
      m_operatorCode(operatorCode),
      m_functor(std::move(functor)) {
    m_leftRequest.SetMetadata(metadata, true);
    m_leftRequest.SetMaxSize(-1);
    m_rightRequest.SetMetadata(metadata, true);
    m_rightRequest.SetMaxSize(-1);
    if (m_functor) {
        m_functor->SetLeftDataRequest(&m_leftRequest);
        m_functor->SetRightDataRequest(&m_rightRequest);
    }
}

void ETComparison::Accept(ETNodeVisitor& visitor) {
    visitor.VisitComparison(this);
}

Support::orvex_wstring ETComparison::GetLogString() const {
    static constexpr const char16_t* kOperatorNames[] = {u"ETComparison: EQ", u"ETComparison: NE",
                                                         u"ETComparison: GT", u"ETComparison: GE",
                                                         u"ETComparison: LT", u"ETComparison: LE"};
    static_assert(sizeof(kOperatorNames) / sizeof(kOperatorNames[0]) == 6);
    if (m_operatorCode < 0 || m_operatorCode > 5) {
        ThrowSEInvalidOperation("GetLogString", kETComparisonUnit, __LINE__);
    }
    return kOperatorNames[m_operatorCode];
}

void ETComparison::Open() {
    GetLeftOperand()->Open();
    GetRightOperand()->Open();
}

void ETComparison::Close() {
    GetLeftOperand()->Close();
    GetRightOperand()->Close();
}

bool ETComparison::IsOpen() const {
    return GetLeftOperand()->IsOpen() && GetRightOperand()->IsOpen();
}

void ETComparison::Reset() {
    GetLeftOperand()->Reset();
    GetRightOperand()->Reset();
}

ETBoolean ETComparison::Evaluate() {
    // Only a data engine's comparison reaches this body; the typed subclasses replace it.
    if (!m_functor) {
        ThrowSEInvalidOperation("Evaluate", kETComparisonUnit, __LINE__);
    }
    ResetDataRequests();
    GetLeftOperand()->RetrieveData(m_leftRequest);
    GetRightOperand()->RetrieveData(m_rightRequest);
    return m_functor->Evaluate();
}

void ETComparison::ResetDataRequests() {
    m_leftRequest.ResetCell();
    m_rightRequest.ResetCell();
}

}  // namespace Orvex::SQLEngine
