#include "SQLEngine/ETree/Statement/ETQuery.h"

#include <utility>

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/ETree/Relational/ETRelationalExpr.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kETQueryUnit = "ETree\\Statement\\ETQuery";
}  // namespace

ETQuery::ETQuery(Support::AutoPtr<ETRelationalExpr> child) : m_child(std::move(child)) {
    if (!m_child) {
        ThrowSEInvalidArgument(kETQueryUnit, __LINE__);
    }
}

ETQuery::~ETQuery() = default;

void ETQuery::Accept(ETNodeVisitor& visitor) {
    visitor.VisitQuery(this);
}

ETNode* ETQuery::GetChild(uint64_t index) {
    if (index != 0) {
        ThrowSEInvalidArgument(kETQueryUnit, __LINE__);
    }
    return m_child.get();
}

Support::orvex_wstring ETQuery::GetLogString() const {
    return u"ETQuery";
}

}  // namespace Orvex::SQLEngine
