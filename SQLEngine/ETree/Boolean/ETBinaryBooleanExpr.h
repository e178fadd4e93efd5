// ETBinaryBooleanExpr: the base of the two connectives, AND and OR, over two conditions it owns.
#pragma once

#include <vector>

#include "SQLEngine/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/ETree/ETBinaryExprT.h"
#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

// An IN list or a long WHERE becomes a chain of thousands of one connective. Such a chain is opened,
// evaluated, closed and destroyed as one flat list of its terms, never by recursion, so its length
// is bounded by memory, not by the stack.
class ETBinaryBooleanExpr
    : public ETBinaryExprT<ETBooleanExpr, ETBooleanExpr, ETBooleanExpr, Support::AutoPtr<ETBooleanExpr>,
                           Support::AutoPtr<ETBooleanExpr>> {
public:
    // A null operand throws "InvalidArgument"; both given operands are deleted then.
    ETBinaryBooleanExpr(Support::AutoPtr<ETBooleanExpr> left, Support::AutoPtr<ETBooleanExpr> right);
    ~ETBinaryBooleanExpr() override;

    void Open() override;
    void Close() override;
    // Stops at the first term that is closed.
    bool IsOpen() const override;
    void Reset() override;

protected:
    // The operands, with every operand of the same connective below opened up, left to right. Made at
    // first use: the operands never change after construction.
    const std::vector<ETBooleanExpr*>& GetTerms() const;
    // The terms left to right until one answers decisive (false for AND, true for OR), which is then
    // the answer; otherwise unknown if a term was, else the other truth value. Nested two-operand
    // evaluation gives the same answers with the same terms evaluated.
    ETBoolean EvaluateTerms(ETBoolean decisive);

private:
    mutable std::vector<ETBooleanExpr*> m_terms;
};

}  // namespace Orvex::SQLEngine
