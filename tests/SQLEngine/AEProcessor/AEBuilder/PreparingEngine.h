// PreparingEngine: the test data engine over in-memory tables, whose Prepare stops after the build step
// and keeps the statement's algebra tree: for the builders' tests and the parser's fuzz target.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

#include "DSI/DSIResultSetColumns.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "Support/AttributeData.h"
#include "Support/AutoPtr.h"
#include "Support/orvex_wstring.h"
#include "tests/DSI/ColumnBuilder.h"
#include "tests/SQLEngine/AETree/TestTable.h"
#include "tests/SQLEngine/DSIExt/TestDataEngine.h"

namespace Orvex::SQLEngine::Testing {

// A column of a builder test table: its name, SQL type and length (0: the type's own).
struct BuilderColumn {
    const char16_t* name;
    int16_t sqlType = DSI::Testing::kInteger;
    uint32_t length = 0;
};

// The test data engine with the connection the builders read: catalogs (current catalog "db"),
// schemas, "." between name parts, case-insensitive identifiers unless a test says otherwise.
class PreparingEngine {
public:
    PreparingEngine() {
        m_test.Set(10, Support::AttributeData::MakeNewWString(Support::orvex_wstring(u".")));
        m_test.Engine().m_onStatements = [this](Support::AutoPtr<AEStatements> statements) {
            m_statements = std::move(statements);
        };
    }

    // A table of catalog "db" (the current one) and the given schema ("" for none).
    void AddTable(const char16_t* name, std::initializer_list<BuilderColumn> columns,
                  const char16_t* schema = u"") {
        Support::AutoPtr<DSI::DSIResultSetColumns> set(new DSI::DSIResultSetColumns());
        for (const BuilderColumn& column : columns) {
            set->AddColumn(DSI::Testing::MakeColumn(column.sqlType, column.name, column.length));
        }
        m_test.Engine().AddTable(
            Support::SharedPtr<DSIExtResultSet>(new TestTable(u"db", schema, name, std::move(set))));
    }

    // Builds the statement as Prepare does; the tree stays until the next Prepare.
    AEStatement* Prepare(const std::string& sql) {
        m_statements.reset();
        m_test.Engine().Prepare(
            Support::orvex_wstring(sql.data(), static_cast<int32_t>(sql.size()), Support::ENC_UTF8));
        return m_statements == nullptr ? nullptr : m_statements->GetStatement(0);
    }

    TestEngine& Test() { return m_test; }
    TestDataEngine& Engine() { return m_test.Engine(); }
    DSIExtDataEngineContext* Context() { return m_test.Engine().GetContext(); }

private:
    TestEngine m_test;
    Support::AutoPtr<AEStatements> m_statements;
};

}  // namespace Orvex::SQLEngine::Testing
