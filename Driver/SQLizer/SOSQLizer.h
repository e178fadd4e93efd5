// SOSQLizer: the driver's HiveQL generator: writes one prepared statement's algebra tree as the HiveQL a
// Hive or Spark server runs, with the values of a parameter set written in as literals.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Driver/SQLizer/SQLizerBase.h"
#include "Support/AutoPtr.h"

namespace Orvex::DSI {
class IParameterSetIterator;
class IParameterSource;
}  // namespace Orvex::DSI

namespace Orvex::SQLEngine {
class AEInsert;
class AEInsertionTable;
class AELiteral;
class AEParameter;
class AEValueList;
class DSIExtOperationTracker;
class PSParseNode;
class PSRootParseNode;
}  // namespace Orvex::SQLEngine

namespace Orvex::SparkODBC {

class SOMetadataCache;
struct SOConnectionSettings;

// How the data engine uses it: build one per prepared statement over its algebra tree, Generate once to
// learn the text, then, per execution, hand each parameter set's sources to in_paramSources and
// Generate again (or GenerateInsertValues once for a whole array when IsInsertValues). A generation
// that throws leaves nothing a later one reuses.
class SOSQLizer : public SQLizerBase {
public:
    // Root, log, cache and settings are not owned and must outlive the generator; the parse tree
    // (the same statement parsed again, read only to see whether "SELECT *" can be kept) is taken
    // over. The insert clause is the INSERT INTO or INSERT OVERWRITE head that the data engine split
    // off a HiveQL INSERT ... SELECT; it is written before the generated query. The cache may be null.
    SOSQLizer(SQLEngine::AEStatement* root, Support::AutoPtr<SQLEngine::PSRootParseNode> parseTree,
              Support::ILogger* log, SOMetadataCache* metadataCache, const SOConnectionSettings* settings,
              const std::string& insertClause);
    ~SOSQLizer() override;

    void Generate(std::string& out_text) override;

    // Written "JOIN": Hive reads a bare JOIN without ON as a cross join.
    void HandleCrossJoin(SQLEngine::AERelationalExpr* node, std::string& text) override;
    void HandleTable(SQLEngine::AERelationalExpr* node, std::string& text) override;
    void HandleInsert(SQLEngine::AEStatement* node, std::string& text) override;
    // CONCAT for character and binary operands, arithmetic otherwise.
    void HandleAdd(SQLEngine::AENode* node, std::string& text) override;
    void HandleCountStarAggrFunction(SQLEngine::AEValueExpr* node, std::string& text) override;
    // Without ESCAPE a backslash in the pattern is the character itself, while the server reads it as
    // an escape: a pattern value holding one is matched by RLIKE with the equal regular expression.
    void HandleLikePredicate(SQLEngine::AEBooleanExpr* node, std::string& text) override;
    void HandleLiteral(SQLEngine::AEValueExpr* node, std::string& text) override;
    // "?" until in_paramSources, then the current set's value.
    void HandleParameter(SQLEngine::AEValueExpr* node, std::string& text) override;
    void HandleScalarFn(SQLEngine::AEValueExpr* node, std::string& text) override;
    // ATAN2(x, y) through ATAN, which Hive has.
    void HandleAtan2Fn(SQLEngine::AEScalarFn* node, std::string& text) override;
    void HandleLeftFn(SQLEngine::AEScalarFn* node, std::string& text) override;
    // Hive counts a start below 1 from the end of the string: the start written is never below 1.
    void HandleRightFn(SQLEngine::AEScalarFn* node, std::string& text) override;
    void HandleCharFn(SQLEngine::AEScalarFn* node, std::string& text) override;
    bool IsExpandSyntheticQueryScopeSelectList(SQLEngine::AENode* node) override;
    void GenerateJoinOperator(int32_t joinType, std::string& text) override;
    // ALL is the default and is left out.
    void GenerateSetQuantifier(int32_t quantifier, std::string& text) override;
    // TOP n becomes a trailing LIMIT n; PERCENT throws ErrorException "QuarnTopPercentUsed".
    void GenerateTopInternal2(SQLEngine::AEValueExpr* count, SQLEngine::AERelationalExpr* relation,
                              bool isPercent, std::string& text) override;
    // "* " for a plain SELECT * over one table; the select list of an INSERT source is reordered to
    // the table's columns.
    void GenerateTopLevelSelectList(SQLEngine::AEProject* project, std::string& text) override;
    // Aliases are generated ("C_" and hexadecimal digits), so they need no quotes.
    void QuoteAlias(std::string& alias) override;
    // `name`, with inner backticks doubled; a NUL throws ErrorException "QuarnInvalidIdentifier".
    void QuoteIdentifier(std::string& name) override;
    void RectifyBaseTableName(std::string& schemaName, std::string& tableName) override;

    // unix_timestamp('value') at capability level 0, else from_utc_timestamp('value', 'UTC+00:00').
    // The value must already have passed its form check.
    virtual void GenerateTimestampLiteral(const std::string& value, std::string& text);

    bool IsInsertValues() const { return m_isInsertValues; }
    // True once a Generate has met the server-environment table; never false again.
    bool IsSysEnvTableQuery() const { return m_readsEnvironmentTable; }
    // Whether the last Generate wrote the outer select list as "*": its result has the table's columns
    // as the server knows them then, not as they were when the statement was prepared.
    bool WroteStarSelectList() const { return m_wroteStarSelectList; }
    // The sources of one parameter set, in parameter order; not owned, read by the next generation.
    // The set's number (from 1) finds the values the application sent in pieces for it.
    void in_paramSources(std::vector<DSI::IParameterSource*>* sources, uint64_t set = 0);
    // Where the values sent in pieces are kept, merged, while an execution runs; not owned, null for
    // none.
    void SetPushedParamData(SQLEngine::DSIExtOperationTracker* pushed) { m_pushedParamData = pushed; }
    // Parameters are written "?" again until the next in_paramSources.
    void SetRootNode(SQLEngine::AEStatement* root);

    // The whole INSERT INTO TABLE ... VALUES statement: every row of the insert for every parameter
    // set (or once, with "?" for parameters, without sets), each row listing every table column.
    // Without an insert the root is taken as one.
    void GenerateInsertValues(DSI::IParameterSetIterator* parameterSets, std::string& text,
                              SQLEngine::AEInsert* insert = nullptr);

    // Whether the parse tree is a plain SELECT * over one table name.
    bool CanTurnTopLevelSelectListToStar();
    // Finds the only child of that data type and non-terminal type; false (out null) for none or more.
    static bool HasExactlyOneChildOfType(SQLEngine::PSParseNode* node, int32_t dataType,
                                         int32_t nonTerminalType, SQLEngine::PSParseNode*& out_node);
    // TRUE or FALSE for a literal bound for a BIT column (a VALUES row or a SET clause); false, with
    // nothing written, elsewhere.
    bool GenerateBooleanLiteral(SQLEngine::AELiteral* literal, std::string& text);
    void HandleAddCharOrBinary(SQLEngine::AENode* node, std::string& text);

private:
    // Per table column, the text the current row writes there: a value text or "NULL".
    using RowSlots = std::vector<const std::string*>;

    uint64_t GenerateInsertionTableRows(SQLEngine::AEInsertionTable* table, bool& io_isFirstRow,
                                        const std::vector<uint16_t>* positions, RowSlots& slots,
                                        std::vector<std::string>& values, std::string& text);
    void GenerateInsertionTableRow(SQLEngine::AEValueList* row, const std::vector<uint16_t>* positions,
                                   RowSlots& slots, std::vector<std::string>& values, std::string& text);
    // The table position of each listed insert column; empty without a column list.
    static std::vector<uint16_t> InsertColumnPositions(SQLEngine::AEInsert* insert);
    // Collects the projections whose select lists an INSERT ... SELECT must reorder.
    void PrepareInsertSelectOrder(SQLEngine::AEInsert* insert);
    void GenerateCastType(SQLEngine::AEValueExpr* function, std::string& text);
    int32_t GetCapabilityLevel() const;
    bool IsHive12OrLater() const;
    void LogEntrance(const char* function) const;

    std::vector<int16_t> m_targetColumnTypes;
    Support::AutoPtr<SQLEngine::PSRootParseNode> m_parseTree;
    std::string m_insertClause;
    std::vector<DSI::IParameterSource*>* m_paramSources = nullptr;
    uint64_t m_paramSet = 0;
    SQLEngine::DSIExtOperationTracker* m_pushedParamData = nullptr;
    SOMetadataCache* m_metadataCache;
    const SOConnectionSettings* m_settings;
    uint64_t m_currentValueIndex = 0;
    // For INSERT ... SELECT with a column list: the source projections and, per table column, the
    // select item written there (-1 for NULL).
    std::vector<SQLEngine::AEProject*> m_reorderedProjections;
    std::vector<int32_t> m_insertSelectOrder;
    bool m_hasParamSources = false;
    bool m_readsEnvironmentTable = false;
    bool m_isInsertValues = false;
    bool m_wroteStarSelectList = false;
};

// An INSERT whose source is a VALUES list.
bool IsInsertValuesStatement(SQLEngine::AEStatement* root);
// Whether the text, after leading white space, begins with the six letters of SELECT in any case.
bool IsSelectStatement(const std::string& text);
// The query as a derived table named LIMIT_ZERO limited to no rows, which gives its result columns.
std::string BuildLimitZeroQuery(const std::string& query);

}  // namespace Orvex::SparkODBC
