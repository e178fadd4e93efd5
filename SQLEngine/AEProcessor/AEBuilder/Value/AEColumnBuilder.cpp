#include "SQLEngine/AEProcessor/AEBuilder/Value/AEColumnBuilder.h"

#include "SQLEngine/AEProcessor/AEBuilder/AEBuilderUtilities.h"
#include "SQLEngine/AEProcessor/AEBuilder/AEColumnInfo.h"
#include "SQLEngine/AEProcessor/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/QualifiedColumnNameView.h"
#include "SQLEngine/Parser/PSIdentifierParseNode.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"

namespace Orvex::SQLEngine {

using Support::orvex_wstring;

namespace {

constexpr const char* kColumnBuilderUnit = "AEBuilder\\Value\\AEColumnBuilder";

}  // namespace

void AEColumnBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* node) {
    if (node->GetNonTerminalType() != PS_NT_COLUMN_REFERENCE || node->GetChildCount() != 4 ||
        node->GetChild(3)->GetDataType() != PS_DT_IDENTIFIER) {
        ThrowSEInvalidParseTree(kColumnBuilderUnit, __LINE__);
    }
    orvex_wstring catalog;
    orvex_wstring schema;
    BuildColumn(
        AEBuilderUtilities::GetColumnReferenceNames(GetQueryScope()->GetContext(), node, catalog, schema));
}

void AEColumnBuilder::VisitIdentifierParseNode(PSIdentifierParseNode* node) {
    const orvex_wstring& empty = AEBuilderUtilities::GetEmptyName();
    BuildColumn(QualifiedColumnNameView(empty, empty, empty, node->GetStringValue()));
}

void AEColumnBuilder::BuildColumn(const QualifiedColumnNameView& name) {
    AEColumnInfo info;
    GetQueryScope()->ResolveQColumn(name, info);
    m_result = Support::SharedPtr<AEValueExpr>(new AEColumn(info));
}

}  // namespace Orvex::SQLEngine
