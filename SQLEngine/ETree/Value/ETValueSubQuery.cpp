#include "SQLEngine/ETree/Value/ETValueSubQuery.h"

#include <cstring>
#include <utility>

#include "DSI/DSIDataUtilities.h"
#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/ETree/Relational/ETMoveRequest.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kETValueSubQueryUnit = "ETree\\Value\\ETValueSubQuery";

bool IsValueSubQueryPieced(const Support::SqlTypeMetadata& type) {
    return type.IsCharacter() || type.IsWideCharacter() || type.IsBinary();
}

}  // namespace

ETValueSubQuery::ETValueSubQuery(Support::AutoPtr<ETRelationalExpr> subquery,
                                 const Support::SqlTypeMetadata& valueType, bool isCorrelated)
    : m_subquery(std::move(subquery)),
      m_cache(const_cast<Support::SqlTypeMetadata*>(&valueType), true),
      m_isCorrelated(isCorrelated) {
    if (!m_subquery) {
        ThrowSEInvalidArgument(kETValueSubQueryUnit, __LINE__);
    }
    m_cache.SetMaxSize(-1);
    if (m_isCorrelated) {
        m_subquery->SetCorrelated();
    }
}

void ETValueSubQuery::Accept(ETNodeVisitor& visitor) {
    visitor.VisitValueSubQuery(this);
}

ETNode* ETValueSubQuery::GetChild(uint64_t) {
    ThrowSEInvalidOperation("GetChild", kETValueSubQueryUnit, __LINE__);
}

Support::orvex_wstring ETValueSubQuery::GetLogString() const {
    return Support::orvex_wstring(u"ETValueSubQuery");
}

bool ETValueSubQuery::IsOpen() const {
    return m_isCorrelated || m_subquery->IsOpen();
}

void ETValueSubQuery::Reset() {
    if (!m_isCorrelated) {
        m_subquery->Reset();
    }
}

bool ETValueSubQuery::OpenAtFirstRow() {
    m_subquery->Open(0);
    ETMoveRequest next;
    return m_subquery->Move(next);
}

void ETValueSubQuery::RefuseSecondRow() {
    ETMoveRequest next;
    if (m_subquery->Move(next)) {
        throw SESqlErrorException(SESqlError(SESqlErrorId::InvalidValueSubQuery));
    }
}

void ETValueSubQuery::Open() {
    if (m_isCorrelated) {
        return;
    }
    m_cache.ResetCell();
    m_cache.SetOffset(0);
    m_cache.SetMaxSize(-1);
    if (!OpenAtFirstRow()) {
        m_cache.GetSqlData()->SetNull(true);
        return;
    }
    m_subquery->RetrieveData(0, m_cache);
    RefuseSecondRow();
}

bool ETValueSubQuery::RetrieveData(ETDataRequest& request) {
    if (!m_isCorrelated) {
        return ServeCached(request);
    }
    m_subquery->Close();
    if (!OpenAtFirstRow()) {
        request.GetSqlData()->SetNull(true);
        return false;
    }
    const bool hasMore = m_subquery->RetrieveData(0, request);
    RefuseSecondRow();
    return hasMore;
}

bool ETValueSubQuery::ServeCached(ETDataRequest& request) const {
    Support::SqlData* kept = m_cache.GetSqlData();
    Support::SqlData* target = request.GetSqlData();
    if (kept->IsNull()) {
        target->SetNull(true);
        return false;
    }
    target->SetNull(false);
    // An empty value may have no buffer, which the copy would take for NULL.
    const char* bytes = kept->GetLength() == 0 ? "" : static_cast<const char*>(kept->GetBuffer());
    if (IsValueSubQueryPieced(*target->GetMetadata())) {
        return DSI::CopyCharStringToSqlData(bytes, static_cast<int32_t>(kept->GetLength()), target,
                                            request.GetOffset(), request.GetMaxSize());
    }
    if (target->GetLength() != kept->GetLength()) {
        ThrowSELogicError(kETValueSubQueryUnit, __LINE__);
    }
    std::memcpy(target->GetBuffer(), bytes, kept->GetLength());
    return false;
}

}  // namespace Orvex::SQLEngine
