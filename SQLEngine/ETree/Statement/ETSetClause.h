// ETSetClause and ETSetClauseList: the assignments of an UPDATE, each a new value for one column of the
// target, kept in statement order.
#pragma once

#include <cstddef>
#include <cstdint>

#include "SQLEngine/ETree/ETNodeListT.h"
#include "SQLEngine/ETree/Value/ETUnaryValueExpr.h"
#include "Support/SharedPtr.h"

namespace Orvex::SQLEngine {

class ETSetClause : public ETUnaryValueExpr {
public:
    // A null value throws "InvalidArgument".
    ETSetClause(uint16_t column, Support::SharedPtr<ETValueExpr> value);

    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return 71; }
    Support::orvex_wstring GetLogString() const override;
    // The new value, in the same request.
    bool RetrieveData(ETDataRequest& request) override;

    uint16_t GetColumnNumber() const { return m_column; }

private:
    uint16_t m_column;
};

// The indexed operations check no range: callers index the clauses they placed.
class ETSetClauseList : public ETNodeListT<ETNode, ETSetClause> {
public:
    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return 72; }
    Support::orvex_wstring GetLogString() const override;

    void OpenAll();
    void CloseAll();
    size_t GetCount() const { return GetItemCount(); }
    bool IsOpen(size_t index) const { return GetItem(index)->IsOpen(); }
    bool RetrieveData(size_t index, ETDataRequest& request) { return GetItem(index)->RetrieveData(request); }
    uint16_t GetColumnNumber(size_t index) const { return GetItem(index)->GetColumnNumber(); }
};

}  // namespace Orvex::SQLEngine
