#include "SQLEngine/ETree/Value/ETSearchedWhenClause.h"

#include <utility>

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"

namespace Orvex::SQLEngine {

ETSearchedWhenClause::ETSearchedWhenClause(Support::AutoPtr<ETBooleanExpr> condition,
                                           Support::SharedPtr<ETValueExpr> result)
    : m_condition(std::move(condition)), m_result(std::move(result)) {
    if (!m_condition || !m_result) {
        ThrowSEInvalidArgument("ETree\\Value\\ETSearchedWhenClause", __LINE__);
    }
}

void ETSearchedWhenClause::Accept(ETNodeVisitor& visitor) {
    visitor.VisitSearchedWhenClause(this);
}

ETNode* ETSearchedWhenClause::GetChild(uint64_t index) {
    if (index == 0) {
        return m_condition.get();
    }
    return m_result.Get();
}

Support::orvex_wstring ETSearchedWhenClause::GetLogString() const {
    return Support::orvex_wstring(u"ETSearchedWhenClause");
}

void ETSearchedWhenClause::Open() {
    m_condition->Open();
    m_result->Open();
}

void ETSearchedWhenClause::Close() {
    m_condition->Close();
    m_result->Close();
}

bool ETSearchedWhenClause::IsOpen() const {
    return m_condition->IsOpen() && m_result->IsOpen();
}

void ETSearchedWhenClause::Reset() {
    m_condition->Reset();
    m_result->Reset();
}

}  // namespace Orvex::SQLEngine
