#include "SQLEngine/AETree/AESemantics.h"

#include <sqlext.h>

#include "DSI/IColumn.h"
#include "SQLEngine/AETree/AEQueryOperation.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/Parser/PSNonTerminalType.h"
#include "SQLEngine/Parser/PSParseNode.h"
#include "SQLEngine/Parser/PSTreeWalker.h"
#include "Support/TypedDataWrapper/NumberConverter.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

using Support::orvex_wstring;

namespace {

bool IsBinaryType(int16_t sqlType) {
    return sqlType == SQL_BINARY || sqlType == SQL_VARBINARY || sqlType == SQL_LONGVARBINARY;
}

[[noreturn]] void Throw(SESqlErrorId id) {
    throw SESqlErrorException(SESqlError(id));
}

}  // namespace

bool AESemantics::ContainsAggregateOrSubQuery(AEValueExpr* expression) {
    if (expression == nullptr) {
        return false;
    }
    for (AENodeType type :
         {AE_NT_AGGR_FUNCTION, AE_NT_COUNT_STAR_AGGR_FUNCTION, AE_NT_VALUE_SUBQUERY, AE_NT_SUBQUERY}) {
        if (AEUtils::FindFirstNodeOfType(expression, type) != nullptr) {
            return true;
        }
    }
    return false;
}

void AESemantics::CheckPredicateOperandTypes(int16_t leftType, int16_t rightType, int32_t predicateNodeType) {
    if (predicateNodeType == PS_NT_LIKE) {
        const Support::SqlDataTypeUtilities& types = Support::SqlDataTypeUtilities::GetInstance();
        if (!types.IsAnyCharacterType(leftType) || !types.IsAnyCharacterType(rightType)) {
            Throw(SESqlErrorId::LikePredicateRequiresCharTypes);
        }
    }
    if (IsBinaryType(leftType) || IsBinaryType(rightType)) {
        Throw(SESqlErrorId::CompareBinaryTypesNotSupported);
    }
}

void AESemantics::CheckSortableType(AEValueExpr& expression) {
    if (expression.GetMetadata()->GetSqlType() == SQL_LONGVARBINARY) {
        Throw(SESqlErrorId::LOBInOrderByOrGroupBy);
    }
}

void AESemantics::CheckNoDynamicParameters(PSParseNode* clause, const orvex_wstring& clauseName) {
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
                throw SESqlErrorException(SESqlError(SESqlErrorId::DynParamNotAllowed), {clauseName});
            }
        }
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
