// The engine's error table against the one the SQL engine specifies: every id keeps its diagnostic state
// and its message key.
#include <string>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/SESqlError.h"
#include "tests/SQLEngine/Parser/ParseTreeTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

struct StateRange {
    int32_t first;
    int32_t last;
    int32_t diagState;
};
constexpr StateRange kStates[] = {
    {0, 0, 16},     {1, 3, 18},     {4, 4, 27},     {5, 5, 28},     {6, 6, 30},
    {7, 10, 32},    {11, 11, 35},   {12, 14, 36},   {15, 23, 37},   {24, 24, 38},
    {25, 100, 55},  {101, 101, 56}, {102, 102, 57}, {103, 103, 58}, {104, 104, 59},
    {105, 106, 61}, {107, 123, 63}, {124, 124, 66}, {125, 125, 95}, {126, 133, 101},
};

// Message keys by id.
constexpr const char* kKeys[] = {
    "InvalidNumberParameters",
    "RestrictedDataTypeViolation",
    "ConvertConversionNotSupported",
    "CastConversionNotSupported",
    "InvalidValueSubQuery",
    "InvalidNumberInsertValues",
    "RightDataTruncation",
    "MaxPrecisionExceeded",
    "ScalarFnDomainError",
    "ScalarFnRangeError",
    "ScalarFnYearRangeError",
    "DivisionByZero",
    "LeadingPrecisionExceeded",
    "LeadingPrecisionRangeError",
    "FractionalPrecisionRangeError",
    "CompareBinaryTypesNotSupported",
    "IncompatibleArgTypeForScalarFn",
    "IncompatibleCollations",
    "IncompatibleTypeInPredicate",
    "LikePredicateRequiresCharTypes",
    "IncompatibleInsertType",
    "LOBInOrderByOrGroupBy",
    "ScalarFnLiteralConvError",
    "ScalarFnIntegerLiteralConvError",
    "InvalidEscapeChar",
    "AggrFnAndSubQueryInGroupBy",
    "AggrFunctionInOn",
    "AggrFunctionInWhere",
    "AggrFunctionNotInSelListOrHaving",
    "CorrSubQueryNotAllowedInHaving",
    "DuplicatedColumnName",
    "DuplicatedUpdateColumnName",
    "DynParamNotAllowed",
    "ExprInGroupByNotRowBased",
    "IfCondInNonSelectList",
    "IncompatibleBinaryOperandTypes",
    "IncompatibleUnionColumnTypes",
    "IncompatibleSetColumnTypes",
    "IncompatibleCaseResultTypes",
    "InvalidCollationName",
    "InvalidColumnPrefix",
    "InvalidOperandTypeForSetFn",
    "InvalidOrderByExpression",
    "InvalidOrderByColumn",
    "ConstantOrderByExpression",
    "InvalidSecondArgForConvertFn",
    "InvalidSecondArgForCastFn",
    "InvalidFirstArgForTSAddFn",
    "InvalidFirstArgForTSDiffFn",
    "InvalidArgForSoundExFn",
    "InvalidScalarFnArgCount",
    "InvalidScalarFnName",
    "InvalidArithmeticOperandType",
    "InvalidBinaryArithmeticOperandType",
    "InvalidValueInValueList",
    "InvalidValueForTopN",
    "InvalidValueForTopPercent",
    "MissingGroupBy",
    "MultiColumnsInAggrFn",
    "MultiExprsInSubQuery",
    "NestedAggrFunctionNotAllowed",
    "NoColumnNameSpecified",
    "NonGroupingColInSelList",
    "NonUniqueColRef",
    "OrderByExprNotInSelectDistinct",
    "OrderByExprNotInSelectList",
    "OrderByPositionNumberOutOfRange",
    "GroupByPositionNumberOutOfRange",
    "GroupByPositionNumberWithStar",
    "OrderByInSubQueryWithoutTop",
    "RowConstructorNotSupported",
    "SetFnInIFCond",
    "SubQueryInIFCond",
    "TableOrCorNameNotUnique",
    "MaxBinaryLiteralLenExceeded",
    "MaxCharLiteralLenExceeded",
    "MaxIndexSizeExceeded",
    "MaxRowSizeExceeded",
    "MaxStatementLenExceeded",
    "MaxCatalogNameLenExceeded",
    "MaxColumnNameLenExceeded",
    "MaxColumnsInGroupByExceeded",
    "MaxColumnsInIndexExceeded",
    "MaxColumnsInOrderByExceeded",
    "MaxColumnsInSelectExceeded",
    "MaxColumnsInTableExceeded",
    "MaxCursorNameLenExceeded",
    "MaxIdentifierLenExceeded",
    "MaxProcedureNameLenExceeded",
    "MaxSchemaNameLenExceeded",
    "MaxTableNameLenExceeded",
    "MaxTablesInSelectExceeded",
    "MaxUserNameLenExceeded",
    "ReservedKeywordUsed",
    "InvalidSqlDataTypeSpecified",
    "InvalidNumberColumnsSet",
    "InvalidOpDriverReadOnly",
    "DuplicateInsertColumn",
    "TopAndLimit",
    "CorrelationSpecNonUniqueColumns",
    "CorrelationSpecInvalidNumColumns",
    "TableOrViewAlreadyExists",
    "TableOrViewNotFound",
    "IndexAlreadyExists",
    "IndexNotFound",
    "ColumnNotFound",
    "MultiPartColNameNotBound",
    "StoredProcedureNotFound",
    "DuplicateParameterIndex",
    "InvalidParameterIndex",
    "InvalidReturnValueIndex",
    "InvalidNumberProcedureParameters",
    "InvalidNumberStoredProcedureResults",
    "InvalidDefaultParam",
    "CannotRetrieveDefaultParam",
    "DefaultSpecForNonDefaultParam",
    "TopPercentCantComputeRowCount",
    "CantPushFixedLengthDataInParts",
    "PushedParamDataTooLarge",
    "InvalidPushedParamConversion",
    "InvalidDataEngineProp",
    "CannotCreateCollator",
    "InvalidNumberTypeParameters",
    "CannotQueryParameterValueDuringPassdown",
    "InvalidSqlDataType",
    "InvalidOutputParameter",
    "CatalogNotSupported",
    "SchemaNotSupported",
    "CreateIndexNotSupported",
    "CreateTableNotSupported",
    "DropIndexNotSupported",
    "DropTableNotSupported",
    "TableConstraintNotSupported",
    "FeatureNotSupported",
};
static_assert(sizeof(kKeys) / sizeof(kKeys[0]) == 134);

TEST(SESqlErrorTable, EveryIdKeepsItsStateAndKey) {
    for (const StateRange& range : kStates) {
        for (int32_t id = range.first; id <= range.last; ++id) {
            SCOPED_TRACE(kKeys[id]);
            SESqlError error(static_cast<SESqlErrorId>(id));
            EXPECT_EQ(error.GetDiagState(), static_cast<Support::DiagState>(range.diagState));
            EXPECT_EQ(Testing::Utf8(error.GetMessageKey()), kKeys[id]);
            EXPECT_EQ(error.GetRowNumber(), -1);
            EXPECT_EQ(error.GetColumnNumber(), -1);
        }
    }
}

}  // namespace
}  // namespace Orvex::SQLEngine
