/* PSSqlGrammar: the LALR(1) grammar of one SQL statement (the ODBC dialect of SQL-92 with its escape
 * clauses, LIMIT, TOP and VALUES lists); every reduction builds its parse nodes through the builder. */

%require "3.8"
%define api.pure full
%define api.prefix {ps_yy}
%locations
%parse-param {Orvex::SQLEngine::PSParseTreeBuilder* builder}
%lex-param {Orvex::SQLEngine::PSParseTreeBuilder* builder}

/* Conflicts the grammar keeps, all resolved by shifting: a set-function keyword before '(' (5), LIMIT
 * after a parenthesised QuerySpecification (1), ')' after a parenthesised value expression (2), CALL p()
 * (1), LIMIT after the right operand of a set operation (4) and '(' after an interval field (9). A new
 * conflict fails the build. */
%expect 22

%code requires {
namespace Orvex::SQLEngine {
class PSParseNode;
class PSParseTreeBuilder;
}  // namespace Orvex::SQLEngine
}

/* Kept trivial on purpose: bison grows its stacks only for trivially copyable values. */
%union {
    const char* text;
    Orvex::SQLEngine::PSParseNode* node;
}

%code provides {
int ps_yyparse(Orvex::SQLEngine::PSParseTreeBuilder* builder);
}

%code {
#include "SQLEngine/Parser/PSGrammarSupport.h"
#include "SQLEngine/Parser/PSLexer.h"
#include "SQLEngine/Parser/PSLimitChecker.h"
#include "SQLEngine/Parser/PSParseNode.h"
#include "SQLEngine/Parser/PSParseTreeBuilder.h"
#include "SQLEngine/Parser/PSSqlScanner.h"

using namespace Orvex::SQLEngine;

/* The stacks start inside yyparse with room for 200 entries and double up to 10000; grown stacks come
 * from the builder, which frees them even when an action's exception leaves the parser. */
#define YYINITDEPTH 200
#define YYMAXDEPTH 10000
#define YYSTACK_ALLOC(size) builder->AllocateParserStack(size)
#define YYSTACK_ALLOC_MAXIMUM (static_cast<YYSIZE_T>(YYMAXDEPTH) * 64)

static int ps_yylex(PS_YYSTYPE* value, PS_YYLTYPE* location, PSParseTreeBuilder* builder) {
    return PSSqlScanner::Scan(value, location, builder->GetLexer()->GetScanner(), builder,
                              builder->GetLimitChecker());
}

static void ps_yyerror(PS_YYLTYPE* location, PSParseTreeBuilder* builder, const char* message) {
    builder->ReportParseError(location->last_column, message);
}

/* Stops the parse without a report when a node could not be made. */
#define OK(node) \
    do { \
        if ((node) == nullptr) { \
            YYABORT; \
        } \
    } while (0)
/* Reports a syntax error whose marker stands in front of the symbol at loc, and stops the parse. */
#define SYNTAX_ERROR_BEFORE(loc) \
    do { \
        PS_YYLTYPE place = (loc); \
        place.last_column = place.first_column - 1; \
        ps_yyerror(&place, builder, "syntax error"); \
        YYABORT; \
    } while (0)
#define NT(...) PSGrammarSupport::Make(builder, __VA_ARGS__)
#define ID(text) builder->MakeIdentifierNode(text)
#define LIT(text, type) builder->MakeLiteralNode(text, type)
#define FLAG(type, value) builder->MakeFlagNode(type, value)
#define NUL builder->MakeNullNode()
#define FN(text) builder->MakeScalarFnNode(text)
#define APPEND(list, child) PSGrammarSupport::Append(list, child)
#define CHECK(check, text) PSGrammarSupport::CheckName(builder, &PSLimitChecker::check, text)
#define COUNT(counter) builder->GetLimitChecker()->counter()
/* Folds a LIMIT into the SELECT it follows; loc is the LIMIT's own location. */
#define FOLD(query, limit, loc) \
    do { \
        switch (PSGrammarSupport::FoldLimit(builder, query, limit)) { \
        case PSGrammarSupport::Outcome::Done: \
            break; \
        case PSGrammarSupport::Outcome::SyntaxError: \
            SYNTAX_ERROR_BEFORE(loc); \
        case PSGrammarSupport::Outcome::Abandon: \
            YYABORT; \
        } \
    } while (0)
/* A TOP or LIMIT value must be an unsigned integer or a parameter marker. */
#define CHECK_LIMIT_VALUE(limit, loc) \
    do { \
        if (!PSGrammarSupport::IsLimitValue(limit)) { \
            SYNTAX_ERROR_BEFORE(loc); \
        } \
    } while (0)
}

%initial-action {
    builder->GetLimitChecker()->ResetCounts();
}

%token T_INVALID_CHAR 258
%token T_ADD 259
%token T_ALL 260
%token T_ALTER 261
%token T_AND 262
%token T_ANY 263
%token <text> T_APPROX_NUM_LIT 264
%token T_AS 265
%token T_ASC 266
%token <text> T_AVG 267
%token T_BETWEEN 268
%token T_BY 269
%token T_CALL 270
%token T_CASE 271
%token T_CASCADE 272
%token T_CAST 273
%token T_CATALOG 274
%token <text> T_CHAR_STR_LIT 275
%token T_CHECK 276
%token T_COALESCE 277
%token T_COLUMN 278
%token T_CONCAT 279
%token T_CONSTRAINT 280
%token T_CONVERT 281
%token T_CORRESPONDING 282
%token <text> T_COUNT 283
%token T_CREATE 284
%token T_CROSS 285
%token <text> T_DATATYPE 286
%token <text> T_DATE 287
%token <text> T_DAY 288
%token <text> T_DECNUM_LIT 289
%token T_DEFAULT 290
%token T_DELETE 291
%token T_DESC 292
%token T_DISTINCT 293
%token T_DROP 294
%token T_ELSE 295
%token T_END 296
%token T_EQ 297
%token T_ESCAPE 298
%token T_EXCEPT 299
%token T_EXISTS 300
%token T_FN 301
%token T_FOR 302
%token T_FOREIGN 303
%token T_FROM 304
%token T_FULL 305
%token T_GE 306
%token T_GRANT 307
%token T_GROUP 308
%token T_GT 309
%token T_HAVING 310
%token <text> T_HOUR 311
%token <text> T_IDENTIFIER 312
%token T_IF 313
%token T_IN 314
%token T_INDEX 315
%token T_INNER 316
%token T_INSERT 317
%token T_INTERVAL 318
%token T_INTO 319
%token T_IS 320
%token T_JOIN 321
%token T_KEY 322
%token T_LE 323
%token T_LEFT 324
%token T_LIKE 325
%token T_LIMIT 326
%token T_LT 327
%token <text> T_MAX 328
%token <text> T_MIN 329
%token <text> T_MINUTE 330
%token <text> T_MONTH 331
%token T_NE 332
%token T_NOT 333
%token T_NOTLIKE 334
%token T_NULL 335
%token T_NULLIF 336
%token T_ON 337
%token T_OPTION 338
%token T_OR 339
%token T_ORDER 340
%token T_OUTER 341
%token T_PERCENT 342
%token T_PRIMARY 343
%token T_PRIVILEGES 344
%token T_PROCEDURE 345
%token T_PUBLIC 346
%token T_REFERENCES 347
%token T_RESTRICT 348
%token T_REVOKE 349
%token T_RIGHT 350
%token T_SCHEMA 351
%token <text> T_SECOND 352
%token T_SELECT 353
%token T_SET 354
%token T_SOME 355
%token T_STDDEV 356
%token T_STDDEV_POP 357
%token <text> T_SUM 358
%token T_SVBEGIN 359
%token T_SVEND 360
%token T_TABLE 361
%token T_THEN 362
%token <text> T_TIME 363
%token <text> T_TIMESTAMP 364
%token T_TIMESTAMPADD 365
%token T_TIMESTAMPDIFF 366
%token T_TO 367
%token T_TOP 368
%token <text> T_TSIDATATYPE 369
%token T_UNION 370
%token T_UNIQUE 371
%token T_UPDATE 372
%token T_USAGE 373
%token T_USER 374
%token <text> T_USINT_LIT 375
%token T_VALUES 376
%token T_VAR 377
%token T_VAR_POP 378
%token T_VIEW 379
%token T_WHEN 380
%token T_WHERE 381
%token T_WITH 382
%token <text> T_YEAR 383
%token LOW 384
%token HIGH 385
%token VERY_HIGH 386
%token T_CURRENT_DATE 387
%token T_CURRENT_TIME 388
%token T_CURRENT_TIMESTAMP 389

/* Joins group from the left: a cross join is reduced before the next join keyword is shifted. */
%precedence T_CROSS T_FULL T_INNER T_JOIN T_LEFT T_RIGHT
%precedence HIGH

%type <text> Identifier
%type <node> TopLevel ExecStmt Empty TopLevelSelectStmt OrderBy SortSpecificationList SortSpecification
%type <node> SortKey OrderingSpecification_Opt Limit_Opt Limit DirectSelectStmt QueryExpression
%type <node> NonJoinQueryExpression NonJoinQueryTerm NonJoinQueryPrimary SimpleTable TableValueConstructor
%type <node> TableValueConstructorList RowValueConstructor RowValueConstructorList
%type <node> RowValueConstructorElement SubQuery QuerySpecification SelectLimit_Opt Percent_Opt
%type <node> SetQuantifier_Opt SelectList SelectSubList SelectSubListItem DerivedColumn AS_Clause_Opt
%type <node> ColumnReference ColumnNameList ColumnName TableReferenceList TableReference CorrelationSpec
%type <node> CorrelationName DerivedColumnList_Opt WhereSearchCond_Opt OuterJoinVT OuterJoinVS
%type <node> GroupBy_Opt GroupByExpressionList Having_Opt JoinedTable QualifiedJoin JoinType TableName
%type <node> QualifiedName QualifiedIdentifier
%type <node> SearchCondition BooleanTerm BooleanFactor BooleanPrimary Predicate ComparisonPredicate
%type <node> ComparisonOp BetweenPredicate InPredicate InPredicateValue InValueList LikePredicate
%type <node> EscapeCharacter_Opt DynamicParameter NullPredicate QuantifiedComparisonPredicate Quantifier
%type <node> ExistsPredicate VSPredicate PredVT VSPredList VSPredItem ValueVS ValueVT
%type <node> DateTimeTSGuidValueVT ScalarFn CurrentDatetime Params_Opt ParamList ConvertParams CastParams
%type <node> SetFunctionSpecification SetFunction Expression Term Factor ValueExpressionPrimary
%type <node> UnsignedValueSpecification ValueSpecification UnsignedLiteral Literal UnsignedNumericLiteral
%type <node> SignedNumericLiteral ExactNumericLiteral GeneralValueSpecification GeneralLiteral
%type <node> DateTimeLiteral IntervalLiteral IntervalString IntervalSign_Opt IntervalLeadingPrecision_Opt
%type <node> IntervalFractionalSecondsPrecision_Opt IntervalSecondsPrecision_Opt CaseExpression
%type <node> CaseSpecification CaseAbbreviation CoalesceList CoalesceListExpression SimpleCase
%type <node> SearchedCase SimpleWhenClauseList SearchedWhenClauseList SimpleWhenClause
%type <node> SearchedWhenClause ElseClause_Opt Result
%type <node> CreateIndexStmt Unique_Opt Index_Type_Opt OrderColumnList OrderColumn CreateViewStmt
%type <node> CreateTableStmt ColumnDefinitionList ColumnDefinition DataType DataTypeAttributeList
%type <node> DataTypeAttributeValue IntervalType ColumnConstraintDefinition_Opt UniqueSpecification
%type <node> TableConstraintDefinitionList TableConstraintDefinition DropTableStmt DropBehavior
%type <node> DropViewStmt DropIndexStmt AlterTableStmt AddColumnDefinition DeleteStmtSearched InsertStmt
%type <node> InsertList UpdateStmtSearched SetClauseList SetClause UpdateSource SetStmt ProcedureStmt
%type <node> ProcedureCall ProcedureRetVal ProcedureName QualifiedProcedureName ProcedureParams_Opt
%type <node> ProcedureParamList GrantStmt Privileges ActionList Action PrivilegeColumnList_Opt
%type <node> ObjectName GranteeList Grantee AuthorizationIdentifier RevokeStmt

%start TopLevel

%%

/* ---- Statements and queries ---- */

TopLevel
    : ExecStmt { builder->SetRoot($1); $$ = $1; }
    ;

ExecStmt
    : TopLevelSelectStmt
    | DirectSelectStmt
    | AlterTableStmt
    | CreateIndexStmt
    | CreateTableStmt
    | CreateViewStmt
    | DeleteStmtSearched
    | DropIndexStmt
    | DropTableStmt
    | DropViewStmt
    | InsertStmt
    | GrantStmt
    | ProcedureStmt
    | RevokeStmt
    | SetStmt
    | UpdateStmtSearched
    ;

Empty
    : %empty { $$ = NUL; OK($$); }
    ;

Identifier
    : T_IDENTIFIER | T_AVG | T_COUNT | T_DATE | T_DAY | T_HOUR | T_MAX | T_MIN | T_MINUTE | T_MONTH
    | T_SECOND | T_SUM | T_TIME | T_TIMESTAMP | T_YEAR
    ;

TopLevelSelectStmt
    : DirectSelectStmt OrderBy Limit_Opt {
        $$ = NT(PS_NT_TOP_LEVEL_SELECT_STATEMENT, {$1, $2}); OK($$);
        FOLD($1, $3, @3);
    }
    | DirectSelectStmt Limit { FOLD($1, $2, @2); $$ = $1; }
    ;

OrderBy
    : T_ORDER T_BY SortSpecificationList { $$ = NT(PS_NT_ORDER_BY, {$3}); OK($$); }
    ;

SortSpecificationList
    : SortSpecification { $$ = NT(PS_NT_SORT_SPECIFICATION_LIST, {$1}); OK($$); }
    | SortSpecificationList ',' SortSpecification { $$ = APPEND($1, $3); }
    ;

SortSpecification
    : SortKey OrderingSpecification_Opt {
        COUNT(AddOrderByColumn);
        $$ = NT(PS_NT_SORT_SPECIFICATION, {$1, $2}); OK($$);
    }
    ;

SortKey
    : Expression
    ;

OrderingSpecification_Opt
    : T_ASC { $$ = FLAG(PS_NT_ORDERING_SPECIFICATION_OPT, PS_FLAG_ASC); OK($$); }
    | T_DESC { $$ = FLAG(PS_NT_ORDERING_SPECIFICATION_OPT, PS_FLAG_DESC); OK($$); }
    | Empty
    ;

Limit_Opt
    : Limit
    | Empty
    ;

Limit
    : T_LIMIT UnsignedValueSpecification {
        $$ = NT(PS_NT_LIMIT, {$2}); OK($$);
        CHECK_LIMIT_VALUE($$, @2);
    }
    ;

DirectSelectStmt
    : QueryExpression
    | '(' QueryExpression ')' { $$ = $2; }
    ;

QueryExpression
    : NonJoinQueryExpression
    ;

NonJoinQueryExpression
    : NonJoinQueryTerm
    | DirectSelectStmt Limit_Opt T_UNION NonJoinQueryTerm Limit_Opt {
        FOLD($1, $2, @2); FOLD($4, $5, @5);
        $$ = NT(PS_NT_UNION, {$1, $4}); OK($$);
    }
    | DirectSelectStmt Limit_Opt T_UNION T_ALL NonJoinQueryTerm Limit_Opt {
        FOLD($1, $2, @2); FOLD($5, $6, @6);
        $$ = NT(PS_NT_UNION_ALL, {$1, $5}); OK($$);
    }
    | DirectSelectStmt Limit_Opt T_EXCEPT NonJoinQueryTerm Limit_Opt {
        FOLD($1, $2, @2); FOLD($4, $5, @5);
        $$ = NT(PS_NT_EXCEPT, {$1, $4}); OK($$);
    }
    | DirectSelectStmt Limit_Opt T_EXCEPT T_ALL NonJoinQueryTerm Limit_Opt {
        FOLD($1, $2, @2); FOLD($5, $6, @6);
        $$ = NT(PS_NT_EXCEPT_ALL, {$1, $5}); OK($$);
    }
    | DirectSelectStmt Limit_Opt T_UNION '(' NonJoinQueryTerm Limit_Opt ')' {
        FOLD($1, $2, @2); FOLD($5, $6, @6);
        $$ = NT(PS_NT_UNION, {$1, $5}); OK($$);
    }
    | DirectSelectStmt Limit_Opt T_UNION T_ALL '(' NonJoinQueryTerm Limit_Opt ')' {
        FOLD($1, $2, @2); FOLD($6, $7, @7);
        $$ = NT(PS_NT_UNION_ALL, {$1, $6}); OK($$);
    }
    | DirectSelectStmt Limit_Opt T_EXCEPT '(' NonJoinQueryTerm Limit_Opt ')' {
        FOLD($1, $2, @2); FOLD($5, $6, @6);
        $$ = NT(PS_NT_EXCEPT, {$1, $5}); OK($$);
    }
    | DirectSelectStmt Limit_Opt T_EXCEPT T_ALL '(' NonJoinQueryTerm Limit_Opt ')' {
        FOLD($1, $2, @2); FOLD($6, $7, @7);
        $$ = NT(PS_NT_EXCEPT_ALL, {$1, $6}); OK($$);
    }
    ;

NonJoinQueryTerm
    : NonJoinQueryPrimary
    ;

NonJoinQueryPrimary
    : SimpleTable
    ;

SimpleTable
    : QuerySpecification
    | TableValueConstructor
    ;

TableValueConstructor
    : T_VALUES TableValueConstructorList { $$ = $2; }
    ;

TableValueConstructorList
    : RowValueConstructor { $$ = NT(PS_NT_TABLE_VALUE_LIST, {$1}); OK($$); }
    | TableValueConstructorList ',' RowValueConstructor { $$ = APPEND($1, $3); }
    ;

RowValueConstructor
    : RowValueConstructorElement { $$ = NT(PS_NT_ROW_VALUE_LIST, {$1}); OK($$); }
    | '(' RowValueConstructorList ')' { $$ = $2; }
    ;

RowValueConstructorList
    : RowValueConstructorElement { $$ = NT(PS_NT_ROW_VALUE_LIST, {$1}); OK($$); }
    | RowValueConstructorList ',' RowValueConstructorElement { $$ = APPEND($1, $3); }
    ;

RowValueConstructorElement
    : Expression
    | T_DEFAULT { $$ = FLAG(PS_NT_VALUE, PS_FLAG_DEFAULT); OK($$); }
    ;

SubQuery
    : '(' QueryExpression ')' { $$ = $2; }
    | '(' QuerySpecification OrderBy Limit_Opt ')' {
        $$ = NT(PS_NT_SORTED_SELECT_STATEMENT, {$2, $3}); OK($$);
        FOLD($2, $4, @4);
    }
    | '(' QuerySpecification Limit ')' { FOLD($2, $3, @3); $$ = $2; }
    ;

QuerySpecification
    : T_SELECT SetQuantifier_Opt SelectLimit_Opt SelectList T_FROM TableReferenceList WhereSearchCond_Opt
      GroupBy_Opt Having_Opt {
        $$ = NT(PS_NT_SELECT_STATEMENT, {$2, $3, $4, $6, $7, $8, $9}); OK($$);
    }
    | T_SELECT SetQuantifier_Opt SelectLimit_Opt SelectList {
        $$ = NT(PS_NT_SELECT_STATEMENT, {$2, $3, $4, NUL, NUL, NUL, NUL}); OK($$);
    }
    /* Without FROM the one row of the empty block, kept or not by the condition. */
    | T_SELECT SetQuantifier_Opt SelectLimit_Opt SelectList T_WHERE SearchCondition {
        PSParseNode* where = NT(PS_NT_WHERE_CLAUSE, {$6}); OK(where);
        $$ = NT(PS_NT_SELECT_STATEMENT, {$2, $3, $4, NUL, where, NUL, NUL}); OK($$);
    }
    ;

SelectLimit_Opt
    : T_TOP UnsignedValueSpecification Percent_Opt {
        $$ = NT(PS_NT_SELECT_LIMIT, {$2, $3}); OK($$);
        CHECK_LIMIT_VALUE($$, @2);
    }
    | Empty
    ;

Percent_Opt
    : Empty
    ;

SetQuantifier_Opt
    : T_ALL { $$ = FLAG(PS_NT_SET_QUANTIFIER, PS_FLAG_ALL); OK($$); }
    | T_DISTINCT { $$ = FLAG(PS_NT_SET_QUANTIFIER, PS_FLAG_DISTINCT); OK($$); }
    | Empty
    ;

/* ---- Select lists and column references ---- */

SelectList
    : SelectSubList
    ;

SelectSubList
    : SelectSubListItem { $$ = NT(PS_NT_SELECT_LIST, {$1}); OK($$); }
    | SelectSubList ',' SelectSubListItem { $$ = APPEND($1, $3); }
    ;

SelectSubListItem
    : DerivedColumn { COUNT(AddSelectColumn); $$ = $1; }
    | Identifier '.' Identifier '.' Identifier '.' '*' {
        COUNT(AddSelectColumn);
        CHECK(CheckCatalogNameLength, $1); CHECK(CheckSchemaNameLength, $3); CHECK(CheckTableNameLength, $5);
        $$ = NT(PS_NT_COLUMN_REFERENCE, {ID($1), ID($3), ID($5), FLAG(PS_NT_COLUMN_NAME, PS_FLAG_STAR)});
        OK($$);
    }
    | Identifier '.' Identifier '.' '*' {
        COUNT(AddSelectColumn);
        CHECK(CheckSchemaNameLength, $1); CHECK(CheckTableNameLength, $3);
        $$ = NT(PS_NT_COLUMN_REFERENCE, {NUL, ID($1), ID($3), FLAG(PS_NT_COLUMN_NAME, PS_FLAG_STAR)});
        OK($$);
    }
    | Identifier '.' '*' {
        COUNT(AddSelectColumn);
        CHECK(CheckTableNameLength, $1);
        $$ = NT(PS_NT_COLUMN_REFERENCE, {NUL, NUL, ID($1), FLAG(PS_NT_COLUMN_NAME, PS_FLAG_STAR)});
        OK($$);
    }
    | '*' {
        COUNT(AddSelectColumn);
        $$ = NT(PS_NT_COLUMN_REFERENCE, {NUL, NUL, NUL, FLAG(PS_NT_COLUMN_NAME, PS_FLAG_STAR)});
        OK($$);
    }
    ;

DerivedColumn
    : Expression AS_Clause_Opt { $$ = NT(PS_NT_DERIVED_COLUMN, {$1, $2}); OK($$); }
    ;

AS_Clause_Opt
    : AS_Opt ColumnName { $$ = $2; }
    | Empty
    ;

ColumnReference
    : Identifier '.' Identifier '.' Identifier '.' ColumnName {
        CHECK(CheckCatalogNameLength, $1); CHECK(CheckSchemaNameLength, $3); CHECK(CheckTableNameLength, $5);
        $$ = NT(PS_NT_COLUMN_REFERENCE, {ID($1), ID($3), ID($5), $7}); OK($$);
    }
    | Identifier '.' '.' Identifier '.' ColumnName {
        CHECK(CheckCatalogNameLength, $1); CHECK(CheckTableNameLength, $4);
        $$ = NT(PS_NT_COLUMN_REFERENCE, {ID($1), NUL, ID($4), $6}); OK($$);
    }
    | Identifier '.' Identifier '.' ColumnName {
        CHECK(CheckSchemaNameLength, $1); CHECK(CheckTableNameLength, $3);
        $$ = NT(PS_NT_COLUMN_REFERENCE, {NUL, ID($1), ID($3), $5}); OK($$);
    }
    | Identifier '.' ColumnName {
        CHECK(CheckTableNameLength, $1);
        $$ = NT(PS_NT_COLUMN_REFERENCE, {NUL, NUL, ID($1), $3}); OK($$);
    }
    | ColumnName { $$ = NT(PS_NT_COLUMN_REFERENCE, {NUL, NUL, NUL, $1}); OK($$); }
    ;

ColumnNameList
    : ColumnName { $$ = NT(PS_NT_COLUMN_NAME_LIST, {$1}); OK($$); }
    | ColumnNameList ',' ColumnName { $$ = APPEND($1, $3); }
    ;

ColumnName
    : Identifier { CHECK(CheckColumnNameLength, $1); $$ = ID($1); OK($$); }
    ;

/* ---- Table references, joins and clauses ---- */

TableReferenceList
    : TableReference { $$ = NT(PS_NT_TABLE_REFERENCE_LIST, {$1}); OK($$); }
    | TableReferenceList ',' TableReference { $$ = APPEND($1, $3); }
    | TableReferenceList ',' OuterJoinVS { $$ = APPEND($1, $3); }
    | OuterJoinVS { $$ = NT(PS_NT_TABLE_REFERENCE_LIST, {$1}); OK($$); }
    ;

TableReference
    : TableName CorrelationSpec DerivedColumnList_Opt {
        COUNT(AddSelectTable);
        $$ = NT(PS_NT_TABLE_REFERENCE, {$1, $2, $3}); OK($$);
    }
    | TableName {
        COUNT(AddSelectTable);
        $$ = NT(PS_NT_TABLE_REFERENCE, {$1, NUL, NUL}); OK($$);
    }
    | SubQuery CorrelationSpec DerivedColumnList_Opt { $$ = NT(PS_NT_TABLE_REFERENCE, {$1, $2, $3}); OK($$); }
    | JoinedTable
    ;

CorrelationSpec
    : AS_Opt CorrelationName { $$ = $2; }
    ;

CorrelationName
    : Identifier { $$ = ID($1); OK($$); }
    ;

DerivedColumnList_Opt
    : '(' ColumnNameList ')' { $$ = $2; }
    | Empty
    ;

AS_Opt
    : T_AS
    | Empty
    ;

WhereSearchCond_Opt
    : T_WHERE SearchCondition { $$ = NT(PS_NT_WHERE_CLAUSE, {$2}); OK($$); }
    | Empty
    ;

OuterJoinVT
    : Identifier JoinedTable {
        if (!PSGrammarSupport::IsWord($1, "oj")) {
            YYABORT;
        }
        $$ = NT(PS_NT_OUTER_JOIN_VT, {$2}); OK($$);
    }
    ;

OuterJoinVS
    : StdVendorBegin OuterJoinVT StdVendorEnd { $$ = $2; }
    | '{' OuterJoinVT '}' { $$ = $2; }
    ;

GroupBy_Opt
    : T_GROUP T_BY GroupByExpressionList { $$ = NT(PS_NT_GROUP_BY, {$3}); OK($$); }
    | Empty
    ;

GroupByExpressionList
    : GroupByExpressionList ',' Expression { COUNT(AddGroupByColumn); $$ = APPEND($1, $3); }
    | Expression {
        COUNT(AddGroupByColumn);
        $$ = NT(PS_NT_GROUPBY_EXPRESSION_LIST, {$1}); OK($$);
    }
    ;

Having_Opt
    : T_HAVING SearchCondition { $$ = NT(PS_NT_HAVING, {$2}); OK($$); }
    | Empty
    ;

JoinedTable
    : TableReference T_CROSS T_JOIN TableReference %prec HIGH {
        $$ = NT(PS_NT_CROSS_JOIN, {$1, $4}); OK($$);
    }
    | QualifiedJoin
    | '(' JoinedTable ')' { $$ = $2; }
    ;

QualifiedJoin
    : TableReference JoinType T_JOIN TableReference T_ON SearchCondition {
        $$ = APPEND(APPEND(APPEND($2, $1), $4), $6);
    }
    | TableReference T_JOIN TableReference T_ON SearchCondition {
        $$ = NT(PS_NT_INNER_JOIN, {$1, $3, $5}); OK($$);
    }
    ;

JoinType
    : T_INNER { $$ = NT(PS_NT_INNER_JOIN); OK($$); }
    | T_LEFT T_OUTER { $$ = NT(PS_NT_LEFT_OUTER_JOIN); OK($$); }
    | T_LEFT { $$ = NT(PS_NT_LEFT_OUTER_JOIN); OK($$); }
    | T_RIGHT T_OUTER { $$ = NT(PS_NT_OUTER_JOIN); OK($$); }
    | T_RIGHT { $$ = NT(PS_NT_OUTER_JOIN); OK($$); }
    | T_FULL T_OUTER { $$ = NT(PS_NT_FULL_OUTER_JOIN); OK($$); }
    | T_FULL { $$ = NT(PS_NT_FULL_OUTER_JOIN); OK($$); }
    ;

/* ---- Table names ---- */

TableName
    : QualifiedName
    ;

QualifiedName
    : Identifier '.' Identifier '.' QualifiedIdentifier {
        CHECK(CheckCatalogNameLength, $1); CHECK(CheckSchemaNameLength, $3);
        $$ = NT(PS_NT_TABLE_NAME, {NT(PS_NT_SCHEMA_NAME, {ID($1), ID($3)}), $5}); OK($$);
    }
    | Identifier '.' QualifiedIdentifier {
        CHECK(CheckSchemaNameLength, $1);
        $$ = NT(PS_NT_TABLE_NAME, {NT(PS_NT_SCHEMA_NAME, {NUL, ID($1)}), $3}); OK($$);
    }
    | Identifier '.' '.' QualifiedIdentifier {
        CHECK(CheckCatalogNameLength, $1);
        $$ = NT(PS_NT_TABLE_NAME, {NT(PS_NT_SCHEMA_NAME, {ID($1), NUL}), $4}); OK($$);
    }
    | QualifiedIdentifier {
        $$ = NT(PS_NT_TABLE_NAME, {NT(PS_NT_SCHEMA_NAME, {NUL, NUL}), $1}); OK($$);
    }
    ;

QualifiedIdentifier
    : Identifier { CHECK(CheckTableNameLength, $1); $$ = ID($1); OK($$); }
    ;

/* ---- Search conditions and predicates ---- */

SearchCondition
    : BooleanTerm
    | SearchCondition T_OR BooleanTerm { $$ = NT(PS_NT_OR, {$1, $3}); OK($$); }
    ;

BooleanTerm
    : BooleanFactor
    | BooleanTerm T_AND BooleanFactor { $$ = NT(PS_NT_AND, {$1, $3}); OK($$); }
    ;

BooleanFactor
    : BooleanPrimary
    | T_NOT BooleanPrimary { $$ = NT(PS_NT_NOT, {$2}); OK($$); }
    ;

BooleanPrimary
    : Predicate
    | '(' SearchCondition ')' { $$ = $2; }
    ;

Predicate
    : ComparisonPredicate
    | BetweenPredicate
    | InPredicate
    | LikePredicate
    | NullPredicate
    | QuantifiedComparisonPredicate
    | ExistsPredicate
    | VSPredicate
    ;

ComparisonPredicate
    : RowValueConstructor ComparisonOp RowValueConstructor { $$ = APPEND(APPEND($2, $1), $3); }
    ;

ComparisonOp
    : T_EQ { $$ = NT(PS_NT_EQUALS_OP); OK($$); }
    | T_NE { $$ = NT(PS_NT_NOT_EQUALS_OP); OK($$); }
    | T_LT { $$ = NT(PS_NT_LESS_THAN_OP); OK($$); }
    | T_GT { $$ = NT(PS_NT_GREATER_THAN_OP); OK($$); }
    | T_LE { $$ = NT(PS_NT_LESS_THAN_OR_EQUALS_OP); OK($$); }
    | T_GE { $$ = NT(PS_NT_GREATER_THAN_OR_EQUALS_OP); OK($$); }
    ;

BetweenPredicate
    : RowValueConstructor T_NOT T_BETWEEN RowValueConstructor T_AND RowValueConstructor {
        $$ = NT(PS_NT_BETWEEN, {$1, FLAG(PS_NT_IS_OR_IS_NOT, PS_FLAG_NOT), NT(PS_NT_AND, {$4, $6})}); OK($$);
    }
    | RowValueConstructor T_BETWEEN RowValueConstructor T_AND RowValueConstructor {
        $$ = NT(PS_NT_BETWEEN, {$1, FLAG(PS_NT_IS_OR_IS_NOT, PS_FLAG_IS), NT(PS_NT_AND, {$3, $5})}); OK($$);
    }
    ;

InPredicate
    : RowValueConstructor T_NOT T_IN InPredicateValue {
        $$ = NT(PS_NT_IN, {$1, FLAG(PS_NT_IS_OR_IS_NOT, PS_FLAG_NOT), $4}); OK($$);
    }
    | RowValueConstructor T_IN InPredicateValue {
        $$ = NT(PS_NT_IN, {$1, FLAG(PS_NT_IS_OR_IS_NOT, PS_FLAG_IS), $3}); OK($$);
    }
    ;

InPredicateValue
    : SubQuery
    | '(' InValueList ')' { $$ = $2; }
    ;

InValueList
    : Expression { $$ = NT(PS_NT_VALUE_LIST, {$1}); OK($$); }
    | InValueList ',' Expression { $$ = APPEND($1, $3); }
    ;

LikePredicate
    : Expression T_NOTLIKE Expression EscapeCharacter_Opt {
        $$ = NT(PS_NT_LIKE, {$1, FLAG(PS_NT_IS_OR_IS_NOT, PS_FLAG_NOT), $3, $4}); OK($$);
    }
    | Expression T_LIKE Expression EscapeCharacter_Opt {
        $$ = NT(PS_NT_LIKE, {$1, FLAG(PS_NT_IS_OR_IS_NOT, PS_FLAG_IS), $3, $4}); OK($$);
    }
    ;

EscapeCharacter_Opt
    : T_ESCAPE Expression { $$ = $2; }
    | '{' T_ESCAPE Expression '}' { $$ = $3; }
    | Empty
    ;

DynamicParameter
    : '?' {
        if (!builder->HasParameterNumber()) {
            /* Past 65534 markers the numbers would wrap onto those already given out. */
            ps_yyerror(&@1, builder, "too many parameters");
            YYABORT;
        }
        $$ = builder->MakeNextParameterNode(); OK($$);
    }
    ;

NullPredicate
    : RowValueConstructor T_IS T_NOT T_NULL {
        $$ = NT(PS_NT_NULL, {$1, FLAG(PS_NT_IS_OR_IS_NOT, PS_FLAG_NOT)}); OK($$);
    }
    | RowValueConstructor T_IS T_NULL { $$ = NT(PS_NT_NULL, {$1, FLAG(PS_NT_IS_OR_IS_NOT, PS_FLAG_IS)}); OK($$); }
    ;

QuantifiedComparisonPredicate
    : RowValueConstructor ComparisonOp Quantifier SubQuery {
        $$ = NT(PS_NT_QUANTIFIED_COMPARISON_PREDICATE, {APPEND(APPEND($2, $1), $4), $3}); OK($$);
    }
    ;

Quantifier
    : T_ALL { $$ = FLAG(PS_NT_QUANTIFIER, PS_FLAG_ALL); OK($$); }
    | T_ANY { $$ = FLAG(PS_NT_QUANTIFIER, PS_FLAG_ANY); OK($$); }
    ;

ExistsPredicate
    : T_EXISTS SubQuery { $$ = NT(PS_NT_EXISTS, {$2}); OK($$); }
    ;

/* ---- Escape clauses ---- */

VSPredicate
    : StdVendorBegin PredVT StdVendorEnd { $$ = $2; }
    ;

StdVendorBegin
    : T_SVBEGIN T_IDENTIFIER '(' T_IDENTIFIER ')' ',' T_IDENTIFIER '(' T_IDENTIFIER ')' {
        if (!PSGrammarSupport::IsVendorHeader($2, $4, $7, $9)) {
            YYABORT;
        }
    }
    ;

StdVendorEnd
    : T_SVEND
    ;

PredVT
    : Identifier VSPredList {
        if (!PSGrammarSupport::IsWord($1, "pred")) {
            YYABORT;
        }
        $$ = $2;
    }
    ;

VSPredList
    : VSPredItem ',' VSPredItem { $$ = NT(PS_NT_VS_PRED_LIST, {$1, $3}); OK($$); }
    | VSPredList ',' VSPredItem { $$ = APPEND($1, $3); }
    ;

VSPredItem
    : Expression
    | T_AND { $$ = FLAG(PS_NT_AND, PS_FLAG_AND); OK($$); }
    | T_OR { $$ = FLAG(PS_NT_OR, PS_FLAG_OR); OK($$); }
    ;

ValueVS
    : StdVendorBegin ValueVT StdVendorEnd { $$ = $2; }
    | '{' ValueVT '}' { $$ = $2; }
    ;

ValueVT
    : DateTimeTSGuidValueVT
    | T_FN ScalarFn { $$ = NT(PS_NT_SCALAR_FN, {$2}); OK($$); }
    ;

DateTimeTSGuidValueVT
    : Identifier T_CHAR_STR_LIT {
        PSNonTerminalType nodeType;
        PSLiteralType literalType;
        if (!PSGrammarSupport::FindEscapeLiteral($1, nodeType, literalType)) {
            SYNTAX_ERROR_BEFORE(@1);
        }
        $$ = NT(nodeType, {LIT($2, literalType)}); OK($$);
    }
    ;

/* ---- Functions ---- */

ScalarFn
    : Identifier '(' Params_Opt ')' { $$ = NT(PS_NT_FUNC, {FN($1), $3}); OK($$); }
    | T_CONVERT '(' ConvertParams ')' { $$ = NT(PS_NT_FUNC, {FN("CONVERT"), $3}); OK($$); }
    | T_CAST '(' CastParams ')' { $$ = NT(PS_NT_FUNC, {FN("CAST"), $3}); OK($$); }
    | T_USER '(' Params_Opt ')' { $$ = NT(PS_NT_FUNC, {FN("USER"), $3}); OK($$); }
    | T_CURRENT_DATE '(' Params_Opt ')' { $$ = NT(PS_NT_FUNC, {FN("CURRENT_DATE"), $3}); OK($$); }
    | T_CURRENT_TIME '(' Params_Opt ')' { $$ = NT(PS_NT_FUNC, {FN("CURRENT_TIME"), $3}); OK($$); }
    | T_CURRENT_TIMESTAMP '(' Params_Opt ')' { $$ = NT(PS_NT_FUNC, {FN("CURRENT_TIMESTAMP"), $3}); OK($$); }
    | T_LEFT '(' Params_Opt ')' { $$ = NT(PS_NT_FUNC, {FN("LEFT"), $3}); OK($$); }
    | T_RIGHT '(' Params_Opt ')' { $$ = NT(PS_NT_FUNC, {FN("RIGHT"), $3}); OK($$); }
    | T_INSERT '(' Params_Opt ')' { $$ = NT(PS_NT_FUNC, {FN("INSERT"), $3}); OK($$); }
    | T_NULL '(' Params_Opt ')' { $$ = NT(PS_NT_FUNC, {FN("NULL"), $3}); OK($$); }
    | T_TIMESTAMPADD '(' T_TSIDATATYPE ',' Expression ',' Expression ')' {
        $$ = NT(PS_NT_FUNC, {FN("TIMESTAMPADD"), NT(PS_NT_PARAMETER_LIST, {LIT($3, PS_LT_DATATYPE), $5, $7})});
        OK($$);
    }
    | T_TIMESTAMPDIFF '(' T_TSIDATATYPE ',' Expression ',' Expression ')' {
        $$ = NT(PS_NT_FUNC, {FN("TIMESTAMPDIFF"), NT(PS_NT_PARAMETER_LIST, {LIT($3, PS_LT_DATATYPE), $5, $7})});
        OK($$);
    }
    ;

/* The SQL-92 datetime value functions, written without parentheses: the scalar functions of the same
   names, so both spellings read the statement's one clock reading. */
CurrentDatetime
    : T_CURRENT_DATE { $$ = NT(PS_NT_FUNC, {FN("CURRENT_DATE"), NUL}); OK($$); }
    | T_CURRENT_TIME { $$ = NT(PS_NT_FUNC, {FN("CURRENT_TIME"), NUL}); OK($$); }
    | T_CURRENT_TIMESTAMP { $$ = NT(PS_NT_FUNC, {FN("CURRENT_TIMESTAMP"), NUL}); OK($$); }
    ;

Params_Opt
    : ParamList
    | Empty
    ;

ParamList
    : ParamList ',' Expression { $$ = APPEND($1, $3); }
    | Expression { $$ = NT(PS_NT_PARAMETER_LIST, {$1}); OK($$); }
    ;

ConvertParams
    : Expression ',' T_DATATYPE { $$ = NT(PS_NT_PARAMETER_LIST, {$1, LIT($3, PS_LT_DATATYPE)}); OK($$); }
    ;

CastParams
    : Expression T_AS T_DATATYPE { $$ = NT(PS_NT_PARAMETER_LIST, {$1, LIT($3, PS_LT_DATATYPE)}); OK($$); }
    | Expression T_AS Identifier { $$ = NT(PS_NT_PARAMETER_LIST, {$1, ID($3)}); OK($$); }
    ;

SetFunctionSpecification
    : T_COUNT '(' '*' ')' { $$ = NT(PS_NT_COUNT, {ID("*")}); OK($$); }
    | SetFunction
    ;

SetFunction
    : T_AVG '(' SetQuantifier_Opt Expression ')' { $$ = NT(PS_NT_AVG, {$3, $4}); OK($$); }
    | T_MAX '(' SetQuantifier_Opt Expression ')' { $$ = NT(PS_NT_MAX, {$3, $4}); OK($$); }
    | T_MIN '(' SetQuantifier_Opt Expression ')' { $$ = NT(PS_NT_MIN, {$3, $4}); OK($$); }
    | T_STDDEV '(' SetQuantifier_Opt Expression ')' { $$ = NT(PS_NT_STDDEV, {$3, $4}); OK($$); }
    | T_STDDEV_POP '(' SetQuantifier_Opt Expression ')' { $$ = NT(PS_NT_STDDEV_POP, {$3, $4}); OK($$); }
    | T_SUM '(' SetQuantifier_Opt Expression ')' { $$ = NT(PS_NT_SUM, {$3, $4}); OK($$); }
    | T_VAR '(' SetQuantifier_Opt Expression ')' { $$ = NT(PS_NT_VAR, {$3, $4}); OK($$); }
    | T_VAR_POP '(' SetQuantifier_Opt Expression ')' { $$ = NT(PS_NT_VAR_POP, {$3, $4}); OK($$); }
    | T_COUNT '(' SetQuantifier_Opt Expression ')' { $$ = NT(PS_NT_COUNT, {$3, $4}); OK($$); }
    ;

/* ---- Value expressions ---- */

Expression
    : Term
    | Expression '+' Term { $$ = NT(PS_NT_BINARY_PLUS_SIGN, {$1, $3}); OK($$); }
    | Expression '-' Term { $$ = NT(PS_NT_BINARY_MINUS_SIGN, {$1, $3}); OK($$); }
    | Expression T_CONCAT Term { $$ = NT(PS_NT_CONCAT_SIGN, {$1, $3}); OK($$); }
    ;

Term
    : Factor
    | Term '*' Factor { $$ = NT(PS_NT_MULTIPLICATION_SIGN, {$1, $3}); OK($$); }
    | Term '/' Factor { $$ = NT(PS_NT_DIVISION_SIGN, {$1, $3}); OK($$); }
    ;

Factor
    : ValueExpressionPrimary
    | '+' ValueExpressionPrimary { $$ = $2; }
    | '-' ValueExpressionPrimary { $$ = NT(PS_NT_UNARY_MINUS_SIGN, {$2}); OK($$); }
    | '-' '-' Factor { $$ = $3; }
    ;

ValueExpressionPrimary
    : UnsignedValueSpecification
    | ColumnReference
    | SetFunctionSpecification
    | SubQuery
    | CaseExpression
    | ScalarFn { $$ = NT(PS_NT_SCALAR_FN, {$1}); OK($$); }
    | CurrentDatetime { $$ = NT(PS_NT_SCALAR_FN, {$1}); OK($$); }
    | ValueVS
    | '(' Expression ')' { $$ = $2; }
    ;

UnsignedValueSpecification
    : UnsignedLiteral
    | GeneralValueSpecification
    ;

ValueSpecification
    : Literal
    | GeneralValueSpecification
    ;

UnsignedLiteral
    : UnsignedNumericLiteral
    | GeneralLiteral
    ;

Literal
    : SignedNumericLiteral
    | GeneralLiteral
    ;

UnsignedNumericLiteral
    : ExactNumericLiteral
    | T_APPROX_NUM_LIT { $$ = LIT($1, PS_LT_APPROXNUM); OK($$); }
    ;

SignedNumericLiteral
    : UnsignedNumericLiteral
    | '+' UnsignedNumericLiteral { $$ = NT(PS_NT_UNARY_PLUS_SIGN, {$2}); OK($$); }
    | '-' UnsignedNumericLiteral { $$ = NT(PS_NT_UNARY_MINUS_SIGN, {$2}); OK($$); }
    ;

ExactNumericLiteral
    : T_USINT_LIT { $$ = LIT($1, PS_LT_UNSIGNED_INTEGER); OK($$); }
    | T_DECNUM_LIT { $$ = LIT($1, PS_LT_DECIMAL); OK($$); }
    ;

GeneralValueSpecification
    : DynamicParameter
    | T_USER { $$ = FLAG(PS_NT_VALUE, PS_FLAG_USER); OK($$); }
    ;

/* ---- Literals ---- */

GeneralLiteral
    : T_CHAR_STR_LIT { $$ = LIT($1, PS_LT_CHARSTR); OK($$); }
    | IntervalLiteral
    | '{' IntervalLiteral '}' { $$ = $2; }
    | DateTimeLiteral
    | T_NULL { $$ = LIT("NULL", PS_LT_NULL); OK($$); }
    ;

DateTimeLiteral
    : T_DATE T_CHAR_STR_LIT { $$ = NT(PS_NT_DATE_LITERAL_STR, {LIT($2, PS_LT_DATE)}); OK($$); }
    | T_TIME T_CHAR_STR_LIT { $$ = NT(PS_NT_TIME_LITERAL, {LIT($2, PS_LT_TIME)}); OK($$); }
    | T_TIMESTAMP T_CHAR_STR_LIT { $$ = NT(PS_NT_TIMESTAMP_LITERAL, {LIT($2, PS_LT_TIMESTAMP)}); OK($$); }
    ;

IntervalLiteral
    : T_INTERVAL IntervalSign_Opt IntervalString T_YEAR IntervalLeadingPrecision_Opt ToYear_Opt {
        $$ = builder->MakeIntervalLiteralNode(PS_LT_INTERVAL_YEAR, $2, $3, $5, nullptr); OK($$);
    }
    | T_INTERVAL IntervalSign_Opt IntervalString T_YEAR IntervalLeadingPrecision_Opt T_TO T_MONTH {
        $$ = builder->MakeIntervalLiteralNode(PS_LT_INTERVAL_YEAR_TO_MONTH, $2, $3, $5, nullptr); OK($$);
    }
    | T_INTERVAL IntervalSign_Opt IntervalString T_MONTH IntervalLeadingPrecision_Opt ToMonth_Opt {
        $$ = builder->MakeIntervalLiteralNode(PS_LT_INTERVAL_MONTH, $2, $3, $5, nullptr); OK($$);
    }
    | T_INTERVAL IntervalSign_Opt IntervalString T_DAY IntervalLeadingPrecision_Opt ToDay_Opt {
        $$ = builder->MakeIntervalLiteralNode(PS_LT_INTERVAL_DAY, $2, $3, $5, nullptr); OK($$);
    }
    | T_INTERVAL IntervalSign_Opt IntervalString T_DAY IntervalLeadingPrecision_Opt T_TO T_HOUR {
        $$ = builder->MakeIntervalLiteralNode(PS_LT_INTERVAL_DAY_TO_HOUR, $2, $3, $5, nullptr); OK($$);
    }
    | T_INTERVAL IntervalSign_Opt IntervalString T_DAY IntervalLeadingPrecision_Opt T_TO T_MINUTE {
        $$ = builder->MakeIntervalLiteralNode(PS_LT_INTERVAL_DAY_TO_MINUTE, $2, $3, $5, nullptr); OK($$);
    }
    | T_INTERVAL IntervalSign_Opt IntervalString T_DAY IntervalLeadingPrecision_Opt T_TO T_SECOND
      IntervalFractionalSecondsPrecision_Opt {
        $$ = builder->MakeIntervalLiteralNode(PS_LT_INTERVAL_DAY_TO_SECOND, $2, $3, $5, $8); OK($$);
    }
    | T_INTERVAL IntervalSign_Opt IntervalString T_HOUR IntervalLeadingPrecision_Opt ToHour_Opt {
        $$ = builder->MakeIntervalLiteralNode(PS_LT_INTERVAL_HOUR, $2, $3, $5, nullptr); OK($$);
    }
    | T_INTERVAL IntervalSign_Opt IntervalString T_HOUR IntervalLeadingPrecision_Opt T_TO T_MINUTE {
        $$ = builder->MakeIntervalLiteralNode(PS_LT_INTERVAL_HOUR_TO_MINUTE, $2, $3, $5, nullptr); OK($$);
    }
    | T_INTERVAL IntervalSign_Opt IntervalString T_HOUR IntervalLeadingPrecision_Opt T_TO T_SECOND
      IntervalFractionalSecondsPrecision_Opt {
        $$ = builder->MakeIntervalLiteralNode(PS_LT_INTERVAL_HOUR_TO_SECOND, $2, $3, $5, $8); OK($$);
    }
    | T_INTERVAL IntervalSign_Opt IntervalString T_MINUTE IntervalLeadingPrecision_Opt ToMinute_Opt {
        $$ = builder->MakeIntervalLiteralNode(PS_LT_INTERVAL_MINUTE, $2, $3, $5, nullptr); OK($$);
    }
    | T_INTERVAL IntervalSign_Opt IntervalString T_MINUTE IntervalLeadingPrecision_Opt T_TO T_SECOND
      IntervalFractionalSecondsPrecision_Opt {
        $$ = builder->MakeIntervalLiteralNode(PS_LT_INTERVAL_MINUTE_TO_SECOND, $2, $3, $5, $8); OK($$);
    }
    | T_INTERVAL IntervalSign_Opt IntervalString T_SECOND IntervalLeadingPrecision_Opt ToSecond_Opt {
        $$ = builder->MakeIntervalLiteralNode(PS_LT_INTERVAL_SECOND, $2, $3, $5, nullptr); OK($$);
    }
    | T_INTERVAL IntervalSign_Opt IntervalString T_SECOND IntervalSecondsPrecision_Opt ToSecond_Opt {
        $$ = builder->MakeIntervalLiteralNode(PS_LT_INTERVAL_SECOND, $2, $3, PSGrammarSupport::ChildAt($5, 0),
                                              PSGrammarSupport::ChildAt($5, 1));
        OK($$);
    }
    ;

IntervalString
    : T_CHAR_STR_LIT { $$ = LIT($1, PS_LT_CHARSTR); OK($$); }
    ;

IntervalSign_Opt
    : '+' { $$ = LIT("+", PS_LT_UNSIGNED_INTEGER); OK($$); }
    | '-' { $$ = LIT("-", PS_LT_UNSIGNED_INTEGER); OK($$); }
    | Empty
    ;

IntervalLeadingPrecision_Opt
    : '(' T_USINT_LIT ')' { $$ = LIT($2, PS_LT_UNSIGNED_INTEGER); OK($$); }
    | Empty
    ;

IntervalFractionalSecondsPrecision_Opt
    : '(' T_USINT_LIT ')' { $$ = LIT($2, PS_LT_UNSIGNED_INTEGER); OK($$); }
    | Empty
    ;

IntervalSecondsPrecision_Opt
    : '(' T_USINT_LIT ',' T_USINT_LIT ')' {
        $$ = NT(PS_NT_INTERVAL_SECONDS_PRECISION, {LIT($2, PS_LT_UNSIGNED_INTEGER), LIT($4, PS_LT_UNSIGNED_INTEGER)});
        OK($$);
    }
    ;

ToYear_Opt : T_TO T_YEAR | Empty ;
ToMonth_Opt : T_TO T_MONTH | Empty ;
ToDay_Opt : T_TO T_DAY | Empty ;
ToHour_Opt : T_TO T_HOUR | Empty ;
ToMinute_Opt : T_TO T_MINUTE | Empty ;
ToSecond_Opt : T_TO T_SECOND | Empty ;

/* ---- CASE, NULLIF and COALESCE ---- */

CaseExpression
    : CaseSpecification
    | CaseAbbreviation
    ;

CaseSpecification
    : SimpleCase
    | SearchedCase
    ;

CaseAbbreviation
    : T_NULLIF '(' Expression ',' Expression ')' {
        $$ = NT(PS_NT_NULLIF, {NT(PS_NT_ROW_VALUE_LIST, {$3}), NT(PS_NT_ROW_VALUE_LIST, {$5})}); OK($$);
    }
    | T_COALESCE '(' CoalesceList ',' CoalesceListExpression ')' {
        $$ = NT(PS_NT_COALESCE, {APPEND($3, $5)}); OK($$);
    }
    ;

CoalesceList
    : CoalesceListExpression { $$ = NT(PS_NT_COALESCE_LIST, {$1}); OK($$); }
    | CoalesceList ',' CoalesceListExpression { $$ = APPEND($1, $3); }
    ;

CoalesceListExpression
    : Expression { $$ = NT(PS_NT_ROW_VALUE_LIST, {$1}); OK($$); }
    ;

SimpleCase
    : T_CASE Expression SimpleWhenClauseList ElseClause_Opt T_END {
        $$ = NT(PS_NT_SIMPLE_CASE, {$2, $3, $4}); OK($$);
    }
    ;

SearchedCase
    : T_CASE SearchedWhenClauseList ElseClause_Opt T_END { $$ = NT(PS_NT_SEARCHED_CASE, {$2, $3}); OK($$); }
    ;

SimpleWhenClauseList
    : SimpleWhenClause { $$ = NT(PS_NT_SIMPLE_WHEN_CLAUSE_LIST, {$1}); OK($$); }
    | SimpleWhenClauseList SimpleWhenClause { $$ = APPEND($1, $2); }
    ;

SearchedWhenClauseList
    : SearchedWhenClause { $$ = NT(PS_NT_SEARCHED_WHEN_CLAUSE_LIST, {$1}); OK($$); }
    | SearchedWhenClauseList SearchedWhenClause { $$ = APPEND($1, $2); }
    ;

SimpleWhenClause
    : T_WHEN Expression T_THEN Result { $$ = NT(PS_NT_SIMPLE_WHEN_CLAUSE, {$2, $4}); OK($$); }
    ;

SearchedWhenClause
    : T_WHEN SearchCondition T_THEN Result { $$ = NT(PS_NT_SEARCHED_WHEN_CLAUSE, {$2, $4}); OK($$); }
    ;

ElseClause_Opt
    : T_ELSE Result { $$ = NT(PS_NT_ELSE_CLAUSE, {$2}); OK($$); }
    | Empty
    ;

Result
    : Expression
    ;

/* ---- Data definition ---- */

CreateIndexStmt
    : T_CREATE Unique_Opt Index_Type_Opt T_INDEX Identifier T_ON TableName '(' OrderColumnList ')' {
        $$ = NT(PS_NT_CREATE_INDEX_STATEMENT, {$2, $3, ID($5), $7, $9}); OK($$);
    }
    ;

Unique_Opt
    : T_UNIQUE { $$ = FLAG(PS_NT_UNIQUE, PS_FLAG_UNIQUE); OK($$); }
    | Empty
    ;

Index_Type_Opt
    : Identifier { $$ = ID($1); OK($$); }
    | Empty
    ;

OrderColumnList
    : OrderColumn { $$ = NT(PS_NT_ORDER_COLUMN_LIST, {$1}); OK($$); }
    | OrderColumnList ',' OrderColumn { $$ = APPEND($1, $3); }
    ;

OrderColumn
    : Identifier OrderingSpecification_Opt { $$ = NT(PS_NT_ORDER_COLUMN, {ID($1), $2}); OK($$); }
    ;

CreateViewStmt
    : T_CREATE T_VIEW TableName Empty T_AS QuerySpecification {
        $$ = NT(PS_NT_CREATE_VIEW_STATEMENT, {$3, $4, $6}); OK($$);
    }
    | T_CREATE T_VIEW TableName '(' ColumnNameList ')' T_AS QuerySpecification {
        $$ = NT(PS_NT_CREATE_VIEW_STATEMENT, {$3, $5, $8}); OK($$);
    }
    ;

CreateTableStmt
    : T_CREATE T_TABLE TableName '(' ColumnDefinitionList ',' TableConstraintDefinitionList ')' {
        $$ = NT(PS_NT_CREATE_TABLE_STATEMENT, {$3, $5, $7}); OK($$);
    }
    | T_CREATE T_TABLE TableName '(' ColumnDefinitionList Empty ')' {
        $$ = NT(PS_NT_CREATE_TABLE_STATEMENT, {$3, $5, $6}); OK($$);
    }
    ;

ColumnDefinitionList
    : ColumnDefinition { $$ = NT(PS_NT_COLUMN_DEFINITION_LIST, {$1}); OK($$); }
    | ColumnDefinitionList ',' ColumnDefinition { $$ = APPEND($1, $3); }
    ;

ColumnDefinition
    : ColumnName DataType ColumnConstraintDefinition_Opt {
        $$ = NT(PS_NT_COLUMN_DEFINITION, {$1, $2, $3}); OK($$);
    }
    ;

DataType
    : IntervalType Empty { $$ = APPEND($1, $2); }
    | Identifier Empty { $$ = NT(PS_NT_DATA_TYPE, {ID($1), $2}); OK($$); }
    | Identifier '(' DataTypeAttributeList ')' { $$ = NT(PS_NT_DATA_TYPE, {ID($1), $3}); OK($$); }
    ;

DataTypeAttributeList
    : DataTypeAttributeList ',' DataTypeAttributeValue { $$ = APPEND($1, $3); }
    | DataTypeAttributeValue { $$ = NT(PS_NT_DATA_TYPE_ATTRIBUTE_LIST, {$1}); OK($$); }
    ;

DataTypeAttributeValue
    : Identifier { $$ = ID($1); OK($$); }
    | Literal
    ;

IntervalType
    : T_INTERVAL T_YEAR IntervalLeadingPrecision_Opt ToYear_Opt {
        $$ = builder->MakeIntervalDataTypeNode(0, $3, nullptr); OK($$);
    }
    | T_INTERVAL T_YEAR IntervalLeadingPrecision_Opt T_TO T_MONTH {
        $$ = builder->MakeIntervalDataTypeNode(1, $3, nullptr); OK($$);
    }
    | T_INTERVAL T_MONTH IntervalLeadingPrecision_Opt ToMonth_Opt {
        $$ = builder->MakeIntervalDataTypeNode(2, $3, nullptr); OK($$);
    }
    | T_INTERVAL T_DAY IntervalLeadingPrecision_Opt ToDay_Opt {
        $$ = builder->MakeIntervalDataTypeNode(3, $3, nullptr); OK($$);
    }
    | T_INTERVAL T_DAY IntervalLeadingPrecision_Opt T_TO T_HOUR {
        $$ = builder->MakeIntervalDataTypeNode(4, $3, nullptr); OK($$);
    }
    | T_INTERVAL T_DAY IntervalLeadingPrecision_Opt T_TO T_MINUTE {
        $$ = builder->MakeIntervalDataTypeNode(5, $3, nullptr); OK($$);
    }
    | T_INTERVAL T_DAY IntervalLeadingPrecision_Opt T_TO T_SECOND IntervalFractionalSecondsPrecision_Opt {
        $$ = builder->MakeIntervalDataTypeNode(6, $3, $6); OK($$);
    }
    | T_INTERVAL T_HOUR IntervalLeadingPrecision_Opt ToHour_Opt {
        $$ = builder->MakeIntervalDataTypeNode(7, $3, nullptr); OK($$);
    }
    | T_INTERVAL T_HOUR IntervalLeadingPrecision_Opt T_TO T_MINUTE {
        $$ = builder->MakeIntervalDataTypeNode(8, $3, nullptr); OK($$);
    }
    | T_INTERVAL T_HOUR IntervalLeadingPrecision_Opt T_TO T_SECOND IntervalFractionalSecondsPrecision_Opt {
        $$ = builder->MakeIntervalDataTypeNode(9, $3, $6); OK($$);
    }
    | T_INTERVAL T_MINUTE IntervalLeadingPrecision_Opt ToMinute_Opt {
        $$ = builder->MakeIntervalDataTypeNode(10, $3, nullptr); OK($$);
    }
    | T_INTERVAL T_MINUTE IntervalLeadingPrecision_Opt T_TO T_SECOND IntervalFractionalSecondsPrecision_Opt {
        $$ = builder->MakeIntervalDataTypeNode(11, $3, $6); OK($$);
    }
    | T_INTERVAL T_SECOND IntervalLeadingPrecision_Opt ToSecond_Opt {
        $$ = builder->MakeIntervalDataTypeNode(12, $3, nullptr); OK($$);
    }
    | T_INTERVAL T_SECOND IntervalSecondsPrecision_Opt ToSecond_Opt {
        $$ = builder->MakeIntervalDataTypeNode(12, PSGrammarSupport::ChildAt($3, 0), PSGrammarSupport::ChildAt($3, 1));
        OK($$);
    }
    ;

ColumnConstraintDefinition_Opt
    : T_NOT T_NULL {
        $$ = NT(PS_NT_COLUMN_CONSTRAINT_DEFINITION, {FLAG(PS_NT_NOT_NULL, PS_FLAG_NOT_NULL)}); OK($$);
    }
    | T_NULL { $$ = NT(PS_NT_COLUMN_CONSTRAINT_DEFINITION, {FLAG(PS_NT_NOT_NULL, PS_FLAG_NULL)}); OK($$); }
    | Empty
    ;

UniqueSpecification
    : T_UNIQUE { $$ = FLAG(PS_NT_UNIQUE_SPECIFICATION, PS_FLAG_UNIQUE); OK($$); }
    | T_PRIMARY T_KEY { $$ = FLAG(PS_NT_UNIQUE_SPECIFICATION, PS_FLAG_PRIMARY_KEY); OK($$); }
    ;

TableConstraintDefinitionList
    : TableConstraintDefinition { $$ = NT(PS_NT_TABLE_CONSTRAINT_DEFINITION_LIST, {$1}); OK($$); }
    | TableConstraintDefinitionList ',' TableConstraintDefinition { $$ = APPEND($1, $3); }
    ;

TableConstraintDefinition
    : UniqueSpecification '(' ColumnNameList ')' {
        $$ = NT(PS_NT_TABLE_CONSTRAINT_DEFINITION, {$1, $3}); OK($$);
    }
    ;

DropTableStmt
    : T_DROP T_TABLE TableName { $$ = NT(PS_NT_DROP_TABLE_STATEMENT, {$3}); OK($$); }
    ;

DropBehavior
    : T_CASCADE { $$ = FLAG(PS_NT_DROP_BEHAVIOR, PS_FLAG_CASCADE); OK($$); }
    | T_RESTRICT { $$ = FLAG(PS_NT_DROP_BEHAVIOR, PS_FLAG_RESTRICT); OK($$); }
    ;

DropViewStmt
    : T_DROP T_VIEW TableName DropBehavior { $$ = NT(PS_NT_DROP_VIEW_STATEMENT, {$3, $4}); OK($$); }
    ;

DropIndexStmt
    : T_DROP T_INDEX Identifier T_ON TableName { $$ = NT(PS_NT_DROP_INDEX_STATEMENT, {ID($3), $5}); OK($$); }
    ;

AlterTableStmt
    : T_ALTER T_TABLE TableName AddColumnDefinition {
        $$ = NT(PS_NT_ALTER_TABLE_STATEMENT, {$3, $4}); OK($$);
    }
    ;

AddColumnDefinition
    : T_ADD ColumnDefinition { $$ = NT(PS_NT_ADD_COLUMN_DEFINITION, {$2}); OK($$); }
    | T_ADD T_COLUMN ColumnDefinition { $$ = NT(PS_NT_ADD_COLUMN_DEFINITION, {$3}); OK($$); }
    ;

/* ---- Data change and SET ---- */

DeleteStmtSearched
    : T_DELETE T_FROM TableName WhereSearchCond_Opt {
        $$ = NT(PS_NT_DELETE_STATEMENT_SEARCHED, {$3, $4}); OK($$);
    }
    ;

InsertStmt
    : T_INSERT T_INTO TableName InsertList { $$ = NT(PS_NT_INSERT_STATEMENT, {$3, $4}); OK($$); }
    ;

InsertList
    : T_DEFAULT T_VALUES { $$ = FLAG(PS_NT_INSERT_LIST, PS_FLAG_DEFAULT); OK($$); }
    | QueryExpression { $$ = NT(PS_NT_INSERT_LIST, {NUL, $1}); OK($$); }
    | '(' QueryExpression ')' { $$ = NT(PS_NT_INSERT_LIST, {NUL, $2}); OK($$); }
    | '(' ColumnNameList ')' QueryExpression { $$ = NT(PS_NT_INSERT_LIST, {$2, $4}); OK($$); }
    ;

UpdateStmtSearched
    : T_UPDATE TableName T_SET SetClauseList WhereSearchCond_Opt {
        $$ = NT(PS_NT_UPDATE_STATEMENT_SEARCHED, {$2, $4, $5}); OK($$);
    }
    ;

SetClauseList
    : SetClause { $$ = NT(PS_NT_SET_CLAUSE_LIST, {$1}); OK($$); }
    | SetClauseList ',' SetClause { $$ = APPEND($1, $3); }
    ;

SetClause
    : ColumnName T_EQ UpdateSource { $$ = NT(PS_NT_EQUALS_OP, {$1, $3}); OK($$); }
    ;

UpdateSource
    : Expression
    | T_DEFAULT { $$ = FLAG(PS_NT_UPDATE_SOURCE, PS_FLAG_DEFAULT); OK($$); }
    ;

SetStmt
    : T_SET T_CATALOG ValueSpecification { $$ = NT(PS_NT_SET_CATALOG, {$3}); OK($$); }
    | T_SET T_SCHEMA ValueSpecification { $$ = NT(PS_NT_SET_SCHEMA, {$3}); OK($$); }
    ;

/* ---- Procedure calls ---- */

ProcedureStmt
    : StdVendorBegin ProcedureCall StdVendorEnd { $$ = $2; }
    | '{' ProcedureCall '}' { $$ = $2; }
    ;

ProcedureCall
    : ProcedureRetVal T_CALL ProcedureName { $$ = NT(PS_NT_PROCEDURE_CALL, {$1, $3}); OK($$); }
    | T_CALL ProcedureName { $$ = NT(PS_NT_PROCEDURE_CALL, {NUL, $2}); OK($$); }
    ;

ProcedureRetVal
    : DynamicParameter T_EQ { $$ = $1; }
    ;

ProcedureName
    : QualifiedProcedureName ProcedureParams_Opt { $$ = NT(PS_NT_PROCEDURE, {$1, $2}); OK($$); }
    ;

QualifiedProcedureName
    : Identifier '.' Identifier '.' Identifier {
        CHECK(CheckCatalogNameLength, $1); CHECK(CheckSchemaNameLength, $3);
        CHECK(CheckProcedureNameLength, $5);
        $$ = NT(PS_NT_PROCEDURE_NAME, {NT(PS_NT_SCHEMA_NAME, {ID($1), ID($3)}), ID($5)}); OK($$);
    }
    | Identifier '.' Identifier {
        CHECK(CheckSchemaNameLength, $1); CHECK(CheckProcedureNameLength, $3);
        $$ = NT(PS_NT_PROCEDURE_NAME, {NT(PS_NT_SCHEMA_NAME, {NUL, ID($1)}), ID($3)}); OK($$);
    }
    | Identifier '.' '.' Identifier {
        CHECK(CheckCatalogNameLength, $1); CHECK(CheckProcedureNameLength, $4);
        $$ = NT(PS_NT_PROCEDURE_NAME, {NT(PS_NT_SCHEMA_NAME, {ID($1), NUL}), ID($4)}); OK($$);
    }
    | Identifier {
        CHECK(CheckProcedureNameLength, $1);
        $$ = NT(PS_NT_PROCEDURE_NAME, {NT(PS_NT_SCHEMA_NAME, {NUL, NUL}), ID($1)}); OK($$);
    }
    ;

ProcedureParams_Opt
    : ProcedureParamList ')'
    | '(' ')' { $$ = NT(PS_NT_PARAMETER_LIST); OK($$); }
    | Empty
    ;

ProcedureParamList
    : ProcedureParamList ',' Expression { $$ = APPEND($1, $3); }
    | ProcedureParamList ',' { $$ = APPEND($1, builder->MakeDefaultParameterNode()); OK($$); }
    | '(' Expression { $$ = NT(PS_NT_PARAMETER_LIST, {$2}); OK($$); }
    | '(' { $$ = NT(PS_NT_PARAMETER_LIST, {builder->MakeDefaultParameterNode()}); OK($$); }
    ;

/* ---- Privileges ---- */

GrantStmt
    : T_GRANT Privileges T_ON ObjectName T_TO GranteeList WithGrantOption_Opt {
        $$ = NT(PS_NT_GRANT_STATEMENT, {$2, $4, $6}); OK($$);
    }
    ;

Privileges
    : T_ALL T_PRIVILEGES { $$ = FLAG(PS_NT_PRIVILEGES, PS_FLAG_ALL_PRIVILEGES); OK($$); }
    | ActionList
    ;

ActionList
    : Action { $$ = NT(PS_NT_ACTION_LIST, {$1}); OK($$); }
    | ActionList ',' Action { $$ = APPEND($1, $3); }
    ;

Action
    : T_SELECT { $$ = FLAG(PS_NT_ACTION_TYPE, PS_FLAG_SELECT); OK($$); }
    | T_DELETE { $$ = FLAG(PS_NT_ACTION_TYPE, PS_FLAG_DELETE); OK($$); }
    | T_INSERT PrivilegeColumnList_Opt { $$ = NT(PS_NT_INSERT_ACTION, {$2}); OK($$); }
    | T_UPDATE PrivilegeColumnList_Opt { $$ = NT(PS_NT_UPDATE_ACTION, {$2}); OK($$); }
    | T_REFERENCES PrivilegeColumnList_Opt { $$ = NT(PS_NT_REFERENCES_ACTION, {$2}); OK($$); }
    | T_USAGE { $$ = FLAG(PS_NT_ACTION_TYPE, PS_FLAG_USAGE); OK($$); }
    ;

PrivilegeColumnList_Opt
    : '(' ColumnNameList ')' { $$ = $2; }
    | Empty
    ;

ObjectName
    : TableName
    | T_TABLE TableName { $$ = $2; }
    ;

GranteeList
    : Grantee { $$ = NT(PS_NT_GRANTEE_LIST, {$1}); OK($$); }
    | GranteeList ',' Grantee { $$ = APPEND($1, $3); }
    ;

Grantee
    : T_PUBLIC { $$ = FLAG(PS_NT_GRANTEE, PS_FLAG_PUBLIC); OK($$); }
    | AuthorizationIdentifier { $$ = NT(PS_NT_GRANTEE, {$1}); OK($$); }
    ;

AuthorizationIdentifier
    : Identifier { $$ = ID($1); OK($$); }
    ;

WithGrantOption_Opt
    : T_WITH T_GRANT T_OPTION
    | Empty
    ;

RevokeStmt
    : T_REVOKE GrantOptionFor_Opt Privileges T_ON ObjectName T_FROM GranteeList DropBehavior {
        $$ = NT(PS_NT_REVOKE_STATEMENT, {$3, $5, $7, $8}); OK($$);
    }
    ;

GrantOptionFor_Opt
    : T_GRANT T_OPTION T_FOR
    | Empty
    ;

%%
