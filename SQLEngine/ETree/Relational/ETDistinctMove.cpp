#include "SQLEngine/ETree/Relational/ETDistinctMove.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "DSI/IColumn.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/ETree/Relational/ETRowListener.h"
#include "SQLEngine/TemporaryTable/ETKeyColumnInfo.h"
#include "SQLEngine/TemporaryTable/ICellComparator.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kETDistinctMoveUnit = "ETree\\Relational\\ETDistinctMove";

}  // namespace

ETDistinctMove::ETDistinctMove(Support::AutoPtr<ETRelationalExpr> input,
                               Support::AutoPtr<DSI::ColumnsView> keyView,
                               const std::vector<uint16_t>& keyColumns, const SECancelFlag* cancelFlag,
                               DSIExtDataEngineContext& context)
    : ETUnaryRelationalExpr(std::move(input)),
      m_keyView(std::move(keyView)),
      m_keyColumns(keyColumns),
      m_cancelFlag(cancelFlag) {
    if (!m_keyView || m_keyView->GetColumnCount() == 0 ||
        m_keyView->GetColumnCount() != m_keyColumns.size()) {
        ThrowSEInvalidArgument(kETDistinctMoveUnit, __LINE__);
    }
    const uint16_t count = m_keyView->GetColumnCount();
    std::vector<ETKeyColumnInfo> keys;
    m_requests.resize(count);
    for (uint16_t i = 0; i < count; ++i) {
        DSI::IColumn* column = m_keyView->GetColumn(i);
        m_requests[i].SetMetadata(column->GetMetadata(), true);
        m_requests[i].SetMaxSize(-1);
        ETKeyColumnInfo key;
        key.m_type = m_requests[i].GetMetadata();
        key.m_collation = *column->GetCollatingSequence();
        keys.push_back(key);
    }
    m_keySet.reset(new ETKeySet(keys, context.GetCustomBehaviorProvider(), GetNullCollation(context)));
    for (KeyRow& row : m_rows) {
        row.m_values.resize(count);
        row.m_isNull.resize(count);
    }
}

ETDistinctMove::~ETDistinctMove() = default;

void ETDistinctMove::Accept(ETNodeVisitor& visitor) {
    visitor.VisitDistinctMove(this);
}

Support::orvex_wstring ETDistinctMove::GetLogString() const {
    return u"ETDistinctMove";
}

void ETDistinctMove::ClearRuns() {
    for (KeyRow& row : m_rows) {
        for (std::string& value : row.m_values) {
            value.clear();
        }
    }
    m_runLength = 0;
    m_current = 0;
    m_hasMore = true;
    m_isAtBookmark = false;
}

void ETDistinctMove::Close() {
    GetOperand()->Close();
    ClearRuns();
}

void ETDistinctMove::Reset() {
    GetOperand()->Reset();
    ClearRuns();
}

bool ETDistinctMove::ReadKeyRow(ETMoveRequest& request) {
    if (m_cancelFlag != nullptr) {
        CheckOperationCanceled(*m_cancelFlag);
    }
    m_current ^= 1;
    ETRelationalExpr* input = GetOperand();
    if (!input->Move(request)) {
        return false;
    }
    KeyRow& row = m_rows[m_current];
    for (size_t k = 0; k < m_keyColumns.size(); ++k) {
        ETDataRequest& key = m_requests[k];
        std::string& value = row.m_values[k];
        value.clear();
        key.SetOffset(0);
        bool more = true;
        while (more) {
            key.ResetCell();
            more = input->RetrieveData(m_keyColumns[k], key);
            Support::SqlData* data = key.GetSqlData();
            row.m_isNull[k] = data->IsNull();
            if (data->IsNull() || data->GetLength() == 0) {
                break;
            }
            value.append(static_cast<const char*>(data->GetBuffer()), data->GetLength());
            key.SetOffset(static_cast<int64_t>(value.size()));
        }
    }
    return true;
}

bool ETDistinctMove::IsSameRun() const {
    if (m_runLength == 0) {
        return true;
    }
    const KeyRow& a = m_rows[m_current];
    const KeyRow& b = m_rows[m_current ^ 1];
    const std::vector<ETKeySet::Entry>& entries = m_keySet->GetEntries();
    for (size_t k = 0; k < entries.size(); ++k) {
        if (a.m_isNull[k] || b.m_isNull[k]) {
            if (a.m_isNull[k] != b.m_isNull[k]) {
                return false;
            }
            continue;
        }
        const std::string& left = a.m_values[k];
        const std::string& right = b.m_values[k];
        if (entries[k].m_comparator->Compare(left.data(), static_cast<uint32_t>(left.size()), right.data(),
                                             static_cast<uint32_t>(right.size())) != 0) {
            return false;
        }
    }
    return true;
}

bool ETDistinctMove::DoMove(ETMoveRequest& request) {
    m_isAtBookmark = false;
    if (!m_hasMore) {
        return false;
    }
    m_runLength = 0;
    bool more = ReadKeyRow(request);
    while (more && IsSameRun()) {
        ++m_runLength;
        if (m_listener != nullptr) {
            m_listener->OnRow();
        }
        more = ReadKeyRow(request);
    }
    if (more) {
        // The row starts the next run: step back one row so the next move reads it again. A prior
        // move by 0 rows would leave a table's cursor where it is.
        ETMoveRequest prior{3, 1};
        GetOperand()->Move(prior);
    } else {
        m_hasMore = false;
    }
    m_current ^= 1;
    return m_runLength > 0;
}

bool ETDistinctMove::GotoBookmark(const void* in_bookmark) {
    m_isAtBookmark = true;
    return GetOperand()->GotoBookmark(in_bookmark);
}

bool ETDistinctMove::RetrieveData(uint16_t column, ETDataRequest& request) {
    const auto key = std::find(m_keyColumns.begin(), m_keyColumns.end(), column);
    if (key == m_keyColumns.end() || m_isAtBookmark) {
        return GetOperand()->RetrieveData(column, request);
    }
    const auto k = static_cast<size_t>(key - m_keyColumns.begin());
    Support::SqlData* data = request.GetSqlData();
    if (m_rows[m_current].m_isNull[k]) {
        data->SetNull(true);
        return false;
    }
    const std::string& bytes = m_rows[m_current].m_values[k];
    if (!m_keySet->GetEntries()[k].m_isVariableLength) {
        // A fixed-size value comes whole whatever piece is asked.
        std::memcpy(data->GetBuffer(), bytes.data(), bytes.size());
        data->SetNull(false);
        return false;
    }
    const size_t offset =
        std::min(bytes.size(), static_cast<size_t>(std::max<int64_t>(request.GetOffset(), 0)));
    size_t length = bytes.size() - offset;
    const bool more = request.GetMaxSize() >= 0 && length > static_cast<size_t>(request.GetMaxSize());
    if (more) {
        length = static_cast<size_t>(request.GetMaxSize());
    }
    data->SetNull(false);
    data->SetLength(static_cast<uint32_t>(length));
    if (length != 0) {
        std::memcpy(data->GetBuffer(), bytes.data() + offset, length);
    }
    return more;
}

}  // namespace Orvex::SQLEngine
