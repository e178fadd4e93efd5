#include "SQLEngine/AETree/Statement/AESetClauseList.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <string_view>

#include "SQLEngine/AETree/AEInlineBufferT.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SESqlErrorException.h"

namespace Orvex::SQLEngine {

using Support::orvex_wstring;

namespace {

// A few clauses are compared pairwise with no allocation; past this many a set keeps the comparisons
// from growing with the square of the count.
constexpr uint64_t kPairwiseClauseLimit = 8;

// Read in place: the clauses outlive the check, and a copy of a shared name costs two atomic updates.
const orvex_wstring& ClauseColumnName(AESetClauseList& clauses, uint64_t index) {
    return clauses.GetChild(index)->GetAsSetClause()->GetLeftOperand()->ReadName();
}

// Equal as texts, a NULL name equal to the empty one.
std::u16string_view TextOf(const orvex_wstring& name) {
    return std::u16string_view(name.GetConstBuffer(), static_cast<size_t>(name.GetLength()));
}

}  // namespace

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

// Names come from the resolved columns, so two spellings of one column are caught as well. Either way
// the first clause whose column an earlier clause names is the one reported. Each name is read once:
// reading one goes through several calls.
void AESetClauseList::Validate() {
    const uint64_t count = GetNumChildren();
    AEInlineBufferT<std::u16string_view, kPairwiseClauseLimit> earlier;
    std::set<std::u16string_view> seen;
    for (uint64_t i = 0; i < count; ++i) {
        const orvex_wstring& name = ClauseColumnName(*this, i);
        const std::u16string_view text = TextOf(name);
        bool repeated = false;
        if (count <= kPairwiseClauseLimit) {
            for (std::size_t j = 0; j < earlier.GetSize() && !repeated; ++j) {
                repeated = earlier[j] == text;
            }
            earlier.PushBack(text);
        } else {
            repeated = !seen.insert(text).second;
        }
        if (repeated) {
            throw SESqlErrorException(SESqlError(SESqlErrorId::DuplicatedUpdateColumnName), {name});
        }
    }
    AENode::Validate();
}

}  // namespace Orvex::SQLEngine
