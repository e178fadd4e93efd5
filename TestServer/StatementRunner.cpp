#include "TestServer/StatementRunner.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "TestServer/Database.h"
#include "TestServer/HiveQLTranslator.h"
#include "TestServer/LikePattern.h"
#include "TestServer/MemoryResultSet.h"
#include "TestServer/ServerError.h"
#include "TestServer/SparkLiteralTypes.h"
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

// A "[db.]name" reference.
void QualifiedName(const std::string& text, const SessionContext& session, std::string& database,
                   std::string& name) {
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

std::string LoadDataQuotedName(const std::string& name) {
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

// Hive's CREATE [TEMPORARY] TABLE ... ROW FORMAT ... as SQLite takes it: an ordinary table without the
// storage clauses.
std::string CreateTableForSqlite(const std::string& sql) {
    std::string rest;
    FirstWord(sql, rest);
    std::string tail;
    std::string text = sql;
    if (FirstWord(rest, tail) == "temporary") {
        text = "CREATE " + tail;
    }
    return text.substr(0, ClauseStart(text, " row format"));
}

// The position of the parenthesis that closes the one at `open`, past quoted text; npos when none.
size_t ClosingParenthesis(const std::string& text, size_t open) {
    int depth = 0;
    return FindOutsideQuotes(text, open, [&](size_t i) {
        depth += text[i] == '(' ? 1 : 0;
        return text[i] == ')' && --depth == 0;
    });
}

// The names of a column list "a INT, `b c` DECIMAL(10,2)".
std::vector<std::string> ColumnListNames(const std::string& list) {
    std::vector<std::string> names;
    size_t start = 0;
    for (size_t i = 0; i <= list.size(); ++i) {
        if (i < list.size() && list[i] == '(') {
            i = std::min(ClosingParenthesis(list, i), list.size() - 1);
        } else if (i == list.size() || list[i] == ',') {
            std::string rest;
            names.push_back(Identifier(StatementRunnerTrim(list.substr(start, i - start)), rest));
            start = i + 1;
        }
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

// The table a "CREATE [TEMPORARY] TABLE [IF NOT EXISTS] name ..." makes; false for anything else.
bool CreatedTable(const std::string& text, const SessionContext& session, std::string& database,
                  std::string& table) {
    std::string rest;
    FirstWord(text, rest);
    std::string tail;
    std::string word = FirstWord(rest, tail);
    if (word == "temporary") {
        rest = tail;
        word = FirstWord(rest, tail);
    }
    if (word != "table") {
        return false;
    }
    rest = tail;
    if (FirstWord(rest, tail) == "if") {
        FirstWord(tail, rest);  // not
        FirstWord(rest, tail);  // exists
        rest = tail;
    }
    QualifiedName(rest, session, database, table);
    return true;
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
        std::vector<std::string> partitions;
        const std::string sql = MovePartitionColumns(CreateTableForSqlite(text), partitions);
        std::unique_ptr<ResultSet> results = m_database.Execute(HiveQLTranslator::Translate(sql));
        std::string database;
        std::string table;
        if (CreatedTable(text, session, database, table)) {
            m_database.SetPartitionColumns(database, table, std::move(partitions));
        }
        return results;
    }
    std::unique_ptr<ResultSet> results = m_database.Execute(HiveQLTranslator::Translate(text));
    if (results && m_sparkLiteralTypes) {
        SparkLiteralTypes::Apply(text, *results);
    }
    return results;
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
    for (const ResultColumn& column : columns) {
        results->AddRow({column.name, column.type.Name(), std::string()});
    }
    const std::vector<std::string> partitions = m_database.PartitionColumns(database, table);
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
                results->AddRow({column.name, column.type.Name(), std::string()});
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
    const std::string target =
        LoadDataQuotedName(database == Database::kDefaultDatabase ? "main" : database) + "." +
        LoadDataQuotedName(table);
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
