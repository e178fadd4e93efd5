// ETInSQPredicate: the base of x IN (subquery), and on its own the node of an IN whose equality the
// data engine supplies as a functor.
#pragma once

#include "SQLEngine/DSIExt/DSIExtBinaryFunctor.h"
#include "SQLEngine/ETree/Boolean/ETComplexBooleanExpr.h"
#include "SQLEngine/ETree/Relational/ETMoveRequest.h"

namespace Orvex::SQLEngine {

class ETInSQPredicate : public ETComplexBooleanExpr {
public:
    // As ETComplexBooleanExpr; the functor may be null (the typed subclasses compare themselves) and
    // is bound to the two requests.
    ETInSQPredicate(Support::SqlTypeMetadata* metadata, Support::SharedPtr<ETValueExpr> left,
                    Support::AutoPtr<ETRelationalExpr> subquery,
                    Support::AutoPtr<DSIExtBinaryFunctor> functor = nullptr);

    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return 7; }
    Support::orvex_wstring GetLogString() const override;
    // True at the first row the functor finds equal; otherwise unknown if any row was, else false.
    ETBoolean Evaluate() override;

protected:
    ETMoveRequest& GetMoveRequest() { return m_moveRequest; }

private:
    ETMoveRequest m_moveRequest;
    Support::AutoPtr<DSIExtBinaryFunctor> m_functor;
};

}  // namespace Orvex::SQLEngine
