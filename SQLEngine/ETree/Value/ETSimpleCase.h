// ETSimpleCase: CASE operand WHEN value THEN result ... ELSE result END.
#pragma once

#include <cstdint>
#include <vector>

#include "SQLEngine/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/ETree/Value/ETValueExpr.h"
#include "SQLEngine/ETree/Value/ETValueList.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Orvex::DSI {
struct DSIColumnMetadata;
}  // namespace Orvex::DSI

namespace Orvex::Support {
class IWarningListener;
class SqlTypeMetadata;
}  // namespace Orvex::Support

namespace Orvex::SQLEngine {

class ETCachedValueExpr;
class ETSimpleWhenClause;
class ICollatorFactory;
class IFunctorFactory;

// What the equality comparisons of a simple CASE are made with; none is owned.
struct ETSimpleCaseServices {
    IFunctorFactory* functorFactory = nullptr;
    ICollatorFactory* collatorFactory = nullptr;
    // Hears the conversion of the operand to a clause's comparison type.
    Support::IWarningListener* warningListener = nullptr;
    // Engine property 0: an empty character value counts as NULL.
    bool isEmptyNull = false;
};

// The value of the first clause whose WHEN value equals the operand, else the ELSE value. The operand
// is read once per value, however many clauses compare it. WHEN NULL never matches, as x = NULL is
// unknown: such a clause gets no comparison.
class ETSimpleCase : public ETValueExpr {
public:
    // Every entry of the list must be an ETSimpleWhenClause, with one comparison type and one column
    // record (its collation) per clause, in clause order. A missing operand or list, an entry of
    // another kind or lists of other lengths throw "InvalidArgument"; the comparison factory's refusals
    // pass through. A missing ELSE value reads as NULL.
    ETSimpleCase(Support::SharedPtr<ETValueExpr> operand, Support::AutoPtr<ETValueList> clauses,
                 Support::SharedPtr<ETValueExpr> elseValue, const ETSimpleCaseServices& services,
                 const Support::SqlTypeMetadata& operandType,
                 const std::vector<Support::AutoPtr<Support::SqlTypeMetadata>>& comparisonTypes,
                 const std::vector<Support::AutoPtr<DSI::DSIColumnMetadata>>& clauseColumns);
    ~ETSimpleCase() override;

    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return 33; }
    uint64_t GetNumChildren() const override { return 2; }
    // 0 the clause list, any other index the ELSE value.
    ETNode* GetChild(uint64_t index) override;
    Support::orvex_wstring GetLogString() const override;
    void Open() override;
    void Close() override;
    bool IsOpen() const override;
    void Reset() override;
    bool RetrieveData(ETDataRequest& request) override;

private:
    Support::SharedPtr<ETValueExpr> m_operand;
    // Null for a WHEN NULL clause.
    std::vector<Support::AutoPtr<ETBooleanExpr>> m_comparisons;
    Support::SharedPtr<ETValueExpr> m_elseValue;
    Support::AutoPtr<ETValueList> m_clauses;
    // m_operand itself, typed.
    ETCachedValueExpr* m_cachedOperand;
};

}  // namespace Orvex::SQLEngine
