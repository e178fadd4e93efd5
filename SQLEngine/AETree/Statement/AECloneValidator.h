// AECloneValidator: rebinds the column references of a freshly copied statement to the copied
// relations, which a node's copy constructor cannot do because it copies back-pointers as they are.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "SQLEngine/AETree/AENodeVisitor.h"

namespace Orvex::SQLEngine {

class AERelationalExpr;
class AEStatement;

// Used once, by the Clone of a statement, on the copy it just made. The walk keeps its own stack, so
// a tree of any depth (a long OR chain, a large VALUES list) is validated in constant call depth.
class AECloneValidator : public AENodeVisitor {
public:
    AECloneValidator() = default;

    // Relations must be met before the columns that name them, which the builders' trees ensure. A
    // column whose relation is missing or was never met, a relation that is no copy, and DDL
    // statements raise; the copy may then be partly rebound and the caller destroys it.
    void Validate(AEStatement* copy);

    // Records relation as the copy of its copy source.
    void RegisterRelation(AERelationalExpr* relation);

    void VisitColumn(AEColumn* node) override;
    void VisitProxyColumn(AEProxyColumn* node) override;
    void VisitIntersect(AENode* node) override;

protected:
    // Every other node kind, by node type; a set difference is registered and walked as a union is.
    void DefaultVisit(AENode* node) override;

private:
    // Pending work: a node to visit, or (flag set) a derived table to register after its query.
    std::vector<std::pair<AENode*, bool>> m_pending;
    std::map<const void*, AERelationalExpr*> m_copies;

    void ScheduleChildren(AENode* node, uint64_t count);
    AERelationalExpr* CopyOf(const void* source, int32_t line) const;
};

}  // namespace Orvex::SQLEngine
