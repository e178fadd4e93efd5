// AEValueList: an ordered list of value expressions: row values, IN lists, argument lists, select,
// GROUP BY and sort-key lists.
#pragma once

#include "SQLEngine/AETree/AENodeListT.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"

namespace Orvex::SQLEngine {

class AEValueList : public AENodeListT<AENode, AEValueExpr> {
public:
    AEValueList() = default;
    AEValueList(const AEValueList& other) = default;

    void Accept(AENodeVisitor& visitor) override;
    AEValueList* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    const AEValueList* GetAsValueList() const override;
    AEValueList* GetAsValueList() override;

    // True when some element contains a dynamic parameter.
    bool ContainsParameter() const;
    // Passes the flag to every element, which passes it further down.
    void SetContainsParameter(bool containsParameter);

    const AEValueExpr* GetValue(uint64_t index) const {
        return static_cast<const AEValueExpr*>(GetChild(index));
    }
    AEValueExpr* GetValue(uint64_t index) { return static_cast<AEValueExpr*>(GetChild(index)); }
};

}  // namespace Orvex::SQLEngine
