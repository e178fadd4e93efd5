#include "SQLEngine/ETree/Value/ETSearchedCase.h"

#include <utility>

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/ETree/Value/ETNull.h"
#include "SQLEngine/ETree/Value/ETSearchedWhenClause.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kETSearchedCaseUnit = "ETree\\Value\\ETSearchedCase";

}  // namespace

ETSearchedCase::ETSearchedCase(Support::AutoPtr<ETValueList> clauses,
                               Support::SharedPtr<ETValueExpr> elseValue)
    : m_elseValue(std::move(elseValue)), m_clauses(std::move(clauses)) {
    if (!m_clauses) {
        ThrowSEInvalidArgument(kETSearchedCaseUnit, __LINE__);
    }
    for (size_t i = 0; i < m_clauses->GetCount(); ++i) {
        auto* clause = dynamic_cast<ETSearchedWhenClause*>(m_clauses->GetEntry(i));
        if (clause == nullptr) {
            ThrowSEInvalidArgument(kETSearchedCaseUnit, __LINE__);
        }
        m_clauseNodes.push_back(clause);
    }
    if (!m_elseValue) {
        m_elseValue = Support::SharedPtr<ETValueExpr>(new ETNull);
    }
}

void ETSearchedCase::Accept(ETNodeVisitor& visitor) {
    visitor.VisitSearchedCase(this);
}

ETNode* ETSearchedCase::GetChild(uint64_t index) {
    if (index == 0) {
        return m_clauses.get();
    }
    if (index == 1) {
        return m_elseValue.Get();
    }
    ThrowSEInvalidOperation("GetChild", kETSearchedCaseUnit, __LINE__);
}

Support::orvex_wstring ETSearchedCase::GetLogString() const {
    return Support::orvex_wstring(u"ETSearchedCase");
}

void ETSearchedCase::Open() {
    m_clauses->Open();
    m_elseValue->Open();
}

void ETSearchedCase::Close() {
    m_clauses->Close();
    m_elseValue->Close();
}

bool ETSearchedCase::IsOpen() const {
    for (size_t i = 0; i < m_clauses->GetCount(); ++i) {
        if (!m_clauses->IsOpen(i)) {
            return false;
        }
    }
    return m_elseValue->IsOpen();
}

void ETSearchedCase::Reset() {
    m_clauses->Reset();
    m_elseValue->Reset();
}

bool ETSearchedCase::RetrieveData(ETDataRequest& request) {
    for (ETSearchedWhenClause* clause : m_clauseNodes) {
        if (clause->Evaluate() == ET_TRUE) {
            return clause->RetrieveData(request);
        }
    }
    return m_elseValue->RetrieveData(request);
}

}  // namespace Orvex::SQLEngine
