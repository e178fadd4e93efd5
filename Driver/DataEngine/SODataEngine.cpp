#include "Driver/DataEngine/SODataEngine.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include <boost/regex.hpp>

#include "DSI/DSIMetadataSource.h"
#include "DSI/IQueryExecutor.h"
#include "DSI/IResult.h"
#include "Driver/Core/QuarnUtils.h"
#include "Driver/Core/SOConnectionSettings.h"
#include "Driver/Core/SOCurrentDatabaseManager.h"
#include "Driver/Core/SOHiveClient.h"
#include "Driver/Core/SOStatement.h"
#include "Driver/DataEngine/SOCaseInsensitiveMetadataResult.h"
#include "Driver/DataEngine/SOCustomBehaviorProvider.h"
#include "Driver/DataEngine/SOEscapedTextExecutor.h"
#include "Driver/DataEngine/SOMetadataCache.h"
#include "Driver/DataEngine/SOMetadataHelper.h"
#include "Driver/DataEngine/SOProcedure.h"
#include "Driver/DataEngine/SOQueryExecutor.h"
#include "Driver/DataEngine/SOSysEnvTable.h"
#include "Driver/DataEngine/SOTable.h"
#include "Driver/DataEngine/SOTempTableMetadataCache.h"
#include "Driver/DataEngine/SOTemporaryTable.h"
#include "Driver/DataEngine/SOTemporaryTableManager.h"
#include "Driver/DataEngine/SOTypeInfoMetadataSource.h"
#include "Driver/SQLizer/SOAETreeXMLVisitor.h"
#include "Driver/SQLizer/SOSQLizer.h"
#include "DriverSupport/CatalogListMetadataSource.h"
#include "DriverSupport/SchemaListMetadataSource.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/DSIExt/DSIExtProcedure.h"
#include "SQLEngine/DSIExt/DSIExtResultSet.h"
#include "SQLEngine/DSIExt/TableSpecification.h"
#include "SQLEngine/Parser/PSParseTreeBuilder.h"
#include "SQLEngine/Parser/PSRootParseNode.h"
#include "Support/EncodingType.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"

namespace Orvex::SparkODBC {

using Support::AutoPtr;
using Support::orvex_wstring;

namespace {

constexpr const char* kDataEngineNamespace = "Orvex::SparkODBC";
constexpr const char* kDataEngineClass = "SODataEngine";
constexpr int32_t kDataEngineComponent = 100;
// The driver's one catalog.
constexpr const char16_t* kDataEngineCatalog = u"SPARK";

bool IsSqlTextSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

orvex_wstring Utf8SqlToWide(const std::string& text) {
    return orvex_wstring(text.data(), static_cast<int32_t>(text.size()), Support::ENC_UTF8);
}

bool EndsSqlWord(char c) {
    return IsSqlTextSpace(c) || c == '\'' || c == '"' || c == '[' || c == '`' || c == '(' || c == ')';
}

char SqlClosingQuote(char opening) {
    return opening == '[' ? ']' : opening;
}

// The end of a quoted run that starts at start: after its closing character, where a doubled closing
// character stays inside; an unclosed run ends with the text (npos when openIsNpos holds).
size_t SqlQuotedRunEnd(const std::string& text, size_t start, bool openIsNpos = false) {
    const char closing = SqlClosingQuote(text[start]);
    size_t i = start + 1;
    while (i < text.size()) {
        if (text[i] == closing) {
            if (i + 1 < text.size() && text[i + 1] == closing) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return openIsNpos ? std::string::npos : text.size();
}

// The end of the comment that starts at start ("--" to the end of its line, "/*" after its "*/", either
// to the end of the text when left open); start itself where no comment starts.
size_t SqlCommentEnd(const std::string& text, size_t start) {
    if (text.compare(start, 2, "--") == 0) {
        const size_t lineEnd = text.find('\n', start + 2);
        return lineEnd == std::string::npos ? text.size() : lineEnd + 1;
    }
    if (text.compare(start, 2, "/*") == 0) {
        const size_t close = text.find("*/", start + 2);
        return close == std::string::npos ? text.size() : close + 2;
    }
    return start;
}

// A word that starts like a number: a digit, or a point and a digit.
bool IsSqlNumberStart(const std::string& text, size_t start) {
    const char first = text[start];
    return (first >= '0' && first <= '9') ||
           (first == '.' && start + 1 < text.size() && text[start + 1] >= '0' && text[start + 1] <= '9');
}

struct SqlTextRange {
    size_t start;
    size_t end;
};

// The literals of HiveQL: '...' and "..." in which a backslash takes the next character along, a run
// of them written side by side being one value; numbers as in SQL. Back-quoted names are skipped whole
// (a doubled back quote stays inside). A literal left open runs to the end.
void AppendHiveQLLiteralRanges(const std::string& text, std::vector<SqlTextRange>& io_ranges) {
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '`') {
            i = SqlQuotedRunEnd(text, i);
        } else if (c == '\'' || c == '"') {
            const size_t start = i;
            while (i < text.size() && (text[i] == '\'' || text[i] == '"')) {
                const char quote = text[i++];
                while (i < text.size() && text[i] != quote) {
                    i += text[i] == '\\' ? 2 : 1;
                }
                i = std::min(i + 1, text.size());
            }
            io_ranges.push_back({start, i});
        } else if (IsSqlTextSpace(c) || c == '(' || c == ')') {
            ++i;
        } else {
            size_t end = i + 1;
            while (end < text.size() && !EndsSqlWord(text[end])) {
                ++end;
            }
            if (IsSqlNumberStart(text, i)) {
                io_ranges.push_back({i, end});
            }
            i = end;
        }
    }
}

// The quoted identifier token's inner text between backticks; a backtick inside is doubled, so the
// name stays one identifier, and the doubled closing quote of its own kind is undone.
void AppendBackQuoted(const std::string& text, const SODataEngine::SqlToken& token, std::string& out) {
    const char closing = SqlClosingQuote(text[token.start]);
    const size_t innerEnd = token.start + token.length -
                            ((token.length >= 2 && text[token.start + token.length - 1] == closing) ? 1 : 0);
    out += '`';
    for (size_t i = token.start + 1; i < innerEnd; ++i) {
        const char c = text[i];
        if (c == closing && i + 1 < innerEnd && text[i + 1] == closing) {
            ++i;
        }
        if (c == '`') {
            out += '`';
        }
        out += c;
    }
    out += '`';
}

// A closed SQL string literal as HiveQL reads the same value: SQL doubles a quote inside it, where
// HiveQL would read two literals side by side, one value without the quote; HiveQL escapes the quote
// with a backslash instead. A backslash already in the literal is left to HiveQL's reading, as for every
// text that reaches the server as written.
void AppendHiveQLQuoted(const std::string& text, const SODataEngine::SqlToken& token, std::string& out) {
    const size_t innerEnd = token.start + token.length - 1;
    out += '\'';
    for (size_t i = token.start + 1; i < innerEnd; ++i) {
        if (text[i] == '\'') {
            out += '\\';
            ++i;
        }
        out += text[i];
    }
    out += '\'';
}

bool IsSqlKeywordAt(const std::string& text, const std::vector<SODataEngine::SqlToken>& tokens, size_t i,
                    const char* keyword) {
    return i < tokens.size() && tokens[i].kind == SODataEngine::SqlTokenKind::Word &&
           SODataEngine::MatchesKeyword(text, tokens[i], keyword);
}

// Hive's INSERT OVERWRITE [LOCAL] DIRECTORY, whose path is a string and which fills no table.
bool IsDirectoryInsert(const std::string& text, const std::vector<SODataEngine::SqlToken>& tokens) {
    const size_t directory = IsSqlKeywordAt(text, tokens, 2, "LOCAL") ? 3 : 2;
    return IsSqlKeywordAt(text, tokens, 0, "INSERT") && IsSqlKeywordAt(text, tokens, 1, "OVERWRITE") &&
           IsSqlKeywordAt(text, tokens, directory, "DIRECTORY");
}

// Where HiveQL ends the literal that starts at start (in '...' or "..."), npos when it is left open: a
// backslash takes the next character in, and literals of one quote written side by side are one value,
// as SQL's doubled quote keeps one.
size_t HiveQLLiteralEnd(const std::string& text, size_t start) {
    const char quote = text[start];
    size_t i = start;
    while (i < text.size() && text[i] == quote) {
        ++i;
        while (i < text.size() && text[i] != quote) {
            i += text[i] == '\\' ? 2 : 1;
        }
        if (i >= text.size()) {
            return std::string::npos;
        }
        ++i;
    }
    return i;
}

// Whether SQL and HiveQL end every literal at the same place, so that both find the same text outside
// literals.
bool LiteralEndsAgree(const std::string& text, const std::vector<SODataEngine::SqlToken>& tokens) {
    return std::all_of(tokens.begin(), tokens.end(), [&](const SODataEngine::SqlToken& token) {
        return token.kind != SODataEngine::SqlTokenKind::StringLiteral ||
               HiveQLLiteralEnd(text, token.start) == SqlQuotedRunEnd(text, token.start, true);
    });
}

// The index of the ')' that closes the '(' at open; the number of tokens when none does.
size_t ClosingParenIndex(const std::vector<SODataEngine::SqlToken>& tokens, size_t open) {
    int depth = 0;
    size_t i = open;
    for (; i < tokens.size(); ++i) {
        depth += tokens[i].kind == SODataEngine::SqlTokenKind::LeftParen    ? 1
                 : tokens[i].kind == SODataEngine::SqlTokenKind::RightParen ? -1
                                                                            : 0;
        if (depth == 0) {
            break;
        }
    }
    return i;
}

bool IsSqlKeywordIn(const std::string& text, const std::vector<SODataEngine::SqlToken>& tokens, size_t i,
                    std::initializer_list<const char*> keywords) {
    return std::any_of(keywords.begin(), keywords.end(),
                       [&](const char* keyword) { return IsSqlKeywordAt(text, tokens, i, keyword); });
}

// How the double-quoted text of a statement is read outside native mode. Queries, UPDATE, DELETE and
// MERGE hold SQL's names only; Hive's statements hold names and strings, each where the server's grammar
// puts them; the statements left as written hold no names an application would quote (SET, ADD JAR, ...).
enum class QuotedTextReading : uint8_t { AsWritten, Query, HiveStatement };

QuotedTextReading QuotedTextReadingOf(const std::string& text,
                                      const std::vector<SODataEngine::SqlToken>& tokens) {
    size_t first = 0;
    while (first < tokens.size() && tokens[first].kind == SODataEngine::SqlTokenKind::LeftParen) {
        ++first;
    }
    if (IsSqlKeywordIn(text, tokens, first, {"SELECT", "WITH"})) {
        return QuotedTextReading::Query;
    }
    if (first != 0) {
        return QuotedTextReading::AsWritten;
    }
    if (IsSqlKeywordIn(text, tokens, 0, {"UPDATE", "MERGE"}) ||
        (IsSqlKeywordAt(text, tokens, 0, "DELETE") &&
         !IsSqlKeywordIn(text, tokens, 1, {"JAR", "JARS", "FILE", "FILES", "ARCHIVE", "ARCHIVES"}))) {
        return QuotedTextReading::Query;
    }
    if (IsSqlKeywordAt(text, tokens, 0, "CREATE")) {
        size_t object = 1;
        while (IsSqlKeywordIn(text, tokens, object, {"OR", "REPLACE", "GLOBAL", "TEMPORARY", "EXTERNAL"})) {
            ++object;
        }
        return IsSqlKeywordIn(text, tokens, object, {"TABLE", "VIEW", "DATABASE", "SCHEMA"})
                   ? QuotedTextReading::HiveStatement
                   : QuotedTextReading::AsWritten;
    }
    return IsSqlKeywordIn(text, tokens, 0,
                          {"INSERT", "FROM", "DROP", "ALTER", "TRUNCATE", "DESCRIBE", "DESC", "SHOW", "USE",
                           "LOAD", "ANALYZE", "MSCK", "CACHE", "UNCACHE", "REFRESH"})
               ? QuotedTextReading::HiveStatement
               : QuotedTextReading::AsWritten;
}

// Decides, token by token, whether a double-quoted text of a Hive statement is a name or a string.
class QuotedTextClassifier {
public:
    using Token = SODataEngine::SqlToken;
    using Kind = SODataEngine::SqlTokenKind;

    QuotedTextClassifier(const std::string& text, const std::vector<Token>& tokens, QuotedTextReading reading)
        : m_text(text),
          m_tokens(tokens),
          m_inQuery(QueryTokens(reading == QuotedTextReading::Query)),
          m_show(IsSqlKeywordAt(text, tokens, 0, "SHOW")),
          m_definesTable(IsSqlKeywordIn(text, tokens, 0, {"CREATE", "ALTER"})) {}

    // The token at i belongs to a query rather than to a statement's head.
    bool InQuery(size_t i) const { return m_inQuery[i]; }

    // The '(' of the group that the word at i opens when the group holds strings only (also its keys):
    // properties (UNSET TBLPROPERTIES IF EXISTS too) and the values of SKEWED BY ... ON in a table's
    // definition, in the statement's head rather than its query; npos for any other word.
    size_t StringGroupOpen(size_t i) const {
        const bool groupWord = IsSqlKeywordIn(m_text, m_tokens, i,
                                              {"TBLPROPERTIES", "SERDEPROPERTIES", "DBPROPERTIES",
                                               "IDXPROPERTIES", "OPTIONS"}) ||
                               (m_definesTable && IsSqlKeywordAt(m_text, m_tokens, i, "ON"));
        if (InQuery(i) || !groupWord) {
            return std::string::npos;
        }
        const size_t open =
            IsSqlKeywordAt(m_text, m_tokens, i + 1, "IF") && IsSqlKeywordAt(m_text, m_tokens, i + 2, "EXISTS")
                ? i + 3
                : i + 1;
        return IsKind(open, Kind::LeftParen) ? open : std::string::npos;
    }

    // A partition's keys are names, its values strings.
    bool IsPartitionKey(size_t open, size_t i) const {
        const Token& before = m_tokens[i - 1];
        return i == open + 1 ||
               (before.kind == Kind::Word && m_text[before.start + before.length - 1] == ',');
    }

    // The double-quoted text at i, in the statement's head, where the server's grammar holds a string.
    bool IsString(size_t i, bool afterString) const {
        if (InQuery(i)) {
            return false;
        }
        if (m_show) {
            // SHOW names its table or database after these words; anything else is a pattern.
            return !JoinsName(i) && !IsSqlKeywordIn(m_text, m_tokens, i - 1,
                                                    {"IN", "FROM", "TABLE", "TBLPROPERTIES", "PARTITIONS"});
        }
        return afterString ||
               IsSqlKeywordIn(m_text, m_tokens, i - 1,
                              {"COMMENT", "LOCATION", "INPATH", "DIRECTORY", "SERDE", "INPUTFORMAT",
                               "OUTPUTFORMAT", "DEFAULT", "REFRESH"}) ||
               // FIELDS TERMINATED BY, ESCAPED BY, STORED BY, NULL DEFINED AS.
               (IsSqlKeywordAt(m_text, m_tokens, i - 1, "BY") &&
                IsSqlKeywordIn(m_text, m_tokens, i - 2, {"TERMINATED", "ESCAPED", "STORED"})) ||
               (IsSqlKeywordAt(m_text, m_tokens, i - 1, "AS") &&
                IsSqlKeywordAt(m_text, m_tokens, i - 2, "DEFINED"));
    }

private:
    bool IsKind(size_t i, Kind kind) const { return i < m_tokens.size() && m_tokens[i].kind == kind; }

    // A query opens at SELECT, VALUES or a WITH that opens one, and runs until an INSERT INTO or
    // INSERT OVERWRITE opens a head again: a multi-insert (FROM ... INSERT ... SELECT ... INSERT ...) and
    // an insert after WITH hold a directory's path and its storage clauses between their queries.
    std::vector<bool> QueryTokens(bool startsInQuery) const {
        std::vector<bool> inQuery(m_tokens.size());
        bool query = startsInQuery;
        for (size_t i = 0; i < m_tokens.size(); ++i) {
            if (IsSqlKeywordAt(m_text, m_tokens, i, "INSERT") &&
                IsSqlKeywordIn(m_text, m_tokens, i + 1, {"INTO", "OVERWRITE"})) {
                query = false;
            } else if (IsSqlKeywordIn(m_text, m_tokens, i, {"SELECT", "VALUES"}) ||
                       (IsSqlKeywordAt(m_text, m_tokens, i, "WITH") &&
                        !IsSqlKeywordIn(m_text, m_tokens, i + 1,
                                        {"SERDEPROPERTIES", "DBPROPERTIES", "IDXPROPERTIES"}))) {
                query = true;
            }
            inQuery[i] = query;
        }
        return inQuery;
    }

    // A point joins the token at i to the name part before or after it.
    bool JoinsName(size_t i) const {
        const Token& before = m_tokens[i - 1];
        const bool pointBefore = before.kind == Kind::Word && m_text[before.start + before.length - 1] == '.';
        const bool pointAfter = IsKind(i + 1, Kind::Word) && m_text[m_tokens[i + 1].start] == '.';
        return pointBefore || pointAfter;
    }

    const std::string& m_text;
    const std::vector<Token>& m_tokens;
    const std::vector<bool> m_inQuery;
    const bool m_show;
    const bool m_definesTable;
};

}  // namespace

SODataEngine::SODataEngine(SOStatement* statement, SOConnectionSettings& settings,
                           SOCurrentDatabaseManager& databaseManager)
    : DSIExtSqlDataEngine(statement, true),
      m_statement(statement),
      m_settings(settings),
      m_databaseManager(databaseManager) {
    GetLog()->LogFunctionEntrance(kDataEngineNamespace, kDataEngineClass, "SODataEngine");
}

SODataEngine::~SODataEngine() {
    GetLog()->LogFunctionEntrance(kDataEngineNamespace, kDataEngineClass, "~SODataEngine");
}

AutoPtr<DSI::IQueryExecutor> SODataEngine::Prepare(const orvex_wstring& sql) {
    Support::ILogger& log = *GetLog();
    log.LogFunctionEntrance(kDataEngineNamespace, kDataEngineClass, "Prepare");
    const std::string label = m_settings.m_useNativeQuery ? "Incoming HiveQL" : "Incoming SQL";
    // Text for the default road is read as SQL, but reaches the server as written when the engine
    // refuses it.
    const SqlDialect dialect = m_settings.m_useNativeQuery ? SqlDialect::HiveQL : SqlDialect::Either;
    if (!sql.IsNull()) {
        LogText(label, sql.GetAsEncodedString(orvex_wstring::GetAnsiEncoding()), dialect);
    }

    // Before any UTF-8 copy, which would put U+FFFD in a lone surrogate's place: the engine, the server
    // and the fallback would each read another text than the application's.
    SQLEngine::PSParseTreeBuilder::CheckStatementText(sql);
    m_insertClause.clear();
    std::string working = sql.IsNull() ? std::string() : sql.GetAsEncodedString(Support::ENC_UTF8);
    m_statementText = StripTrailingSemicolons(working) ? Utf8SqlToWide(working) : sql;
    if (m_settings.m_useNativeQuery) {
        return MakeNativeExecutor(working);
    }

    const std::string catalogFree = RemoveCatalogQualifiers(working);
    m_nativeText = BackQuoteIdentifiers(catalogFree);
    LogText(label + " (catalog name removed)", m_nativeText, dialect);

    // The engine reads the text with its catalog qualifiers.
    std::optional<Support::ErrorException> refusal;
    if (AutoPtr<DSI::IQueryExecutor> executor = PrepareOnEngine(refusal)) {
        return executor;
    }
    if (m_settings.m_fixUnquotedDefaultSchemaNameInQuery) {
        const std::string quoted = ReplaceOutsideQuotes(
            working, " ([Ss][Pp][Aa][Rr][Kk])\\.([Dd][Ee][Ff][Aa][Uu][Ll][Tt])\\.", " \"$1\".\"$2\".");
        // The same text would fail the same way.
        if (quoted != working) {
            m_statementText = Utf8SqlToWide(quoted);
            LogText(label + " (quoted default schema)", quoted, dialect);
            if (AutoPtr<DSI::IQueryExecutor> executor = PrepareOnEngine(refusal)) {
                return executor;
            }
        }
    }
    std::string selectPart =
        m_statementText.IsNull() ? std::string() : m_statementText.GetAsEncodedString(Support::ENC_UTF8);
    if (SplitInsertIntoSelect(selectPart, m_insertClause)) {
        m_insertClause = BackQuoteIdentifiers(m_insertClause);
        m_statementText = Utf8SqlToWide(selectPart);
        if (log.GetLogLevel() >= Support::LOG_DEBUG) {
            log.LogDebug(kDataEngineNamespace, kDataEngineClass, "Prepare",
                         "INSERT INTO/OVERWRITE clause: %s", m_insertClause.c_str());
            log.LogDebug(kDataEngineNamespace, kDataEngineClass, "Prepare", "SELECT sub-query: %s",
                         selectPart.c_str());
        }
        if (AutoPtr<DSI::IQueryExecutor> executor = PrepareOnEngine(refusal)) {
            return executor;
        }
    } else {
        m_insertClause.clear();
    }

    // The rewrite reads SQL's literals, which the repair of the text has already written as HiveQL's.
    std::string rewritten;
    const std::string serverText =
        RewriteCreateTableAsSelect(catalogFree, rewritten) ? BackQuoteIdentifiers(rewritten) : m_nativeText;
    if (!refusal || !SOEscapedTextExecutor::HoldsEscapeClause(m_nativeText)) {
        return MakeNativeExecutor(serverText);
    }
    try {
        return AutoPtr<DSI::IQueryExecutor>(
            new SOEscapedTextExecutor(MakeNativeExecutor(serverText), *refusal, *m_statement));
    } catch (const Support::ErrorException& serverError) {
        SOEscapedTextExecutor::ThrowEngineReason(serverError, *refusal, *m_statement);
    }
}

AutoPtr<DSI::IQueryExecutor> SODataEngine::PrepareOnEngine(
    std::optional<Support::ErrorException>& io_refusal) {
    try {
        return DSIExtSqlDataEngine::Prepare(m_statementText);
    } catch (const Support::ErrorException& error) {
        RethrowIfFatal(error);
        if (!io_refusal) {
            io_refusal.emplace(error);
        }
        // The server judges the text next; the engine's reason stays in the debug log, its quote of the
        // statement masked there.
        Support::ILogger& log = *GetLog();
        if (log.GetLogLevel() >= Support::LOG_DEBUG) {
            Support::ErrorException copy(error);
            const std::string reason = copy.GetMessageText(GetStatement()->GetMessageSource(), "en-US")
                                           .GetAsEncodedString(Support::ENC_UTF8);
            log.LogDebug(kDataEngineNamespace, kDataEngineClass, "Prepare", "%s",
                         TextForLog(log, reason, SqlDialect::Either).c_str());
        }
        return AutoPtr<DSI::IQueryExecutor>();
    }
}

AutoPtr<DSI::IQueryExecutor> SODataEngine::MakeNativeExecutor(const std::string& text) {
    return AutoPtr<DSI::IQueryExecutor>(
        new SOQueryExecutor(text, *m_statement, m_settings, m_databaseManager));
}

void SODataEngine::LogText(const std::string& label, const std::string& text, SqlDialect dialect) {
    // Literals may hold secrets: the info log shows the statement's shape, the trace log its values.
    Support::ILogger& log = *GetLog();
    if (log.GetLogLevel() >= Support::LOG_TRACE) {
        QuarnUtils::LogLongText(log, "", "", label.c_str(), text, Support::LOG_TRACE, ' ', false);
    } else {
        QuarnUtils::LogLongText(log, "", "", label.c_str(), MaskLiterals(text, dialect), Support::LOG_INFO,
                                ' ', false);
    }
}

std::string SODataEngine::TextForLog(const Support::ILogger& log, const std::string& text,
                                     SqlDialect dialect) {
    return log.GetLogLevel() >= Support::LOG_TRACE ? text : MaskLiterals(text, dialect);
}

std::string SODataEngine::MaskLiterals(const std::string& text, SqlDialect dialect) {
    std::vector<SqlTextRange> literals;
    if (dialect != SqlDialect::HiveQL) {
        for (const SqlToken& token : TokenizeSql(text)) {
            if (token.kind == SqlTokenKind::StringLiteral ||
                (token.kind == SqlTokenKind::Word && IsSqlNumberStart(text, token.start))) {
                literals.push_back({token.start, token.start + token.length});
            }
        }
    }
    if (dialect != SqlDialect::Sql92) {
        AppendHiveQLLiteralRanges(text, literals);
    }
    // Ranges of the two readings may overlap or nest: each stretch that any of them covers becomes one
    // marker.
    std::sort(literals.begin(), literals.end(),
              [](const SqlTextRange& a, const SqlTextRange& b) { return a.start < b.start; });
    std::string out;
    out.reserve(text.size());
    size_t copied = 0;
    for (size_t i = 0; i < literals.size();) {
        size_t end = literals[i].end;
        size_t next = i + 1;
        while (next < literals.size() && literals[next].start < end) {
            end = std::max(end, literals[next].end);
            ++next;
        }
        out.append(text, copied, literals[i].start - copied);
        out += '?';
        copied = end;
        i = next;
    }
    out.append(text, copied, std::string::npos);
    return out;
}

AutoPtr<DSI::IQueryExecutor> SODataEngine::CreateQueryExecutor(AutoPtr<SQLEngine::AEStatements> statements) {
    GetLog()->LogFunctionEntrance(kDataEngineNamespace, kDataEngineClass, "CreateQueryExecutor");
    SQLEngine::AEStatement* root = statements->GetStatement(0);
    LogAETreeXML(root);
    const SQLEngine::AENodeType type = root->GetNodeType();
    if (type == SQLEngine::AE_NT_CREATE_TABLE || type == SQLEngine::AE_NT_DROP_TABLE ||
        (!m_settings.IsHiveVersionAtLeast014() && IsInsertValuesStatement(root))) {
        return DSIExtSqlDataEngine::CreateQueryExecutor(std::move(statements));
    }
    AutoPtr<SOSQLizer> sqlizer(
        new SOSQLizer(root, ParseStatement(GetStatement()->GetParentConnection(), m_statementText, false),
                      GetLog(), &GetMetadataCache(), &m_settings, m_insertClause));
    std::string hiveQL;
    sqlizer->Generate(hiveQL);
    if (sqlizer->IsSysEnvTableQuery()) {
        // The engine reads that table itself, through OpenTable.
        sqlizer.reset();
        return DSIExtSqlDataEngine::CreateQueryExecutor(std::move(statements));
    }
    return AutoPtr<DSI::IQueryExecutor>(new SOQueryExecutor(std::move(statements), std::move(sqlizer), hiveQL,
                                                            *m_statement, GetSharedContext(), m_settings,
                                                            m_databaseManager, &m_nativeText));
}

void SODataEngine::LogAETreeXML(SQLEngine::AEStatement* statement) {
    Support::ILogger& log = *GetLog();
    log.LogFunctionEntrance(kDataEngineNamespace, kDataEngineClass, "LogAETreeXML");
    if (log.GetLogLevel() <= Support::LOG_DEBUG) {
        return;
    }
    if (!m_treeWriter) {
        m_treeWriter.reset(new SOAETreeXMLVisitor());
    }
    std::string xml;
    m_treeWriter->Write(statement, xml);
    QuarnUtils::LogLongText(log, kDataEngineNamespace, kDataEngineClass, "LogAETreeXML", xml,
                            Support::LOG_TRACE, '<', true);
}

AutoPtr<DSI::IResult> SODataEngine::CreateCatalogResult(DSI::MetadataTableID id,
                                                        const std::vector<Support::Variant>& arguments,
                                                        const orvex_wstring& escape,
                                                        const orvex_wstring& identifierQuote,
                                                        bool metadataId) {
    GetLog()->LogFunctionEntrance(kDataEngineNamespace, kDataEngineClass, "CreateCatalogResult");
    if (id == DSI::DSI_TABLES_METADATA || id == DSI::DSI_COLUMNS_METADATA) {
        // Taken afresh by every call: a statement handle reused with another schema pattern must
        // not be filtered by the pattern of an earlier call.
        m_schemaRestriction = arguments.size() >= 2 ? arguments[1].GetWStringValue() : orvex_wstring();
        if (!m_schemaRestriction.IsNull()) {
            SOCaseInsensitiveMetadataResult::ToServerCase(m_schemaRestriction, false);
        }
        m_escapeText = escape.GetAsEncodedString(Support::ENC_UTF8);
        m_metadataId = metadataId;
    }
    return AutoPtr<DSI::IResult>(new SOCaseInsensitiveMetadataResult(id, arguments, escape, identifierQuote,
                                                                     metadataId, *this, GetLog()));
}

AutoPtr<DSI::DSIMetadataSource> SODataEngine::MakeNewMetadataTable(DSI::MetadataTableID id,
                                                                   DSI::DSIMetadataRestrictions& restrictions,
                                                                   const orvex_wstring&, const orvex_wstring&,
                                                                   bool) {
    GetLog()->LogFunctionEntrance(kDataEngineNamespace, kDataEngineClass, "MakeNewMetadataTable");
    switch (id) {
    case DSI::DSI_TABLES_METADATA:
    case DSI::DSI_COLUMNS_METADATA:
        if (m_schemaRestriction.IsNull() || m_schemaRestriction == orvex_wstring(u"%")) {
            GetMetadataCache().GetClient().PrefetchTablesMetadata();
        }
        return nullptr;
    case DSI::DSI_CATALOGONLY_METADATA:
        return AutoPtr<DSI::DSIMetadataSource>(
            new DriverSupport::CatalogListMetadataSource(restrictions, {orvex_wstring(kDataEngineCatalog)}));
    case DSI::DSI_SCHEMAONLY_METADATA:
        return AutoPtr<DSI::DSIMetadataSource>(
            new DriverSupport::SchemaListMetadataSource(restrictions, GetMetadataCache().GetSchemasW()));
    case DSI::DSI_TYPE_INFO_METADATA:
        return AutoPtr<DSI::DSIMetadataSource>(
            new SOTypeInfoMetadataSource(restrictions, GetLog(), m_settings, IsODBC3Behavior()));
    default:
        return nullptr;
    }
}

AutoPtr<SQLEngine::DSIExtCustomBehaviorProvider> SODataEngine::CreateCustomBehaviorProvider() {
    GetLog()->LogFunctionEntrance(kDataEngineNamespace, kDataEngineClass, "CreateCustomBehaviorProvider");
    return AutoPtr<SQLEngine::DSIExtCustomBehaviorProvider>(new SOCustomBehaviorProvider());
}

AutoPtr<SQLEngine::MetadataHelper> SODataEngine::CreateMetadataHelper() {
    GetLog()->LogFunctionEntrance(kDataEngineNamespace, kDataEngineClass, "CreateMetadataHelper");
    return AutoPtr<SQLEngine::MetadataHelper>(
        new SOMetadataHelper(GetMetadataCache(), m_schemaRestriction, m_escapeText, m_metadataId));
}

SOMetadataCache& SODataEngine::GetMetadataCache() {
    if (!m_metadataCache) {
        if (m_settings.m_isTempTableEnabled) {
            m_metadataCache.reset(new SOTempTableMetadataCache(m_statement->GetClient(), m_settings, GetLog(),
                                                               m_statement->GetTemporaryTableManager()));
        } else {
            m_metadataCache.reset(new SOMetadataCache(m_statement->GetClient(), m_settings, GetLog()));
        }
    }
    return *m_metadataCache;
}

SQLEngine::SECancelFlag* SODataEngine::GetStatementCancelFlag() {
    return &m_statement->GetCancelFlag();
}

bool SODataEngine::IsTemporaryTable(const std::string& table) const {
    return m_settings.m_isTempTableEnabled && SOTempTableMetadataCache::IsTempTableName(table);
}

Support::SharedPtr<SQLEngine::DSIExtResultSet> SODataEngine::OpenTable(const orvex_wstring& catalog,
                                                                       const orvex_wstring& schema,
                                                                       const orvex_wstring& table,
                                                                       int32_t openMode) {
    GetLog()->LogFunctionEntrance(kDataEngineNamespace, kDataEngineClass, "OpenTable");
    if (catalog.IsNull() || !catalog.IsEqual(orvex_wstring(kDataEngineCatalog), false)) {
        SQLEngine::ThrowSEInvalidArgument("DataEngine\\QuarnDataEngine", __LINE__);
    }
    const std::string catalogName = catalog.GetAsEncodedString(Support::ENC_UTF8);
    const std::string schemaName = ResolveSchemaName(schema);
    orvex_wstring lowerTable = table;
    SOCaseInsensitiveMetadataResult::ToServerCase(lowerTable, false);
    const std::string tableName = lowerTable.GetAsEncodedString(Support::ENC_UTF8);
    if (schemaName == SOMetadataCache::SYSTEM_TABLE_NAME && tableName == SOMetadataCache::SYSTEM_TABLE_NAME) {
        return Support::SharedPtr<SQLEngine::DSIExtResultSet>(new SOSysEnvTable(
            *m_statement, m_settings, GetMetadataCache(), catalogName, schemaName, tableName));
    }
    Support::SharedPtr<SOTable> opened;
    if (IsTemporaryTable(tableName)) {
        SOTemporaryTableManager& manager = m_statement->GetTemporaryTableManager();
        if (!manager.HasTempTable(schemaName, tableName)) {
            return nullptr;
        }
        opened = Support::SharedPtr<SOTable>(new SOTemporaryTable(*m_statement, m_settings,
                                                                  GetMetadataCache(), manager, catalogName,
                                                                  schemaName, tableName, openMode));
    } else {
        opened = Support::SharedPtr<SOTable>(
            new SOTable(*m_statement, m_settings, GetMetadataCache(), catalogName, schemaName, tableName));
    }
    try {
        opened->GetSelectColumns();
    } catch (const Support::ErrorException& error) {
        const orvex_wstring& key = error.GetMessageKeyOrText();
        if (key == orvex_wstring(u"QuarnHQLSyntaxOrSemanticError") ||
            key == orvex_wstring(u"QuarnTableNoLongerExistError")) {
            return nullptr;
        }
        throw;
    }
    return opened;
}

Support::SharedPtr<SQLEngine::DSIExtProcedure> SODataEngine::OpenProcedure(const orvex_wstring& catalog,
                                                                           const orvex_wstring& schema,
                                                                           const orvex_wstring& procedure) {
    GetLog()->LogFunctionEntrance(kDataEngineNamespace, kDataEngineClass, "OpenProcedure");
    if (catalog.IsNull() || !catalog.IsEqual(orvex_wstring(kDataEngineCatalog), false) ||
        (!schema.IsNull() && schema.GetLength() != 0) ||
        !GetMetadataCache().HasProcedure(procedure.GetAsEncodedString(Support::ENC_UTF8))) {
        return nullptr;
    }
    return Support::SharedPtr<SQLEngine::DSIExtProcedure>(new SOProcedure(catalog, schema, procedure));
}

void SODataEngine::CreateTable(const Support::SharedPtr<SQLEngine::TableSpecification>& specification) {
    GetLog()->LogFunctionEntrance(kDataEngineNamespace, kDataEngineClass, "CreateTable");
    orvex_wstring table = specification->GetTableName();
    SOCaseInsensitiveMetadataResult::ToServerCase(table, false);
    const std::string schemaName = ResolveSchemaName(specification->GetSchemaName());
    const std::string tableName = table.GetAsEncodedString(Support::ENC_UTF8);
    if (IsTemporaryTable(tableName)) {
        m_statement->GetTemporaryTableManager().CreateTable(schemaName, tableName,
                                                            *specification->GetColumns(), GetMetadataCache(),
                                                            m_statement->GetClient());
        return;
    }
    SOTable::CreateBackendTable(schemaName, tableName, *specification->GetColumns(), m_settings,
                                m_statement->GetClient(), GetMetadataCache(), false, nullptr);
}

void SODataEngine::DropTable(const orvex_wstring&, const orvex_wstring& schema, const orvex_wstring& table) {
    GetLog()->LogFunctionEntrance(kDataEngineNamespace, kDataEngineClass, "DropTable");
    orvex_wstring lowerTable = table;
    SOCaseInsensitiveMetadataResult::ToServerCase(lowerTable, false);
    const std::string schemaName = ResolveSchemaName(schema);
    const std::string tableName = lowerTable.GetAsEncodedString(Support::ENC_UTF8);
    if (IsTemporaryTable(tableName)) {
        m_statement->GetTemporaryTableManager().DropTable(schemaName, tableName, m_statement->GetClient());
        return;
    }
    SOTable::DropBackendTable(schemaName, tableName, m_statement->GetClient());
}

std::string SODataEngine::ResolveSchemaName(const orvex_wstring& schema) {
    if (schema.IsNull() || schema.GetLength() == 0) {
        return m_databaseManager.GetCurrentDatabase();
    }
    orvex_wstring lower = schema;
    SOCaseInsensitiveMetadataResult::ToServerCase(lower, false);
    return lower.GetAsEncodedString(Support::ENC_UTF8);
}

bool SODataEngine::StripTrailingSemicolons(std::string& io_text) {
    bool replaced = false;
    for (size_t i = io_text.size(); i > 0; --i) {
        char& c = io_text[i - 1];
        if (c == ';') {
            c = ' ';
            replaced = true;
        } else if (!IsSqlTextSpace(c)) {
            break;
        }
    }
    return replaced;
}

std::vector<SODataEngine::SqlToken> SODataEngine::TokenizeSql(const std::string& text) {
    std::vector<SqlToken> tokens;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (IsSqlTextSpace(c)) {
            ++i;
            continue;
        }
        if (const size_t commentEnd = SqlCommentEnd(text, i); commentEnd != i) {
            i = commentEnd;
            continue;
        }
        if (c == '"' || c == '[' || c == '`' || c == '\'') {
            const size_t end = SqlQuotedRunEnd(text, i);
            tokens.push_back(
                {i, end - i, c == '\'' ? SqlTokenKind::StringLiteral : SqlTokenKind::QuotedIdentifier});
            i = end;
        } else if (c == '(' || c == ')') {
            tokens.push_back({i, 1, c == '(' ? SqlTokenKind::LeftParen : SqlTokenKind::RightParen});
            ++i;
        } else {
            size_t end = i + 1;
            while (end < text.size() && !EndsSqlWord(text[end]) && SqlCommentEnd(text, end) == end) {
                ++end;
            }
            tokens.push_back({i, end - i, SqlTokenKind::Word});
            i = end;
        }
    }
    return tokens;
}

bool SODataEngine::MatchesKeyword(const std::string& text, const SqlToken& token, const char* keyword) {
    size_t i = 0;
    for (; keyword[i] != '\0'; ++i) {
        if (i >= token.length) {
            return false;
        }
        const char upper = keyword[i];
        const char lower = (upper >= 'A' && upper <= 'Z') ? static_cast<char>(upper - 'A' + 'a') : upper;
        const char c = text[token.start + i];
        if (c != upper && c != lower) {
            return false;
        }
    }
    return i == token.length;
}

std::string SODataEngine::ReplaceOutsideQuotes(const std::string& text, const char* pattern,
                                               const char* format, const char* plainQuotedName) {
    const boost::regex expression(pattern);
    std::string out;
    out.reserve(text.size());
    size_t plainStart = 0;
    auto flushPlain = [&](size_t end) {
        out += boost::regex_replace(text.substr(plainStart, end - plainStart), expression, format);
    };
    for (const SqlToken& token : TokenizeSql(text)) {
        const bool plain = token.kind == SqlTokenKind::QuotedIdentifier && plainQuotedName != nullptr &&
                           token.length == std::char_traits<char>::length(plainQuotedName) + 2 &&
                           text.compare(token.start + 1, token.length - 2, plainQuotedName) == 0;
        if (!plain &&
            (token.kind == SqlTokenKind::QuotedIdentifier || token.kind == SqlTokenKind::StringLiteral)) {
            flushPlain(token.start);
            out.append(text, token.start, token.length);
            plainStart = token.start + token.length;
        }
    }
    flushPlain(text.size());
    return out;
}

std::string SODataEngine::RemoveCatalogQualifiers(const std::string& text) {
    constexpr const char* kQualifier = "(HIVE\\.|\"HIVE\"\\.|`HIVE`\\.)";
    const std::string spaced =
        ReplaceOutsideQuotes(text, (std::string(" ") + kQualifier).c_str(), " ", "HIVE");
    return ReplaceOutsideQuotes(spaced, (std::string("\\(") + kQualifier).c_str(), "(", "HIVE");
}

std::string SODataEngine::BackQuoteIdentifiers(const std::string& text) {
    const std::vector<SqlToken> tokens = TokenizeSql(text);
    const QuotedTextReading reading = QuotedTextReadingOf(text, tokens);
    if (reading == QuotedTextReading::AsWritten || !LiteralEndsAgree(text, tokens)) {
        return text;
    }
    const QuotedTextClassifier classifier(text, tokens, reading);
    const auto isDoubleQuoted = [&](size_t i) {
        const SqlToken& token = tokens[i];
        return token.kind == SqlTokenKind::QuotedIdentifier && text[token.start] == '"' &&
               token.length >= 2 && text[token.start + token.length - 1] == '"';
    };
    // A string ends where HiveQL ends it; where SQL ends it elsewhere, the text after it would be read
    // apart from the server's reading.
    const auto endsAgree = [&](size_t i) {
        return HiveQLLiteralEnd(text, tokens[i].start) == SqlQuotedRunEnd(text, tokens[i].start, true);
    };
    std::string out;
    out.reserve(text.size());
    size_t copied = 0;
    const auto backQuote = [&](size_t i) {
        out.append(text, copied, tokens[i].start - copied);
        AppendBackQuoted(text, tokens[i], out);
        copied = tokens[i].start + tokens[i].length;
    };
    bool afterString = false;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const bool partition = IsSqlKeywordAt(text, tokens, i, "PARTITION") && i + 1 < tokens.size() &&
                               tokens[i + 1].kind == SqlTokenKind::LeftParen;
        if (const size_t open = partition ? i + 1 : classifier.StringGroupOpen(i);
            open != std::string::npos) {
            const size_t close = ClosingParenIndex(tokens, open);
            for (size_t j = open + 1; j < close; ++j) {
                if (!isDoubleQuoted(j)) {
                    continue;
                }
                if (partition && classifier.IsPartitionKey(open, j)) {
                    backQuote(j);
                } else if (!endsAgree(j)) {
                    return text;
                }
            }
            i = close;
            afterString = false;
            continue;
        }
        if (!isDoubleQuoted(i)) {
            afterString = tokens[i].kind == SqlTokenKind::StringLiteral;
            if (afterString && classifier.InQuery(i) &&
                SqlQuotedRunEnd(text, tokens[i].start, true) != std::string::npos) {
                out.append(text, copied, tokens[i].start - copied);
                AppendHiveQLQuoted(text, tokens[i], out);
                copied = tokens[i].start + tokens[i].length;
            }
            continue;
        }
        afterString = classifier.IsString(i, afterString);
        if (!afterString) {
            backQuote(i);
        } else if (!endsAgree(i)) {
            return text;
        }
    }
    out.append(text, copied, std::string::npos);
    return out;
}

bool SODataEngine::SplitInsertIntoSelect(std::string& io_text, std::string& out_clause) {
    const std::vector<SqlToken> tokens = TokenizeSql(io_text);
    if (tokens.size() < 3 || !MatchesKeyword(io_text, tokens[0], "INSERT") ||
        IsDirectoryInsert(io_text, tokens)) {
        return false;
    }
    std::string clause = "INSERT ";
    if (MatchesKeyword(io_text, tokens[1], "INTO")) {
        clause += "INTO ";
    } else if (MatchesKeyword(io_text, tokens[1], "OVERWRITE")) {
        clause += "OVERWRITE ";
    } else {
        return false;
    }
    if (MatchesKeyword(io_text, tokens[2], "SELECT")) {
        return false;
    }
    clause += "TABLE ";
    size_t i = 2;
    if (tokens[2].kind == SqlTokenKind::Word && MatchesKeyword(io_text, tokens[2], "TABLE")) {
        ++i;
    }
    for (; i < tokens.size(); ++i) {
        if (MatchesKeyword(io_text, tokens[i], "SELECT")) {
            out_clause = clause + " ";
            io_text = io_text.substr(tokens[i].start);
            return true;
        }
        clause.append(io_text, tokens[i].start, tokens[i].length);
        clause += ' ';
    }
    return false;
}

namespace {

// Writes CREATE TABLE ... AS SELECT tokens for the server: quoted names become back-quoted ones (except
// where Write is told the token holds no name), and a token keeps the white space that followed it as
// one blank.
class CtasWriter {
public:
    using Token = SODataEngine::SqlToken;
    using Kind = SODataEngine::SqlTokenKind;

    CtasWriter(const std::string& text, const std::vector<Token>& tokens, std::string& out)
        : m_text(text), m_tokens(tokens), m_out(out) {}

    bool Is(size_t i, const char* keyword) const { return IsSqlKeywordAt(m_text, m_tokens, i, keyword); }
    bool IsKind(size_t i, Kind kind) const { return i < m_tokens.size() && m_tokens[i].kind == kind; }

    void Write(size_t i, bool isName = true) {
        const Token& token = m_tokens[i];
        if (token.kind == Kind::QuotedIdentifier && isName) {
            AppendBackQuoted(m_text, token, m_out);
        } else {
            m_out.append(m_text, token.start, token.length);
        }
        const size_t after = token.start + token.length;
        if (after < m_text.size() && IsSqlTextSpace(m_text[after])) {
            m_out += ' ';
        }
    }

    // The group opened at i, written by the parenthesis rule; returns the index after its ')'.
    size_t WriteGroup(size_t open) {
        const size_t close = ClosingParenIndex(m_tokens, open);
        const bool bare = (IsKind(open - 1, Kind::LeftParen) && IsKind(close + 1, Kind::RightParen)) ||
                          ((Is(open - 1, "FROM") || Is(open - 1, "JOIN")) && EndsFromItem(close + 1));
        if (!bare) {
            m_out += "(";
        } else {
            Separate();
        }
        for (size_t i = open + 1; i < close && i < m_tokens.size();) {
            if (IsKind(i, Kind::LeftParen)) {
                i = WriteGroup(i);
            } else {
                Write(i++);
            }
        }
        if (!bare) {
            m_out += ") ";
        } else {
            Separate();
        }
        return close + 1;
    }

private:
    // A parenthesis left out must not join the words on either side of it ("x)WHERE").
    void Separate() {
        if (!m_out.empty() && m_out.back() != ' ') {
            m_out += ' ';
        }
    }

    bool EndsFromItem(size_t i) const {
        static constexpr const char* kFollowers[] = {"LEFT",  "RIGHT", "FULL",   "CROSS", "INNER", "JOIN",
                                                     "WHERE", "GROUP", "HAVING", "ORDER", "LIMIT"};
        if (i >= m_tokens.size()) {
            return true;
        }
        for (const char* keyword : kFollowers) {
            if (Is(i, keyword)) {
                return true;
            }
        }
        return false;
    }

    const std::string& m_text;
    const std::vector<Token>& m_tokens;
    std::string& m_out;
};

}  // namespace

bool SODataEngine::RewriteCreateTableAsSelect(const std::string& text, std::string& out_text) {
    const std::vector<SqlToken> tokens = TokenizeSql(text);
    std::string out;
    CtasWriter writer(text, tokens, out);
    if (tokens.size() < 3 || !writer.Is(0, "CREATE") || !writer.Is(1, "TABLE") ||
        !LiteralEndsAgree(text, tokens)) {
        return false;
    }
    // The table's name stands after TABLE [IF NOT EXISTS], its parts joined by points; the Hive clauses
    // between it and AS SELECT (COMMENT, ROW FORMAT, TBLPROPERTIES, ...) hold strings.
    const size_t name = writer.Is(2, "IF") && writer.Is(3, "NOT") && writer.Is(4, "EXISTS") ? 5 : 2;
    size_t nameEnd = name;
    const auto joinsName = [&](size_t at) {
        return at < tokens.size() && (text[tokens[at].start] == '.' ||
                                      text[tokens[at - 1].start + tokens[at - 1].length - 1] == '.');
    };
    while (nameEnd < tokens.size() && (nameEnd == name || joinsName(nameEnd))) {
        ++nameEnd;
    }
    size_t i = 0;
    for (; i < tokens.size() && !(writer.Is(i, "AS") && writer.Is(i + 1, "SELECT")); ++i) {
        writer.Write(i, i < nameEnd);
    }
    if (i == tokens.size()) {
        return false;
    }
    for (; i < tokens.size(); ++i) {
        writer.Write(i);
        if (writer.Is(i, "FROM")) {
            ++i;
            break;
        }
    }
    if (writer.IsKind(i, SqlTokenKind::LeftParen)) {
        i = writer.WriteGroup(i);
    }
    for (; i < tokens.size(); ++i) {
        writer.Write(i);
    }
    out_text = std::move(out);
    return true;
}

bool SODataEngine::EndsCatalogCall(const Support::ErrorException& error) const {
    static constexpr const char16_t* kFailedCallKeys[] = {u"QuarnHiveError",
                                                          u"QuarnReconnectFailed",
                                                          u"QuarnStatementMayHaveRun",
                                                          u"QuarnGenericRSFetchError",
                                                          u"QuarnFetchSizeTooBig",
                                                          u"QuarnTestConnectionUnknownError",
                                                          u"QuarnQueryExecTimeoutError"};
    for (const char16_t* key : kFailedCallKeys) {
        if (error.GetMessageKeyOrText() == orvex_wstring(key)) {
            return true;
        }
    }
    return DSIExtSqlDataEngine::EndsCatalogCall(error);
}

void SODataEngine::RethrowIfFatal(const Support::ErrorException& error) {
    // Indexes of 42S01, 42S02 and HY008 in the ODBC layer's SQLSTATE table.
    constexpr Support::DiagState kFatalStates[] = {static_cast<Support::DiagState>(56),
                                                   static_cast<Support::DiagState>(57),
                                                   static_cast<Support::DiagState>(68)};
    static constexpr const char16_t* kFatalKeys[] = {u"QuarnWebHFDSErr",
                                                     u"TempTableNotExistError",
                                                     u"TempTableAlreadyExistsError",
                                                     u"QuarnUnknownHttpRequestType",
                                                     u"JSONParseError",
                                                     u"QuarnTempTableNoLongerExistError",
                                                     u"InsertNotSupportedError",
                                                     u"LoadDataIntoTempTableError",
                                                     u"InvalidVarcharColLenError",
                                                     u"ScalarFnDomainError",
                                                     u"QuarnReconnectFailed",
                                                     u"QuarnQueryCancelled"};
    bool fatal = false;
    for (Support::DiagState state : kFatalStates) {
        fatal = fatal || error.GetDiagState() == state;
    }
    for (const char16_t* key : kFatalKeys) {
        fatal = fatal || error.GetMessageKeyOrText() == orvex_wstring(key);
    }
    if (fatal) {
        // Called inside the handler of error: the exception goes on as it was thrown, its type kept.
        throw;
    }
}

}  // namespace Orvex::SparkODBC
