#include "SQLEngine/AEProcessor/AEBuilder/AEBuilderUtilities.h"

#include <utility>

#include "SQLEngine/AEProcessor/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AEProcessor/AEBuilder/Value/AEValueExprBuilder.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Relational/AETopNSort.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/AETree/Value/QualifiedColumnNameView.h"
#include "SQLEngine/Parser/PSParseNode.h"

namespace Orvex::SQLEngine {

using Support::orvex_wstring;

namespace {

constexpr const char* kBuilderUtilitiesUnit = "AEBuilder\\AEBuilderUtilities";

}  // namespace

QualifiedColumnNameView AEBuilderUtilities::GetColumnReferenceNames(DSIExtDataEngineContext* context,
                                                                    PSParseNode* columnReference,
                                                                    orvex_wstring& io_catalog,
                                                                    orvex_wstring& io_schema) {
    if (columnReference->GetChildCount() != 4) {
        ThrowSEInvalidParseTree(kBuilderUtilitiesUnit, __LINE__);
    }
    // In the order of the reference's children; a part not written is the empty name itself, which
    // the qualifier test below then knows without reading it.
    const orvex_wstring* const empty = &GetEmptyName();
    const orvex_wstring* names[4];
    PSDataType types[4];
    for (uint64_t i = 0; i < 4; ++i) {
        const PSParseNode* part = columnReference->GetChild(i);
        types[i] = part->GetDataType();
        names[i] = types[i] == PS_DT_IDENTIFIER ? &part->GetStringValue() : empty;
    }
    // A star counts only behind a table qualifier (t.*); an unqualified star names no column.
    if (types[3] == PS_DT_FLAG && names[2]->GetLength() != 0) {
        static const orvex_wstring s_star = [] {
            orvex_wstring text(u"*");
            text.MakeLasting();
            return text;
        }();
        names[3] = &s_star;
    }
    // Without a catalog or schema written there is nothing to fit, and most references name neither.
    if ((names[0] != empty && names[0]->GetLength() != 0) ||
        (names[1] != empty && names[1]->GetLength() != 0)) {
        io_catalog = *names[0];
        io_schema = *names[1];
        AEUtils::CheckCatalogAndSchemaSupport(context, io_catalog, io_schema, false);
        names[0] = &io_catalog;
        names[1] = &io_schema;
    }
    return QualifiedColumnNameView(*names[0], *names[1], *names[2], *names[3]);
}

Support::AutoPtr<AETopNSort> AEBuilderUtilities::BuildTopNSort(PSParseNode* selectLimit,
                                                               Support::AutoPtr<AERelationalExpr> operand,
                                                               AEQueryScope* scope) {
    if (selectLimit == nullptr || scope == nullptr) {
        ThrowSEInvalidArgument(kBuilderUtilitiesUnit, __LINE__);
    }
    if (selectLimit->GetDataType() != PS_DT_NONTERMINAL ||
        selectLimit->GetNonTerminalType() != PS_NT_SELECT_LIMIT || selectLimit->GetChildCount() != 2) {
        ThrowSEInvalidParseTree(kBuilderUtilitiesUnit, __LINE__);
    }
    scope->SetCurrentClause(AE_CLAUSE_NONE);
    Support::SharedPtr<AEValueExpr> rowCount = AEValueExprBuilder(scope).Build(selectLimit->GetChild(0));
    PSParseNode* percent = selectLimit->GetChild(1);
    const bool isPercent =
        percent->GetDataType() == PS_DT_FLAG && percent->GetFlagValue() == PS_FLAG_RESERVED_16;
    const uint16_t visibleColumns = scope->GetSelectColumnCount();
    return Support::AutoPtr<AETopNSort>(new AETopNSort(std::move(operand), std::move(rowCount), isPercent,
                                                       scope->TakeSortSpec(), visibleColumns));
}

const orvex_wstring& AEBuilderUtilities::GetEmptyName() {
    static const orvex_wstring s_empty(u"");
    return s_empty;
}

AEParameter* AEBuilderUtilities::GetMarkerUnderSigns(AENode* operand) {
    while (operand->GetNodeType() == AE_NT_NEGATE) {
        operand = operand->GetChild(0);
    }
    return operand->GetNodeType() == AE_NT_PARAMETER ? operand->GetAsValueExpr()->GetAsParameter() : nullptr;
}

}  // namespace Orvex::SQLEngine
