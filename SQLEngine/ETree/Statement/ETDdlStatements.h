// The roots of CREATE and DROP TABLE and INDEX. They hold what the algebra tree settled, check at each
// execution once more that the object does or does not exist, and leave the work to the data engine
// (tables) or to the table's result (indexes). None reports a row count.
#pragma once

#include <cstdint>

#include "SQLEngine/DSIExt/DSIExtIndexColumn.h"
#include "SQLEngine/ETree/Statement/ETRowCountStatement.h"
#include "Support/SharedPtr.h"
#include "Support/orvex_wstring.h"

namespace Orvex::SQLEngine {

class DSIExtDataEngineContext;
class DSIExtResultSet;
class IIndexMetadata;
class TableSpecification;

// The common shape: no children, no row count.
class ETDdlStatement : public ETRowCountStatement {
public:
    uint64_t GetNumChildren() const override { return 0; }
    int64_t GetRowCount() override { return -1; }
};

class ETCreateTableStatement : public ETDdlStatement {
public:
    // The context is not owned and must outlive the node. A null specification throws
    // "InvalidArgument".
    ETCreateTableStatement(DSIExtDataEngineContext* context,
                           Support::SharedPtr<TableSpecification> specification);
    ~ETCreateTableStatement() override;

    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return 75; }
    // Throws "InvalidArgument": the statement has no children.
    ETNode* GetChild(uint64_t index) override;
    Support::orvex_wstring GetLogString() const override;
    // An existing table of the name throws "TableOrViewAlreadyExists".
    void Execute() override;

private:
    DSIExtDataEngineContext* m_context;
    Support::SharedPtr<TableSpecification> m_specification;
};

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

class ETCreateIndexStatement : public ETDdlStatement {
public:
    // The index columns are copied over the same table columns; the table is shared. A null table
    // throws "InvalidArgument".
    ETCreateIndexStatement(const Support::orvex_wstring& indexName, const DSIExtIndexColumnList& columns,
                           const Support::orvex_wstring& indexType, bool isUnique,
                           Support::SharedPtr<DSIExtResultSet> table, DSIExtDataEngineContext* context);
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
    DSIExtDataEngineContext* m_context;
};

class ETDropIndexStatement : public ETDdlStatement {
public:
    // A null table throws "InvalidArgument".
    ETDropIndexStatement(const Support::orvex_wstring& indexName, Support::SharedPtr<DSIExtResultSet> table,
                         DSIExtDataEngineContext* context);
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
    DSIExtDataEngineContext* m_context;
};

}  // namespace Orvex::SQLEngine
