#include "SQLEngine/ETree/Value/ETCachedValueExpr.h"

#include <cstring>
#include <utility>

#include "SQLEngine/AETree/SEThrow.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kETCachedValueExprUnit = "ETree\\Value\\ETCachedValueExpr";

// Whether a kept cell made for one type serves a reader of the other as a new one would: the
// child's conversions depend on all of these.
bool IsSameCellType(const Support::SqlTypeMetadata& kept, const Support::SqlTypeMetadata& asked) {
    return kept.GetTDWType() == asked.GetTDWType() && kept.GetEncoding() == asked.GetEncoding() &&
           kept.GetLength() == asked.GetLength() && kept.GetOctetLength() == asked.GetOctetLength() &&
           kept.GetPrecision() == asked.GetPrecision() && kept.GetScale() == asked.GetScale();
}

}  // namespace

ETCachedValueExpr::ETCachedValueExpr(Support::SharedPtr<ETValueExpr> child) : m_child(std::move(child)) {
    if (!m_child) {
        ThrowSEInvalidArgument(kETCachedValueExprUnit, __LINE__);
    }
    m_request.SetMaxSize(-1);
}

void ETCachedValueExpr::Accept(ETNodeVisitor& visitor) {
    m_child->Accept(visitor);
}

ETNode* ETCachedValueExpr::GetChild(uint64_t index) {
    if (index != 0) {
        ThrowSEInvalidArgument(kETCachedValueExprUnit, __LINE__);
    }
    return m_child.Get();
}

Support::orvex_wstring ETCachedValueExpr::GetLogString() const {
    return Support::orvex_wstring(u"ETCachedValueExpr");
}

void ETCachedValueExpr::Reset() {
    m_isValid = false;
    m_child->Reset();
}

void ETCachedValueExpr::Update() {
    m_isValid = false;
    m_child->Update();
}

bool ETCachedValueExpr::RetrieveData(ETDataRequest& request) {
    const int64_t offset = request.GetOffset();
    const int64_t maxSize = request.GetMaxSize();
    bool isServable = m_isValid && offset >= m_cachedOffset;
    if (isServable && m_hasMore) {
        const int64_t remaining =
            static_cast<int64_t>(m_request.GetSqlData()->GetLength()) - (offset - m_cachedOffset);
        isServable = maxSize != -1 && remaining >= maxSize;
    }
    if (!isServable) {
        // A new cell only when the reader's type differs: readers of one node keep one type, so a row
        // costs no allocation.
        Support::SqlTypeMetadata* asked = request.GetSqlData()->GetMetadata();
        if (m_request.GetSqlData() == nullptr || !IsSameCellType(*m_request.GetMetadata(), *asked)) {
            m_request.SetMetadata(asked, true);
        }
        Support::SqlData* kept = m_request.GetSqlData();
        kept->SetNull(false);
        kept->SetLength(0);
        m_request.SetOffset(offset);
        m_request.SetMaxSize(maxSize);
        m_hasMore = m_child->RetrieveData(m_request);
        m_isValid = true;
        m_cachedOffset = offset;
    }

    Support::SqlData* kept = m_request.GetSqlData();
    Support::SqlData* target = request.GetSqlData();
    if (kept->IsNull()) {
        target->SetNull(true);
        return false;
    }
    target->SetNull(false);
    const int64_t skip = offset - m_cachedOffset;
    int64_t count = static_cast<int64_t>(kept->GetLength()) - skip;
    bool hasMore = m_hasMore;
    if (count < 0) {
        count = 0;
    }
    if (maxSize != -1 && maxSize < count) {
        count = maxSize;
        hasMore = true;
    }
    target->SetLength(static_cast<uint32_t>(count));
    if (target->GetLength() != static_cast<uint32_t>(count)) {
        ThrowSELogicError(kETCachedValueExprUnit, __LINE__);
    }
    if (count != 0) {
        std::memcpy(target->GetBuffer(), static_cast<const char*>(kept->GetBuffer()) + skip,
                    static_cast<size_t>(count));
    }
    return hasMore;
}

}  // namespace Orvex::SQLEngine
