#include "Differential/DifferentialScript.h"

#include <dirent.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace Orvex::Differential {

namespace {

std::string ScriptTrimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return std::string();
    }
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Takes a directive that qualifies the next statement into the pending step; false for other lines.
bool ScriptDirective(const std::string& trimmed, ScriptStep& pending, const std::string& where) {
    const auto argument = [&trimmed](const char* directive) {
        const size_t length = std::char_traits<char>::length(directive);
        return trimmed.compare(0, length, directive) == 0 && trimmed.size() > length && trimmed[length] == ' '
                   ? ScriptTrimmed(trimmed.substr(length))
                   : std::string();
    };
    if (std::string columns = argument("--@ordered"); !columns.empty()) {
        pending.orderedColumns = std::strtoul(columns.c_str(), nullptr, 10);
        if (pending.orderedColumns == 0) {
            throw std::runtime_error(where + ": use --@ordered N, N of 1 or more");
        }
        return true;
    }
    if (std::string sql = argument("--@sqlite"); !sql.empty()) {
        // A long spelling goes on over several directive lines.
        pending.sqliteSql += (pending.sqliteSql.empty() ? "" : "\n") + sql;
        return true;
    }
    if (std::string state = argument("--@error"); !state.empty()) {
        pending.expectedError = state;
        return true;
    }
    return false;
}

}  // namespace

DifferentialScript DifferentialScript::Parse(const std::string& name, const std::string& text) {
    DifferentialScript script;
    script.name = name;
    std::istringstream lines(text);
    std::string line;
    ScriptStep pending;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        const std::string trimmed = ScriptTrimmed(line);
        if (pending.sql.empty() && trimmed.rfind("--@fill", 0) == 0) {
            if (pending.line != 0) {
                throw std::runtime_error(name + ":" + std::to_string(number) +
                                         ": a fill cannot follow a directive");
            }
            ScriptStep fill;
            fill.line = number;
            std::istringstream words(trimmed.substr(7));
            if (!(words >> fill.fillTable >> fill.fillRows >> fill.fillSeed) || fill.fillRows < 0) {
                throw std::runtime_error(name + ":" + std::to_string(number) +
                                         ": use --@fill TABLE ROWS SEED");
            }
            script.steps.push_back(fill);
            continue;
        }
        if (pending.sql.empty() && trimmed == "--@needs-optimizer") {
            script.needsOptimizer = true;
            continue;
        }
        if (pending.sql.empty() && ScriptDirective(trimmed, pending, name + ":" + std::to_string(number))) {
            pending.line = number;
            continue;
        }
        if (pending.sql.empty() && (trimmed.empty() || trimmed.rfind("--", 0) == 0)) {
            continue;
        }
        if (pending.sql.empty()) {
            pending.line = number;
        } else {
            pending.sql += "\n";
        }
        pending.sql += line;
        if (!trimmed.empty() && trimmed.back() == ';') {
            pending.sql = ScriptTrimmed(pending.sql);
            pending.sql.pop_back();
            script.steps.push_back(pending);
            pending = ScriptStep();
        }
    }
    if (pending.line != 0) {
        throw std::runtime_error(name + ":" + std::to_string(pending.line) +
                                 ": statement without a semicolon, or a directive without a statement");
    }
    return script;
}

DifferentialScript DifferentialScript::Load(const std::string& path) {
    std::ifstream file(path);
    if (!file) {
        throw std::runtime_error("cannot read " + path);
    }
    std::ostringstream text;
    text << file.rdbuf();
    const size_t slash = path.find_last_of('/');
    return Parse(slash == std::string::npos ? path : path.substr(slash + 1), text.str());
}

std::vector<std::string> DifferentialScript::ListFolder(const std::string& folder) {
    std::vector<std::string> paths;
    if (DIR* directory = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(directory)) {
            const std::string name = entry->d_name;
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".sql") == 0) {
                paths.push_back(folder + "/" + name);
            }
        }
        ::closedir(directory);
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

void DifferentialScript::Append(std::string sql, std::string sqliteSql, bool standsAlone) {
    ScriptStep& step = steps.emplace_back();
    step.line = static_cast<int>(steps.size());
    step.sql = std::move(sql);
    if (sqliteSql != step.sql) {
        step.sqliteSql = std::move(sqliteSql);
    }
    step.standsAlone = standsAlone;
}

}  // namespace Orvex::Differential
