// AEInPredicate: a row value tested against a list of values or the rows of a subquery; it fixes once
// the type and column attributes in which they are compared.
#pragma once

#include "SQLEngine/AETree/AEBinaryExprT.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

class DSIExtDataEngineContext;

using AEInPredicateBase = AEBinaryExprT<AEBooleanExpr, AEValueList, AENode, Support::AutoPtr<AEValueList>,
                                        Support::AutoPtr<AENode>>;

class AEInPredicate : public AEInPredicateBase {
public:
    // The right operand is a value list or a subquery node; anything else, or no item to compare
    // with, throws "InvalidAET". Types that cannot be compared throw their SQL error (15, 17 or 35)
    // unless the data engine's coercion handler chose the type.
    AEInPredicate(DSIExtDataEngineContext* context, Support::AutoPtr<AEValueList> left,
                  Support::AutoPtr<AENode> right);
    AEInPredicate(const AEInPredicate& other);

    void Accept(AENodeVisitor& visitor) override;
    AEInPredicate* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    bool IsPredicate() const override;
    void UpdateMetadata(DSIExtDataEngineContext* context) override;
    const AEInPredicate* GetAsInPredicate() const override;
    AEInPredicate* GetAsInPredicate() override;

private:
    void InitializeMetadata(DSIExtDataEngineContext* context);
};

}  // namespace Orvex::SQLEngine
