// ETCreateTableStatement: CREATE TABLE: the data engine makes the table its TableSpecification describes.
#pragma once

#include <cstdint>

#include "SQLEngine/ETree/Statement/ETDdlStatement.h"
#include "Support/SharedPtr.h"
#include "Support/orvex_wstring.h"

namespace Orvex::SQLEngine {

class DSIExtDataEngineContext;
class TableSpecification;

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

}  // namespace Orvex::SQLEngine
