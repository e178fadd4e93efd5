#include "SQLEngine/ETree/Boolean/ETInVLPredicate.h"

#include <cstddef>
#include <utility>

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex::SQLEngine {

ETInVLPredicate::ETInVLPredicate(Support::SqlTypeMetadata* metadata, Support::SharedPtr<ETValueExpr> left,
                                 Support::AutoPtr<ETValueList> values,
                                 Support::AutoPtr<DSIExtBinaryFunctor> functor)
    : ETInValueListBase(std::move(left), std::move(values)), m_functor(std::move(functor)) {
    if (!m_functor) {
        ThrowSEInvalidArgument("ETree\\Boolean\\ETInVLPredicate", __LINE__);
    }
    m_leftRequest.SetMetadata(metadata, true);
    m_leftRequest.SetMaxSize(-1);
    m_rightRequest.SetMetadata(metadata, true);
    m_rightRequest.SetMaxSize(-1);
    m_functor->SetLeftDataRequest(&m_leftRequest);
    m_functor->SetRightDataRequest(&m_rightRequest);
}

void ETInVLPredicate::Accept(ETNodeVisitor& visitor) {
    visitor.VisitInVLPredicate(this);
}

Support::orvex_wstring ETInVLPredicate::GetLogString() const {
    return u"ETInVLPredicate";
}

void ETInVLPredicate::Open() {
    GetLeftOperand()->Open();
    GetRightOperand()->Open();
}

void ETInVLPredicate::Close() {
    GetLeftOperand()->Close();
    GetRightOperand()->Close();
}

bool ETInVLPredicate::IsOpen() const {
    return GetLeftOperand()->IsOpen();
}

void ETInVLPredicate::Reset() {
    GetLeftOperand()->Reset();
    GetRightOperand()->Reset();
}

ETBoolean ETInVLPredicate::Evaluate() {
    m_leftRequest.ResetCell();
    m_rightRequest.ResetCell();
    GetLeftOperand()->RetrieveData(m_leftRequest);
    const bool leftNull = m_leftRequest.GetSqlData()->IsNull();
    ETValueList& values = *GetRightOperand();
    Support::SqlData& right = *m_rightRequest.GetSqlData();
    // Every value is reached, also after a NULL left value: a value node's errors must not depend on
    // what came before it.
    ETBoolean result = ET_FALSE;
    const size_t count = values.GetCount();
    for (size_t i = 0; i < count; ++i) {
        m_rightRequest.ResetCell();
        values.RetrieveData(i, m_rightRequest);
        if (leftNull || right.IsNull()) {
            result = ET_UNKNOWN;
            continue;
        }
        const ETBoolean answer = m_functor->Evaluate();
        if (answer == ET_TRUE) {
            return ET_TRUE;
        }
        if (answer == ET_UNKNOWN) {
            result = ET_UNKNOWN;
        }
    }
    return result;
}

}  // namespace Orvex::SQLEngine
