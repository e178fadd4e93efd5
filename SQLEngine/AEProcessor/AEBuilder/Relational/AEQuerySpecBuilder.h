// AEQuerySpecBuilder: one SELECT ... FROM ... WHERE ... GROUP BY ... HAVING block as a relational tree:
// builds the clauses in a fixed order, folds aggregates and grouping expressions into an aggregate
// node, resolves ORDER BY keys against the select list, names unnamed columns, and places DISTINCT and
// TOP.
#pragma once

#include <cstdint>
#include <map>

#include "SQLEngine/AEProcessor/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/Relational/AESortSpec.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

class AEQuerySpecBuilder : public AEBuilderBaseT<AERelationalExpr, Support::AutoPtr<AERelationalExpr>> {
public:
    // A null scope throws "InvalidArgument". The scope keeps the block's sort keys, counters and
    // flags for the caller after the build.
    explicit AEQuerySpecBuilder(AEQueryScope* scope);

    // A PS_NT_SELECT_STATEMENT.
    void VisitNonTerminalParseNode(PSNonTerminalParseNode* node) override;

private:
    void BuildWhereClause(PSParseNode* node);
    void BuildGroupByClause(PSParseNode* node, PSParseNode* selectList);
    void BuildHavingClause(PSParseNode* node);
    void BuildSelectList(PSParseNode* node);
    void BuildOrderByList(PSParseNode* node);
    void ResolveSortColumn(AESortSpec& spec, AEValueExpr* key);
    void BuildAggregation();
    void NameUnnamedColumns();
    void BuildSelectLimit(PSParseNode* node);

    Support::AutoPtr<AEValueList> m_groupingList;
    std::map<uint64_t, uint64_t> m_groupingMap;
    Support::AutoPtr<AEBooleanExpr> m_havingCondition;
    Support::AutoPtr<AEValueList> m_selectList;
};

}  // namespace Orvex::SQLEngine
