#include "SQLEngine/ETree/Relational/ETIndexedTable.h"

#include <utility>

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/DSIExt/DSIExtResultSet.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/ETree/Relational/ETMoveRequest.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kETIndexedTableUnit = "ETree\\Relational\\ETIndexedTable";
constexpr int32_t kIndexedTableMoveNext = 2;

}  // namespace

ETIndexedTable::ETIndexedTable(Support::SharedPtr<DSIExtResultSet> result,
                               Support::AutoPtr<ETBookmarkSource> source, bool isOuterJoinOperand)
    : ETTable(std::move(result), isOuterJoinOperand), m_source(std::move(source)) {
    if (!m_source) {
        ThrowSEInvalidArgument(kETIndexedTableUnit, __LINE__);
    }
}

ETIndexedTable::~ETIndexedTable() {
    if (m_isInstalled) {
        GetResultSet()->SetBookmarkSource(nullptr);
    }
}

void ETIndexedTable::Accept(ETNodeVisitor& visitor) {
    visitor.VisitIndexedTable(this);
}

ETNode* ETIndexedTable::GetChild(uint64_t index) {
    if (index != 0) {
        ThrowSEInvalidArgument(kETIndexedTableUnit, __LINE__);
    }
    return m_source.get();
}

Support::orvex_wstring ETIndexedTable::GetLogString() const {
    return u"ETIndexedTable";
}

void ETIndexedTable::Open(int32_t cursorType) {
    if (cursorType != 0) {
        ThrowSEInvalidArgument(kETIndexedTableUnit, __LINE__);
    }
    ETTable::Open(cursorType);
}

void ETIndexedTable::Close() {
    if (m_isInstalled) {
        m_isInstalled = false;
        GetResultSet()->SetBookmarkSource(nullptr);
        m_source->Close();
    }
    ETTable::Close();
}

void ETIndexedTable::AppendRow() {
    ThrowSEInvalidOperation("AppendRow", kETIndexedTableUnit, __LINE__);
}

bool ETIndexedTable::DoMove(ETMoveRequest& request) {
    if (request.m_direction != kIndexedTableMoveNext) {
        ThrowSEInvalidArgument(kETIndexedTableUnit, __LINE__);
    }
    if (!m_isInstalled) {
        // Marked first, so that a source failing as it opens is closed with the table all the same.
        m_isInstalled = true;
        m_source->Open();
        GetResultSet()->SetBookmarkSource(m_source.get());
    }
    return ETTable::DoMove(request);
}

}  // namespace Orvex::SQLEngine
