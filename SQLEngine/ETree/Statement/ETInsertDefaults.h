// ETInsertDefaults: INSERT ... DEFAULT VALUES: one row whose every column takes its default.
#pragma once

#include <cstdint>

#include "SQLEngine/ETree/ETUnaryExprT.h"
#include "SQLEngine/ETree/Relational/ETTable.h"
#include "SQLEngine/ETree/Statement/ETRowCountStatement.h"
#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

using ETInsertDefaultsBase = ETUnaryExprT<ETRowCountStatement, ETTable, Support::AutoPtr<ETTable>>;

class ETInsertDefaults : public ETInsertDefaultsBase {
public:
    // A null target throws "InvalidArgument".
    explicit ETInsertDefaults(Support::AutoPtr<ETTable> target);

    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return 79; }
    Support::orvex_wstring GetLogString() const override;
    // A default the column cannot take whole throws "RightDataTruncation".
    void Execute() override;
    int64_t GetRowCount() override { return m_rowCount; }

private:
    int64_t m_rowCount = -1;
};

}  // namespace Orvex::SQLEngine
