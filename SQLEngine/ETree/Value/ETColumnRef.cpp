#include "SQLEngine/ETree/Value/ETColumnRef.h"

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/ETree/Relational/ETRelationalExpr.h"
#include "SQLEngine/SEUtils.h"

namespace Orvex::SQLEngine {

using Support::orvex_wstring;

namespace {

constexpr const char* kETColumnRefUnit = "ETree\\Value\\ETColumnRef";

}  // namespace

ETColumnRef::ETColumnRef(ETRelationalExpr* relation, uint16_t column)
    : m_relation(relation), m_column(column) {
    if (relation == nullptr) {
        ThrowSEInvalidArgument(kETColumnRefUnit, __LINE__);
    }
}

void ETColumnRef::Accept(ETNodeVisitor& visitor) {
    visitor.VisitColumnRef(this);
}

ETNode* ETColumnRef::GetChild(uint64_t) {
    ThrowSEInvalidOperation("GetChild", kETColumnRefUnit, __LINE__);
}

orvex_wstring ETColumnRef::GetLogString() const {
    return SEUtils::GetColumnLogString(u"ETColumnRef: ", *m_relation->GetColumn(m_column), m_column,
                                       [this] { return m_relation->GetLogString(); });
}

bool ETColumnRef::RetrieveData(ETDataRequest& request) {
    return m_relation->RetrieveData(m_column, request);
}

}  // namespace Orvex::SQLEngine
