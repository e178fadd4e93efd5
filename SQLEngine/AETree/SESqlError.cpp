#include "SQLEngine/AETree/SESqlError.h"

#include <cassert>

namespace Orvex::SQLEngine {

namespace {

struct ErrorRow {
    SESqlErrorId id;
    Support::DiagState diagState;
    const char* messageKey;
};

// Row n is the row of id n; the comment gives the SQLSTATE the ODBC layer reports for the state.
// clang-format off
constexpr ErrorRow kErrorTable[] = {
    {SESqlErrorId::InvalidNumberParameters, Support::DiagState(16), "InvalidNumberParameters"},  // 07002
    {SESqlErrorId::RestrictedDataTypeViolation, Support::DiagState(18), "RestrictedDataTypeViolation"},  // 07006
    {SESqlErrorId::ConvertConversionNotSupported, Support::DiagState(18), "ConvertConversionNotSupported"},  // 07006
    {SESqlErrorId::CastConversionNotSupported, Support::DiagState(18), "CastConversionNotSupported"},  // 07006
    {SESqlErrorId::InvalidValueSubQuery, Support::DiagState(27), "InvalidValueSubQuery"},  // 21000
    {SESqlErrorId::InvalidNumberInsertValues, Support::DiagState(28), "InvalidNumberInsertValues"},  // 21S01
    {SESqlErrorId::RightDataTruncation, Support::DiagState(30), "RightDataTruncation"},  // 22001
    {SESqlErrorId::MaxPrecisionExceeded, Support::DiagState(32), "MaxPrecisionExceeded"},  // 22003
    {SESqlErrorId::ScalarFnDomainError, Support::DiagState(32), "ScalarFnDomainError"},  // 22003
    {SESqlErrorId::ScalarFnRangeError, Support::DiagState(32), "ScalarFnRangeError"},  // 22003
    {SESqlErrorId::ScalarFnYearRangeError, Support::DiagState(32), "ScalarFnYearRangeError"},  // 22003
    {SESqlErrorId::DivisionByZero, Support::DiagState(35), "DivisionByZero"},  // 22012
    {SESqlErrorId::LeadingPrecisionExceeded, Support::DiagState(36), "LeadingPrecisionExceeded"},  // 22015
    {SESqlErrorId::LeadingPrecisionRangeError, Support::DiagState(36), "LeadingPrecisionRangeError"},  // 22015
    {SESqlErrorId::FractionalPrecisionRangeError, Support::DiagState(36), "FractionalPrecisionRangeError"},  // 22015
    {SESqlErrorId::CompareBinaryTypesNotSupported, Support::DiagState(37), "CompareBinaryTypesNotSupported"},  // 22018
    {SESqlErrorId::IncompatibleArgTypeForScalarFn, Support::DiagState(37), "IncompatibleArgTypeForScalarFn"},  // 22018
    {SESqlErrorId::IncompatibleCollations, Support::DiagState(37), "IncompatibleCollations"},  // 22018
    {SESqlErrorId::IncompatibleTypeInPredicate, Support::DiagState(37), "IncompatibleTypeInPredicate"},  // 22018
    {SESqlErrorId::LikePredicateRequiresCharTypes, Support::DiagState(37), "LikePredicateRequiresCharTypes"},  // 22018
    {SESqlErrorId::IncompatibleInsertType, Support::DiagState(37), "IncompatibleInsertType"},  // 22018
    {SESqlErrorId::LOBInOrderByOrGroupBy, Support::DiagState(37), "LOBInOrderByOrGroupBy"},  // 22018
    {SESqlErrorId::ScalarFnLiteralConvError, Support::DiagState(37), "ScalarFnLiteralConvError"},  // 22018
    {SESqlErrorId::ScalarFnIntegerLiteralConvError, Support::DiagState(37), "ScalarFnIntegerLiteralConvError"},  // 22018
    {SESqlErrorId::InvalidEscapeChar, Support::DiagState(38), "InvalidEscapeChar"},  // 22019
    {SESqlErrorId::AggrFnAndSubQueryInGroupBy, Support::DiagState(55), "AggrFnAndSubQueryInGroupBy"},  // 42000
    {SESqlErrorId::AggrFunctionInOn, Support::DiagState(55), "AggrFunctionInOn"},  // 42000
    {SESqlErrorId::AggrFunctionInWhere, Support::DiagState(55), "AggrFunctionInWhere"},  // 42000
    {SESqlErrorId::AggrFunctionNotInSelListOrHaving, Support::DiagState(55), "AggrFunctionNotInSelListOrHaving"},  // 42000
    {SESqlErrorId::CorrSubQueryNotAllowedInHaving, Support::DiagState(55), "CorrSubQueryNotAllowedInHaving"},  // 42000
    {SESqlErrorId::DuplicatedColumnName, Support::DiagState(55), "DuplicatedColumnName"},  // 42000
    {SESqlErrorId::DuplicatedUpdateColumnName, Support::DiagState(55), "DuplicatedUpdateColumnName"},  // 42000
    {SESqlErrorId::DynParamNotAllowed, Support::DiagState(55), "DynParamNotAllowed"},  // 42000
    {SESqlErrorId::ExprInGroupByNotRowBased, Support::DiagState(55), "ExprInGroupByNotRowBased"},  // 42000
    {SESqlErrorId::IfCondInNonSelectList, Support::DiagState(55), "IfCondInNonSelectList"},  // 42000
    {SESqlErrorId::IncompatibleBinaryOperandTypes, Support::DiagState(55), "IncompatibleBinaryOperandTypes"},  // 42000
    {SESqlErrorId::IncompatibleUnionColumnTypes, Support::DiagState(55), "IncompatibleUnionColumnTypes"},  // 42000
    {SESqlErrorId::IncompatibleSetColumnTypes, Support::DiagState(55), "IncompatibleSetColumnTypes"},  // 42000
    {SESqlErrorId::IncompatibleCaseResultTypes, Support::DiagState(55), "IncompatibleCaseResultTypes"},  // 42000
    {SESqlErrorId::InvalidCollationName, Support::DiagState(55), "InvalidCollationName"},  // 42000
    {SESqlErrorId::InvalidColumnPrefix, Support::DiagState(55), "InvalidColumnPrefix"},  // 42000
    {SESqlErrorId::InvalidOperandTypeForSetFn, Support::DiagState(55), "InvalidOperandTypeForSetFn"},  // 42000
    {SESqlErrorId::InvalidOrderByExpression, Support::DiagState(55), "InvalidOrderByExpression"},  // 42000
    {SESqlErrorId::InvalidOrderByColumn, Support::DiagState(55), "InvalidOrderByColumn"},  // 42000
    {SESqlErrorId::ConstantOrderByExpression, Support::DiagState(55), "ConstantOrderByExpression"},  // 42000
    {SESqlErrorId::InvalidSecondArgForConvertFn, Support::DiagState(55), "InvalidSecondArgForConvertFn"},  // 42000
    {SESqlErrorId::InvalidSecondArgForCastFn, Support::DiagState(55), "InvalidSecondArgForCastFn"},  // 42000
    {SESqlErrorId::InvalidFirstArgForTSAddFn, Support::DiagState(55), "InvalidFirstArgForTSAddFn"},  // 42000
    {SESqlErrorId::InvalidFirstArgForTSDiffFn, Support::DiagState(55), "InvalidFirstArgForTSDiffFn"},  // 42000
    {SESqlErrorId::InvalidArgForSoundExFn, Support::DiagState(55), "InvalidArgForSoundExFn"},  // 42000
    {SESqlErrorId::InvalidScalarFnArgCount, Support::DiagState(55), "InvalidScalarFnArgCount"},  // 42000
    {SESqlErrorId::InvalidScalarFnName, Support::DiagState(55), "InvalidScalarFnName"},  // 42000
    {SESqlErrorId::InvalidArithmeticOperandType, Support::DiagState(55), "InvalidArithmeticOperandType"},  // 42000
    {SESqlErrorId::InvalidBinaryArithmeticOperandType, Support::DiagState(55), "InvalidBinaryArithmeticOperandType"},  // 42000
    {SESqlErrorId::InvalidValueInValueList, Support::DiagState(55), "InvalidValueInValueList"},  // 42000
    {SESqlErrorId::InvalidValueForTopN, Support::DiagState(55), "InvalidValueForTopN"},  // 42000
    {SESqlErrorId::InvalidValueForTopPercent, Support::DiagState(55), "InvalidValueForTopPercent"},  // 42000
    {SESqlErrorId::MissingGroupBy, Support::DiagState(55), "MissingGroupBy"},  // 42000
    {SESqlErrorId::MultiColumnsInAggrFn, Support::DiagState(55), "MultiColumnsInAggrFn"},  // 42000
    {SESqlErrorId::MultiExprsInSubQuery, Support::DiagState(55), "MultiExprsInSubQuery"},  // 42000
    {SESqlErrorId::NestedAggrFunctionNotAllowed, Support::DiagState(55), "NestedAggrFunctionNotAllowed"},  // 42000
    {SESqlErrorId::NoColumnNameSpecified, Support::DiagState(55), "NoColumnNameSpecified"},  // 42000
    {SESqlErrorId::NonGroupingColInSelList, Support::DiagState(55), "NonGroupingColInSelList"},  // 42000
    {SESqlErrorId::NonUniqueColRef, Support::DiagState(55), "NonUniqueColRef"},  // 42000
    {SESqlErrorId::OrderByExprNotInSelectDistinct, Support::DiagState(55), "OrderByExprNotInSelectDistinct"},  // 42000
    {SESqlErrorId::OrderByExprNotInSelectList, Support::DiagState(55), "OrderByExprNotInSelectList"},  // 42000
    {SESqlErrorId::OrderByPositionNumberOutOfRange, Support::DiagState(55), "OrderByPositionNumberOutOfRange"},  // 42000
    {SESqlErrorId::GroupByPositionNumberOutOfRange, Support::DiagState(55), "GroupByPositionNumberOutOfRange"},  // 42000
    {SESqlErrorId::GroupByPositionNumberWithStar, Support::DiagState(55), "GroupByPositionNumberWithStar"},  // 42000
    {SESqlErrorId::OrderByInSubQueryWithoutTop, Support::DiagState(55), "OrderByInSubQueryWithoutTop"},  // 42000
    {SESqlErrorId::RowConstructorNotSupported, Support::DiagState(55), "RowConstructorNotSupported"},  // 42000
    {SESqlErrorId::SetFnInIFCond, Support::DiagState(55), "SetFnInIFCond"},  // 42000
    {SESqlErrorId::SubQueryInIFCond, Support::DiagState(55), "SubQueryInIFCond"},  // 42000
    {SESqlErrorId::TableOrCorNameNotUnique, Support::DiagState(55), "TableOrCorNameNotUnique"},  // 42000
    {SESqlErrorId::MaxBinaryLiteralLenExceeded, Support::DiagState(55), "MaxBinaryLiteralLenExceeded"},  // 42000
    {SESqlErrorId::MaxCharLiteralLenExceeded, Support::DiagState(55), "MaxCharLiteralLenExceeded"},  // 42000
    {SESqlErrorId::MaxIndexSizeExceeded, Support::DiagState(55), "MaxIndexSizeExceeded"},  // 42000
    {SESqlErrorId::MaxRowSizeExceeded, Support::DiagState(55), "MaxRowSizeExceeded"},  // 42000
    {SESqlErrorId::MaxStatementLenExceeded, Support::DiagState(55), "MaxStatementLenExceeded"},  // 42000
    {SESqlErrorId::MaxCatalogNameLenExceeded, Support::DiagState(55), "MaxCatalogNameLenExceeded"},  // 42000
    {SESqlErrorId::MaxColumnNameLenExceeded, Support::DiagState(55), "MaxColumnNameLenExceeded"},  // 42000
    {SESqlErrorId::MaxColumnsInGroupByExceeded, Support::DiagState(55), "MaxColumnsInGroupByExceeded"},  // 42000
    {SESqlErrorId::MaxColumnsInIndexExceeded, Support::DiagState(55), "MaxColumnsInIndexExceeded"},  // 42000
    {SESqlErrorId::MaxColumnsInOrderByExceeded, Support::DiagState(55), "MaxColumnsInOrderByExceeded"},  // 42000
    {SESqlErrorId::MaxColumnsInSelectExceeded, Support::DiagState(55), "MaxColumnsInSelectExceeded"},  // 42000
    {SESqlErrorId::MaxColumnsInTableExceeded, Support::DiagState(55), "MaxColumnsInTableExceeded"},  // 42000
    {SESqlErrorId::MaxCursorNameLenExceeded, Support::DiagState(55), "MaxCursorNameLenExceeded"},  // 42000
    {SESqlErrorId::MaxIdentifierLenExceeded, Support::DiagState(55), "MaxIdentifierLenExceeded"},  // 42000
    {SESqlErrorId::MaxProcedureNameLenExceeded, Support::DiagState(55), "MaxProcedureNameLenExceeded"},  // 42000
    {SESqlErrorId::MaxSchemaNameLenExceeded, Support::DiagState(55), "MaxSchemaNameLenExceeded"},  // 42000
    {SESqlErrorId::MaxTableNameLenExceeded, Support::DiagState(55), "MaxTableNameLenExceeded"},  // 42000
    {SESqlErrorId::MaxTablesInSelectExceeded, Support::DiagState(55), "MaxTablesInSelectExceeded"},  // 42000
    {SESqlErrorId::MaxUserNameLenExceeded, Support::DiagState(55), "MaxUserNameLenExceeded"},  // 42000
    {SESqlErrorId::ReservedKeywordUsed, Support::DiagState(55), "ReservedKeywordUsed"},  // 42000
    {SESqlErrorId::InvalidSqlDataTypeSpecified, Support::DiagState(55), "InvalidSqlDataTypeSpecified"},  // 42000
    {SESqlErrorId::InvalidNumberColumnsSet, Support::DiagState(55), "InvalidNumberColumnsSet"},  // 42000
    {SESqlErrorId::InvalidOpDriverReadOnly, Support::DiagState(55), "InvalidOpDriverReadOnly"},  // 42000
    {SESqlErrorId::DuplicateInsertColumn, Support::DiagState(55), "DuplicateInsertColumn"},  // 42000
    {SESqlErrorId::TopAndLimit, Support::DiagState(55), "TopAndLimit"},  // 42000
    {SESqlErrorId::CorrelationSpecNonUniqueColumns, Support::DiagState(55), "CorrelationSpecNonUniqueColumns"},  // 42000
    {SESqlErrorId::CorrelationSpecInvalidNumColumns, Support::DiagState(55), "CorrelationSpecInvalidNumColumns"},  // 42000
    {SESqlErrorId::TableOrViewAlreadyExists, Support::DiagState(56), "TableOrViewAlreadyExists"},  // 42S01
    {SESqlErrorId::TableOrViewNotFound, Support::DiagState(57), "TableOrViewNotFound"},  // 42S02
    {SESqlErrorId::IndexAlreadyExists, Support::DiagState(58), "IndexAlreadyExists"},  // 42S11
    {SESqlErrorId::IndexNotFound, Support::DiagState(59), "IndexNotFound"},  // 42S12
    {SESqlErrorId::ColumnNotFound, Support::DiagState(61), "ColumnNotFound"},  // 42S22
    {SESqlErrorId::MultiPartColNameNotBound, Support::DiagState(61), "MultiPartColNameNotBound"},  // 42S22
    {SESqlErrorId::StoredProcedureNotFound, Support::DiagState(63), "StoredProcedureNotFound"},  // HY000
    {SESqlErrorId::DuplicateParameterIndex, Support::DiagState(63), "DuplicateParameterIndex"},  // HY000
    {SESqlErrorId::InvalidParameterIndex, Support::DiagState(63), "InvalidParameterIndex"},  // HY000
    {SESqlErrorId::InvalidReturnValueIndex, Support::DiagState(63), "InvalidReturnValueIndex"},  // HY000
    {SESqlErrorId::InvalidNumberProcedureParameters, Support::DiagState(63), "InvalidNumberProcedureParameters"},  // HY000
    {SESqlErrorId::InvalidNumberStoredProcedureResults, Support::DiagState(63), "InvalidNumberStoredProcedureResults"},  // HY000
    {SESqlErrorId::InvalidDefaultParam, Support::DiagState(63), "InvalidDefaultParam"},  // HY000
    {SESqlErrorId::CannotRetrieveDefaultParam, Support::DiagState(63), "CannotRetrieveDefaultParam"},  // HY000
    {SESqlErrorId::DefaultSpecForNonDefaultParam, Support::DiagState(63), "DefaultSpecForNonDefaultParam"},  // HY000
    {SESqlErrorId::TopPercentCantComputeRowCount, Support::DiagState(63), "TopPercentCantComputeRowCount"},  // HY000
    {SESqlErrorId::CantPushFixedLengthDataInParts, Support::DiagState(63), "CantPushFixedLengthDataInParts"},  // HY000
    {SESqlErrorId::PushedParamDataTooLarge, Support::DiagState(63), "PushedParamDataTooLarge"},  // HY000
    {SESqlErrorId::InvalidPushedParamConversion, Support::DiagState(63), "InvalidPushedParamConversion"},  // HY000
    {SESqlErrorId::InvalidDataEngineProp, Support::DiagState(63), "InvalidDataEngineProp"},  // HY000
    {SESqlErrorId::CannotCreateCollator, Support::DiagState(63), "CannotCreateCollator"},  // HY000
    {SESqlErrorId::InvalidNumberTypeParameters, Support::DiagState(63), "InvalidNumberTypeParameters"},  // HY000
    {SESqlErrorId::CannotQueryParameterValueDuringPassdown, Support::DiagState(63), "CannotQueryParameterValueDuringPassdown"},  // HY000
    {SESqlErrorId::InvalidSqlDataType, Support::DiagState(66), "InvalidSqlDataType"},  // HY004
    {SESqlErrorId::InvalidOutputParameter, Support::DiagState(95), "InvalidOutputParameter"},  // HY105
    {SESqlErrorId::CatalogNotSupported, Support::DiagState(101), "CatalogNotSupported"},  // HYC00
    {SESqlErrorId::SchemaNotSupported, Support::DiagState(101), "SchemaNotSupported"},  // HYC00
    {SESqlErrorId::CreateIndexNotSupported, Support::DiagState(101), "CreateIndexNotSupported"},  // HYC00
    {SESqlErrorId::CreateTableNotSupported, Support::DiagState(101), "CreateTableNotSupported"},  // HYC00
    {SESqlErrorId::DropIndexNotSupported, Support::DiagState(101), "DropIndexNotSupported"},  // HYC00
    {SESqlErrorId::DropTableNotSupported, Support::DiagState(101), "DropTableNotSupported"},  // HYC00
    {SESqlErrorId::TableConstraintNotSupported, Support::DiagState(101), "TableConstraintNotSupported"},  // HYC00
    {SESqlErrorId::FeatureNotSupported, Support::DiagState(101), "FeatureNotSupported"},  // HYC00
    {SESqlErrorId::TypeLengthMissing, Support::DiagState(63), "TypeLengthMissing"},  // HY000
    {SESqlErrorId::TypePrecisionTooLarge, Support::DiagState(63), "TypePrecisionTooLarge"},  // HY000
    {SESqlErrorId::TypePrecisionTooSmall, Support::DiagState(63), "TypePrecisionTooSmall"},  // HY000
    {SESqlErrorId::TypeScaleTooLarge, Support::DiagState(63), "TypeScaleTooLarge"},  // HY000
};
// clang-format on
static_assert(sizeof(kErrorTable) / sizeof(kErrorTable[0]) == SE_SQL_ERROR_ID_COUNT);

constexpr bool RowsFollowIds() {
    for (int32_t i = 0; i < SE_SQL_ERROR_ID_COUNT; ++i) {
        if (static_cast<int32_t>(kErrorTable[i].id) != i) {
            return false;
        }
    }
    return true;
}
static_assert(RowsFollowIds());

const ErrorRow& RowOf(SESqlErrorId id) {
    const int32_t index = static_cast<int32_t>(id);
    assert(index >= 0 && index < SE_SQL_ERROR_ID_COUNT);
    return kErrorTable[index];
}

}  // namespace

SESqlError::SESqlError(SESqlErrorId id) : SESqlError(id, -1, -1) {}

SESqlError::SESqlError(SESqlErrorId id, int64_t rowNumber, int32_t columnNumber)
    : m_diagState(RowOf(id).diagState),
      m_rowNumber(rowNumber),
      m_columnNumber(columnNumber),
      m_messageKey(RowOf(id).messageKey) {}

Support::DiagState SESqlError::GetDiagStateOf(SESqlErrorId id) {
    return RowOf(id).diagState;
}

const char* SESqlError::GetMessageKeyOf(SESqlErrorId id) {
    return RowOf(id).messageKey;
}

}  // namespace Orvex::SQLEngine
