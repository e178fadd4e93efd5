// ETPushDownContainer: the push-down container of one materialize operation, living on its stack.
#pragma once

#include <set>
#include <vector>

#include "SQLEngine/Materializer/IPushDownContainer.h"

namespace Orvex::SQLEngine {

// A relation reported here climbs from container to container until one whose scope holds it: the
// scope is the set of relations of the subtree the container serves, so what is left above names the
// relations from outside that subtree.
class ETPushDownContainer : public IPushDownContainer {
public:
    explicit ETPushDownContainer(IPushDownContainer* parent);
    ETPushDownContainer(IPushDownContainer* parent, const std::set<AERelationalExpr*>& scope);

    // Not owned; null throws "InvalidArgument".
    void AddFilter(IPushDownFilter* filter);
    // Null throws "InvalidArgument", a second sort "InvalidOperation".
    void SetSort(const std::vector<AESortSpec>* sort);

    // The subtree is read more than once (the second input of a nested-loop join), so its tables must
    // keep their rows: the data source's tables are read once. Containers made below inherit it.
    void MarkRescanned() { m_isRescanned = true; }
    // The subtree is read once, into a copy that serves the rereading: its tables need not keep theirs.
    void MarkReadOnce() { m_isRescanned = false; }
    bool IsRescanned() const { return m_isRescanned; }
    // Whether the container is one that marks its subtree rescanned, or lies below one.
    static bool IsRescanned(const IPushDownContainer* container);

    void AddReferencedRelation(AERelationalExpr* relation) override;
    const std::vector<IPushDownFilter*>& GetFilters() const override { return m_filters; }
    const std::vector<AESortSpec>* GetSort() const override { return m_sort; }
    const std::set<AERelationalExpr*>& GetReferencedRelations() const override { return m_referenced; }

private:
    IPushDownContainer* m_parent;
    std::vector<IPushDownFilter*> m_filters;
    const std::vector<AESortSpec>* m_sort = nullptr;
    std::set<AERelationalExpr*> m_referenced;
    std::set<AERelationalExpr*> m_scope;
    bool m_isRescanned;
};

}  // namespace Orvex::SQLEngine
