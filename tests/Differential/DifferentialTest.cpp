// The differential harness on SQLite alone and through the unixODBC Driver Manager: every script runs
// and agrees with a second SQLite database, a difference or a statement that cannot run is reported
// plainly, the dialect rules bring rightful differences to one form, and fills are fixed by their seed.
#include "Differential/DifferentialRunner.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Differential/DecimalGenerator.h"
#include "Differential/DifferentialDialect.h"
#include "Differential/DifferentialRandom.h"
#include "Differential/DifferentialUtf16.h"
#include "Differential/DifferentialValues.h"
#include "Differential/ExpressionGenerator.h"
#include "Differential/JoinGenerator.h"
#include "Differential/OdbcTarget.h"
#include "Differential/PythonDecimalTarget.h"
#include "Differential/SqliteTarget.h"

namespace Orvex::Differential {
namespace {

std::vector<std::string> DifferentialScriptPaths() {
    const char* source = std::getenv("ORVEX_SOURCE_DIR");
    return DifferentialScript::ListFolder(std::string(source != nullptr ? source : ".") +
                                          "/tests/Differential/scripts");
}

std::string DifferentialProblems(const DifferentialReport& report) {
    std::string all;
    for (const std::string& problem : report.problems) {
        all += problem + "\n";
    }
    return all;
}

// A SQLite database whose results are changed on the way out, so that the runner has something to find.
class AlteredSqlite : public DifferentialTarget {
public:
    explicit AlteredSqlite(std::function<void(const std::string& sql, Outcome&)> alter)
        : m_alter(std::move(alter)) {}

    const std::string& GetName() const override { return m_name; }
    Outcome Execute(const std::string& sql) override {
        Outcome outcome = m_database.Execute(sql);
        m_alter(sql, outcome);
        return outcome;
    }
    Outcome ExecuteWithParameters(const std::string& sql, const std::vector<ColumnType>& types,
                                  const Row& values) override {
        Outcome outcome = m_database.ExecuteWithParameters(sql, types, values);
        m_alter(sql, outcome);
        return outcome;
    }

private:
    std::string m_name{"altered"};
    SqliteTarget m_database;
    std::function<void(const std::string& sql, Outcome&)> m_alter;
};

// Runs the script in SQLite on both sides, each in SQLite's spelling of the statements.
DifferentialReport RunInTwoSqliteDatabases(DifferentialScript& script) {
    for (ScriptStep& step : script.steps) {
        step.sql = step.sqliteSql.empty() ? step.sql : step.sqliteSql;
    }
    AlteredSqlite subject([](const std::string&, Outcome&) {});
    SqliteTarget reference;
    return RunDifferential(script, subject, reference);
}

TEST(DifferentialHarness, EveryScriptAgreesBetweenTwoSqliteDatabases) {
    const std::vector<std::string> paths = DifferentialScriptPaths();
    ASSERT_FALSE(paths.empty());
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        DifferentialScript script = DifferentialScript::Load(path);
        // Both sides are SQLite here: refusals only the store makes go.
        script.steps.erase(std::remove_if(script.steps.begin(), script.steps.end(),
                                          [](const ScriptStep& step) { return !step.expectedError.empty(); }),
                           script.steps.end());
        const DifferentialReport report = RunInTwoSqliteDatabases(script);
        EXPECT_TRUE(report.problems.empty()) << DifferentialProblems(report);
        EXPECT_EQ(report.stepsRun, static_cast<int>(script.steps.size()));
    }
}

// Each alteration is one kind of difference; the report names the script line, the statement and what
// differs.
TEST(DifferentialHarness, DifferencesAreReportedWithTheirStatement) {
    const DifferentialScript script = DifferentialScript::Parse("probe.sql",
                                                                "CREATE TABLE t (a INTEGER, b VARCHAR(5));\n"
                                                                "--@fill t 6 1\n"
                                                                "\n"
                                                                "SELECT *\n"
                                                                "  FROM t;\n"
                                                                "DELETE FROM t;\n");
    struct AlterationCase {
        const char* name;
        std::function<void(const std::string&, Outcome&)> alter;
        std::string expected;
    };
    const AlterationCase cases[] = {
        {"a changed cell",
         [](const std::string& sql, Outcome& outcome) {
             if (sql.rfind("SELECT", 0) == 0) {
                 outcome.rows[0][1] = std::string("zz");
             }
         },
         "probe.sql:4: SELECT *: 6 rows, SQLite 6; only in altered: ('-2147483648', 'zz'); only in SQLite: "
         "('-2147483648', '')"},
        {"a lost row",
         [](const std::string& sql, Outcome& outcome) {
             if (sql.rfind("SELECT", 0) == 0) {
                 outcome.rows.pop_back();
             }
         },
         "probe.sql:4: SELECT *: 5 rows, SQLite 6; only in SQLite: ("},
        {"a row count",
         [](const std::string& sql, Outcome& outcome) {
             if (sql.rfind("DELETE", 0) == 0) {
                 outcome.rowCount = 5;
             }
         },
         "probe.sql:6: DELETE FROM t: row count 5, SQLite 6"},
        {"a column type",
         [](const std::string& sql, Outcome& outcome) {
             if (sql.rfind("SELECT", 0) == 0) {
                 outcome.columns[0].kind = ColumnKind::Real;
             }
         },
         "probe.sql:4: SELECT *: column 1 is floating, declared INTEGER"},
    };
    for (const AlterationCase& alteration : cases) {
        SCOPED_TRACE(alteration.name);
        AlteredSqlite subject(alteration.alter);
        SqliteTarget reference;
        const DifferentialReport report = RunDifferential(script, subject, reference);
        ASSERT_EQ(report.problems.size(), 1u) << DifferentialProblems(report);
        EXPECT_EQ(report.problems[0].rfind(alteration.expected, 0), 0u) << report.problems[0];
        EXPECT_EQ(report.stepsRun, 4);
    }
}

// A statement the subject cannot run ends the run there, quoting its error; so does a fill row.
TEST(DifferentialHarness, StatementThatCannotRunEndsTheRunClearly) {
    const DifferentialScript script = DifferentialScript::Parse(
        "refused.sql", "CREATE TABLE t (a INTEGER);\n--@fill t 3 1\nSELECT * FROM t;\nDROP TABLE t;\n");
    for (const std::string& refused : {std::string("SELECT"), std::string("INSERT")}) {
        SCOPED_TRACE(refused);
        AlteredSqlite subject([&](const std::string& sql, Outcome& outcome) {
            if (sql.rfind(refused, 0) == 0) {
                outcome = Outcome();
                outcome.error = "HYC00: Optional feature not implemented";
            }
        });
        SqliteTarget reference;
        const DifferentialReport report = RunDifferential(script, subject, reference);
        ASSERT_EQ(report.problems.size(), 1u) << DifferentialProblems(report);
        const std::string expected =
            refused == "SELECT"
                ? "refused.sql:3: SELECT * FROM t: altered cannot run it: HYC00: "
                : "refused.sql:2: --@fill t: row 1 ('-2147483648'): altered cannot run it: HYC00: ";
        EXPECT_EQ(report.problems[0].rfind(expected, 0), 0u) << report.problems[0];
        EXPECT_EQ(report.stepsRun, refused == "SELECT" ? 3 : 2);
    }
    EXPECT_THROW(DifferentialScript::Parse("open.sql", "SELECT 1\n"), std::runtime_error);
    EXPECT_THROW(DifferentialScript::Parse("fill.sql", "--@fill t many 1\n"), std::runtime_error);
}

// The directives: an ordered step's sort keys must come in SQLite's sequence, rows tied on them in any
// order; SQLite's own spelling runs on its side only; an expected refusal must be that refusal.
TEST(DifferentialHarness, DirectivesFixOrderSpellingAndRefusals) {
    const DifferentialScript script =
        DifferentialScript::Parse("directives.sql",
                                  "CREATE TABLE t (a INTEGER, b INTEGER);\n"
                                  "INSERT INTO t VALUES (1, 1), (1, 2), (2, 3);\n"
                                  "--@ordered 1\n"
                                  "SELECT a, b FROM t ORDER BY a;\n"
                                  "--@sqlite SELECT 7\n"
                                  "SELECT TOP 1 a FROM t;\n"
                                  "--@error 42000\n"
                                  "SELECT nonsense;\n");
    ASSERT_EQ(script.steps.size(), 5u);
    EXPECT_EQ(script.steps[2].orderedColumns, 1u);
    EXPECT_EQ(script.steps[2].line, 4);
    struct DirectiveCase {
        const char* name;
        std::function<void(const std::string&, Outcome&)> alter;
        std::string expected;
    };
    const auto reverse = [](const std::string& sql, Outcome& outcome) {
        if (sql.rfind("SELECT a", 0) == 0) {
            std::reverse(outcome.rows.begin(), outcome.rows.end());
        }
    };
    const auto tiesSwapped = [](const std::string& sql, Outcome& outcome) {
        if (sql.rfind("SELECT a", 0) == 0) {
            std::swap(outcome.rows[0], outcome.rows[1]);
        }
    };
    const auto spelled = [](const std::string& sql, Outcome& outcome) {
        if (sql.rfind("SELECT TOP", 0) == 0) {
            outcome = Outcome();
            outcome.hasResult = true;
            outcome.columns.push_back(ParseDeclaredType(""));
            outcome.rows.push_back({std::string("7")});
        } else if (sql == "SELECT nonsense") {
            outcome = Outcome();
            outcome.error = "42000: Syntax error";
        }
    };
    const DirectiveCase cases[] = {
        {"in order, ties swapped",
         [&](const std::string& sql, Outcome& outcome) {
             tiesSwapped(sql, outcome);
             spelled(sql, outcome);
         },
         ""},
        {"out of order",
         [&](const std::string& sql, Outcome& outcome) {
             reverse(sql, outcome);
             spelled(sql, outcome);
         },
         "directives.sql:4: SELECT a, b FROM t ORDER BY a: out of order at row 1: ('2', '3'), SQLite ('1', "},
        {"not refused",
         [&](const std::string& sql, Outcome& outcome) {
             if (sql.rfind("SELECT TOP", 0) == 0) {
                 spelled(sql, outcome);
             }
         },
         "directives.sql:8: SELECT nonsense: expected the error 42000, got "},
    };
    for (const DirectiveCase& directive : cases) {
        SCOPED_TRACE(directive.name);
        AlteredSqlite subject(directive.alter);
        SqliteTarget reference;
        const DifferentialReport report = RunDifferential(script, subject, reference);
        if (directive.expected.empty()) {
            EXPECT_TRUE(report.problems.empty()) << DifferentialProblems(report);
            continue;
        }
        ASSERT_EQ(report.problems.size(), 1u) << DifferentialProblems(report);
        EXPECT_EQ(report.problems[0].rfind(directive.expected, 0), 0u) << report.problems[0];
    }
    for (const char* malformed :
         {"--@ordered 0\nSELECT 1;\n", "--@ordered 1\n", "--@error 42000\n--@fill t 1 1\n"}) {
        EXPECT_THROW(DifferentialScript::Parse("malformed.sql", malformed), std::runtime_error) << malformed;
    }
}

TEST(DifferentialHarness, DialectRulesBringRightfulDifferencesToOneForm) {
    struct DialectCase {
        const char* declared;
        Cell store;
        Cell sqlite;
        bool equal;
    };
    const DialectCase cases[] = {
        {"CHAR(5)", std::string("ab   "), std::string("ab"), true},
        {"CHAR(5)", std::string(" ab  "), std::string("ab"), false},
        {"DECIMAL(12,3)", std::string("123.450"), std::string("123.45"), true},
        {"DECIMAL(12,3)", std::string("-999999999.999"), std::string("-999999999.99900007"), true},
        {"DECIMAL(4,2)", std::string("0.10"), std::string("0.10000000000000001"), true},
        {"DECIMAL(4,2)", std::string("0.11"), std::string("0.10000000000000001"), false},
        {"DATE", std::string("2000-02-29"), std::string("2000-02-29"), true},
        {"VARCHAR(5)", std::string("ab "), std::string("ab"), false},
        {"INTEGER", std::nullopt, std::nullopt, true},
        {"CHAR(5)", std::nullopt, std::string(""), false},
        {"DOUBLE", std::string("-0"), std::string("0"), true},
        {"DOUBLE", std::string("-1"), std::string("1"), false},
    };
    for (const DialectCase& dialect : cases) {
        SCOPED_TRACE(std::string(dialect.declared) + " " + dialect.store.value_or("NULL"));
        const ColumnType type = ParseDeclaredType(dialect.declared);
        EXPECT_EQ(NormalizeCell(type, dialect.store) == NormalizeCell(type, dialect.sqlite), dialect.equal);
    }
    EXPECT_EQ(GetDialectRules().size(), 6u);
    // The store's UNION of CHAR columns is VARCHAR; nothing else passes for another kind.
    EXPECT_TRUE(KindsAgree(ColumnKind::Text, ColumnKind::Char));
    EXPECT_TRUE(KindsAgree(ColumnKind::Real, ColumnKind::Other));
    EXPECT_FALSE(KindsAgree(ColumnKind::Char, ColumnKind::Text));
    EXPECT_FALSE(KindsAgree(ColumnKind::Integer, ColumnKind::Real));
}

TEST(DifferentialHarness, FillsAreFixedBySeedAndCoverTheEdges) {
    const std::vector<ColumnType> columns{ParseDeclaredType("INTEGER"), ParseDeclaredType("VARCHAR(30)"),
                                          ParseDeclaredType("DECIMAL(6,2)"), ParseDeclaredType("REAL")};
    const std::vector<Row> rows = GenerateRows(columns, 30, 5);
    EXPECT_EQ(rows, GenerateRows(columns, 30, 5));
    EXPECT_NE(rows, GenerateRows(columns, 30, 6));
    const auto has = [&](size_t column, const Cell& value) {
        return std::any_of(rows.begin(), rows.end(), [&](const Row& row) { return row[column] == value; });
    };
    EXPECT_TRUE(has(0, std::string("-2147483648")));
    EXPECT_TRUE(has(0, std::nullopt));
    EXPECT_TRUE(has(1, std::string("")));
    EXPECT_TRUE(has(1, std::string("abcdefghijklmnopqrstuvwxyzabcd")));
    EXPECT_TRUE(has(1, std::string("a\tb\nc\\")));
    EXPECT_TRUE(has(2, std::string("-9999.99")));
    for (const Row& row : rows) {
        if (row[3]) {
            const double value = std::strtod(row[3]->c_str(), nullptr);
            EXPECT_EQ(static_cast<double>(static_cast<float>(value)), value) << *row[3];
        }
    }
}

// The choices are the standard engine's fixed sequence mapped by the harness itself, so a seed gives the
// same statements with any standard library.
TEST(DifferentialHarness, RandomChoicesAreFixedBySeed) {
    DifferentialRandom random(1);
    std::vector<uint64_t> drawn;
    for (int i = 0; i < 8; ++i) {
        drawn.push_back(random.Below(10));
    }
    EXPECT_EQ(drawn, (std::vector<uint64_t>{8, 2, 0, 6, 4, 9, 8, 5}));
    for (int i = 0; i < 1000; ++i) {
        const int64_t value = random.Between(-3, 3);
        EXPECT_TRUE(value >= -3 && value <= 3) << value;
        const double unit = random.Unit();
        EXPECT_TRUE(unit >= 0 && unit < 1) << unit;
    }
    EXPECT_EQ(random.Between(INT64_MIN, INT64_MIN), INT64_MIN);
}

// Every generated statement is one SQLite runs (its spelling, against a second SQLite), so that what the
// store is compared with is never a refusal; the same seed writes the same script.
TEST(DifferentialHarness, GeneratedStatementsRunInSqliteAndFollowTheSeed) {
    const auto sameSteps = [](const DifferentialScript& left, const DifferentialScript& right) {
        return std::equal(left.steps.begin(), left.steps.end(), right.steps.begin(), right.steps.end(),
                          [](const ScriptStep& a, const ScriptStep& b) {
                              return a.sql == b.sql && a.sqliteSql == b.sqliteSql;
                          });
    };
    const std::function<DifferentialScript(uint64_t)> generators[] = {
        [](uint64_t seed) { return ExpressionGenerator(seed).Generate("expressions", 300); },
        [](uint64_t seed) { return JoinGenerator(seed).Generate("joins", 100); },
    };
    for (const auto& generate : generators) {
        DifferentialScript script = generate(3);
        SCOPED_TRACE(script.name);
        EXPECT_TRUE(sameSteps(script, generate(3)));
        EXPECT_FALSE(sameSteps(script, generate(4)));
        const DifferentialReport report = RunInTwoSqliteDatabases(script);
        EXPECT_TRUE(report.problems.empty()) << DifferentialProblems(report);
    }
}

// Python's decimal answers the exact statements; an exact cell compares by value, as an integer or a
// DECIMAL of any scale; SQL goes to SQLite.
TEST(DifferentialHarness, PythonDecimalAnswersExactStatements) {
    PythonDecimalTarget python;
    const Outcome sum = python.Execute("python:D('0.1') + D('99999999999999999999999999999999999999')");
    ASSERT_TRUE(sum.error.empty()) << sum.error;
    ASSERT_EQ(sum.rows.size(), 1u);
    EXPECT_EQ(sum.rows[0][0], Cell("99999999999999999999999999999999999999.1"));
    EXPECT_EQ(python.Execute("python:(1 if D('1') == D('1.5') else 0)").rows[0][0], Cell("0"));
    EXPECT_EQ(python.Execute("python:D('1') / 0").error.rfind("Python: ", 0), 0u);
    EXPECT_EQ(python.Execute("SELECT 7").rows[0][0], Cell("7"));
    // Half away from zero, to places or to tens.
    EXPECT_EQ(python.Execute(PythonDecimalTarget::RoundedTo("python:D('-2.345')", 2)).rows[0][0],
              Cell("-2.35"));
    EXPECT_EQ(python.Execute(PythonDecimalTarget::RoundedTo("python:D('2.344')", 2)).rows[0][0],
              Cell("2.34"));
    EXPECT_EQ(python.Execute(PythonDecimalTarget::RoundedTo("python:D('1.5')", 0)).rows[0][0], Cell("2"));
    const ColumnType exact = sum.columns[0];
    EXPECT_TRUE(KindsAgree(ColumnKind::Decimal, exact.kind));
    EXPECT_TRUE(KindsAgree(ColumnKind::Integer, exact.kind));
    EXPECT_FALSE(KindsAgree(ColumnKind::Real, exact.kind));
    EXPECT_EQ(NormalizeCell(exact, std::string("1.500")), NormalizeCell(exact, std::string("1.5")));
    EXPECT_EQ(NormalizeCell(exact, std::string("2.000")), NormalizeCell(exact, std::string("2")));
    EXPECT_EQ(NormalizeCell(exact, std::string("-0.00")), NormalizeCell(exact, std::string("0")));
    EXPECT_NE(NormalizeCell(exact, std::string("10")), NormalizeCell(exact, std::string("1")));
    // The generator's statements are Python the evaluator takes.
    for (const ScriptStep& step : DecimalGenerator(5).Generate("decimals", 100).steps) {
        if (step.standsAlone) {
            EXPECT_TRUE(python.Execute(step.sqliteSql).error.empty()) << step.sqliteSql;
        }
    }
}

TEST(DifferentialHarness, WideTextRoundTripsAndShowsSplitPairs) {
    const std::string text = "a\xC3\xA9\xEF\xBC\xA1\xF0\x9F\x98\x80";
    const std::u16string wide = Utf8ToUtf16(text);
    EXPECT_EQ(wide, (std::u16string{u'a', 0xE9, 0xFF21, 0xD83D, 0xDE00}));
    EXPECT_EQ(Utf16ToUtf8(wide), text);
    EXPECT_EQ(Utf16ToUtf8(std::u16string{u'x', 0xD83D}), "x\\u{D83D}");
    EXPECT_EQ(Utf8ToUtf16("\xFF"), std::u16string(1, 0xFFFD));
}

// The ODBC side reads the test data store's fixed table through the Driver Manager, cells by kind.
TEST(DifferentialHarness, OdbcTargetReadsThroughTheDriverManager) {
    const char* library = std::getenv("ORVEX_TEST_DRIVER_LIBRARY");
    ASSERT_NE(library, nullptr) << "set ORVEX_TEST_DRIVER_LIBRARY";
    OdbcTarget store("test store", std::string("DRIVER=") + library + ";");
    const Outcome outcome = store.Execute("SELECT * FROM people");
    ASSERT_TRUE(outcome.error.empty()) << outcome.error;
    ASSERT_EQ(outcome.columns.size(), 4u);
    EXPECT_EQ(outcome.columns[0].kind, ColumnKind::Integer);
    EXPECT_EQ(outcome.columns[2].kind, ColumnKind::Date);
    EXPECT_EQ(outcome.columns[3].kind, ColumnKind::Decimal);
    ASSERT_EQ(outcome.rows.size(), 5u);
    EXPECT_EQ(outcome.rows[0],
              (Row{std::string("1"), std::string("Ada"), std::string("1815-12-10"), std::string("99.50")}));
    EXPECT_EQ(outcome.rows[3][1], std::nullopt);
    EXPECT_NE(store.Execute("SELECT * FROM nowhere").error.find("42S02"), std::string::npos);
    // The wide calls read the same.
    OdbcTarget wide("test store", std::string("DRIVER=") + library + ";", OdbcCalls::Wide);
    const Outcome wideOutcome = wide.Execute("SELECT * FROM people");
    ASSERT_TRUE(wideOutcome.error.empty()) << wideOutcome.error;
    EXPECT_EQ(wideOutcome.rows, outcome.rows);
    EXPECT_EQ(wideOutcome.columns.size(), outcome.columns.size());
    // Parameters of every kind bind; the test data store reads past the condition.
    const std::vector<ColumnType> types{ParseDeclaredType("INTEGER"), ParseDeclaredType("DOUBLE"),
                                        ParseDeclaredType("DECIMAL(5,2)"), ParseDeclaredType("DATE")};
    const Outcome bound = store.ExecuteWithParameters(
        "SELECT * FROM people WHERE id = ? OR ? = ? OR ? IS NULL", types,
        {std::string("1"), std::string("0.5"), std::nullopt, std::string("2000-01-01")});
    EXPECT_TRUE(bound.error.empty()) << bound.error;
    EXPECT_EQ(bound.rows.size(), 5u);
}

}  // namespace
}  // namespace Orvex::Differential
