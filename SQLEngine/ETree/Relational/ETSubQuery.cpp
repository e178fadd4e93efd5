#include "SQLEngine/ETree/Relational/ETSubQuery.h"

#include <utility>

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"

namespace Orvex::SQLEngine {

ETSubQuery::ETSubQuery(Support::AutoPtr<ETRelationalExpr> input, bool isCorrelated, bool isOuterJoinOperand,
                       bool scopeFlag)
    : ETUnaryRelationalExpr(std::move(input)),
      m_isCorrelated(isCorrelated),
      m_isOuterJoinOperand(isOuterJoinOperand),
      m_scopeFlag(scopeFlag) {
    if (m_isCorrelated) {
        SetCorrelated();
    }
}

void ETSubQuery::Accept(ETNodeVisitor& visitor) {
    visitor.VisitSubQuery(this);
}

Support::orvex_wstring ETSubQuery::GetLogString() const {
    return u"ETSubQuery";
}

void ETSubQuery::OpenInput(int32_t cursorType) {
    GetOperand()->Open(cursorType);
    m_inputOpened = true;
}

void ETSubQuery::Open(int32_t cursorType) {
    if (!m_isCorrelated || m_scopeFlag) {
        OpenInput(cursorType);
    }
}

void ETSubQuery::Close() {
    GetOperand()->Close();
    m_inputOpened = false;
}

void ETSubQuery::Reset() {
    if (!m_isCorrelated) {
        GetOperand()->Reset();
        return;
    }
    // Opened again by the next move rather than here: an input that reads itself whole at open (a
    // DISTINCT, GROUP BY or UNION body) would read the outer values before the outer row they come
    // from is current, as when a cache over the outer query resets it after reading its last row.
    GetOperand()->Close();
    m_inputOpened = false;
}

bool ETSubQuery::RetrieveData(uint16_t column, ETDataRequest& request) {
    if (!m_isOuterJoinOperand || m_lastMoveFoundRow) {
        return GetOperand()->RetrieveData(column, request);
    }
    if (column >= GetColumnCount()) {
        ThrowSEInvalidArgument("ETree\\Relational\\ETSubQuery", __LINE__);
    }
    request.GetSqlData()->SetNull(true);
    return false;
}

bool ETSubQuery::DoMove(ETMoveRequest& request) {
    if (m_isCorrelated && !m_inputOpened) {
        OpenInput(0);
    }
    m_lastMoveFoundRow = GetOperand()->Move(request);
    return m_lastMoveFoundRow;
}

}  // namespace Orvex::SQLEngine
