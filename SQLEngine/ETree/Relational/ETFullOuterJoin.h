// ETFullOuterJoin: the pairs the join condition accepts, every left row no right row matched with NULL
// right columns, and then every right row no left row matched with NULL left columns.
#pragma once

#include <cstdint>
#include <vector>

#include "SQLEngine/ETree/Relational/ETJoin.h"

namespace Orvex::SQLEngine {

// Keeps one flag per right row, by the row's position in the right input, so that input must give
// the same rows in the same order after every Reset.
class ETFullOuterJoin : public ETJoin {
public:
    // A null input or condition throws "InvalidArgument"; the given nodes are owned from here on.
    ETFullOuterJoin(Support::AutoPtr<ETRelationalExpr> left, Support::AutoPtr<ETRelationalExpr> right,
                    Support::AutoPtr<ETBooleanExpr> condition, const SECancelFlag* cancelFlag = nullptr);

    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return 47; }
    Support::orvex_wstring GetLogString() const override;
    void Open(int32_t cursorType) override;
    bool RetrieveData(uint16_t column, ETDataRequest& request) override {
        return RetrieveColumn(column, request, m_emittingUnmatched, !m_matched);
    }

protected:
    bool DoMove(ETMoveRequest& request) override;
    // Also forgets every match, so a new pass reports the right rows unmatched in that pass.
    void ResetLoopState() override;

private:
    void MarkSeen(int64_t position, bool matched);
    bool MoveToUnmatchedInner(ETMoveRequest& request);

    int64_t m_innerPosition = -1;
    // Grows past the size Open gave it when the right input has more rows than it said or could say.
    std::vector<uint8_t> m_matchedInner;
    bool m_emittingUnmatched = false;
};

}  // namespace Orvex::SQLEngine
