// ETDropIndexStatement: DROP INDEX: the table's result drops the named index.
#pragma once

#include <cstdint>

#include "SQLEngine/ETree/Statement/ETDdlStatement.h"
#include "Support/SharedPtr.h"
#include "Support/orvex_wstring.h"

namespace Orvex::SQLEngine {

class DSIExtResultSet;

class ETDropIndexStatement : public ETDdlStatement {
public:
    // A null table throws "InvalidArgument".
    ETDropIndexStatement(const Support::orvex_wstring& indexName, Support::SharedPtr<DSIExtResultSet> table);
    ~ETDropIndexStatement() override;

    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return 76; }
    // Throws "InvalidArgument": the statement has no children.
    ETNode* GetChild(uint64_t index) override;
    Support::orvex_wstring GetLogString() const override;
    // No index of the name throws "IndexNotFound".
    void Execute() override;

private:
    Support::orvex_wstring m_indexName;
    Support::SharedPtr<DSIExtResultSet> m_table;
};

}  // namespace Orvex::SQLEngine
