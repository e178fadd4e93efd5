#include "SQLEngine/AEProcessor/AEBuilder/Value/AESelectListBuilder.h"

#include <utility>

#include "SQLEngine/AEProcessor/AEBuilder/AEBuilderUtilities.h"
#include "SQLEngine/AEProcessor/AEBuilder/AEColumnIterator.h"
#include "SQLEngine/AEProcessor/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AEProcessor/AEBuilder/Value/AEValueExprBuilder.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AERename.h"
#include "SQLEngine/AETree/Value/QualifiedColumnName.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"

namespace Orvex::SQLEngine {

using Support::orvex_wstring;
using Support::SharedPtr;

namespace {

constexpr const char* kSelectListBuilderUnit = "AEBuilder\\Value\\AESelectListBuilder";

orvex_wstring GetStarQualifierPart(const PSParseNode* node) {
    return node->GetDataType() == PS_DT_NULL ? AEBuilderUtilities::GetEmptyName() : node->GetStringValue();
}

}  // namespace

void AESelectListBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* node) {
    if (node->GetNonTerminalType() != PS_NT_SELECT_LIST) {
        ThrowSEInvalidParseTree(kSelectListBuilderUnit, __LINE__);
    }
    m_result.reset(new AEValueList());
    const uint64_t count = node->GetChildCount();
    m_result->Reserve(count);
    for (uint64_t i = 0; i < count; ++i) {
        PSParseNode* item = node->GetChild(i);
        if (item->GetDataType() != PS_DT_NONTERMINAL) {
            ThrowSEInvalidParseTree(kSelectListBuilderUnit, __LINE__);
        }
        if (item->GetNonTerminalType() == PS_NT_COLUMN_REFERENCE) {
            ExpandAsterisk(item);
        } else if (item->GetNonTerminalType() == PS_NT_DERIVED_COLUMN) {
            m_result->AddNode(BuildDerivedColumn(item));
        } else {
            ThrowSEInvalidParseTree(kSelectListBuilderUnit, __LINE__);
        }
    }
    if (m_result->GetNumChildren() == 0) {
        ThrowSEInvalidParseTree(kSelectListBuilderUnit, __LINE__);
    }
}

SharedPtr<AEValueExpr> AESelectListBuilder::BuildDerivedColumn(PSParseNode* node) {
    if (node->GetChildCount() != 2) {
        ThrowSEInvalidParseTree(kSelectListBuilderUnit, __LINE__);
    }
    SharedPtr<AEValueExpr> value = AEValueExprBuilder(GetQueryScope()).Build(node->GetChild(0));
    const PSParseNode* alias = node->GetChild(1);
    if (alias->GetDataType() == PS_DT_NULL) {
        return value;
    }
    return SharedPtr<AEValueExpr>(new AERename(std::move(value), alias->GetStringValue()));
}

void AESelectListBuilder::ExpandAsterisk(PSParseNode* node) {
    if (node->GetChildCount() != 4) {
        ThrowSEInvalidParseTree(kSelectListBuilderUnit, __LINE__);
    }
    AEQueryScope* scope = GetQueryScope();
    const bool hasTable = node->GetChild(2)->GetDataType() != PS_DT_NULL;
    if (!hasTable) {
        if (node->GetChild(0)->GetDataType() != PS_DT_NULL ||
            node->GetChild(1)->GetDataType() != PS_DT_NULL) {
            ThrowSEInvalidParseTree(kSelectListBuilderUnit, __LINE__);
        }
        // A star over a block without tables names nothing; the user hears of it as a column not found
        // rather than as an internal fault.
        if (scope->GetTableSymbols().GetRelationCount() == 0) {
            throw SESqlErrorException(SESqlError(SESqlErrorId::ColumnNotFound), {orvex_wstring(u"*")});
        }
        AddColumns(scope->GetColumnIterator());
        return;
    }
    QualifiedColumnName qualifier{GetStarQualifierPart(node->GetChild(0)),
                                  GetStarQualifierPart(node->GetChild(1)),
                                  node->GetChild(2)->GetStringValue(), orvex_wstring(u"*")};
    AEUtils::CheckCatalogAndSchemaSupport(scope->GetContext(), qualifier.m_catalogName,
                                          qualifier.m_schemaName, false);
    AddColumns(scope->GetColumnIterator(qualifier));
}

void AESelectListBuilder::AddColumns(AEColumnIterator iterator) {
    m_result->Reserve(m_result->GetNumChildren() + iterator.GetRemainingCount());
    while (iterator.HasMore()) {
        AEColumnInfo info = iterator.Next();
        info.m_queryScope = GetQueryScope();
        m_result->AddNode(SharedPtr<AEValueExpr>(new AEColumn(info)));
    }
}

}  // namespace Orvex::SQLEngine
