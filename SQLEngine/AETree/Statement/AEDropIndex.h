// AEDropIndex: DROP INDEX, with the table the data engine opened for it.
#pragma once

#include "SQLEngine/AETree/AETerminalExprT.h"
#include "SQLEngine/AETree/Statement/AERowCountStatement.h"
#include "SQLEngine/DSIExt/DSIExtResultSet.h"
#include "Support/SharedPtr.h"
#include "Support/orvex_wstring.h"

namespace Orvex::SQLEngine {

class AEDropIndex : public AETerminalExprT<AERowCountStatement> {
public:
    AEDropIndex(const Support::orvex_wstring& indexName, Support::SharedPtr<DSIExtResultSet> table);

    ~AEDropIndex() override;

    void Accept(AENodeVisitor& visitor) override;
    // Shares the table with the copy.
    AEDropIndex* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    const AEDropIndex* GetAsDropIndex() const override;
    AEDropIndex* GetAsDropIndex() override;

    const Support::orvex_wstring& GetIndexName() const { return m_indexName; }
    Support::SharedPtr<DSIExtResultSet> GetTable() const { return m_table; }

private:
    Support::orvex_wstring m_indexName;
    Support::SharedPtr<DSIExtResultSet> m_table;
};

}  // namespace Orvex::SQLEngine
