#include "SQLEngine/Materializer/ETSelfContainedFilters.h"

#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Relational/AESubQuery.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/Materializer/ETPushDownContainer.h"
#include "SQLEngine/Materializer/IPushDownFilter.h"

namespace Orvex::SQLEngine {

namespace {

// Columns of a subquery inside the condition count too: they read relations other than the derived table.
bool ReadsOtherRelation(AENode* condition, const AESubQuery* subquery) {
    for (AETreeWalker walker(condition); walker.HasMore();) {
        AENode* node = walker.GetNext();
        if (node->GetNodeType() == AE_NT_COLUMN) {
            if (node->GetAsValueExpr()->GetAsColumn()->GetNamedRelationalExpr() != subquery) {
                return true;
            }
        } else if (node->GetNodeType() == AE_NT_PROXY_COLUMN) {
            AEQueryOperation* read = node->GetAsValueExpr()->GetAsProxyColumn()->GetRelationalExpr();
            if (read == nullptr || !read->IsRelationalExpr() || read->GetAsRelationalExpr() != subquery) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

void ETSelfContainedFilters::Collect(AESubQuery* subquery, IPushDownContainer* offered,
                                     ETPushDownContainer& out) {
    if (offered == nullptr) {
        return;
    }
    for (IPushDownFilter* filter : offered->GetFilters()) {
        if (!ReadsOtherRelation(filter->GetCondition(), subquery)) {
            out.AddFilter(filter);
        }
    }
    if (offered->GetSort() != nullptr) {
        out.SetSort(offered->GetSort());
    }
}

}  // namespace Orvex::SQLEngine
