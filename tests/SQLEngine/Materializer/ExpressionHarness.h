// ExpressionHarness: SQL text built into an algebra tree by the real parser and builder over typed test
// tables whose rows the engine reads from scripted row sources and SQLite from its own copy, so that a
// condition or value the materializer builds can be checked row by row against SQLite's answer.
#pragma once

#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/AENode.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/DSIExt/DSIExtExecutorContext.h"
#include "SQLEngine/ETree/ETBoolean.h"
#include "SQLEngine/ETree/ETConvertFactory.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Relational/ETMoveRequest.h"
#include "SQLEngine/ETree/Value/ETColumnRef.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"
#include "Support/TypedDataWrapper/IWarningListener.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "tests/SQLEngine/AEManipulator/ManipulatorTestSupport.h"
#include "tests/SQLEngine/AEProcessor/AEBuilder/PreparingEngine.h"
#include "tests/SQLEngine/ETree/Boolean/ScriptedOperands.h"
#include "tests/SQLEngine/Parser/ParserTestSupport.h"

namespace Orvex::SQLEngine::Testing {

// A column of a harness table: its name, SQL type (INTEGER, SMALLINT, BIGINT, DOUBLE or VARCHAR) and
// length. SQLite keeps it under the matching affinity.
struct HarnessColumn {
    const char16_t* name;
    const char* sqliteName;
    int16_t sqlType;
    uint32_t length = 0;
};

// Row cells as SQL literals: "NULL", numbers, or text in single quotes.
using HarnessRow = std::vector<std::string>;

// One answer of SQLite or the engine: NULL, a number, or text.
struct HarnessValue {
    bool isNull = true;
    double number = 0;
    std::string text;

    bool operator==(const HarnessValue& other) const {
        if (isNull || other.isNull) {
            return isNull == other.isNull;
        }
        if (!text.empty() || !other.text.empty()) {
            return text == other.text;
        }
        return number == other.number || (std::isnan(number) && std::isnan(other.number));
    }
};

inline std::ostream& operator<<(std::ostream& out, const HarnessValue& value) {
    if (value.isNull) {
        return out << "NULL";
    }
    if (!value.text.empty()) {
        return out << "'" << value.text << "'";
    }
    return out << value.number;
}

inline HarnessValue HarnessTruth(ETBoolean truth) {
    HarnessValue value;
    value.isNull = truth == ETBoolean::ET_UNKNOWN;
    value.number = truth == ETBoolean::ET_TRUE ? 1 : 0;
    return value;
}

class ExpressionHarness {
public:
    ExpressionHarness() { EXPECT_EQ(sqlite3_open(":memory:", &m_db), SQLITE_OK); }
    ~ExpressionHarness() { sqlite3_close(m_db); }
    ExpressionHarness(const ExpressionHarness&) = delete;
    ExpressionHarness& operator=(const ExpressionHarness&) = delete;

    // The same table in the engine's catalog and in SQLite, with the same rows.
    void AddTable(const char* name, std::vector<HarnessColumn> columns, std::vector<HarnessRow> rows) {
        const std::u16string wideName(name, name + std::strlen(name));
        m_names.push_back(wideName);
        std::string create = std::string("CREATE TABLE ") + name + " (";
        std::vector<BuilderColumn> builderColumns;
        for (size_t i = 0; i < columns.size(); ++i) {
            builderColumns.push_back({columns[i].name, columns[i].sqlType, columns[i].length});
            create += (i == 0 ? "" : ", ") + std::string(columns[i].sqliteName) + " " +
                      Affinity(columns[i].sqlType);
        }
        Exec(create + ")");
        for (const HarnessRow& row : rows) {
            std::string insert = std::string("INSERT INTO ") + name + " VALUES (";
            for (size_t i = 0; i < row.size(); ++i) {
                insert += (i == 0 ? "" : ", ") + row[i];
            }
            Exec(insert + ")");
        }
        Table table;
        table.name = m_names.back();
        table.columns = columns;
        for (const HarnessRow& row : rows) {
            std::vector<ScriptedCell> cells;
            for (size_t i = 0; i < row.size(); ++i) {
                cells.push_back(CellOf(columns[i].sqlType, row[i]));
            }
            table.rows.push_back(std::move(cells));
        }
        m_tables.push_back(std::move(table));
        AddEngineTable(m_names.back().c_str(), builderColumns);
    }

    // Table t: one column of each family the engine converts between (i INTEGER, s SMALLINT, b BIGINT,
    // d DOUBLE, v VARCHAR(10)), with NULLs, signs, a negative zero, values past 32 bits, trailing blanks
    // and case; s is never 0.
    void AddMixedTable() {
        AddTable("t",
                 {{u"i", "i", DSI::Testing::kInteger},
                  {u"s", "s", DSI::Testing::kSmallInt},
                  {u"b", "b", DSI::Testing::kBigInt},
                  {u"d", "d", DSI::Testing::kDouble},
                  {u"v", "v", DSI::Testing::kVarChar, 10}},
                 {{"1", "1", "1", "1.0", "'a'"},
                  {"2", "-3", "5000000000", "2.5", "'b '"},
                  {"NULL", "2", "NULL", "NULL", "NULL"},
                  {"-7", "NULL", "-7", "-7.0", "'B'"},
                  {"0", "-1", "0", "-0.0", "''"},
                  {"7", "7", "-5000000000", "7.25", "'ab'"},
                  {"-20", "3", "9000000000000", "0.5", "'xyz'"}});
    }

    // The statement's algebra tree; every base table in it reads from a scripted row source of the
    // table's rows, which the harness owns.
    AEStatement* Prepare(const std::string& sql) {
        m_sources.clear();
        AEStatement* statement = nullptr;
        try {
            statement = m_engine.Prepare(sql);
        } catch (const Support::ErrorException& e) {
            ADD_FAILURE() << sql << ": " << ErrorText(e);
            throw;
        }
        EXPECT_NE(statement, nullptr) << sql;
        for (AETreeWalker walker(statement); walker.HasMore();) {
            AENode* node = walker.GetNext();
            if (node->GetNodeType() == AE_NT_TABLE) {
                BindTable(*node->GetAsRelationalExpr());
            }
        }
        return statement;
    }

    // The WHERE condition of the first selection in the statement.
    static AEBooleanExpr* WhereOf(AENode* statement) {
        AENode* select = FindNodeOfType(statement, AE_NT_SELECT);
        return select == nullptr ? nullptr : select->GetChild(1)->GetAsBooleanExpr();
    }

    // The first select-list value of the first projection in the statement, under its name.
    static AEValueExpr* SelectedValueOf(AENode* statement) {
        AENode* project = FindNodeOfType(statement, AE_NT_PROJECT);
        if (project == nullptr) {
            return nullptr;
        }
        AENode* item = project->GetChild(1)->GetChild(0);
        return (item->GetNodeType() == AE_NT_RENAME ? item->GetChild(0) : item)->GetAsValueExpr();
    }

    // The condition evaluated on every row of the one table the statement reads.
    std::vector<HarnessValue> EvaluatePerRow(ETBooleanExpr& condition) {
        return PerRow([&condition] { return HarnessTruth(condition.Evaluate()); }, condition);
    }

    // The value read on every row, as DOUBLE (a number) or VARCHAR (text).
    std::vector<HarnessValue> ReadPerRow(AEValueExpr& node, Support::SharedPtr<ETValueExpr> value,
                                         bool asText) {
        Support::SharedPtr<ETValueExpr> reader =
            ETConvertFactory::MakeNewConvert(*node.GetMetadata(), std::move(value), &m_warnings);
        ETDataRequest request(asText ? int16_t{12} : int16_t{8}, false);
        request.SetMaxSize(-1);
        return PerRow(
            [&] {
                request.ResetCell();
                reader->RetrieveData(request);
                HarnessValue result;
                Support::SqlData& data = *request.GetSqlData();
                result.isNull = data.IsNull();
                if (!result.isNull && asText) {
                    result.text.assign(static_cast<const char*>(data.GetBuffer()), data.GetLength());
                } else if (!result.isNull) {
                    result.number = *static_cast<const double*>(data.GetBuffer());
                }
                return result;
            },
            *reader);
    }

    // A new row source over the rows of the node's table.
    Support::AutoPtr<ETRelationalExpr> MakeSource(AETable& node) {
        const Table& table = TableOf(node);
        return Support::AutoPtr<ETRelationalExpr>(
            new ScriptedRows(static_cast<uint16_t>(table.columns.size()), table.rows));
    }

    // Every row of the relation, each column read as DOUBLE from the type the column describes.
    std::vector<std::vector<HarnessValue>> ReadRows(ETRelationalExpr& relation) {
        std::vector<Support::SharedPtr<ETValueExpr>> readers;
        for (uint16_t column = 0; column < relation.GetColumnCount(); ++column) {
            readers.push_back(ETConvertFactory::MakeNewConvert(
                *relation.GetColumn(column)->GetMetadata(),
                Support::SharedPtr<ETValueExpr>(new ETColumnRef(&relation, column)), &m_warnings));
        }
        ETDataRequest request(int16_t{8}, false);
        std::vector<std::vector<HarnessValue>> rows;
        relation.Open(0);
        ETMoveRequest move;
        while (relation.Move(move)) {
            std::vector<HarnessValue> row;
            for (Support::SharedPtr<ETValueExpr>& reader : readers) {
                request.ResetCell();
                reader->RetrieveData(request);
                HarnessValue value;
                value.isNull = request.GetSqlData()->IsNull();
                if (!value.isNull) {
                    value.number = *static_cast<const double*>(request.GetSqlData()->GetBuffer());
                }
                row.push_back(value);
            }
            rows.push_back(std::move(row));
        }
        relation.Close();
        return rows;
    }

    // SQLite's rows for the query, every column as a number.
    std::vector<std::vector<HarnessValue>> SqliteRows(const std::string& sql) {
        std::vector<std::vector<HarnessValue>> rows;
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(m_db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK)
            << sql << ": " << sqlite3_errmsg(m_db);
        while (statement != nullptr && sqlite3_step(statement) == SQLITE_ROW) {
            std::vector<HarnessValue> row;
            for (int column = 0; column < sqlite3_column_count(statement); ++column) {
                HarnessValue value;
                value.isNull = sqlite3_column_type(statement, column) == SQLITE_NULL;
                if (!value.isNull) {
                    value.number = sqlite3_column_double(statement, column);
                }
                row.push_back(value);
            }
            rows.push_back(std::move(row));
        }
        sqlite3_finalize(statement);
        return rows;
    }

    // SQLite's answer for "SELECT expression FROM table" row by row in insertion order.
    std::vector<HarnessValue> SqliteColumn(const std::string& expression, const std::string& table,
                                           bool asText = false) {
        std::vector<HarnessValue> values;
        sqlite3_stmt* statement = nullptr;
        const std::string sql = "SELECT " + expression + " FROM " + table + " ORDER BY rowid";
        EXPECT_EQ(sqlite3_prepare_v2(m_db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK)
            << sql << ": " << sqlite3_errmsg(m_db);
        while (statement != nullptr && sqlite3_step(statement) == SQLITE_ROW) {
            HarnessValue value;
            value.isNull = sqlite3_column_type(statement, 0) == SQLITE_NULL;
            if (!value.isNull && asText) {
                value.text.assign(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)),
                                  static_cast<size_t>(sqlite3_column_bytes(statement, 0)));
            } else if (!value.isNull) {
                value.number = sqlite3_column_double(statement, 0);
            }
            values.push_back(std::move(value));
        }
        sqlite3_finalize(statement);
        return values;
    }

    PreparingEngine& Engine() { return m_engine; }
    // Drops the warnings of an execution.
    Support::IWarningListener* Warnings() { return &m_warnings; }
    // The scripted source of the statement's n-th base table.
    ScriptedRows& Source(size_t n = 0) { return *m_sources.at(n); }

private:
    struct Table {
        std::u16string name;
        std::vector<HarnessColumn> columns;
        std::vector<std::vector<ScriptedCell>> rows;
    };

    static const char* Affinity(int16_t sqlType) {
        switch (sqlType) {
        case 8:
            return "REAL";
        case 12:
            return "TEXT";
        default:
            return "INTEGER";
        }
    }

    // The cell as the column's own type keeps it.
    static ScriptedCell CellOf(int16_t sqlType, const std::string& literal) {
        if (literal == "NULL") {
            return std::nullopt;
        }
        switch (sqlType) {
        case 12:
            return ScriptedTextCell(literal.substr(1, literal.size() - 2));
        case 8:
            return Testing::CellOf(std::stod(literal));
        case -5:
            return Testing::CellOf(static_cast<int64_t>(std::stoll(literal)));
        case 5:
            return Testing::CellOf(static_cast<int16_t>(std::stoi(literal)));
        default:
            return Testing::CellOf(static_cast<int32_t>(std::stol(literal)));
        }
    }

    void AddEngineTable(const char16_t* name, const std::vector<BuilderColumn>& columns) {
        Support::AutoPtr<DSI::DSIResultSetColumns> set(new DSI::DSIResultSetColumns());
        for (const BuilderColumn& column : columns) {
            set->AddColumn(DSI::Testing::MakeColumn(column.sqlType, column.name, column.length));
        }
        m_engine.Engine().AddTable(
            Support::SharedPtr<DSIExtResultSet>(new TestTable(u"db", u"", name, std::move(set))));
    }

    const Table& TableOf(AETable& node) {
        Support::orvex_wstring name;
        node.GetTable()->GetTableName(name);
        for (const Table& candidate : m_tables) {
            if (name.GetAsWString() == candidate.name) {
                return candidate;
            }
        }
        ADD_FAILURE() << "table not in the harness";
        return m_tables.front();
    }

    void BindTable(AERelationalExpr& table) {
        m_sources.emplace_back(
            static_cast<ScriptedRows*>(MakeSource(static_cast<AETable&>(table)).release()));
        table.SetETRelationalExpr(m_sources.back().get());
    }

    template <class Read>
    std::vector<HarnessValue> PerRow(Read read, ETExpr& node) {
        std::vector<HarnessValue> values;
        ScriptedRows& source = Source();
        source.Open(0);
        OpenExpr(node);
        ETMoveRequest move;
        move.m_direction = 2;
        while (source.Move(move)) {
            values.push_back(read());
        }
        return values;
    }

    static void OpenExpr(ETExpr& node) {
        if (auto* condition = dynamic_cast<ETBooleanExpr*>(&node)) {
            condition->Open();
        } else if (auto* value = dynamic_cast<ETValueExpr*>(&node)) {
            value->Open();
        }
    }

    void Exec(const std::string& sql) {
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
            << sql << ": " << (error == nullptr ? "" : error);
        sqlite3_free(error);
    }

    class DroppedWarnings : public Support::IWarningListener {
    public:
        void PostWarning(Support::DiagState, int32_t, const Support::orvex_wstring&, int64_t,
                         int32_t) override {}
    };

    PreparingEngine m_engine;
    DroppedWarnings m_warnings;
    sqlite3* m_db = nullptr;
    std::vector<std::u16string> m_names;
    std::vector<Table> m_tables;
    std::vector<std::unique_ptr<ScriptedRows>> m_sources;
};

}  // namespace Orvex::SQLEngine::Testing
