#include "SQLEngine/AEProcessor/AEBuilder/AESortSpecListBuilder.h"

#include <utility>

#include "SQLEngine/AEProcessor/AEBuilder/AEBuilderUtilities.h"
#include "SQLEngine/AEProcessor/AEBuilder/AEColumnInfo.h"
#include "SQLEngine/AEProcessor/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AEProcessor/AEBuilder/Value/AEValueExprBuilder.h"
#include "SQLEngine/AETree/AESemantics.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/QualifiedColumnName.h"
#include "SQLEngine/AETree/Value/QualifiedColumnNameView.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "Support/ErrorException.h"
#include "Support/TypedDataWrapper/NumberConverter.h"

namespace Orvex::SQLEngine {

using Support::orvex_wstring;
using Support::SharedPtr;

namespace {

constexpr const char* kSortSpecListBuilderUnit = "AEBuilder\\AESortSpecListBuilder";

// Whether a select-list item carries the name: its column name equals the column part and each
// qualifier part written equals the item's own.
bool SortItemCarriesName(AEValueExpr& item, const QualifiedColumnNameView& name, bool caseSensitive) {
    orvex_wstring part;
    item.GetName(part);
    if (!part.IsEqual(name.m_columnName, caseSensitive)) {
        return false;
    }
    if (name.m_tableName.GetLength() > 0) {
        item.GetTableName(part);
        if (!part.IsEqual(name.m_tableName, caseSensitive)) {
            return false;
        }
    }
    if (name.m_schemaName.GetLength() > 0) {
        item.GetSchemaName(part);
        if (!part.IsEqual(name.m_schemaName, caseSensitive)) {
            return false;
        }
    }
    if (name.m_catalogName.GetLength() > 0) {
        item.GetCatalogName(part);
        if (!part.IsEqual(name.m_catalogName, caseSensitive)) {
            return false;
        }
    }
    return true;
}

}  // namespace

AESortSpecListBuilder::AESortSpecListBuilder(AEQueryScope* scope, AEValueList* selectList)
    : AEBuilderBaseT(scope), m_selectList(selectList) {
    if (scope == nullptr || selectList == nullptr) {
        ThrowSEInvalidArgument(kSortSpecListBuilderUnit, __LINE__);
    }
}

void AESortSpecListBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* node) {
    if (node->GetNonTerminalType() != PS_NT_SORT_SPECIFICATION_LIST) {
        ThrowSEInvalidParseTree(kSortSpecListBuilderUnit, __LINE__);
    }
    AESemantics::CheckNoDynamicParameters(node, u"ORDER BY");
    const uint64_t count = node->GetChildCount();
    Support::AutoPtr<std::vector<AESortSpec>> specs(new std::vector<AESortSpec>());
    specs->reserve(count);
    Support::AutoPtr<AEValueList> keys(new AEValueList());
    keys->Reserve(count);
    AEValueExprBuilder builder(GetQueryScope());
    for (uint64_t i = 0; i < count; ++i) {
        PSParseNode* item = node->GetChild(i);
        if (item->GetChildCount() != 2) {
            ThrowSEInvalidParseTree(kSortSpecListBuilderUnit, __LINE__);
        }
        PSParseNode* keyNode = item->GetChild(0);
        uint16_t column = AE_NO_COLUMN;
        SharedPtr<AEValueExpr> key;
        uint16_t position = 0;
        if (keyNode->GetDataType() == PS_DT_NONTERMINAL &&
            keyNode->GetNonTerminalType() == PS_NT_COLUMN_REFERENCE &&
            FindSelectListColumn(keyNode, position)) {
            key = SharedPtr<AEValueExpr>(
                new AELiteral(PS_LT_UNSIGNED_INTEGER,
                              Support::NumberConverter::ConvertUInt16ToWString(position), false, true));
            column = position;
        } else {
            key = builder.Build(keyNode);
            AESemantics::CheckOrderByExpression(*m_selectList, key);
            AESemantics::CheckSortableType(*key);
            if (key->GetNodeType() == AE_NT_LITERAL) {
                column = GetPositionFromLiteral(*key);
            }
        }
        // A key naming a select-list item, by its name, alias or position, sorts that item's values.
        if (column != AE_NO_COLUMN && column < m_selectList->GetNumChildren()) {
            AESemantics::CheckSortableType(*m_selectList->GetValue(column));
        }
        specs->push_back(AESortSpec{column, IsAscending(item->GetChild(1))});
        keys->AddNode(std::move(key));
    }
    m_sortSpecs = std::move(specs);
    m_result = std::move(keys);
}

Support::AutoPtr<std::vector<AESortSpec>> AESortSpecListBuilder::TakeSortSpecs() {
    if (m_sortSpecs == nullptr) {
        ThrowSEInvalidOperation("TakeSortSpecs", kSortSpecListBuilderUnit, __LINE__);
    }
    return std::move(m_sortSpecs);
}

bool AESortSpecListBuilder::FindSelectListColumn(PSParseNode* columnReference, uint16_t& out_position) {
    AEQueryScope* scope = GetQueryScope();
    orvex_wstring catalog;
    orvex_wstring schema;
    const QualifiedColumnNameView name =
        AEBuilderUtilities::GetColumnReferenceNames(scope->GetContext(), columnReference, catalog, schema);
    const uint64_t count = m_selectList->GetNumChildren();
    uint32_t matches = 0;
    for (uint64_t i = 0; i < count && i < AE_NO_COLUMN; ++i) {
        AEValueExpr& item = *m_selectList->GetValue(i);
        if (!SortItemCarriesName(item, name, scope->IsCaseSensitive())) {
            continue;
        }
        if (!item.IsSortable()) {
            QualifiedColumnName shown{orvex_wstring(u""), orvex_wstring(u""), orvex_wstring(u""),
                                      orvex_wstring()};
            item.GetTableName(shown.m_tableName);
            item.GetName(shown.m_columnName);
            throw SESqlErrorException(SESqlError(SESqlErrorId::InvalidOrderByColumn),
                                      {AEUtils::GetQualifiedColumnName(shown)});
        }
        out_position = static_cast<uint16_t>(i);
        ++matches;
    }
    if (matches > 1) {
        throw SESqlErrorException(SESqlError(SESqlErrorId::NonUniqueColRef),
                                  {AEUtils::GetQualifiedColumnName(name)});
    }
    return matches == 1;
}

bool AESortSpecListBuilder::IsAscending(const PSParseNode* direction) {
    if (direction->GetDataType() == PS_DT_NULL) {
        return true;
    }
    if (direction->GetDataType() != PS_DT_FLAG) {
        ThrowSEInvalidParseTree(kSortSpecListBuilderUnit, __LINE__);
    }
    return direction->GetFlagValue() == PS_FLAG_ASC;
}

uint16_t AESortSpecListBuilder::GetPositionFromLiteral(const AEValueExpr& key) {
    const AELiteral* literal = key.GetAsLiteral();
    if (literal->GetLiteralType() != PS_LT_UNSIGNED_INTEGER) {
        throw SESqlErrorException(SESqlError(SESqlErrorId::InvalidOrderByExpression));
    }
    uint16_t position = 0;
    try {
        position = Support::NumberConverter::ConvertWStringToUInt16(literal->GetLiteralValue(), true);
    } catch (const Support::ErrorException&) {
        position = 0;
    }
    if (position == 0) {
        throw SESqlErrorException(SESqlError(SESqlErrorId::OrderByPositionNumberOutOfRange));
    }
    return static_cast<uint16_t>(position - 1);
}

}  // namespace Orvex::SQLEngine
