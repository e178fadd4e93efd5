// SQLizerSyntheticScope: a derived table the generator adds around a node that the server cannot take
// where it stands (a nested join or product, a filter on a join operand, a UNION written as UNION ALL
// under SELECT DISTINCT).
#pragma once

#include <string>

#include "Driver/SQLizer/SQLizerScope.h"

namespace Orvex::SparkODBC {

class SQLizerSyntheticScope : public SQLizerScope {
public:
    // A join operand (a nested join or product, or a filter) is parenthesised as a whole; any other
    // node has its source parenthesised.
    SQLizerSyntheticScope(SQLizerScopeTracker* tracker, SQLizerScope* parent, SQLEngine::AENode* node,
                          const std::string& alias, bool isJoinOperand);
    ~SQLizerSyntheticScope() override;

    bool IsParenthesized() const override;
    bool IsSourceParenthesized() const override;
    bool IsSynthetic() const override;

    SQLEngine::AENode* GetNode() const { return m_node; }
    const std::string& GetAlias() const { return m_alias; }
    bool IsWriteDistinct() const { return m_writeDistinct; }
    // A join operand has no select list of its own: it selects only the columns the blocks outside
    // read, each under the alias they read it by.
    bool IsJoinOperand() const { return m_isParenthesized; }
    void SetWriteDistinct() { m_writeDistinct = true; }

private:
    SQLEngine::AENode* m_node;
    std::string m_alias;
    bool m_writeDistinct = false;
    bool m_isParenthesized;
    bool m_isSourceParenthesized;
};

}  // namespace Orvex::SparkODBC
