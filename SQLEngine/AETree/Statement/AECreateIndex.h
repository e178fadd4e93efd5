// AECreateIndex: CREATE [UNIQUE] INDEX, with the key columns of the table the data engine opened.
#pragma once

#include <cstdint>

#include "SQLEngine/AETree/AETerminalExprT.h"
#include "SQLEngine/AETree/Statement/AERowCountStatement.h"
#include "SQLEngine/DSIExt/DSIExtIndexColumn.h"
#include "SQLEngine/DSIExt/DSIExtResultSet.h"
#include "Support/SharedPtr.h"
#include "Support/orvex_wstring.h"

namespace Orvex::SQLEngine {

class AECreateIndex : public AETerminalExprT<AERowCountStatement> {
public:
    // The columns are taken over, in the statement's order; each names a column of the table. The
    // index type is the text of the statement's index-type clause, empty without one.
    AECreateIndex(const Support::orvex_wstring& indexName, DSIExtIndexColumnList indexColumns,
                  const Support::orvex_wstring& indexType, int32_t isUnique,
                  Support::SharedPtr<DSIExtResultSet> table);
    ~AECreateIndex() override;

    void Accept(AENodeVisitor& visitor) override;
    // Copies the key columns (over the same table columns) and shares the table.
    AECreateIndex* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    const AECreateIndex* GetAsCreateIndex() const override;
    AECreateIndex* GetAsCreateIndex() override;

    const Support::orvex_wstring& GetIndexName() const { return m_indexName; }
    const DSIExtIndexColumnList& GetIndexColumns() const { return m_indexColumns; }
    const Support::orvex_wstring& GetIndexType() const { return m_indexType; }
    // Non-zero for CREATE UNIQUE INDEX.
    int32_t IsUnique() const { return m_isUnique; }
    Support::SharedPtr<DSIExtResultSet> GetTable() const { return m_table; }

private:
    Support::orvex_wstring m_indexName;
    DSIExtIndexColumnList m_indexColumns;
    Support::orvex_wstring m_indexType;
    int32_t m_isUnique;
    Support::SharedPtr<DSIExtResultSet> m_table;
};

}  // namespace Orvex::SQLEngine
