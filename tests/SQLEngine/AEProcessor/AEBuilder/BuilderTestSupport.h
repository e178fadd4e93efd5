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
#include "tests/SQLEngine/AEProcessor/AEBuilder/PreparingEngine.h"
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

// PreparingEngine with each statement's tree, or its error, as text.
class BuilderEngine : public PreparingEngine {
public:
    // The compact tree of the statement, or its error as "key | parameter ...".
    std::string Build(const std::string& sql) {
        try {
            return CompactAETreeText(Prepare(sql));
        } catch (const Support::ErrorException& e) {
            return ErrorText(e);
        }
    }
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
