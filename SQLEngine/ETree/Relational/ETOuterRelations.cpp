#include "SQLEngine/ETree/Relational/ETOuterRelations.h"

#include <algorithm>

#include "SQLEngine/ETree/ETTreeWalker.h"
#include "SQLEngine/ETree/Relational/ETRelationalExpr.h"
#include "SQLEngine/ETree/Value/ETColumnRef.h"

namespace Orvex::SQLEngine {

ETOuterRelations::ETOuterRelations(ETRelationalExpr* outer) {
    ETTreeWalker walker(outer);
    while (walker.HasMore()) {
        const ETNode* node = walker.GetNext();
        if (node->IsRelational()) {
            m_relations.push_back(node);
        }
    }
}

bool ETOuterRelations::Supplies(ETValueExpr* operand) const {
    const auto* column = dynamic_cast<const ETColumnRef*>(operand);
    if (column == nullptr) {
        return false;
    }
    const ETNode* relation = column->GetRelation();
    return std::find(m_relations.begin(), m_relations.end(), relation) != m_relations.end();
}

}  // namespace Orvex::SQLEngine
