// AETableRefBuilder: one element of a FROM list: a table, a derived table with its correlation name and
// column names, or a joined table.
#pragma once

#include <vector>

#include "SQLEngine/AEProcessor/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "Support/AutoPtr.h"
#include "Support/orvex_wstring.h"

namespace Orvex::SQLEngine {

class AETableRefBuilder : public AEBuilderBaseT<AERelationalExpr, Support::AutoPtr<AERelationalExpr>> {
public:
    // A null scope throws "InvalidArgument".
    explicit AETableRefBuilder(AEQueryScope* scope);

    void VisitNonTerminalParseNode(PSNonTerminalParseNode* node) override;

private:
    // Names the result (and its columns, when a column list is given) and registers it in the scope,
    // which refuses a name the block already uses.
    void ApplyCorrelationName(PSParseNode* correlationName, PSParseNode* columnNames);
    static std::vector<Support::orvex_wstring> GetColumnNameList(PSParseNode* node);
};

}  // namespace Orvex::SQLEngine
