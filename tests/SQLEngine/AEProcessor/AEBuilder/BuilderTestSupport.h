// Builder test support: SQL text through the real parser and Prepare's build step against the test data
// engine, answered as the one-line form of the algebra tree's log (or as the error the build raised).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "DSI/DSIResultSetColumns.h"
#include "SQLEngine/AETree/AENode.h"
#include "SQLEngine/AETree/AETreeLogVisitor.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "Support/AttributeData.h"
#include "Support/AutoPtr.h"
#include "Support/ErrorException.h"
#include "Support/orvex_wstring.h"
#include "tests/DSI/ColumnBuilder.h"
#include "tests/SQLEngine/AETree/AETreeTestSupport.h"
#include "tests/SQLEngine/DSIExt/TestDataEngine.h"
#include "tests/SQLEngine/Parser/ParserTestSupport.h"

namespace Orvex::SQLEngine::Testing {

// The tree log made one line: a node's children follow it in parentheses, separated by commas.
inline std::string CompactAETreeText(AENode* root) {
    CollectingLogger log;
    AETreeLogVisitor visitor(&log);
    for (AETreeWalker walker(root); walker.HasMore();) {
        visitor.SetLevel(walker.GetNextLevel());
        walker.GetNext()->Accept(visitor);
    }
    return NestIndentedLines(log.text, [](std::string text) { return text; });
}

// A column of a builder test table: its name, SQL type and length (0: the type's own).
struct BuilderColumn {
    const char16_t* name;
    int16_t sqlType = DSI::Testing::kInteger;
    uint32_t length = 0;
};

// The test data engine with the connection the builders read: catalogs (current catalog "db"),
// schemas, "." between name parts, case-insensitive identifiers unless a test says otherwise.
class BuilderEngine {
public:
    BuilderEngine() {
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

    // Builds the statement as Prepare does; the tree stays until the next Build.
    AEStatement* Prepare(const std::string& sql) {
        m_statements.reset();
        m_test.Engine().Prepare(
            Support::orvex_wstring(sql.data(), static_cast<int32_t>(sql.size()), Support::ENC_UTF8));
        return m_statements == nullptr ? nullptr : m_statements->GetStatement(0);
    }

    // The compact tree of the statement, or its error as "key | parameter ...".
    std::string Build(const std::string& sql) {
        try {
            return CompactAETreeText(Prepare(sql));
        } catch (const Support::ErrorException& e) {
            return ErrorText(e);
        }
    }

    TestEngine& Test() { return m_test; }
    TestDataEngine& Engine() { return m_test.Engine(); }
    DSIExtDataEngineContext* Context() { return m_test.Engine().GetContext(); }

private:
    TestEngine m_test;
    Support::AutoPtr<AEStatements> m_statements;
};

// The error the action raises as "key | parameter ...", or "no error".
template <class Action>
std::string ErrorTextOf(Action action) {
    try {
        action();
    } catch (const Support::ErrorException& e) {
        return ErrorText(e);
    }
    return "no error";
}

// One row of a builder table: a statement and its expected tree (or error).
struct BuilderCase {
    const char* sql;
    const char* expected;
};

template <std::size_t N>
void ExpectBuilds(BuilderEngine& engine, const BuilderCase (&cases)[N]) {
    for (const BuilderCase& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(engine.Build(c.sql), c.expected);
    }
}

}  // namespace Orvex::SQLEngine::Testing
