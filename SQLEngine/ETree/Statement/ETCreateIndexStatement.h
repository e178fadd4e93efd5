// ETCreateIndexStatement: CREATE INDEX: the table's result makes the index over its columns.
#pragma once

#include <cstdint>

#include "SQLEngine/DSIExt/DSIExtIndexColumn.h"
#include "SQLEngine/ETree/Statement/ETDdlStatement.h"
#include "Support/SharedPtr.h"
#include "Support/orvex_wstring.h"

namespace Orvex::SQLEngine {

class DSIExtResultSet;

class ETCreateIndexStatement : public ETDdlStatement {
public:
    // The index columns are copied over the same table columns; the table is shared. A null table
    // throws "InvalidArgument".
    ETCreateIndexStatement(const Support::orvex_wstring& indexName, const DSIExtIndexColumnList& columns,
                           const Support::orvex_wstring& indexType, bool isUnique,
                           Support::SharedPtr<DSIExtResultSet> table);
    ~ETCreateIndexStatement() override;

    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return 74; }
    // Throws "InvalidArgument": the statement has no children.
    ETNode* GetChild(uint64_t index) override;
    Support::orvex_wstring GetLogString() const override;
    // An index of the name, by the table's own rule for names, throws "IndexAlreadyExists".
    void Execute() override;

private:
    Support::orvex_wstring m_indexName;
    DSIExtIndexColumnList m_columns;
    Support::orvex_wstring m_indexType;
    bool m_isUnique;
    Support::SharedPtr<DSIExtResultSet> m_table;
};

}  // namespace Orvex::SQLEngine
