#include "Driver/SQLizer/SOSQLizer.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include <sqlext.h>

#include "DSI/IColumn.h"
#include "DSI/IParameterSetIterator.h"
#include "DSI/IParameterSource.h"
#include "DSI/ParameterList.h"
#include "Driver/Core/QuarnUtils.h"
#include "Driver/Core/SOConnectionSettings.h"
#include "Driver/DataEngine/SODataEngine.h"
#include "Driver/DataEngine/SOMetadataCache.h"
#include "Driver/SQLizer/ClauseContext.h"
#include "Driver/SQLizer/LikePatternRegex.h"
#include "Driver/SQLizer/LiteralEscapeTable.h"
#include "Driver/SQLizer/SOHiveQLValueWriter.h"
#include "Driver/SQLizer/SOSQLizerRelationPolicy.h"
#include "Driver/SQLizer/SQLizerOptions.h"
#include "Driver/SQLizer/SQLizerScopeTracker.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Boolean/AELikePredicate.h"
#include "SQLEngine/AETree/Relational/AEInsertionTable.h"
#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Statement/AEInsert.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/AETree/Value/AEScalarFn.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/DSIExt/DSIExtOperationTracker.h"
#include "SQLEngine/DSIExt/DSIExtResultSet.h"
#include "SQLEngine/Parser/PSParseNode.h"
#include "SQLEngine/Parser/PSRootParseNode.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SparkODBC {

namespace {

using SQLEngine::AENode;

constexpr int32_t kSOSQLizerComponentId = 100;
constexpr const char* kSOSQLizerUnit = "SQLizer\\QuarnSQLizer";
constexpr const char* kSOSQLizerClass = "SOSQLizer";
constexpr uint64_t kSOSQLizerMaxCharLength = 255;

// ODBC scalar-function ids the driver writes in a form of its own.
enum SQLizerFunctionId : int32_t {
    SQLIZER_FN_CHAR = 1,
    SQLIZER_FN_LEFT = 5,
    SQLIZER_FN_LENGTH = 6,
    SQLIZER_FN_RIGHT = 12,
    SQLIZER_FN_ATAN2 = 46,
    SQLIZER_FN_MOD = 55,
    SQLIZER_FN_CONVERT = 71,
    SQLIZER_FN_CAST = 72,
};

struct SOSQLizerCastType {
    int16_t sqlType;
    const char* name;
};

// CHAR and DECIMAL take their sizes from the result type and are written apart.
constexpr SOSQLizerCastType kSOSQLizerCastTypes[] = {
    {SQL_INTEGER, "INT"},     {SQL_SMALLINT, "SMALLINT"},   {SQL_REAL, "FLOAT"},
    {SQL_DOUBLE, "DOUBLE"},   {SQL_TIMESTAMP, "TIMESTAMP"}, {SQL_TYPE_TIMESTAMP, "TIMESTAMP"},
    {SQL_VARCHAR, "STRING"},  {SQL_WVARCHAR, "STRING"},     {SQL_BIT, "BOOLEAN"},
    {SQL_TINYINT, "TINYINT"}, {SQL_BIGINT, "BIGINT"},
};
static_assert(sizeof(kSOSQLizerCastTypes) / sizeof(kSOSQLizerCastTypes[0]) == 11);

int16_t SOSQLizerSqlTypeOf(AENode* node) {
    return node->GetAsValueExpr()->GetMetadata()->GetSqlType();
}

std::string SOSQLizerUtf8(const Support::orvex_wstring& text) {
    return text.GetAsEncodedString(Support::ENC_UTF8);
}

bool IsSOSQLizerSetOperation(int32_t nodeType) {
    return nodeType == SQLEngine::AE_NT_UNION || nodeType == SQLEngine::AE_NT_EXCEPT || nodeType == 16;
}

// Operators that sit between a block's select list and the block's top: the list they see is the
// projection's.
bool IsSOSQLizerProjectionWrapper(int32_t nodeType) {
    return nodeType == SQLEngine::AE_NT_DISTINCT || nodeType == SQLEngine::AE_NT_TOP ||
           nodeType == SQLEngine::AE_NT_SORT || nodeType == SQLEngine::AE_NT_TOP_N_SORT;
}

}  // namespace

SOSQLizer::SOSQLizer(SQLEngine::AEStatement* root, Support::AutoPtr<SQLEngine::PSRootParseNode> parseTree,
                     Support::ILogger* log, SOMetadataCache* metadataCache,
                     const SOConnectionSettings* settings, const std::string& insertClause)
    : SQLizerBase(root,
                  Support::AutoPtr<SQLizerRelationPolicy>(
                      new SOSQLizerRelationPolicy(settings, !insertClause.empty())),
                  log),
      m_parseTree(std::move(parseTree)),
      m_insertClause(insertClause),
      m_metadataCache(metadataCache),
      m_settings(settings) {
    LogEntrance("SOSQLizer");
    GetOptions().Remove(SQLIZER_OPT_TABLE_ALIAS_AS);
    GetOptions().Remove(SQLIZER_OPT_SUBQUERY_ALIAS_AS);
    GetOptions().Add(SQLIZER_OPT_QUALIFIED_TABLE_ALIAS);
    GetOptions().Add(SQLIZER_OPT_SELECT_ITEM_ALIAS);
    GetOptions().Add(SQLIZER_OPT_COLUMN_CLASS_ALIAS);
    GetScopeTracker().SetAliasReferenceClauses({CLAUSE_ORDER_BY, CLAUSE_TOP_COUNT});
    m_isInsertValues = IsInsertValuesStatement(root);
}

SOSQLizer::~SOSQLizer() = default;

void SOSQLizer::LogEntrance(const char* function) const {
    Support::ILogger* log = GetLog();
    if (log != nullptr && log->GetLogLevel() > Support::LOG_DEBUG) {
        log->LogFunctionEntrance("Orvex::SparkODBC", kSOSQLizerClass, function);
    }
}

int32_t SOSQLizer::GetCapabilityLevel() const {
    return m_settings->m_capabilityLevel;
}

bool SOSQLizer::IsHive12OrLater() const {
    return m_settings->m_hiveMajorVersion > 1 ||
           (m_settings->m_hiveMajorVersion == 1 && m_settings->m_hiveMinorVersion >= 2);
}

void SOSQLizer::Generate(std::string& out_text) {
    LogEntrance("Generate");
    // A run that threw may have left these half set.
    m_currentValueIndex = 0;
    m_targetColumnTypes.clear();
    m_reorderedProjections.clear();
    m_insertSelectOrder.clear();
    m_wroteStarSelectList = false;
    std::string text;
    SQLizerBase::Generate(text);
    if (!m_insertClause.empty()) {
        text = m_insertClause + " " + text;
    }
    // The text holds the application's literals and, with parameters, their values: only a trace log
    // may show them; the info log gets the statement's shape, and none with values written in.
    Support::ILogger* log = GetLog();
    if (log != nullptr && log->GetLogLevel() >= Support::LOG_TRACE) {
        QuarnUtils::LogLongText(*log, "", "", "Transformed HiveQL", text, Support::LOG_TRACE, ' ', false);
    } else if (log != nullptr && !m_hasParamSources) {
        QuarnUtils::LogLongText(*log, "", "", "Transformed HiveQL",
                                SODataEngine::MaskLiterals(text, SODataEngine::SqlDialect::HiveQL),
                                Support::LOG_INFO, ' ', false);
    }
    out_text.swap(text);
}

void SOSQLizer::HandleCrossJoin(SQLEngine::AERelationalExpr* node, std::string& text) {
    LogEntrance("HandleCrossJoin");
    GenerateBinaryOperation(node->GetChild(0), node->GetChild(1), "JOIN", text);
    text += ' ';
}

void SOSQLizer::HandleTable(SQLEngine::AERelationalExpr* node, std::string& text) {
    LogEntrance("HandleTable");
    if (!m_readsEnvironmentTable) {
        Support::orvex_wstring schema;
        Support::orvex_wstring table;
        SQLEngine::DSIExtResultSet* source = node->GetAsTable()->GetTable().Get();
        source->GetSchemaName(schema);
        source->GetTableName(table);
        const Support::orvex_wstring environment(u"spark_system");
        m_readsEnvironmentTable = schema.IsEqual(environment, false) && table.IsEqual(environment, false);
    }
    SQLizerBase::HandleTable(node, text);
}

void SOSQLizer::HandleInsert(SQLEngine::AEStatement* node, std::string& text) {
    LogEntrance("HandleInsert");
    SQLEngine::AEInsert* insert = node->GetAsInsert();
    AENode* source = insert->GetChild(1);
    if (source->GetNodeType() == SQLEngine::AE_NT_INSERTION_TABLE) {
        GenerateInsertValues(nullptr, text, insert);
        return;
    }
    text += "INSERT INTO TABLE ";
    HandleTable(insert->GetChild(0)->GetAsRelationalExpr(), text);
    text += ' ';
    PrepareInsertSelectOrder(insert);
    AppendVisited(source, text);
}

std::vector<uint16_t> SOSQLizer::InsertColumnPositions(SQLEngine::AEInsert* insert) {
    std::vector<uint16_t> positions;
    SQLEngine::AEValueList* columns = insert->GetInsertColumns();
    for (uint64_t i = 0; columns != nullptr && i < columns->GetNumChildren(); ++i) {
        positions.push_back(columns->GetValue(i)->GetAsColumn()->GetColumnNum());
    }
    return positions;
}

// Hive matches an INSERT ... SELECT's columns to the table by position, whatever list the application
// named: the select list itself is put in table order, with NULL for the columns left out.
void SOSQLizer::PrepareInsertSelectOrder(SQLEngine::AEInsert* insert) {
    const std::vector<uint16_t> positions = InsertColumnPositions(insert);
    const uint16_t columnCount = insert->GetChild(0)->GetAsRelationalExpr()->GetColumnCount();
    std::vector<int32_t> order(columnCount, -1);
    bool isTableOrder = positions.size() == columnCount;
    for (size_t i = 0; i < positions.size(); ++i) {
        if (positions[i] >= columnCount) {
            SQLEngine::ThrowSEInvalidArgument(kSOSQLizerUnit, __LINE__);
        }
        order[positions[i]] = static_cast<int32_t>(i);
        isTableOrder = isTableOrder && positions[i] == i;
    }
    if (positions.empty() || isTableOrder) {
        return;
    }
    // Every branch of a set operation lists its own select items; a derived table the generator adds
    // around one would list them in the old order, so that shape is refused rather than misplaced.
    std::vector<AENode*> pending = {insert->GetChild(1)};
    while (!pending.empty()) {
        AENode* node = pending.back();
        pending.pop_back();
        if (GetScopeTracker().IsSynthetic(node)) {
            SQLEngine::ThrowSEInvalidOperation("QuarnSQLizer::PrepareInsertSelectOrder", kSOSQLizerUnit,
                                               __LINE__);
        }
        const int32_t type = node->GetNodeType();
        if (type == SQLEngine::AE_NT_PROJECT) {
            m_reorderedProjections.push_back(node->GetAsRelationalExpr()->GetAsProject());
        } else if (IsSOSQLizerProjectionWrapper(type)) {
            pending.push_back(node->GetChild(0));
        } else if (IsSOSQLizerSetOperation(type)) {
            pending.push_back(node->GetChild(0));
            pending.push_back(node->GetChild(1));
        } else {
            SQLEngine::ThrowSEInvalidOperation("QuarnSQLizer::PrepareInsertSelectOrder", kSOSQLizerUnit,
                                               __LINE__);
        }
    }
    m_insertSelectOrder = std::move(order);
}

void SOSQLizer::HandleAdd(SQLEngine::AENode* node, std::string& text) {
    LogEntrance("HandleAdd");
    const Support::SqlDataTypeUtilities& types = Support::SqlDataTypeUtilities::GetInstance();
    if (types.IsCharacterOrBinaryType(SOSQLizerSqlTypeOf(node->GetChild(0))) &&
        types.IsCharacterOrBinaryType(SOSQLizerSqlTypeOf(node->GetChild(1)))) {
        HandleAddCharOrBinary(node, text);
        return;
    }
    SQLizerBase::HandleAdd(node, text);
}

void SOSQLizer::HandleAddCharOrBinary(SQLEngine::AENode* node, std::string& text) {
    LogEntrance("HandleAddCharOrBinary");
    text += "CONCAT(";
    AppendVisited(node->GetChild(0), text);
    text += ", ";
    AppendVisited(node->GetChild(1), text);
    text += ')';
}

void SOSQLizer::HandleCountStarAggrFunction(SQLEngine::AEValueExpr*, std::string& text) {
    LogEntrance("HandleCountStarAggrFunction");
    text += "COUNT(1)";
}

// Only a pattern written as one literal (a parameter's value is one too) is known here; the text of
// any other pattern is sent as it stands.
void SOSQLizer::HandleLikePredicate(SQLEngine::AEBooleanExpr* node, std::string& text) {
    LogEntrance("HandleLikePredicate");
    if (node->GetAsLikePredicate()->HasEscapeChar()) {
        SQLizerBase::HandleLikePredicate(node, text);
        return;
    }
    std::string value;
    AppendVisited(node->GetChild(0), value);
    std::string pattern;
    AppendVisited(node->GetChild(1), pattern);
    std::string patternValue;
    const bool isRegex =
        LiteralEscapeTable::Unquote(pattern, patternValue) && patternValue.find('\\') != std::string::npos;
    if (isRegex) {
        pattern.clear();
        LiteralEscapeTable::AppendQuoted(LikePatternRegex::FromPattern(patternValue), pattern);
    }
    const AENode* parent = node->GetParent();
    const bool isNegated = parent != nullptr && parent->GetNodeType() == SQLEngine::AE_NT_NOT;
    text += '(';
    text += value;
    text += isNegated ? " NOT " : " ";
    text += isRegex ? "RLIKE " : "LIKE ";
    text += pattern;
    text += ')';
}

void SOSQLizer::HandleLiteral(SQLEngine::AEValueExpr* node, std::string& text) {
    LogEntrance("HandleLiteral");
    SQLEngine::AELiteral* literal = node->GetAsLiteral();
    if (GenerateBooleanLiteral(literal, text)) {
        return;
    }
    const std::string value = SOSQLizerUtf8(literal->GetLiteralValue());
    // A character literal compared with a column takes the column's type and kind, so the text of
    // any kind may be the application's: each form is checked before it is written unquoted.
    switch (literal->GetLiteralType()) {
    case 1:
        SOHiveQLValueWriter::CheckBinaryText(value);
        text += "UNHEX('" + value + "')";
        return;
    case 2:
    case 6:
        LiteralEscapeTable::AppendQuoted(value, text);
        return;
    case 4:
        SOHiveQLValueWriter::CheckDateText(value);
        if (GetCapabilityLevel() > 2) {
            text += IsHive12OrLater() ? "DATE '" : "'";
            text += value + "'";
        } else {
            GenerateTimestampLiteral(value + " 00:00:00", text);
        }
        return;
    case 7:
        SOHiveQLValueWriter::CheckTimeText(value);
        GenerateTimestampLiteral("1970-01-01 " + value, text);
        return;
    case 8:
        SOHiveQLValueWriter::CheckTimestampText(value);
        if (GetCapabilityLevel() == 0) {
            GenerateTimestampLiteral(value, text);
        } else {
            text += IsHive12OrLater() ? "TIMESTAMP '" : "'";
            text += value + "'";
        }
        return;
    case 3:
        SOHiveQLValueWriter::CheckKeywordText(value);
        text += value;
        return;
    default:
        SOHiveQLValueWriter::CheckNumberText(value);
        text += value;
        return;
    }
}

void SOSQLizer::GenerateTimestampLiteral(const std::string& value, std::string& text) {
    LogEntrance("GenerateTimestampLiteral");
    if (GetCapabilityLevel() <= 0) {
        text += "unix_timestamp('" + value + "')";
    } else {
        text += "from_utc_timestamp('" + value + "', 'UTC+00:00')";
    }
}

bool SOSQLizer::GenerateBooleanLiteral(SQLEngine::AELiteral* literal, std::string& text) {
    LogEntrance("GenerateBooleanLiteral");
    AENode* parent = literal->GetParent();
    if (parent == nullptr) {
        return false;
    }
    bool isBitTarget = false;
    if (m_isInsertValues) {
        // Only a value standing directly in a VALUES row: inside an expression the literal is a number.
        AENode* row = parent->GetNodeType() == SQLEngine::AE_NT_VALUE_LIST ? parent->GetParent() : nullptr;
        isBitTarget = row != nullptr && row->GetNodeType() == SQLEngine::AE_NT_INSERTION_TABLE &&
                      m_currentValueIndex < m_targetColumnTypes.size() &&
                      m_targetColumnTypes[m_currentValueIndex] == SQL_BIT;
    } else {
        isBitTarget = GetClauseStack().Top() == CLAUSE_SET_LIST &&
                      parent->GetNodeType() == SQLEngine::AE_NT_SET_CLAUSE &&
                      parent->GetChild(0) != literal && SOSQLizerSqlTypeOf(parent->GetChild(0)) == SQL_BIT;
    }
    if (!isBitTarget) {
        return false;
    }
    text +=
        SOHiveQLValueWriter::IsZeroNumberText(SOSQLizerUtf8(literal->GetLiteralValue())) ? "FALSE" : "TRUE";
    return true;
}

void SOSQLizer::HandleParameter(SQLEngine::AEValueExpr* node, std::string& text) {
    LogEntrance("HandleParameter");
    if (!m_hasParamSources || m_paramSources == nullptr) {
        SQLizerBase::HandleParameter(node, text);
        return;
    }
    const uint16_t index = node->GetAsParameter()->GetParameterIndex();
    if (index == 0 || index > m_paramSources->size() || (*m_paramSources)[index - 1] == nullptr) {
        SQLEngine::ThrowSEInvalidArgument(kSOSQLizerUnit, __LINE__);
    }
    DSI::IParameterSource& source = *(*m_paramSources)[index - 1];
    if (!source.IsPushed()) {
        SOHiveQLValueWriter::AppendParameterValue(source, text);
        return;
    }
    // The pieces were merged into one before the execution began.
    const SQLEngine::PushedParamSet* pushed =
        m_pushedParamData == nullptr ? nullptr : m_pushedParamData->GetParameterSet(m_paramSet);
    const SQLEngine::PushedParamChunk* value = nullptr;
    if (pushed != nullptr) {
        const auto found = pushed->find(index);
        value = found != pushed->end() && found->second.size() == 1 ? &found->second.front() : nullptr;
    }
    if (value == nullptr) {
        SQLEngine::ThrowSEInvalidArgument(kSOSQLizerUnit, __LINE__);
    }
    // An empty piece has no buffer, yet it is an empty value, not NULL.
    static const uint8_t kNoPushedBytes = 0;
    const void* bytes = value->m_isNull        ? nullptr
                        : value->m_length == 0 ? &kNoPushedBytes
                                               : value->GetBytes();
    SOHiveQLValueWriter::AppendParameterBytes(source, bytes, static_cast<uint32_t>(value->m_length), text);
}

void SOSQLizer::in_paramSources(std::vector<DSI::IParameterSource*>* sources, uint64_t set) {
    LogEntrance("in_paramSources");
    m_paramSources = sources;
    m_paramSet = set;
    m_hasParamSources = sources != nullptr;
}

void SOSQLizer::SetRootNode(SQLEngine::AEStatement* root) {
    LogEntrance("SetRootNode");
    SetRoot(root);
    m_paramSources = nullptr;
    m_hasParamSources = false;
    m_isInsertValues = IsInsertValuesStatement(root);
}

void SOSQLizer::HandleScalarFn(SQLEngine::AEValueExpr* node, std::string& text) {
    LogEntrance("HandleScalarFn");
    SQLEngine::AEScalarFn* function = node->GetAsScalarFn();
    switch (function->GetScalarFnID()) {
    case SQLIZER_FN_CHAR:
        HandleCharFn(function, text);
        return;
    case SQLIZER_FN_LEFT:
        HandleLeftFn(function, text);
        return;
    case SQLIZER_FN_RIGHT:
        HandleRightFn(function, text);
        return;
    case SQLIZER_FN_ATAN2:
        HandleAtan2Fn(function, text);
        return;
    case SQLIZER_FN_LENGTH:
        // ODBC's LENGTH leaves trailing blanks out; Hive's counts them.
        text += "LENGTH(RTRIM(";
        AppendVisited(function->GetArguments()->GetChild(0), text);
        text += "))";
        return;
    case SQLIZER_FN_MOD: {
        // Hive's % keeps the sign of the dividend, as ODBC's MOD does; PMOD would not.
        SQLEngine::AEValueList* arguments = function->GetArguments();
        text += '(';
        AppendVisited(arguments->GetChild(0), text);
        text += " % ";
        AppendVisited(arguments->GetChild(1), text);
        text += ')';
        return;
    }
    case SQLIZER_FN_CONVERT:
    case SQLIZER_FN_CAST: {
        std::string type;
        GenerateCastType(node, type);
        text += "CAST(";
        AppendVisited(function->GetArguments()->GetChild(0), text);
        text += " AS " + type + ")";
        return;
    }
    default:
        SQLizerBase::HandleScalarFn(node, text);
        return;
    }
}

// The code's byte, read as ISO-8859-1, is the character of that code point; read as UTF-8, as a cast
// reads it, a code above 127 would be a byte no UTF-8 text holds. Hive has DECODE from 0.12 on.
void SOSQLizer::HandleCharFn(SQLEngine::AEScalarFn* node, std::string& text) {
    LogEntrance("HandleCharFn");
    const bool canDecode = m_settings->IsHiveVersionAtLeast012();
    text += canDecode ? "DECODE(UNHEX(HEX(CAST(" : "CAST(UNHEX(HEX(CAST(";
    AppendVisited(node->GetArguments()->GetChild(0), text);
    text += canDecode ? " AS INT))), 'ISO-8859-1')" : " AS INT))) AS STRING)";
}

void SOSQLizer::HandleLeftFn(SQLEngine::AEScalarFn* node, std::string& text) {
    LogEntrance("HandleLeftFn");
    text += "SUBSTRING(";
    AppendVisited(node->GetArguments()->GetChild(0), text);
    text += ", 1, ";
    AppendVisited(node->GetArguments()->GetChild(1), text);
    text += ')';
}

// Hive counts a start below 1 from the end of the string, so a count above the length would cut the
// string short: the start is held at 1.
void SOSQLizer::HandleRightFn(SQLEngine::AEScalarFn* node, std::string& text) {
    LogEntrance("HandleRightFn");
    std::string value;
    AppendVisited(node->GetArguments()->GetChild(0), value);
    std::string count;
    AppendVisited(node->GetArguments()->GetChild(1), count);
    const std::string start = "LENGTH(" + value + ") - " + count + " + 1";
    text +=
        "SUBSTRING(" + value + ", CAST(CASE WHEN " + start + " < 1 THEN 1 ELSE " + start + " END AS INT))";
}

void SOSQLizer::HandleAtan2Fn(SQLEngine::AEScalarFn* node, std::string& text) {
    LogEntrance("HandleAtan2Fn");
    std::string x;
    AppendVisited(node->GetArguments()->GetChild(0), x);
    std::string y;
    AppendVisited(node->GetArguments()->GetChild(1), y);
    text += "( CASE WHEN (" + y + " != 0) THEN 2*ATAN((SQRT(POW(" + x + ",2)+pow(" + y + ",2))-" + x + ")/" +
            y + ") WHEN (" + x + " > 0) THEN ATAN(" + y + "/" + x + ") ELSE ATAN(" + y + "/" + x +
            ") + pi() END)";
}

void SOSQLizer::GenerateCastType(SQLEngine::AEValueExpr* function, std::string& text) {
    const Support::SqlTypeMetadata* type = function->GetMetadata();
    const int16_t sqlType = type->GetSqlType();
    if (sqlType == SQL_CHAR || sqlType == SQL_WCHAR) {
        // Hive sizes CHAR in characters and refuses a length outside 1 to 255, while the engine gives a
        // conversion the length of its source, or 256 for a source that is not text.
        const uint64_t length = std::clamp<uint64_t>(type->GetLength(), 1, kSOSQLizerMaxCharLength);
        text += "CHAR(" + std::to_string(length) + ")";
        return;
    }
    if (sqlType == SQL_DECIMAL) {
        text += "DECIMAL";
        if (GetCapabilityLevel() >= 4) {
            text += "(" + std::to_string(type->GetPrecision()) + "," + std::to_string(type->GetScale()) + ")";
        }
        return;
    }
    for (const SOSQLizerCastType& entry : kSOSQLizerCastTypes) {
        if (entry.sqlType == sqlType) {
            text += entry.name;
            return;
        }
    }
    throw Support::ErrorException(Support::DIAG_GENERAL_ERROR, kSOSQLizerComponentId,
                                  "QuarnUnsupportSQLType");
}

bool SOSQLizer::IsExpandSyntheticQueryScopeSelectList(SQLEngine::AENode* node) {
    LogEntrance("IsExpandSyntheticQueryScopeSelectList");
    AENode* parent = node->GetParent();
    if (parent != nullptr && parent->GetNodeType() == SQLEngine::AE_NT_DISTINCT) {
        return true;
    }
    return SQLizerBase::IsExpandSyntheticQueryScopeSelectList(node);
}

void SOSQLizer::GenerateJoinOperator(int32_t joinType, std::string& text) {
    LogEntrance("GenerateJoinOperator");
    switch (joinType) {
    case 0:
        text = "JOIN";
        return;
    case 1:
    case 2:
    case 3:
        SQLizerBase::GenerateJoinOperator(joinType, text);
        return;
    default:
        SQLEngine::ThrowSEInvalidOperation("QuarnSQLizer::GenerateJoinOperator", kSOSQLizerUnit, __LINE__);
    }
}

void SOSQLizer::GenerateSetQuantifier(int32_t quantifier, std::string& text) {
    LogEntrance("GenerateSetQuantifier");
    if (quantifier != 0) {
        SQLizerBase::GenerateSetQuantifier(quantifier, text);
    }
}

void SOSQLizer::GenerateTopInternal2(SQLEngine::AEValueExpr* count, SQLEngine::AERelationalExpr* relation,
                                     bool isPercent, std::string& text) {
    LogEntrance("GenerateTopInternal2");
    if (isPercent) {
        throw Support::ErrorException(Support::DIAG_GENERAL_ERROR, kSOSQLizerComponentId,
                                      "QuarnTopPercentUsed");
    }
    GenerateTopSubject(relation, text);
    text += " LIMIT ";
    GenerateTopCount(count, text);
    text += ' ';
}

void SOSQLizer::GenerateTopLevelSelectList(SQLEngine::AEProject* project, std::string& text) {
    LogEntrance("GenerateTopLevelSelectList");
    const auto reordered = std::find(m_reorderedProjections.begin(), m_reorderedProjections.end(), project);
    if (reordered != m_reorderedProjections.end()) {
        SQLEngine::AEValueList* items = project->GetProjectionList();
        for (size_t column = 0; column < m_insertSelectOrder.size(); ++column) {
            if (column > 0) {
                text += ", ";
            }
            const int32_t item = m_insertSelectOrder[column];
            if (item < 0 || static_cast<uint64_t>(item) >= items->GetNumChildren()) {
                text += "NULL";
            } else {
                AppendVisited(items->GetChild(static_cast<uint64_t>(item)), text);
            }
        }
        text += ' ';
        GenerateAdditionalSelectItems(false, text);
        return;
    }
    if (!HasAncestorOfKind(project, SQLEngine::AE_NT_DISTINCT) && CanTurnTopLevelSelectListToStar()) {
        m_wroteStarSelectList = true;
        text += "* ";
        return;
    }
    SQLizerBase::GenerateTopLevelSelectList(project, text);
}

void SOSQLizer::QuoteAlias(std::string&) {}

void SOSQLizer::QuoteIdentifier(std::string& name) {
    QuarnUtils::BacktickQuote(name);
}

// A driver-side temporary table reaches the server under its backend name, which only the cache knows.
void SOSQLizer::RectifyBaseTableName(std::string& schemaName, std::string& tableName) {
    LogEntrance("RectifyBaseTableName");
    if (m_metadataCache != nullptr) {
        m_metadataCache->ConverToBackendTableName(schemaName, tableName);
    }
}

bool SOSQLizer::HasExactlyOneChildOfType(SQLEngine::PSParseNode* node, int32_t dataType,
                                         int32_t nonTerminalType, SQLEngine::PSParseNode*& out_node) {
    out_node = nullptr;
    for (uint64_t i = 0; i < node->GetChildCount(); ++i) {
        SQLEngine::PSParseNode* child = node->GetChild(i);
        if (child->GetDataType() != dataType ||
            (dataType == SQLEngine::PS_DT_NONTERMINAL && child->GetNonTerminalType() != nonTerminalType)) {
            continue;
        }
        if (out_node != nullptr) {
            out_node = nullptr;
            return false;
        }
        out_node = child;
    }
    return out_node != nullptr;
}

bool SOSQLizer::CanTurnTopLevelSelectListToStar() {
    LogEntrance("CanTurnTopLevelSelectListToStar");
    try {
        SQLEngine::PSParseNode* root = m_parseTree ? m_parseTree->GetRoot() : nullptr;
        if (root == nullptr || root->GetDataType() != SQLEngine::PS_DT_NONTERMINAL ||
            root->GetNonTerminalType() != SQLEngine::PS_NT_SELECT_STATEMENT) {
            return false;
        }
        SQLEngine::PSParseNode* selectList = nullptr;
        SQLEngine::PSParseNode* tables = nullptr;
        for (uint64_t i = 0; i < root->GetChildCount() && (selectList == nullptr || tables == nullptr); ++i) {
            SQLEngine::PSParseNode* child = root->GetChild(i);
            if (child->GetDataType() != SQLEngine::PS_DT_NONTERMINAL) {
                continue;
            }
            if (child->GetNonTerminalType() == SQLEngine::PS_NT_SELECT_LIST) {
                selectList = child;
            } else if (child->GetNonTerminalType() == SQLEngine::PS_NT_TABLE_REFERENCE_LIST) {
                tables = child;
            }
        }
        SQLEngine::PSParseNode* column = nullptr;
        if (selectList == nullptr || tables == nullptr || selectList->GetChildCount() != 1 ||
            !HasExactlyOneChildOfType(selectList, SQLEngine::PS_DT_NONTERMINAL,
                                      SQLEngine::PS_NT_COLUMN_REFERENCE, column)) {
            return false;
        }
        bool isAllColumns = false;
        for (uint64_t i = 0; i < column->GetChildCount() && !isAllColumns; ++i) {
            SQLEngine::PSParseNode* child = column->GetChild(i);
            isAllColumns = child->GetDataType() == SQLEngine::PS_DT_FLAG &&
                           child->GetFlagValue() == SQLEngine::PS_FLAG_STAR;
        }
        // A join or a table beside the table is written as a join or as a derived table of the
        // generator's, whose * is not the application's columns.
        SQLEngine::PSParseNode* reference = nullptr;
        if (!isAllColumns || tables->GetChildCount() != 1 ||
            !HasExactlyOneChildOfType(tables, SQLEngine::PS_DT_NONTERMINAL, SQLEngine::PS_NT_TABLE_REFERENCE,
                                      reference)) {
            return false;
        }
        for (uint64_t i = 0; i < reference->GetChildCount(); ++i) {
            SQLEngine::PSParseNode* child = reference->GetChild(i);
            if (child->GetDataType() == SQLEngine::PS_DT_NONTERMINAL &&
                child->GetNonTerminalType() == SQLEngine::PS_NT_TABLE_NAME) {
                return true;
            }
        }
        return false;
    } catch (...) {
        return false;
    }
}

void SOSQLizer::GenerateInsertValues(DSI::IParameterSetIterator* parameterSets, std::string& text,
                                     SQLEngine::AEInsert* insert) {
    LogEntrance("GenerateInsertValues");
    if (insert == nullptr) {
        insert = GetRoot()->GetAsInsert();
    }
    // The sources of the sets live only as long as this call: nothing may read them after it, even
    // when it throws. Without sets the caller's sources (if any) stay in use.
    struct ParamSourcesReset {
        SOSQLizer& sqlizer;
        bool isActive;
        ~ParamSourcesReset() {
            if (isActive) {
                sqlizer.in_paramSources(nullptr);
            }
        }
    };
    std::vector<DSI::IParameterSource*> sources;
    const bool hasSets =
        parameterSets != nullptr && !parameterSets->IsEmpty() && parameterSets->MoveToNextSet();
    const ParamSourcesReset reset{*this, hasSets};

    SQLEngine::AERelationalExpr* table = insert->GetChild(0)->GetAsRelationalExpr();
    text += "INSERT INTO TABLE ";
    HandleTable(table, text);

    const std::vector<uint16_t> positions = InsertColumnPositions(insert);
    m_targetColumnTypes.clear();
    if (positions.empty()) {
        for (uint16_t i = 0; i < table->GetColumnCount(); ++i) {
            m_targetColumnTypes.push_back(table->GetColumn(i)->GetMetadata()->GetSqlType());
        }
    } else {
        for (const uint16_t position : positions) {
            m_targetColumnTypes.push_back(table->GetColumn(position)->GetMetadata()->GetSqlType());
        }
    }
    static const std::string kNullText = "NULL";
    RowSlots slots(table->GetColumnCount(), &kNullText);
    std::vector<std::string> values;
    text += " VALUES ";

    SQLEngine::AEInsertionTable* rows = insert->GetChild(1)->GetAsRelationalExpr()->GetAsInsertionTable();
    bool isFirstRow = true;
    do {
        if (hasSets) {
            sources.clear();
            parameterSets->GetParameters().CopyTo(sources);
            in_paramSources(&sources, parameterSets->GetCurrentSet());
        }
        GenerateInsertionTableRows(rows, isFirstRow, positions.empty() ? nullptr : &positions, slots, values,
                                   text);
    } while (hasSets && parameterSets->MoveToNextSet());
}

uint64_t SOSQLizer::GenerateInsertionTableRows(SQLEngine::AEInsertionTable* table, bool& io_isFirstRow,
                                               const std::vector<uint16_t>* positions, RowSlots& slots,
                                               std::vector<std::string>& values, std::string& text) {
    LogEntrance("GenerateInsertionTableRows");
    const uint64_t rowCount = table->GetNumChildren();
    for (uint64_t i = 0; i < rowCount; ++i) {
        if (!io_isFirstRow) {
            text += ", ";
        }
        io_isFirstRow = false;
        text += '(';
        GenerateInsertionTableRow(table->GetChild(i)->GetAsValueList(), positions, slots, values, text);
        text += ')';
    }
    return rowCount;
}

void SOSQLizer::GenerateInsertionTableRow(SQLEngine::AEValueList* row, const std::vector<uint16_t>* positions,
                                          RowSlots& slots, std::vector<std::string>& values,
                                          std::string& text) {
    LogEntrance("GenerateInsertionTableRow");
    const uint64_t count = row->GetNumChildren();
    if (values.size() != count) {
        values.resize(count);
    }
    for (m_currentValueIndex = 0; m_currentValueIndex < count; ++m_currentValueIndex) {
        std::string& value = values[m_currentValueIndex];
        value.clear();
        // A marker or a literal standing alone in a row has no alias and opens no scope, so it is
        // written without the visitor's scope and alias steps: large parameter arrays go through here.
        AENode* item = row->GetChild(m_currentValueIndex);
        switch (item->GetNodeType()) {
        case SQLEngine::AE_NT_PARAMETER:
            HandleParameter(item->GetAsValueExpr(), value);
            break;
        case SQLEngine::AE_NT_LITERAL:
            HandleLiteral(item->GetAsValueExpr(), value);
            break;
        default:
            AppendVisited(item, value);
            break;
        }
        const uint64_t slot = positions != nullptr && m_currentValueIndex < positions->size()
                                  ? (*positions)[m_currentValueIndex]
                                  : m_currentValueIndex;
        if (slot >= slots.size()) {
            SQLEngine::ThrowSEInvalidArgument(kSOSQLizerUnit, __LINE__);
        }
        slots[slot] = &value;
    }
    for (size_t i = 0; i < slots.size(); ++i) {
        if (i > 0) {
            text += ", ";
        }
        text += *slots[i];
    }
}

bool IsInsertValuesStatement(SQLEngine::AEStatement* root) {
    return root != nullptr && root->GetNodeType() == SQLEngine::AE_NT_INSERT && root->GetNumChildren() > 1 &&
           root->GetChild(1)->GetNodeType() == SQLEngine::AE_NT_INSERTION_TABLE;
}

bool IsSelectStatement(const std::string& text) {
    const size_t start = text.find_first_not_of("\t\n\v\f\r ");
    if (start == std::string::npos || text.size() - start < 6) {
        return false;
    }
    static constexpr char kUpper[] = "SELECT";
    static constexpr char kLower[] = "select";
    for (size_t i = 0; i < 6; ++i) {
        const char c = text[start + i];
        if (c != kUpper[i] && c != kLower[i]) {
            return false;
        }
    }
    return true;
}

std::string BuildLimitZeroQuery(const std::string& query) {
    return "SELECT * FROM (" + query + ") " + "LIMIT_ZERO" + " LIMIT 0";
}

}  // namespace Orvex::SparkODBC
