#include "SQLEngine/ETree/Statement/ETSearchedDelete.h"

#include <utility>

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/ETree/Statement/ETStatementUndo.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kETSearchedDeleteUnit = "ETree\\Statement\\ETSearchedDelete";
}  // namespace

ETSearchedDelete::ETSearchedDelete(Support::AutoPtr<ETTable> target,
                                   Support::AutoPtr<ETBooleanExpr> condition, const SECancelFlag* cancelFlag)
    : ETSearchedDeleteBase(std::move(target)) {
    SetSearch(std::move(condition), cancelFlag);
}

ETSearchedDelete::~ETSearchedDelete() = default;

void ETSearchedDelete::Accept(ETNodeVisitor& visitor) {
    visitor.VisitSearchedDelete(this);
}

ETNode* ETSearchedDelete::GetChild(uint64_t index) {
    if (index == 0) {
        return GetOperand();
    }
    if (index == 1) {
        return GetCondition();
    }
    ThrowSEInvalidArgument(kETSearchedDeleteUnit, __LINE__);
}

Support::orvex_wstring ETSearchedDelete::GetLogString() const {
    return u"ETSearchedDelete";
}

void ETSearchedDelete::Execute() {
    ETTable* target = GetOperand();
    RunSearch(
        *target,
        [target](ETStatementUndo& undo) {
            undo.RememberBeforeDelete();
            target->DeleteRow();
        },
        true);
}

}  // namespace Orvex::SQLEngine
