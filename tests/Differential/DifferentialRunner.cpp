#include "Differential/DifferentialRunner.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "Differential/DifferentialDialect.h"
#include "Differential/DifferentialValues.h"
#include "Differential/PythonDecimalTarget.h"

namespace Orvex::Differential {

namespace {

constexpr size_t kRunnerRowsShown = 3;

std::string RunnerCellText(const Cell& cell) {
    return cell ? "'" + *cell + "'" : "NULL";
}

std::string RunnerRowText(const Row& row) {
    std::string text = "(";
    for (size_t i = 0; i < row.size(); ++i) {
        text += (i == 0 ? "" : ", ") + RunnerCellText(row[i]);
    }
    return text + ")";
}

// Rows present more often on the left than on the right, each as often as it is in excess.
std::vector<Row> RunnerExcess(const std::map<Row, int>& left, const std::map<Row, int>& right) {
    std::vector<Row> excess;
    for (const auto& [row, count] : left) {
        auto found = right.find(row);
        const int surplus = count - (found == right.end() ? 0 : found->second);
        for (int i = 0; i < surplus; ++i) {
            excess.push_back(row);
        }
    }
    return excess;
}

class StepComparison {
public:
    StepComparison(const DifferentialScript& script, const ScriptStep& step, DifferentialTarget& subject,
                   std::vector<std::string>& problems, bool showResults)
        : m_script(script),
          m_step(step),
          m_subject(subject),
          m_problems(problems),
          m_showResults(showResults) {}

    // False when the run must end here.
    bool Compare(const Outcome& got, const Outcome& expected, const std::string& where = std::string()) {
        m_got = &got;
        m_expected = &expected;
        const bool goOn = CompareOutcomes(got, expected, where);
        m_got = nullptr;
        m_expected = nullptr;
        return goOn;
    }

    void Report(const std::string& detail) {
        std::string statement = m_step.sql.empty() ? "--@fill " + m_step.fillTable : m_step.sql;
        statement = statement.substr(0, statement.find('\n'));
        m_problems.push_back(m_script.name + ":" + std::to_string(m_step.line) + ": " + statement + ": " +
                             detail + (m_showResults ? Shown() : std::string()));
    }

private:
    bool CompareOutcomes(const Outcome& got, const Outcome& expected, const std::string& where) {
        if (!got.error.empty() || !expected.error.empty()) {
            std::string detail;
            if (!got.error.empty()) {
                detail = m_subject.GetName() + " cannot run it: " + got.error;
            }
            if (!expected.error.empty()) {
                detail +=
                    (detail.empty() ? "" : "; ") + std::string("SQLite cannot run it: ") + expected.error;
            }
            Report(where + detail);
            return m_step.standsAlone;
        }
        if (got.hasResult != expected.hasResult) {
            Report(where + (got.hasResult ? "a result where SQLite has a row count"
                                          : "a row count where SQLite has a result"));
            return true;
        }
        if (!got.hasResult) {
            if (got.rowCount != expected.rowCount) {
                Report(where + "row count " + std::to_string(got.rowCount) + ", SQLite " +
                       std::to_string(expected.rowCount));
            }
            return true;
        }
        CompareResults(got, expected, where);
        return true;
    }

    // The whole statement as each side ran it and everything each side answered.
    std::string Shown() const {
        std::string shown =
            "\n    statement: " + (m_step.sql.empty() ? "--@fill " + m_step.fillTable : m_step.sql);
        if (!m_step.sqliteSql.empty()) {
            shown += "\n    in SQLite: " + m_step.sqliteSql;
        }
        for (const auto& [label, outcome] :
             {std::pair{m_subject.GetName(), m_got}, std::pair{std::string("SQLite"), m_expected}}) {
            if (outcome == nullptr) {
                continue;
            }
            shown += "\n    " + label + ": ";
            if (!outcome->error.empty()) {
                shown += "error " + outcome->error;
                continue;
            }
            if (!outcome->hasResult) {
                shown += "row count " + std::to_string(outcome->rowCount);
                continue;
            }
            shown += std::to_string(outcome->rows.size()) + " rows";
            for (const Row& row : outcome->rows) {
                shown += " " + RunnerRowText(row);
            }
        }
        return shown;
    }

    void CompareResults(const Outcome& got, const Outcome& expected, const std::string& where) {
        if (got.columns.size() != expected.columns.size()) {
            Report(where + std::to_string(got.columns.size()) + " columns, SQLite " +
                   std::to_string(expected.columns.size()));
            return;
        }
        for (size_t i = 0; i < got.columns.size(); ++i) {
            const ColumnKind want = expected.columns[i].kind;
            if (!KindsAgree(got.columns[i].kind, want)) {
                Report(where + "column " + std::to_string(i + 1) + " is " +
                       ColumnKindName(got.columns[i].kind) + ", declared " + expected.columns[i].declared);
                return;
            }
        }
        std::vector<Row> gotInOrder;
        std::vector<Row> expectedInOrder;
        std::map<Row, int> gotRows;
        std::map<Row, int> expectedRows;
        for (const auto& [outcome, ordered, rows] :
             {std::tuple{&got, &gotInOrder, &gotRows},
              std::tuple{&expected, &expectedInOrder, &expectedRows}}) {
            for (const Row& row : outcome->rows) {
                Row normalized;
                for (size_t i = 0; i < row.size(); ++i) {
                    // A column SQLite declares no type for (an expression) is compared as the subject
                    // types it.
                    const ColumnType& type =
                        expected.columns[i].kind == ColumnKind::Other ? got.columns[i] : expected.columns[i];
                    normalized.push_back(NormalizeCell(type, row[i]));
                }
                ++(*rows)[normalized];
                ordered->push_back(std::move(normalized));
            }
        }
        const std::vector<Row> extra = RunnerExcess(gotRows, expectedRows);
        const std::vector<Row> missing = RunnerExcess(expectedRows, gotRows);
        if (extra.empty() && missing.empty()) {
            CompareOrder(gotInOrder, expectedInOrder, where);
            return;
        }
        std::string detail =
            where + std::to_string(got.rows.size()) + " rows, SQLite " + std::to_string(expected.rows.size());
        for (const auto& [label, rows] :
             {std::pair{" only in ", &extra}, std::pair{" only in SQLite", &missing}}) {
            for (size_t i = 0; i < std::min(rows->size(), kRunnerRowsShown); ++i) {
                detail += std::string(";") + label + (rows == &extra ? m_subject.GetName() : "") + ": " +
                          RunnerRowText((*rows)[i]);
            }
            if (rows->size() > kRunnerRowsShown) {
                detail += " and " + std::to_string(rows->size() - kRunnerRowsShown) + " more";
            }
        }
        Report(detail);
    }

    // The same rows, so only their sort keys' sequence can differ: rows tied on the keys may come in
    // any order.
    void CompareOrder(const std::vector<Row>& got, const std::vector<Row>& expected,
                      const std::string& where) {
        const size_t keys = m_step.orderedColumns;
        if (keys == 0) {
            return;
        }
        for (size_t i = 0; i < got.size(); ++i) {
            const Row gotKey(got[i].begin(),
                             got[i].begin() + static_cast<std::ptrdiff_t>(std::min(keys, got[i].size())));
            const Row wantKey(expected[i].begin(), expected[i].begin() + static_cast<std::ptrdiff_t>(std::min(
                                                                             keys, expected[i].size())));
            if (gotKey != wantKey) {
                Report(where + "out of order at row " + std::to_string(i + 1) + ": " + RunnerRowText(got[i]) +
                       ", SQLite " + RunnerRowText(expected[i]));
                return;
            }
        }
    }

    const DifferentialScript& m_script;
    const ScriptStep& m_step;
    DifferentialTarget& m_subject;
    std::vector<std::string>& m_problems;
    bool m_showResults;
    const Outcome* m_got = nullptr;
    const Outcome* m_expected = nullptr;
};

}  // namespace

DifferentialReport RunDifferential(const DifferentialScript& script, DifferentialTarget& subject,
                                   SqliteTarget& reference, bool showResults) {
    DifferentialReport report;
    for (const ScriptStep& step : script.steps) {
        StepComparison comparison(script, step, subject, report.problems, showResults);
        ++report.stepsRun;
        if (step.sql.empty()) {
            const std::vector<ColumnType> columns = reference.GetTableColumns(step.fillTable);
            if (columns.empty()) {
                comparison.Report("SQLite has no table " + step.fillTable);
                return report;
            }
            std::string insert = "INSERT INTO " + step.fillTable + " VALUES (";
            for (size_t i = 0; i < columns.size(); ++i) {
                insert += i == 0 ? "?" : ", ?";
            }
            insert += ")";
            const std::vector<Row> rows = GenerateRows(columns, step.fillRows, step.fillSeed);
            for (size_t i = 0; i < rows.size(); ++i) {
                const std::string where =
                    "row " + std::to_string(i + 1) + " " + RunnerRowText(rows[i]) + ": ";
                if (!comparison.Compare(subject.ExecuteWithParameters(insert, columns, rows[i]),
                                        reference.ExecuteWithParameters(insert, columns, rows[i]), where)) {
                    return report;
                }
            }
            continue;
        }
        if (!step.expectedError.empty()) {
            const Outcome refused = subject.Execute(step.sql);
            if (refused.error.rfind(step.expectedError + ":", 0) != 0) {
                comparison.Report("expected the error " + step.expectedError + ", got " +
                                  (refused.error.empty() ? std::string("success") : refused.error));
            }
            continue;
        }
        const Outcome got = subject.Execute(step.sql);
        std::string referenceSql = step.sqliteSql.empty() ? step.sql : step.sqliteSql;
        if (step.roundedToSubjectScale && got.columns.size() == 1) {
            referenceSql = PythonDecimalTarget::RoundedTo(referenceSql, got.columns[0].scale);
        }
        if (!comparison.Compare(got, reference.Execute(referenceSql))) {
            return report;
        }
    }
    return report;
}

}  // namespace Orvex::Differential
