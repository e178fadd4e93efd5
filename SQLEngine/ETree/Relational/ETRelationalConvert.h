// ETRelationalConvert: a row source whose columns reach the reader in other types than its input
// delivers, each through the SQL-to-SQL converter of its pair of types.
#pragma once

#include <cstdint>
#include <vector>

#include "SQLEngine/ETree/Relational/ETUnaryRelationalExpr.h"
#include "Support/AutoPtr.h"

namespace Orvex::Support {
class ISqlToSqlConverter;
class IWarningListener;
class SqlTypeMetadata;
}  // namespace Orvex::Support

namespace Orvex::SQLEngine {

class ETDataRequest;

// A column's target type is that of the reader's cell; it must not change between rows, since each
// converter is chosen at its column's first read.
class ETRelationalConvert : public ETUnaryRelationalExpr {
public:
    // One entry per output column: the input's type of that column, or null for a column that passes
    // unconverted (the types are not owned and must outlive the node). The listener is not owned;
    // null throws "InvalidArgument".
    ETRelationalConvert(const std::vector<Support::SqlTypeMetadata*>& inputTypes,
                        Support::AutoPtr<ETRelationalExpr> input, Support::IWarningListener* listener);
    ~ETRelationalConvert() override;

    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return 43; }
    Support::orvex_wstring GetLogString() const override;
    void Open(int32_t cursorType) override { GetOperand()->Open(cursorType); }
    void Close() override { GetOperand()->Close(); }
    bool IsOpen() const override { return GetOperand()->IsOpen(); }
    void Reset() override { GetOperand()->Reset(); }
    uint16_t GetColumnCount() override { return static_cast<uint16_t>(m_requests.size()); }
    int64_t GetRowCount() override { return GetOperand()->GetRowCount(); }
    bool IsOffsetSupported() override { return GetOperand()->IsOffsetSupported(); }
    // A column at or past the count throws "InvalidArgument".
    bool RetrieveData(uint16_t column, ETDataRequest& request) override;

protected:
    bool DoMove(ETMoveRequest& request) override { return GetOperand()->Move(request); }

private:
    std::vector<Support::AutoPtr<ETDataRequest>> m_requests;
    std::vector<Support::AutoPtr<Support::ISqlToSqlConverter>> m_converters;
    Support::IWarningListener* m_listener;
};

}  // namespace Orvex::SQLEngine
