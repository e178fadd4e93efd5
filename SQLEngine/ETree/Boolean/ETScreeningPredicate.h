// ETScreeningPredicate: the part of a table's filter decided on an index entry before the table row is
// fetched; told by the relations whose columns it reads when they move, so that the bookmarks it let
// through are found again.
#pragma once

#include "SQLEngine/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/ETree/Relational/ETCacheInvalidationListener.h"
#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

// Starts invalidated: nothing was screened yet.
class ETScreeningPredicate : public ETCacheInvalidationListener {
public:
    // Takes the condition over; a null one throws "InvalidArgument".
    explicit ETScreeningPredicate(Support::AutoPtr<ETBooleanExpr> condition);
    ~ETScreeningPredicate() override;

    ETScreeningPredicate(const ETScreeningPredicate&) = delete;
    ETScreeningPredicate& operator=(const ETScreeningPredicate&) = delete;

    ETBooleanExpr* GetCondition() const { return m_condition.get(); }

private:
    Support::AutoPtr<ETBooleanExpr> m_condition;
};

}  // namespace Orvex::SQLEngine
