#include "TestServer/StatementRunner.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "TestServer/Database.h"
#include "TestServer/HiveQLTranslator.h"
#include "TestServer/HiveTokenizer.h"
#include "TestServer/LikePattern.h"
#include "TestServer/MemoryResultSet.h"
#include "TestServer/SelectListTypes.h"
#include "TestServer/ServerError.h"
#include "TestServer/StatementLog.h"
#include "TestServer/WebHdfsStore.h"

namespace Orvex::TestServer {

namespace {

const std::vector<std::pair<std::string, std::string>> kServerSettings = {
    {"hive.execution.engine", "sqlite"},
    {"hive.server2.thrift.resultset.default.fetch.size", "10000"},
    {"orvex.test.server", "true"},
};

std::string StatementRunnerTrim(const std::string& text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) {
        ++begin;
    }
    while (end > begin && (std::isspace(static_cast<unsigned char>(text[end - 1])) || text[end - 1] == ';')) {
        --end;
    }
    return text.substr(begin, end - begin);
}

std::string StatementRunnerLower(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// Splits off the first word (letters, digits, "_", "-"); `rest` gets what follows, trimmed.
std::string FirstWord(const std::string& text, std::string& rest) {
    size_t end = 0;
    while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_' ||
                                 text[end] == '-' || text[end] == '.')) {
        ++end;
    }
    rest = StatementRunnerTrim(text.substr(end));
    return StatementRunnerLower(text.substr(0, end));
}

// An identifier, plain or in backticks (a doubled backtick stands for one); `rest` gets what follows.
std::string Identifier(const std::string& text, std::string& rest) {
    if (!text.empty() && text[0] == '`') {
        std::string name;
        size_t i = 1;
        for (; i < text.size(); ++i) {
            if (text[i] == '`') {
                if (i + 1 < text.size() && text[i + 1] == '`') {
                    name += '`';
                    ++i;
                    continue;
                }
                break;
            }
            name += text[i];
        }
        rest = StatementRunnerTrim(text.substr(std::min(i + 1, text.size())));
        return name;
    }
    size_t end = 0;
    while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_')) {
        ++end;
    }
    rest = StatementRunnerTrim(text.substr(end));
    return text.substr(0, end);
}

// A "[db.]name" reference; out_rest, when given, gets what follows it.
void QualifiedName(const std::string& text, const SessionContext& session, std::string& database,
                   std::string& name, std::string* out_rest = nullptr) {
    std::string rest;
    name = Identifier(text, rest);
    database = session.database;
    if (!rest.empty() && rest[0] == '.') {
        database = name;
        name = Identifier(StatementRunnerTrim(rest.substr(1)), rest);
    }
    if (name.empty()) {
        throw ServerError("42000", 40000, "Error while compiling statement: a name is missing");
    }
    if (out_rest != nullptr) {
        *out_rest = rest;
    }
}

// The text of a "LIKE 'pattern'" clause or a bare quoted pattern; empty when there is none.
std::string LikeClause(std::string text) {
    std::string rest;
    if (FirstWord(text, rest) == "like") {
        text = rest;
    }
    if (text.size() >= 2 && (text[0] == '\'' || text[0] == '"') && text.back() == text[0]) {
        return text.substr(1, text.size() - 2);
    }
    return std::string();
}

// Hive's patterns in SHOW use "*" for any text and "|" between alternatives.
bool ShowPatternMatches(const std::string& pattern, const std::string& name) {
    if (pattern.empty()) {
        return true;
    }
    size_t start = 0;
    while (start <= pattern.size()) {
        size_t bar = pattern.find('|', start);
        std::string alternative =
            pattern.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        for (char& c : alternative) {
            if (c == '*') {
                c = '%';
            }
        }
        if (LikePattern(StatementRunnerTrim(alternative)).Matches(name)) {
            return true;
        }
        if (bar == std::string::npos) {
            break;
        }
        start = bar + 1;
    }
    return false;
}

std::unique_ptr<MemoryResultSet> OneColumn(const char* name) {
    return std::make_unique<MemoryResultSet>(
        std::vector<ResultColumn>{{name, HiveType(hs2::TTypeId::STRING_TYPE)}});
}

// A quoted HiveQL string literal at the front of text, backslash escapes read; `rest` gets what follows.
std::string LoadDataPathLiteral(const std::string& text, std::string& rest) {
    if (text.empty() || (text[0] != '\'' && text[0] != '"')) {
        throw ServerError("42000", 40000, "Error while compiling statement: LOAD DATA needs a quoted path");
    }
    std::string value;
    size_t i = 1;
    for (; i < text.size() && text[i] != text[0]; ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            ++i;
        }
        value += text[i];
    }
    if (i >= text.size()) {
        throw ServerError("42000", 40000, "Error while compiling statement: unterminated path literal");
    }
    rest = StatementRunnerTrim(text.substr(i + 1));
    return value;
}

// One field of a delimited-text line: "\N" alone is NULL; a backslash keeps the next character, and
// "\n" and "\r" stand for line feed and carriage return.
std::string LoadDataSqlValue(const std::string& field) {
    if (field == "\\N") {
        return "NULL";
    }
    std::string value = "'";
    for (size_t i = 0; i < field.size(); ++i) {
        char c = field[i];
        if (c == '\\' && i + 1 < field.size()) {
            c = field[++i];
            c = c == 'n' ? '\n' : c == 'r' ? '\r' : c;
        }
        value += c;
        if (c == '\'') {
            value += '\'';
        }
    }
    return value + "'";
}

std::string BackQuotedName(const std::string& name) {
    std::string quoted = "`";
    for (char c : name) {
        quoted += c;
        if (c == '`') {
            quoted += '`';
        }
    }
    return quoted + "`";
}

// The first position from `from` on, outside quoted text, at which found(position) holds; npos when
// there is none.
template <class Found>
size_t FindOutsideQuotes(const std::string& text, size_t from, Found found) {
    char quote = 0;
    for (size_t i = from; i < text.size(); ++i) {
        const char c = text[i];
        if (quote != 0) {
            quote = c == quote ? 0 : quote;
        } else if (c == '\'' || c == '"' || c == '`') {
            quote = c;
        } else if (found(i)) {
            return i;
        }
    }
    return std::string::npos;
}

// Where the clause (" row format", in lower case) begins outside quoted text; npos when it does not.
size_t ClauseStart(const std::string& text, const std::string& clause) {
    const std::string lower = StatementRunnerLower(text);
    return FindOutsideQuotes(text, 0, [&](size_t i) { return lower.compare(i, clause.size(), clause) == 0; });
}

// The position of the parenthesis that closes the one at `open`, past quoted text; npos when none.
size_t ClosingParenthesis(const std::string& text, size_t open) {
    int depth = 0;
    return FindOutsideQuotes(text, open, [&](size_t i) {
        depth += text[i] == '(' ? 1 : 0;
        return text[i] == ')' && --depth == 0;
    });
}

// Where the query of CREATE ... AS begins (after AS), outside quoted text and parentheses; npos when
// the statement has none.
size_t CreateQueryStart(const std::string& text) {
    const std::string lower = StatementRunnerLower(text);
    int depth = 0;
    const size_t as = FindOutsideQuotes(text, 0, [&](size_t i) {
        depth += text[i] == '(' ? 1 : text[i] == ')' ? -1 : 0;
        if (depth != 0 || lower.compare(i, 4, " as ") != 0) {
            return false;
        }
        const size_t next = lower.find_first_not_of(" \t\n", i + 4);
        return next != std::string::npos && (lower[next] == '(' || lower.compare(next, 6, "select") == 0 ||
                                             lower.compare(next, 4, "with") == 0);
    });
    return as == std::string::npos ? as : as + 4;
}

// The head of Hive's CREATE TABLE or VIEW (before any AS query) without the clauses SQLite lacks: each
// COMMENT, LOCATION, STORED AS and TBLPROPERTIES clause outside the column list, and ROW FORMAT with
// all that follows it.
std::string CreateHeadForSqlite(std::string head) {
    head = head.substr(0, ClauseStart(head, " row format"));
    for (const char* clause : {" comment ", " location ", " stored as ", " tblproperties"}) {
        const std::string lower = StatementRunnerLower(head);
        int depth = 0;
        const size_t start = FindOutsideQuotes(head, 0, [&](size_t i) {
            depth += head[i] == '(' ? 1 : head[i] == ')' ? -1 : 0;
            return depth == 0 && lower.compare(i, std::char_traits<char>::length(clause), clause) == 0;
        });
        if (start == std::string::npos) {
            continue;
        }
        // The clause's one operand: a quoted string, a word or a parenthesized list.
        size_t end = head.find_first_not_of(" \t\n", start + std::char_traits<char>::length(clause));
        if (end == std::string::npos) {
            end = head.size();
        } else if (head[end] == '(') {
            end = std::min(ClosingParenthesis(head, end), head.size() - 1) + 1;
        } else if (head[end] == '\'' || head[end] == '"') {
            const size_t close = head.find(head[end], end + 1);
            end = close == std::string::npos ? head.size() : close + 1;
        } else {
            end = std::min(head.find_first_of(" \t\n", end), head.size());
        }
        head.erase(start, end - start);
    }
    return head;
}

// Hive's CREATE [OR REPLACE] [TEMPORARY|EXTERNAL] TABLE|VIEW ... as SQLite takes it: an ordinary table
// or view without the clauses SQLite lacks, its query out of the parentheses Hive allows around it.
// out_replaced gets whether OR REPLACE was written.
std::string CreateTableForSqlite(const std::string& sql, bool& out_replaced) {
    std::string rest;
    FirstWord(sql, rest);
    std::string tail;
    out_replaced = false;
    if (FirstWord(rest, tail) == "or") {
        FirstWord(tail, rest);  // replace
        out_replaced = true;
    }
    for (std::string word = FirstWord(rest, tail); word == "temporary" || word == "external";
         word = FirstWord(rest, tail)) {
        rest = tail;
    }
    const std::string text = "CREATE " + rest;
    const size_t query = CreateQueryStart(text);
    if (query == std::string::npos) {
        return CreateHeadForSqlite(text);
    }
    std::string select = StatementRunnerTrim(text.substr(query));
    if (!select.empty() && select[0] == '(' && ClosingParenthesis(select, 0) == select.size() - 1) {
        select = select.substr(1, select.size() - 2);
    }
    return CreateHeadForSqlite(text.substr(0, query - 4)) + " AS " + select;
}

// The definitions of a column list "a INT, `b c` DECIMAL(10,2)", each trimmed.
std::vector<std::string> ColumnDefinitions(const std::string& list) {
    std::vector<std::string> definitions;
    size_t start = 0;
    int depth = 0;
    char quote = 0;
    for (size_t i = 0; i <= list.size(); ++i) {
        const char c = i < list.size() ? list[i] : '\0';
        if (i == list.size() || (quote == 0 && depth == 0 && c == ',')) {
            definitions.push_back(StatementRunnerTrim(list.substr(start, std::min(i, list.size()) - start)));
            start = i + 1;
        } else if (quote != 0) {
            // A comment's text may hold commas, parentheses and escaped quotes.
            i += c == '\\' && quote != '`' && i + 1 < list.size() ? 1 : 0;
            quote = c == quote ? 0 : quote;
        } else if (c == '\'' || c == '"' || c == '`') {
            quote = c;
        } else if (c == '(' || c == ')') {
            depth += c == '(' ? 1 : -1;
        }
    }
    return definitions;
}

// The names of a column list.
std::vector<std::string> ColumnListNames(const std::string& list) {
    std::vector<std::string> names;
    for (const std::string& definition : ColumnDefinitions(list)) {
        std::string rest;
        names.push_back(Identifier(definition, rest));
    }
    return names;
}

// Hive's CREATE TABLE ... PARTITIONED BY (p STRING, ...) as SQLite takes it: the partition columns
// follow the table's own ones in its column list. out_names gets their names.
std::string MovePartitionColumns(const std::string& text, std::vector<std::string>& out_names) {
    const size_t clause = ClauseStart(text, " partitioned by");
    if (clause == std::string::npos) {
        return text;
    }
    const size_t open = text.find('(', clause);
    const size_t close = open == std::string::npos ? open : ClosingParenthesis(text, open);
    const size_t columnsEnd = text.rfind(')', clause);
    if (close == std::string::npos || columnsEnd == std::string::npos) {
        throw ServerError("42000", 40000, "Error while compiling statement: PARTITIONED BY needs columns");
    }
    const std::string list = text.substr(open + 1, close - open - 1);
    out_names = ColumnListNames(list);
    return text.substr(0, columnsEnd) + ", " + list + text.substr(columnsEnd, clause - columnsEnd) +
           text.substr(close + 1);
}

// The "[db.]name" after "[IF [NOT] EXISTS]" at the front of text, which must be a name, as Hive's
// grammar reads it (SQLite takes a string there too); `rest` gets what follows.
void ObjectName(const std::string& text, const SessionContext& session, std::string& database,
                std::string& name, std::string& rest) {
    std::string tail;
    std::string named = text;
    if (FirstWord(text, tail) == "if") {
        std::string after;
        named = FirstWord(tail, after) == "not" ? after : tail;
        FirstWord(named, tail);  // exists
        named = tail;
    }
    QualifiedName(named, session, database, name, &rest);
}

// The table or view a "CREATE [OR REPLACE] [TEMPORARY|EXTERNAL] TABLE|VIEW [IF NOT EXISTS] name ..."
// makes, whose columns must have names; false for anything else. out_columns gets where its column
// list opens, npos without one.
bool CreatedTable(const std::string& text, const SessionContext& session, std::string& database,
                  std::string& table, size_t& out_columns) {
    out_columns = std::string::npos;
    std::string rest;
    FirstWord(text, rest);
    std::string tail;
    std::string word = FirstWord(rest, tail);
    while (word == "or" || word == "replace" || word == "temporary" || word == "external") {
        rest = tail;
        word = FirstWord(rest, tail);
    }
    if (word != "table" && word != "view") {
        return false;
    }
    std::string after;
    ObjectName(tail, session, database, table, after);
    if (!after.empty() && after[0] == '(') {
        out_columns = text.size() - after.size();
        const size_t close = ClosingParenthesis(after, 0);
        for (const std::string& column :
             ColumnListNames(after.substr(1, std::min(close, after.size()) - 1))) {
            if (column.empty()) {
                throw ServerError("42000", 40000,
                                  "Error while compiling statement: a column name is missing");
            }
        }
    }
    return true;
}

// A literal the translator reads back as the value.
std::string HiveStringLiteral(const std::string& value) {
    std::string literal = "'";
    for (const char c : value) {
        literal += c == '\0' ? "\\0" : c == '\\' || c == '\'' ? std::string("\\") + c : std::string(1, c);
    }
    return literal + "'";
}

// A column definition of CREATE TABLE or ADD COLUMNS as SQLite takes it, without its COMMENT clause,
// whose text out_comment gets (empty without one). SQLite's affinity for a type named STRING is
// NUMERIC, which would make '00012' the number 12: such a type is written "TEXT STRING", which SQLite
// keeps as text and HiveType reads as STRING.
std::string ColumnDefinitionForSqlite(const std::string& definition, std::string& out_comment) {
    const std::vector<HiveToken> tokens = HiveTokenizer::Tokenize(definition);
    std::string sql;
    size_t words = 0;  // the tokens written but blank space: the name, then the type
    for (size_t i = 0; i < tokens.size(); ++i) {
        const HiveToken& token = tokens[i];
        if (token.kind == HiveTokenKind::Space) {
            sql += token.text;
            continue;
        }
        size_t next = i + 1;
        while (next < tokens.size() && tokens[next].kind == HiveTokenKind::Space) {
            ++next;
        }
        if (words > 0 && HiveTokenizer::IsWord(token, "comment") && next < tokens.size() &&
            tokens[next].kind == HiveTokenKind::String) {
            out_comment = tokens[next].text;
            i = next;
            continue;
        }
        if (words == 1 && HiveTokenizer::IsWord(token, "string")) {
            sql += "TEXT ";
        }
        sql += token.kind == HiveTokenKind::String ? HiveStringLiteral(token.text) : token.text;
        ++words;
    }
    return StatementRunnerTrim(sql);
}

// The column list whose "(" is at `open` as SQLite takes it (ColumnDefinitionForSqlite); the comments
// it names go into io_comments by column name in lower case.
std::string ColumnListForSqlite(const std::string& text, size_t open,
                                std::map<std::string, std::string>& io_comments) {
    const size_t close = ClosingParenthesis(text, open);
    if (close == std::string::npos) {
        return text;
    }
    std::string list;
    for (const std::string& definition : ColumnDefinitions(text.substr(open + 1, close - open - 1))) {
        std::string comment;
        list += (list.empty() ? "" : ", ") + ColumnDefinitionForSqlite(definition, comment);
        std::string rest;
        if (!comment.empty()) {
            io_comments[StatementRunnerLower(Identifier(definition, rest))] = comment;
        }
    }
    return text.substr(0, open + 1) + list + text.substr(close);
}

}  // namespace

StatementRunner::StatementRunner(Database& database, std::string hiveVersion, bool sparkDescLayout,
                                 bool sparkLiteralTypes)
    : m_database(database),
      m_hiveVersion(std::move(hiveVersion)),
      m_sparkDescLayout(sparkDescLayout),
      m_sparkLiteralTypes(sparkLiteralTypes) {}

bool StatementRunner::HasDatabase(const std::string& name) const {
    return m_database.HasDatabase(name);
}

const std::vector<std::string>& StatementRunner::FunctionNames() {
    static const std::vector<std::string> names = {"abs", "avg", "coalesce", "count",  "length", "lower",
                                                   "max", "min", "round",    "substr", "sum",    "upper"};
    return names;
}

std::unique_ptr<ResultSet> StatementRunner::Run(const std::string& statement, SessionContext& session) {
    StatementLog::Record(statement);
    const std::string text = StatementRunnerTrim(statement);
    std::string rest;
    const std::string verb = FirstWord(text, rest);
    if (verb == "set") {
        return Set(rest, session);
    }
    if (verb == "use") {
        std::string after;
        const std::string name = Identifier(rest, after);
        if (!m_database.HasDatabase(name)) {
            throw ServerError("42000", 10072, "Database does not exist: " + name);
        }
        session.database = name;
        return nullptr;
    }
    if (verb == "show") {
        std::string after;
        const std::string what = FirstWord(rest, after);
        if (what == "databases" || what == "schemas") {
            auto results = OneColumn("database_name");
            const std::string pattern = LikeClause(after);
            for (const std::string& name : m_database.Databases()) {
                if (ShowPatternMatches(pattern, name)) {
                    results->AddRow({name});
                }
            }
            return results;
        }
        if (what == "tables") {
            return ShowTables(after, session);
        }
        if (what == "columns") {
            return ShowColumns(after, session);
        }
        if (what == "functions") {
            auto results = OneColumn("tab_name");
            const std::string pattern = LikeClause(after);
            for (const std::string& name : FunctionNames()) {
                if (ShowPatternMatches(pattern, name)) {
                    results->AddRow({name});
                }
            }
            return results;
        }
    }
    if (verb == "describe" || verb == "desc") {
        return Describe(rest, session);
    }
    if (verb == "load") {
        LoadData(rest, session);
        return nullptr;
    }
    if (verb == "create") {
        std::string database;
        std::string table;
        size_t columns = std::string::npos;
        const bool creates = CreatedTable(text, session, database, table, columns);
        Database::TableDetails details;
        std::string hive = text;
        const size_t partitioned = ClauseStart(hive, " partitioned by");
        if (creates && partitioned != std::string::npos && hive.find('(', partitioned) != std::string::npos) {
            hive = ColumnListForSqlite(hive, hive.find('(', partitioned), details.comments);
        }
        if (columns != std::string::npos) {
            hive = ColumnListForSqlite(hive, columns, details.comments);
        }
        bool replaced = false;
        const std::string sql =
            MovePartitionColumns(CreateTableForSqlite(hive, replaced), details.partitionColumns);
        if (replaced) {
            m_database.Execute(HiveQLTranslator::Translate("DROP VIEW IF EXISTS " + BackQuotedName(database) +
                                                           "." + BackQuotedName(table)));
        }
        std::unique_ptr<ResultSet> results = m_database.Execute(HiveQLTranslator::Translate(sql));
        if (creates) {
            m_database.SetTableDetails(database, table, std::move(details));
        }
        return results;
    }
    if (verb == "drop" || verb == "truncate" || verb == "alter") {
        return AlterObject(verb, rest, session);
    }
    std::unique_ptr<ResultSet> results = m_database.Execute(HiveQLTranslator::Translate(text));
    if (results == nullptr) {
        return results;
    }
    return SelectListTypes::Apply(
        text, std::move(results), m_database,
        m_sparkLiteralTypes ? SelectListTypes::Typing::Spark : SelectListTypes::Typing::FloatingCasts);
}

std::unique_ptr<ResultSet> StatementRunner::AlterObject(const std::string& verb, const std::string& rest,
                                                        const SessionContext& session) {
    std::string tail;
    const std::string object = FirstWord(rest, tail);
    if (object != "table" && object != "view") {
        return m_database.Execute(HiveQLTranslator::Translate(verb + " " + rest));
    }
    std::string database;
    std::string name;
    std::string after;
    ObjectName(tail, session, database, name, after);
    const std::string quoted = BackQuotedName(database) + "." + BackQuotedName(name);
    if (verb == "truncate") {
        return m_database.Execute(HiveQLTranslator::Translate("DELETE FROM " + quoted));
    }
    std::string columns;
    std::string words;
    if (verb == "alter" && FirstWord(after, words) == "add" && FirstWord(words, columns) == "columns" &&
        !columns.empty() && columns[0] == '(') {
        // SQLite adds one column a statement.
        const std::string list =
            columns.substr(1, std::min(ClosingParenthesis(columns, 0), columns.size()) - 1);
        Database::TableDetails details = m_database.Details(database, name);
        for (const std::string& definition : ColumnDefinitions(list)) {
            std::string comment;
            m_database.Execute(HiveQLTranslator::Translate("ALTER TABLE " + quoted + " ADD COLUMN " +
                                                           ColumnDefinitionForSqlite(definition, comment)));
            std::string rest;
            if (!comment.empty()) {
                details.comments[StatementRunnerLower(Identifier(definition, rest))] = comment;
            }
        }
        m_database.SetTableDetails(database, name, std::move(details));
        return nullptr;
    }
    return m_database.Execute(HiveQLTranslator::Translate(verb + " " + rest));
}

std::unique_ptr<ResultSet> StatementRunner::Set(const std::string& rest, SessionContext& session) {
    const size_t equals = rest.find('=');
    if (equals != std::string::npos) {
        const std::string key = StatementRunnerTrim(rest.substr(0, equals));
        if (key.empty()) {
            throw ServerError("42000", 40000, "Error while processing statement: SET needs a key");
        }
        session.settings[key] = StatementRunnerTrim(rest.substr(equals + 1));
        return nullptr;
    }
    auto results = OneColumn("set");
    std::map<std::string, std::string> all(kServerSettings.begin(), kServerSettings.end());
    all["spark.sql.hive.version"] = m_hiveVersion;
    for (const auto& [key, value] : session.settings) {
        all[key] = value;
    }
    if (!rest.empty() && rest != "-v") {
        auto it = all.find(rest);
        results->AddRow({it != all.end() ? rest + "=" + it->second : rest + " is undefined"});
        return results;
    }
    for (const auto& [key, value] : all) {
        results->AddRow({key + "=" + value});
    }
    return results;
}

std::unique_ptr<ResultSet> StatementRunner::ShowTables(const std::string& rest,
                                                       const SessionContext& session) {
    std::string database = session.database;
    std::string after = rest;
    std::string tail;
    const std::string word = FirstWord(rest, tail);
    if (word == "in" || word == "from") {
        database = Identifier(tail, after);
    }
    const std::string pattern = LikeClause(after);
    auto results = OneColumn("tab_name");
    for (const Database::Table& table : m_database.Tables(database)) {
        if (ShowPatternMatches(pattern, table.name)) {
            results->AddRow({table.name});
        }
    }
    return results;
}

std::unique_ptr<ResultSet> StatementRunner::ShowColumns(const std::string& rest,
                                                        const SessionContext& session) {
    std::string tail;
    const std::string in = FirstWord(rest, tail);
    if (in != "in" && in != "from") {
        throw ServerError("42000", 40000, "Error while compiling statement: SHOW COLUMNS needs IN or FROM");
    }
    std::string database;
    std::string table;
    std::string after;
    QualifiedName(tail, session, database, table, &after);
    std::string named;
    const std::string word = FirstWord(after, named);
    if (word == "in" || word == "from") {
        database = Identifier(named, after);
    }
    auto results = OneColumn("col_name");
    for (const ResultColumn& column : m_database.Columns(database, table)) {
        results->AddRow({column.name});
    }
    return results;
}

std::unique_ptr<ResultSet> StatementRunner::Describe(const std::string& rest, const SessionContext& session) {
    std::string target = rest;
    std::string tail;
    const std::string word = FirstWord(rest, tail);
    if (word == "extended" || word == "formatted") {
        target = tail;
    }
    std::string database;
    std::string table;
    QualifiedName(target, session, database, table);
    auto results = std::make_unique<MemoryResultSet>(std::vector<ResultColumn>{
        {"col_name", HiveType(hs2::TTypeId::STRING_TYPE)},
        {"data_type", HiveType(hs2::TTypeId::STRING_TYPE)},
        {"comment", HiveType(hs2::TTypeId::STRING_TYPE)},
    });
    const std::vector<ResultColumn> columns = m_database.Columns(database, table);
    const Database::TableDetails details = m_database.Details(database, table);
    for (const ResultColumn& column : columns) {
        results->AddRow({column.name, column.type.Name(), details.Comment(column.name)});
    }
    const std::vector<std::string>& partitions = details.partitionColumns;
    if (partitions.empty()) {
        return results;
    }
    // Hive sets the partition section off with empty rows; Spark has none.
    const std::vector<MemoryResultSet::Cell> emptyRow{std::string(), std::string(), std::string()};
    if (!m_sparkDescLayout) {
        results->AddRow(emptyRow);
    }
    results->AddRow({"# Partition Information", std::string(), std::string()});
    results->AddRow({"# col_name", "data_type", "comment"});
    if (!m_sparkDescLayout) {
        results->AddRow(emptyRow);
    }
    for (const std::string& name : partitions) {
        for (const ResultColumn& column : columns) {
            if (column.name == name) {
                results->AddRow({column.name, column.type.Name(), details.Comment(column.name)});
            }
        }
    }
    return results;
}

void StatementRunner::LoadData(const std::string& rest, const SessionContext& session) {
    // FirstWord and Identifier read their text after writing `rest`: each step gets its own string.
    std::string afterData;
    std::string afterInpath;
    if (FirstWord(rest, afterData) != "data" || FirstWord(afterData, afterInpath) != "inpath") {
        throw ServerError("42000", 40000, "Error while compiling statement: LOAD DATA INPATH expected");
    }
    std::string afterPath;
    const std::string path = LoadDataPathLiteral(afterInpath, afterPath);
    std::string afterWord;
    std::string word = FirstWord(afterPath, afterWord);
    if (word == "overwrite") {
        const std::string afterOverwrite = afterWord;
        word = FirstWord(afterOverwrite, afterWord);
    }
    std::string afterTable;
    if (word != "into" || FirstWord(afterWord, afterTable) != "table") {
        throw ServerError("42000", 40000, "Error while compiling statement: INTO TABLE expected");
    }
    std::string database;
    std::string table;
    QualifiedName(afterTable, session, database, table);
    const size_t columnCount = m_database.Columns(database, table).size();
    const std::optional<std::string> content = m_database.Hdfs().Take(path);
    if (!content) {
        throw ServerError("42000", 40000, "Invalid path '" + path + "': No files matching path");
    }
    // Built for SQLite directly: the values hold raw backslashes that Hive's literal rules would read.
    const std::string target = BackQuotedName(database == Database::kDefaultDatabase ? "main" : database) +
                               "." + BackQuotedName(table);
    size_t lineStart = 0;
    while (lineStart < content->size()) {
        size_t lineEnd = content->find('\n', lineStart);
        if (lineEnd == std::string::npos) {
            lineEnd = content->size();
        }
        std::vector<std::string> fields(1);
        for (size_t i = lineStart; i < lineEnd; ++i) {
            const char c = (*content)[i];
            if (c == '\t') {
                fields.emplace_back();
                continue;
            }
            fields.back() += c;
            if (c == '\\' && i + 1 < lineEnd) {
                fields.back() += (*content)[++i];
            }
        }
        std::string values;
        for (size_t column = 0; column < columnCount; ++column) {
            values += (column == 0 ? "" : ", ") +
                      (column < fields.size() ? LoadDataSqlValue(fields[column]) : "NULL");
        }
        m_database.Execute("INSERT INTO " + target + " VALUES (" + values + ")");
        lineStart = lineEnd + 1;
    }
}

}  // namespace Orvex::TestServer
