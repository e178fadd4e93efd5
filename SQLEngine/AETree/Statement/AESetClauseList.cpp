#include "SQLEngine/AETree/Statement/AESetClauseList.h"

#include <set>

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SESqlErrorException.h"

namespace Orvex::SQLEngine {

void AESetClauseList::Accept(AENodeVisitor& visitor) {
    visitor.VisitSetClauseList(this);
}

AESetClauseList* AESetClauseList::Clone() const {
    return new AESetClauseList(*this);
}

AENodeType AESetClauseList::GetNodeType() const {
    return AE_NT_SET_CLAUSE_LIST;
}

Support::orvex_wstring AESetClauseList::GetLogString() const {
    return Support::orvex_wstring(u"AESetClauseList");
}

const AESetClauseList* AESetClauseList::GetAsSetClauseList() const {
    return this;
}

AESetClauseList* AESetClauseList::GetAsSetClauseList() {
    return this;
}

// Names come from the resolved columns, so two spellings of one column are caught as well.
void AESetClauseList::Validate() {
    std::set<std::u16string> names;
    const uint64_t count = GetNumChildren();
    for (uint64_t i = 0; i < count; ++i) {
        Support::orvex_wstring name;
        GetChild(i)->GetAsSetClause()->GetLeftOperand()->GetName(name);
        if (!names.insert(name.GetAsWString()).second) {
            throw SESqlErrorException(SESqlError(SESqlErrorId::DuplicatedUpdateColumnName), {name});
        }
    }
    AENode::Validate();
}

}  // namespace Orvex::SQLEngine
