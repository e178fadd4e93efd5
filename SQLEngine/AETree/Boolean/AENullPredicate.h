// AENullPredicate: whether a row value is NULL; IS NOT NULL is an AENot above it.
#pragma once

#include "SQLEngine/AETree/AEUnaryExprT.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"

namespace Orvex::SQLEngine {

using AENullPredicateBase = AEUnaryExprT<AEBooleanExpr, AEValueList, Support::AutoPtr<AEValueList>>;

class AENullPredicate : public AENullPredicateBase {
public:
    // A null list throws "InvalidArgument"; an empty one "InvalidAET", as there is nothing to test.
    explicit AENullPredicate(Support::AutoPtr<AEValueList> values);
    AENullPredicate(const AENullPredicate& other);

    void Accept(AENodeVisitor& visitor) override;
    AENullPredicate* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    bool IsPredicate() const override;
    // The first tested value's type; nothing is stored.
    Support::SqlTypeMetadata* GetCoercedMetadata() override;
    const AENullPredicate* GetAsNullPredicate() const override;
    AENullPredicate* GetAsNullPredicate() override;
};

}  // namespace Orvex::SQLEngine
