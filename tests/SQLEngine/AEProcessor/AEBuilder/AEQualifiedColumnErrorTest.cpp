// A qualifier that names a relation lacking the column is one error wherever the column is written.
#include <gtest/gtest.h>

#include "tests/SQLEngine/AEProcessor/AEBuilder/BuilderTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

TEST(AEQualifiedColumnError, SameErrorInEveryClause) {
    Testing::BuilderEngine engine;
    engine.AddTable(u"t", {{u"a"}, {u"b"}});
    engine.AddTable(u"u", {{u"x"}, {u"y"}});
    // u has x: the qualifier still decides, and t lacks it.
    const Testing::BuilderCase kQualifiedColumnCases[] = {
        {"SELECT t.x FROM t, u", "MultiPartColNameNotBound | t.x"},
        {"SELECT a FROM t, u WHERE t.x = 1", "MultiPartColNameNotBound | t.x"},
        {"SELECT * FROM t INNER JOIN u ON t.x = u.x", "MultiPartColNameNotBound | t.x"},
        {"SELECT COUNT(*) FROM t, u GROUP BY t.x", "MultiPartColNameNotBound | t.x"},
        {"SELECT a FROM t GROUP BY a HAVING MAX(t.x) > 1", "MultiPartColNameNotBound | t.x"},
        {"SELECT a FROM t, u ORDER BY t.x", "MultiPartColNameNotBound | t.x"},
        {"SELECT a, CASE WHEN t.x > 1 THEN 1 END FROM t", "MultiPartColNameNotBound | t.x"},
        {"SELECT a FROM t WHERE EXISTS (SELECT * FROM u WHERE u.x = t.x)", "MultiPartColNameNotBound | t.x"},
        {"SELECT a FROM t WHERE a IN (SELECT t.x FROM u)", "MultiPartColNameNotBound | t.x"},
        {"SELECT (SELECT MAX(u.a) FROM u) FROM t", "MultiPartColNameNotBound | u.a"},
        {"UPDATE t SET a = t.x", "MultiPartColNameNotBound | t.x"},
        {"UPDATE t SET a = 1 WHERE t.x = 2", "MultiPartColNameNotBound | t.x"},
        {"DELETE FROM t WHERE t.x = 2", "MultiPartColNameNotBound | t.x"},
        {"INSERT INTO u SELECT t.x, b FROM t", "MultiPartColNameNotBound | t.x"},
    };
    Testing::ExpectBuilds(engine, kQualifiedColumnCases);
}

}  // namespace
}  // namespace Orvex::SQLEngine
