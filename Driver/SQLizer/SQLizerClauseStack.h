// SQLizerClauseStack: the generator's stack of clause contexts; after a reset it holds the statement
// level, so its top is always readable while a statement is written.
#pragma once

#include <cstdint>
#include <vector>

#include "Driver/SQLizer/ClauseContext.h"

namespace Orvex::SparkODBC {

class SQLizerClauseStack {
public:
    SQLizerClauseStack() { Reset(); }

    void Reset() {
        m_codes.clear();
        m_codes.push_back(CLAUSE_STATEMENT);
    }
    void Push(int32_t code) { m_codes.push_back(code); }
    // An empty stack stays empty: an unbalanced pop must not turn into undefined behaviour.
    void Pop() {
        if (!m_codes.empty()) {
            m_codes.pop_back();
        }
    }
    // The statement level when the stack is empty.
    int32_t Top() const { return m_codes.empty() ? CLAUSE_STATEMENT : m_codes.back(); }
    size_t GetDepth() const { return m_codes.size(); }

private:
    std::vector<int32_t> m_codes;
};

}  // namespace Orvex::SparkODBC
