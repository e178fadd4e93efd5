#include "SQLEngine/AETree/AESemantics.h"

#include <sqlext.h>

#include "DSI/IColumn.h"
#include "SQLEngine/AEProcessor/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AETree/AEQueryOperation.h"
#include "SQLEngine/AETree/AEStackExtender.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/AETree/Value/AEValueSubQuery.h"
#include "SQLEngine/Parser/PSNonTerminalType.h"
#include "SQLEngine/Parser/PSParseNode.h"
#include "SQLEngine/Parser/PSTreeWalker.h"
#include "Support/TypedDataWrapper/NumberConverter.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

using Support::orvex_wstring;

namespace {

constexpr const char* kAESemanticsUnit = "AETree\\AESemantics";
constexpr int32_t kAESemanticsUnsignedIntegerLiteral = 9;

bool AESemanticsIsBinaryType(int16_t sqlType) {
    return sqlType == SQL_BINARY || sqlType == SQL_VARBINARY || sqlType == SQL_LONGVARBINARY;
}

[[noreturn]] void AESemanticsThrow(SESqlErrorId id) {
    throw SESqlErrorException(SESqlError(id));
}

// The item's qualified name, the parameter of InvalidOrderByColumn.
[[noreturn]] void ThrowUnsortable(AEValueExpr& item) {
    QualifiedColumnName name;
    item.GetQualifiedName(name);
    throw SESqlErrorException(SESqlError(SESqlErrorId::InvalidOrderByColumn),
                              {AEUtils::GetQualifiedColumnName(name)});
}

// The block a column or proxy column was resolved in; null for any other node.
AEQueryScope* GetOwnQueryScope(AENode& node) {
    switch (node.GetNodeType()) {
    case AE_NT_COLUMN:
        return node.GetAsValueExpr()->GetAsColumn()->GetQueryScope();
    case AE_NT_PROXY_COLUMN:
        return node.GetAsValueExpr()->GetAsProxyColumn()->GetQueryScope();
    default:
        return nullptr;
    }
}

}  // namespace

bool AESemantics::ContainsAggregateOrSubQuery(AEValueExpr* expression) {
    if (expression == nullptr) {
        return false;
    }
    // One walk asks each node for all four kinds.
    for (AETreeWalker walker(expression); walker.HasMore();) {
        switch (walker.GetNext()->GetNodeType()) {
        case AE_NT_AGGR_FUNCTION:
        case AE_NT_COUNT_STAR_AGGR_FUNCTION:
        case AE_NT_VALUE_SUBQUERY:
        case AE_NT_SUBQUERY:
            return true;
        default:
            break;
        }
    }
    return false;
}

void AESemantics::CheckPredicateOperandTypes(int16_t leftType, int16_t rightType, int32_t predicateNodeType) {
    if (predicateNodeType == PS_NT_LIKE) {
        const Support::SqlDataTypeUtilities& types = Support::SqlDataTypeUtilities::GetInstance();
        if (!types.IsAnyCharacterType(leftType) || !types.IsAnyCharacterType(rightType)) {
            AESemanticsThrow(SESqlErrorId::LikePredicateRequiresCharTypes);
        }
    }
    if (AESemanticsIsBinaryType(leftType) || AESemanticsIsBinaryType(rightType)) {
        AESemanticsThrow(SESqlErrorId::CompareBinaryTypesNotSupported);
    }
}

void AESemantics::CheckSortableType(AEValueExpr& expression) {
    if (expression.GetMetadata()->GetSqlType() == SQL_LONGVARBINARY) {
        AESemanticsThrow(SESqlErrorId::LOBInOrderByOrGroupBy);
    }
}

void AESemantics::CheckNoDynamicParameters(PSParseNode* clause, const char16_t* clauseName) {
    // Parameter markers are nodes of their own class; a quoted identifier spelled "?" is a name.
    const uint64_t count = clause->GetChildCount();
    for (uint64_t i = 0; i < count; ++i) {
        PSParseNode* item = clause->GetChild(i);
        if (item == nullptr) {
            continue;
        }
        for (PSTreeWalker walker(item); walker.HasMore();) {
            PSParseNode* node = walker.GetNext();
            if (node != nullptr && node->GetDataType() == PS_DT_PARAMETER) {
                throw SESqlErrorException(SESqlError(SESqlErrorId::DynParamNotAllowed),
                                          {orvex_wstring(clauseName)});
            }
        }
    }
}

AEQueryScope* AESemantics::FindQueryScope(AEValueExpr* expression, bool throwIfMixed) {
    // Most expressions asked about are a single column or COUNT(*): no walk to set up.
    if (expression != nullptr && expression->GetNumChildren() == 0) {
        return GetOwnQueryScope(*expression);
    }
    AEQueryScope* found = nullptr;
    for (AETreeWalker walker(expression); walker.HasMore();) {
        AEQueryScope* scope = GetOwnQueryScope(*walker.GetNext());
        if (scope == nullptr) {
            continue;
        }
        if (found == nullptr) {
            found = scope;
        } else if (scope != found) {
            if (throwIfMixed) {
                AESemanticsThrow(SESqlErrorId::MultiColumnsInAggrFn);
            }
            return nullptr;
        }
    }
    return found;
}

AEQueryScope* AESemantics::CheckAggregatePlacement(AEValueExpr* aggregate, AEQueryScope* scope) {
    if (scope == nullptr) {
        ThrowSEInvalidArgument(kAESemanticsUnit, __LINE__);
    }
    AEQueryScope* owner = FindQueryScope(aggregate, true);
    const int32_t clause = scope->GetCurrentClause();
    if (clause == AE_CLAUSE_GROUP_BY) {
        AESemanticsThrow(SESqlErrorId::AggrFnAndSubQueryInGroupBy);
    }
    const bool ownBlock = owner == nullptr || owner == scope;
    if (!ownBlock) {
        const int32_t ownerClause = owner->GetCurrentClause();
        if (ownerClause == AE_CLAUSE_HAVING || ownerClause == AE_CLAUSE_SELECT_LIST) {
            return owner;
        }
    }
    if (clause == AE_CLAUSE_FROM) {
        AESemanticsThrow(SESqlErrorId::AggrFunctionInOn);
    }
    if (clause == AE_CLAUSE_WHERE) {
        AESemanticsThrow(SESqlErrorId::AggrFunctionInWhere);
    }
    // Outside every clause (TOP, SET lists, VALUES rows) the block records no aggregates, so the
    // statement is refused here rather than failing later inside the builders.
    if (!ownBlock || clause == AE_CLAUSE_NONE) {
        AESemanticsThrow(SESqlErrorId::AggrFunctionNotInSelListOrHaving);
    }
    return owner;
}

void AESemantics::CheckOrderByExpression(AEValueList& selectList, Support::SharedPtr<AEValueExpr> item) {
    if (item->GetNodeType() == AE_NT_LITERAL &&
        item->GetAsLiteral()->GetLiteralType() == kAESemanticsUnsignedIntegerLiteral) {
        const uint32_t position =
            Support::NumberConverter::ConvertWStringToUInt32(item->GetAsLiteral()->GetLiteralValue(), true);
        if (position == 0) {
            AESemanticsThrow(SESqlErrorId::OrderByPositionNumberOutOfRange);
        }
        if (position - 1 < selectList.GetNumChildren()) {
            AEValueExpr& selected = *selectList.GetValue(position - 1);
            if (!selected.IsSortable()) {
                ThrowUnsortable(selected);
            }
        }
        return;
    }
    // An aggregate varies from group to group even without a column (COUNT(*)); the walk goes on past
    // it, so that a column under it is still checked for sorting.
    bool isConstant = true;
    for (AETreeWalker walker(item.Get()); walker.HasMore();) {
        AENode* node = walker.GetNext();
        switch (node->GetNodeType()) {
        case AE_NT_PARAMETER:
        case AE_NT_SEARCHED_CASE:
        case AE_NT_SIMPLE_CASE:
        case AE_NT_VALUE_SUBQUERY:
            AESemanticsThrow(SESqlErrorId::InvalidOrderByExpression);
        case AE_NT_COLUMN: {
            AEValueExpr& column = *node->GetAsValueExpr();
            if (!column.IsSortable()) {
                ThrowUnsortable(column);
            }
            return;
        }
        case AE_NT_AGGR_FUNCTION:
        case AE_NT_COUNT_STAR_AGGR_FUNCTION:
            isConstant = false;
            break;
        default:
            break;
        }
    }
    if (isConstant) {
        AESemanticsThrow(SESqlErrorId::ConstantOrderByExpression);
    }
}

int32_t AESemantics::CheckGroupingColumn(AENode* node, AEQueryScope* scope, AEColumn*& io_column) {
    switch (node->GetNodeType()) {
    case AE_NT_AGGR_FUNCTION:
    case AE_NT_COUNT_STAR_AGGR_FUNCTION:
        return 1;
    case AE_NT_COLUMN: {
        AEColumn* column = node->GetAsValueExpr()->GetAsColumn();
        if (column->GetQueryScope() == scope) {
            io_column = column;
            return -1;
        }
        io_column = nullptr;
        return 0;
    }
    case AE_NT_PROXY_COLUMN:
        return node->GetAsValueExpr()->GetAsProxyColumn()->GetQueryScope() == scope ? -1 : 0;
    case AE_NT_SUBQUERY:
    case AE_NT_LITERAL:
    case AE_NT_VALUE_SUBQUERY:
        return 0;
    default:
        break;
    }
    int32_t running = 0;
    for (uint64_t i = 0; i < node->GetNumChildren(); ++i) {
        AENode* child = node->GetChild(i);
        if (child == nullptr) {
            continue;
        }
        // Select lists nest as deep as the parser allows; deep levels continue on a fresh stack.
        const int32_t value = AEStackExtender::Run(
            [child, scope, &io_column] { return CheckGroupingColumn(child, scope, io_column); });
        if (value == 0) {
            continue;
        }
        if (running == 0) {
            running = value;
        } else if (value != running) {
            throw SESqlErrorException(SESqlError(SESqlErrorId::NonGroupingColInSelList),
                                      {io_column != nullptr ? AEUtils::GetColumnDisplayName(io_column)
                                                            : Support::orvex_wstring(u"")});
        }
    }
    return running;
}

void AESemantics::CheckSubQueryColumnCount(AENode* node) {
    uint16_t count = 0;
    if (node->GetNodeType() == AE_NT_VALUE_SUBQUERY) {
        count = static_cast<AEValueSubQuery*>(node->GetAsValueExpr())->GetOperand()->GetColumnCount();
    } else if (node->GetNodeType() == AE_NT_SUBQUERY) {
        count = node->GetAsRelationalExpr()->GetColumnCount();
    } else {
        ThrowSEInvalidArgument(kAESemanticsUnit, __LINE__);
    }
    if (count != 1) {
        AESemanticsThrow(SESqlErrorId::MultiExprsInSubQuery);
    }
}

void AESemantics::CheckSetOperationColumns(AEQueryOperation& left, AEQueryOperation& right,
                                           const orvex_wstring& operationName) {
    const uint16_t count = left.GetColumnCount();
    if (count != right.GetColumnCount()) {
        throw SESqlErrorException(SESqlError(SESqlErrorId::InvalidNumberColumnsSet), {operationName});
    }
    for (uint16_t i = 0; i < count; ++i) {
        const int16_t leftType = left.GetColumn(i)->GetMetadata()->GetSqlType();
        const int16_t rightType = right.GetColumn(i)->GetMetadata()->GetSqlType();
        if (!AEUtils::IsConversionSupported(leftType, rightType)) {
            const Support::SqlDataTypeUtilities& types = Support::SqlDataTypeUtilities::GetInstance();
            throw SESqlErrorException(
                SESqlError(SESqlErrorId::IncompatibleSetColumnTypes),
                {operationName, types.GetTypeName(leftType), types.GetTypeName(rightType)});
        }
    }
}

}  // namespace Orvex::SQLEngine
