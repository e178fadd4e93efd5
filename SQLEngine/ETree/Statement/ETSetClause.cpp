#include "SQLEngine/ETree/Statement/ETSetClause.h"

#include <utility>

#include "SQLEngine/ETree/ETNodeVisitor.h"

namespace Orvex::SQLEngine {

ETSetClause::ETSetClause(uint16_t column, Support::SharedPtr<ETValueExpr> value)
    : ETUnaryValueExpr(std::move(value)), m_column(column) {}

void ETSetClause::Accept(ETNodeVisitor& visitor) {
    visitor.VisitSetClause(this);
}

Support::orvex_wstring ETSetClause::GetLogString() const {
    return u"ETSetClause";
}

bool ETSetClause::RetrieveData(ETDataRequest& request) {
    return GetOperand()->RetrieveData(request);
}

void ETSetClauseList::Accept(ETNodeVisitor& visitor) {
    visitor.VisitSetClauseList(this);
}

Support::orvex_wstring ETSetClauseList::GetLogString() const {
    return u"ETSetClauseList";
}

void ETSetClauseList::OpenAll() {
    for (size_t i = 0; i < GetItemCount(); ++i) {
        GetItem(i)->Open();
    }
}

void ETSetClauseList::CloseAll() {
    for (size_t i = 0; i < GetItemCount(); ++i) {
        GetItem(i)->Close();
    }
}

}  // namespace Orvex::SQLEngine
