#include "SQLEngine/AEProcessor/AEBuilder/Relational/AETableConstructorListBuilder.h"

#include <utility>

#include "SQLEngine/AEProcessor/AEBuilder/Value/AERowValueListBuilder.h"
#include "SQLEngine/AETree/Relational/AETableConstructor.h"
#include "SQLEngine/AETree/Relational/AEUnion.h"
#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kTableConstructorListUnit = "AEBuilder\\Relational\\AETableConstructorListBuilder";
}  // namespace

AETableConstructorListBuilder::AETableConstructorListBuilder(AEQueryScope* scope) : AEBuilderBaseT(scope) {
    if (scope == nullptr) {
        ThrowSEInvalidArgument(kTableConstructorListUnit, __LINE__);
    }
}

// The union chain is built in a loop, earlier rows on the left, so a list of many rows costs no stack.
// Rows of unequal width are refused here, by the error a set operation of unequal operands gets,
// before the union derives columns from them.
void AETableConstructorListBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* node) {
    const uint64_t count = node->GetChildCount();
    if (count == 0) {
        ThrowSEInvalidParseTree(kTableConstructorListUnit, __LINE__);
    }
    AERowValueListBuilder rowBuilder(GetQueryScope());
    Support::AutoPtr<AERelationalExpr> chain;
    uint64_t width = 0;
    for (uint64_t i = 0; i < count; ++i) {
        Support::AutoPtr<AEValueList> row = rowBuilder.Build(node->GetChild(i));
        if (i == 0) {
            width = row->GetNumChildren();
        } else if (row->GetNumChildren() != width) {
            throw SESqlErrorException(SESqlError(SESqlErrorId::InvalidNumberColumnsSet),
                                      {Support::orvex_wstring(u"VALUES")});
        }
        Support::AutoPtr<AERelationalExpr> table(new AETableConstructor(std::move(row)));
        if (!chain) {
            chain = std::move(table);
        } else {
            chain.reset(new AEUnion(std::move(chain), std::move(table), true));
        }
    }
    m_result = std::move(chain);
}

}  // namespace Orvex::SQLEngine
