// The preparers of SODataRetrieverFactory: one class per value kind, since what a preparer checks and
// records depends only on the member that carries the column's values.
#include <cstddef>

#include "Driver/Retrieval/SODataRetrieverChoice.h"
#include "Driver/Retrieval/SODataRetrieverFactory.h"

namespace Orvex::SparkODBC {

namespace {

template <SOValueKind Kind>
class SOColumnPreparerT final : public SOColumnPreparer {
public:
    SOColumnPreparerT(SORowBlock* in_block, uint16_t in_column) : m_block(in_block), m_column(in_column) {}

    // Records the bitmap's length for readers that test NULL by the block's position. Whether the
    // columns hold as many values as the block has rows was settled when the reply was received.
    void PrepareColumn() override {
        const auto& columns = m_block->fetchResponse.results.columns;
        if (m_column >= columns.size()) {
            SOThrowRowSetShapeError(m_column);
        }
        const auto& member = SOColumnarMember<Kind>(columns[m_column]);
        if (m_block->nullBitmapLengths.size() <= m_column) {
            m_block->nullBitmapLengths.resize(static_cast<size_t>(m_column) + 1, 0);
        }
        m_block->nullBitmapLengths[m_column] = member.nulls.size();
    }

private:
    SORowBlock* m_block;
    uint16_t m_column;
};

template <SOValueKind Kind>
Support::AutoPtr<SOColumnPreparer> MakePreparer(SORowBlock* in_block, uint16_t in_column) {
    return Support::AutoPtr<SOColumnPreparer>(new SOColumnPreparerT<Kind>(in_block, in_column));
}

bool IsTextOnlyTarget(int32_t in_targetType) {
    return in_targetType == Support::TDW_SQL_TYPE_DATE || in_targetType == Support::TDW_SQL_TYPE_TIMESTAMP ||
           (in_targetType >= Support::TDW_SQL_INTERVAL_DAY &&
            in_targetType <= Support::TDW_SQL_INTERVAL_YEAR_TO_MONTH);
}

bool HasColumnarRetriever(int32_t in_targetType) {
    return in_targetType >= Support::TDW_SQL_CHAR &&
           in_targetType <= Support::TDW_SQL_INTERVAL_YEAR_TO_MONTH &&
           in_targetType != Support::TDW_SQL_NUMERIC && in_targetType != Support::TDW_SQL_TYPE_TIME;
}

}  // namespace

Support::AutoPtr<SOColumnPreparer> CreateColumnPreparer(SOValueKind in_kind, int32_t in_targetType,
                                                        SORowBlock* in_block, uint16_t in_column) {
    if (!HasColumnarRetriever(in_targetType)) {
        SOThrowRetrievalError("QuarnUnknownType");
    }
    if (IsTextOnlyTarget(in_targetType)) {
        SORequireTextKind(in_kind, in_targetType);
    }
    switch (in_kind) {
    case SO_VK_BOOL:
        return MakePreparer<SO_VK_BOOL>(in_block, in_column);
    case SO_VK_INT8:
        return MakePreparer<SO_VK_INT8>(in_block, in_column);
    case SO_VK_INT16:
        return MakePreparer<SO_VK_INT16>(in_block, in_column);
    case SO_VK_INT32:
        return MakePreparer<SO_VK_INT32>(in_block, in_column);
    case SO_VK_INT64:
        return MakePreparer<SO_VK_INT64>(in_block, in_column);
    case SO_VK_DOUBLE64:
        return MakePreparer<SO_VK_DOUBLE64>(in_block, in_column);
    case SO_VK_STRING:
        return MakePreparer<SO_VK_STRING>(in_block, in_column);
    case SO_VK_BINARY:
        return MakePreparer<SO_VK_BINARY>(in_block, in_column);
    default:
        SOThrowRetrievalError("QuarnUnknownType");
    }
}

}  // namespace Orvex::SparkODBC
