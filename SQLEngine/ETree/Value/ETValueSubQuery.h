// ETValueSubQuery: a scalar subquery used as a value: column 0 of the subquery's only row, NULL when it
// has none.
#pragma once

#include <cstdint>

#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Relational/ETRelationalExpr.h"
#include "SQLEngine/ETree/Value/ETValueExpr.h"
#include "Support/AutoPtr.h"

namespace Orvex::Support {
class SqlTypeMetadata;
}  // namespace Orvex::Support

namespace Orvex::SQLEngine {

// Not correlated, the value is read whole once per Open and every piece a reader asks for is served
// from that copy; Reset keeps it. Correlated, every read runs the subquery again for the outer row
// current then. A second row throws "InvalidValueSubQuery" (at Open when not correlated).
// The subquery is not a child: a walk of the tree stays out of it.
class ETValueSubQuery : public ETValueExpr {
public:
    // The value type is copied. A null subquery throws "InvalidArgument".
    ETValueSubQuery(Support::AutoPtr<ETRelationalExpr> subquery, const Support::SqlTypeMetadata& valueType,
                    bool isCorrelated);

    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return 37; }
    uint64_t GetNumChildren() const override { return 0; }
    // Throws "InvalidOperation".
    ETNode* GetChild(uint64_t index) override;
    Support::orvex_wstring GetLogString() const override;
    void Open() override;
    void Close() override { m_subquery->Close(); }
    bool IsOpen() const override;
    void Reset() override;
    bool RetrieveData(ETDataRequest& request) override;

private:
    // Opens the subquery and moves to its first row; false when it has none.
    bool OpenAtFirstRow();
    // Throws when the subquery has another row.
    void RefuseSecondRow();
    bool ServeCached(ETDataRequest& request) const;

    Support::AutoPtr<ETRelationalExpr> m_subquery;
    ETDataRequest m_cache;
    bool m_isCorrelated;
};

}  // namespace Orvex::SQLEngine
