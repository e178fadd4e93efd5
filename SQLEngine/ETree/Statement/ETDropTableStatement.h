// ETDropTableStatement: DROP TABLE: the data engine drops the named table.
#pragma once

#include <cstdint>

#include "SQLEngine/ETree/Statement/ETDdlStatement.h"
#include "Support/orvex_wstring.h"

namespace Orvex::SQLEngine {

class DSIExtDataEngineContext;

class ETDropTableStatement : public ETDdlStatement {
public:
    // Names not given are empty. The context is not owned and must outlive the node.
    ETDropTableStatement(const Support::orvex_wstring& catalog, const Support::orvex_wstring& schema,
                         const Support::orvex_wstring& table, DSIExtDataEngineContext* context);

    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return 77; }
    // Throws "InvalidArgument": the statement has no children.
    ETNode* GetChild(uint64_t index) override;
    Support::orvex_wstring GetLogString() const override;
    // A missing table throws "TableOrViewNotFound".
    void Execute() override;

private:
    Support::orvex_wstring m_catalog;
    Support::orvex_wstring m_schema;
    Support::orvex_wstring m_table;
    DSIExtDataEngineContext* m_context;
};

}  // namespace Orvex::SQLEngine
