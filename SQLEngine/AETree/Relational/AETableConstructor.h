// AETableConstructor: one row of a VALUES list; output column i is the row's value i. A list of
// several rows is a chain of unions over one constructor per row.
#pragma once

#include "SQLEngine/AETree/AEUnaryExprT.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"

namespace Orvex::SQLEngine {

using AETableConstructorBase = AEUnaryExprT<AERelationalExpr, AEValueList, Support::AutoPtr<AEValueList>>;

class AETableConstructor : public AETableConstructorBase {
public:
    // A null list throws "InvalidArgument".
    explicit AETableConstructor(Support::AutoPtr<AEValueList> values);
    AETableConstructor(const AETableConstructor& other);

    void Accept(AENodeVisitor& visitor) override;
    AETableConstructor* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    const AETableConstructor* GetAsTableConstructor() const override;
    AETableConstructor* GetAsTableConstructor() override;
    // "InvalidAET" while the list is taken; GetColumn past the count throws "InvalidArgument".
    uint16_t GetColumnCount() override;
    DSI::IColumn* GetColumn(uint16_t index) override;
    void SetDataNeeded(uint16_t column, bool isNeeded) override;

private:
    AEValueList* RequireValues() const;
};

}  // namespace Orvex::SQLEngine
