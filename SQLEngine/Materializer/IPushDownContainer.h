// IPushDownContainer: the filters and the sort offered to one relational sub-tree while it is
// materialized, and the relations outside it that the filters evaluated below depend on.
#pragma once

#include <set>
#include <vector>

#include "SQLEngine/AETree/Relational/AESortSpec.h"

namespace Orvex::SQLEngine {

class AERelationalExpr;
class IPushDownFilter;

// A container never owns its filters, its sort or the relations it records.
class IPushDownContainer {
public:
    virtual ~IPushDownContainer() = default;

    // Records, once, a relation that a filter evaluated below reads from; a null relation throws
    // "InvalidArgument".
    virtual void AddReferencedRelation(AERelationalExpr* relation) = 0;
    // In the order they were offered.
    virtual const std::vector<IPushDownFilter*>& GetFilters() const = 0;
    // The sort offered with the filters, or null.
    virtual const std::vector<AESortSpec>* GetSort() const = 0;
    virtual const std::set<AERelationalExpr*>& GetReferencedRelations() const = 0;
};

}  // namespace Orvex::SQLEngine
