#include "SQLEngine/ETree/Relational/ETDummyTable.h"

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kETDummyTableUnit = "ETree\\Relational\\ETDummyTable";
}  // namespace

void ETDummyTable::Accept(ETNodeVisitor& visitor) {
    visitor.VisitDummyTable(this);
}

ETNode* ETDummyTable::GetChild(uint64_t) {
    ThrowSEInvalidOperation("GetChild", kETDummyTableUnit, __LINE__);
}

Support::orvex_wstring ETDummyTable::GetLogString() const {
    return u"ETDummyTable";
}

bool ETDummyTable::RetrieveData(uint16_t, ETDataRequest& request) {
    request.GetSqlData()->SetNull(true);
    return false;
}

void ETDummyTable::GetBookmark(void*) {
    ThrowSEInvalidOperation("GetBookmark", kETDummyTableUnit, __LINE__);
}

bool ETDummyTable::GotoBookmark(const void*) {
    ThrowSEInvalidOperation("GotoBookmark", kETDummyTableUnit, __LINE__);
}

bool ETDummyTable::DoMove(ETMoveRequest&) {
    if (m_rowDelivered) {
        return false;
    }
    m_rowDelivered = true;
    return true;
}

}  // namespace Orvex::SQLEngine
