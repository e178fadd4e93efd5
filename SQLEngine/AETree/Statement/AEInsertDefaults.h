// AEInsertDefaults: INSERT of one row made only of the target table's default values.
#pragma once

#include "SQLEngine/AETree/AEUnaryExprT.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Statement/AERowCountStatement.h"

namespace Orvex::SQLEngine {

using AEInsertDefaultsBase = AEUnaryExprT<AERowCountStatement, AETable, Support::AutoPtr<AETable>>;

class AEInsertDefaults : public AEInsertDefaultsBase {
public:
    // A null table throws "InvalidArgument".
    explicit AEInsertDefaults(Support::AutoPtr<AETable> table);
    AEInsertDefaults(const AEInsertDefaults& other);

    void Accept(AENodeVisitor& visitor) override;
    AEInsertDefaults* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    const AEInsertDefaults* GetAsInsertDefaults() const override;
    AEInsertDefaults* GetAsInsertDefaults() override;
};

}  // namespace Orvex::SQLEngine
