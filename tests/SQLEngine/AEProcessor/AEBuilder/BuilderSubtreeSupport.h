// Builder subtree support: the compact tree text of one part of a built statement (the first node of a
// kind), so that a case names only the part it is about.
#pragma once

#include <string>

#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "Support/ErrorException.h"
#include "tests/SQLEngine/AEProcessor/AEBuilder/BuilderTestSupport.h"

namespace Orvex::SQLEngine::Testing {

// The first node of the type in pre-order, as compact text; the build's error as "key | parameter";
// "none" when the statement has no such node.
inline std::string SubtreeText(BuilderEngine& engine, const std::string& sql, AENodeType nodeType) {
    try {
        AENode* node = AEUtils::FindFirstNodeOfType(engine.Prepare(sql), nodeType);
        return node == nullptr ? std::string("none") : CompactAETreeText(node);
    } catch (const Support::ErrorException& e) {
        return ErrorText(e);
    }
}

// One row of a subtree table: a statement and the expected text of its first node of the table's kind.
struct SubtreeCase {
    const char* sql;
    const char* expected;
};

template <std::size_t N>
void ExpectSubtrees(BuilderEngine& engine, AENodeType nodeType, const SubtreeCase (&cases)[N]) {
    for (const SubtreeCase& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(SubtreeText(engine, c.sql, nodeType), c.expected);
    }
}

}  // namespace Orvex::SQLEngine::Testing
