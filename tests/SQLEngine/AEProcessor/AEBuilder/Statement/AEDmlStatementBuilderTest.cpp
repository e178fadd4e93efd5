// INSERT, UPDATE and DELETE from SQL text.
#include <gtest/gtest.h>

#include "SQLEngine/AETree/Relational/AEInsertionTable.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "SQLEngine/AETree/Statement/AESearchedUpdate.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "tests/SQLEngine/AEProcessor/AEBuilder/BuilderSubtreeSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;
using Testing::BuilderCase;
using Testing::BuilderEngine;

class DmlStatementBuilder : public testing::Test {
protected:
    void SetUp() override {
        m_engine.AddTable(u"t", {{u"a"},
                                 {u"b"},
                                 {u"d", DSI::Testing::kNumeric},
                                 {u"f", DSI::Testing::kDouble},
                                 {u"s", DSI::Testing::kVarChar},
                                 {u"w", DSI::Testing::kTypeDate}});
        m_engine.AddTable(u"u", {{u"x"}, {u"y"}});
        m_engine.AddTable(u"m", {{u"n", DSI::Testing::kVarChar, 30}, {u"w", DSI::Testing::kWVarChar, 30}});
        m_engine.AddTable(u"v",
                          {{u"c0"}, {u"c1"}, {u"c2"}, {u"c3"}, {u"c4"}, {u"c5"}, {u"c6"}, {u"c7"}, {u"c8"}});
    }

    BuilderEngine m_engine;
};

TEST_F(DmlStatementBuilder, Inserts) {
    const BuilderCase cases[] = {
        {"INSERT INTO t DEFAULT VALUES", "AEInsertDefaults(AETable: db.t)"},
        {"INSERT INTO u VALUES (1, 2)",
         "AEInsert(AETable: db.u, AEInsertionTable(AEValueList(AELiteral: 1; Unsigned Integer Literal, "
         "AELiteral: 2; Unsigned Integer Literal)))"},
        {"INSERT INTO u (y, x) VALUES (1, 2), (3, 4)",
         "AEInsert(AETable: db.u, AEInsertionTable(AEValueList(AELiteral: 1; Unsigned Integer Literal, "
         "AELiteral: 2; Unsigned Integer Literal), AEValueList(AELiteral: 3; Unsigned Integer Literal, "
         "AELiteral: 4; Unsigned Integer Literal)), AEValueList(AEColumn: db.u.y, AEColumn: db.u.x))"},
        {"INSERT INTO u (x, y) VALUES (1, 2), (3)", "InvalidNumberInsertValues | 1 | 2"},
        {"INSERT INTO u (x, y) VALUES (1, 2, 3)", "InvalidNumberInsertValues | 3 | 2"},
        {"INSERT INTO u VALUES (1, 2), (3, 4), (5)", "InvalidNumberInsertValues | 1 | 2"},
        // Every row is built before any is counted.
        {"INSERT INTO u VALUES (1, 2, 3), (z, 1)", "ColumnNotFound | z"},
        {"INSERT INTO u (x, x) VALUES (1, 2)", "DuplicateInsertColumn | x"},
        {"INSERT INTO u (x, z) VALUES (1, 2)", "ColumnNotFound | z"},
        {"INSERT INTO t (w) VALUES (1.5)", "IncompatibleInsertType | SQL_TYPE_DATE | SQL_DECIMAL"},
        {"INSERT INTO t (a, s) VALUES (DEFAULT, NULL)",
         "AEInsert(AETable: db.t, AEInsertionTable(AEValueList(AEDefault, AENull)), AEValueList(AEColumn: "
         "db.t.a, AEColumn: db.t.s))"},
        {"INSERT INTO u SELECT a, b FROM t",
         "AEInsert(AETable: db.u, AEProject(AETable: db.t, AEValueList(AEColumn: db.t.a, AEColumn: "
         "db.t.b)))"},
        {"INSERT INTO u SELECT x, y FROM t", "ColumnNotFound | x"},
        {"INSERT INTO nosuch VALUES (1)", "TableOrViewNotFound | nosuch"},
    };
    Testing::ExpectBuilds(m_engine, cases);
}

TEST_F(DmlStatementBuilder, UpdatesAndDeletes) {
    const BuilderCase cases[] = {
        {"UPDATE u SET x = 1",
         "AESearchedUpdate(AETable: db.u, AESetClauseList(AESetClause(AEColumn: db.u.x, AELiteral: 1; "
         "Unsigned Integer Literal)), AEBooleanTrue)"},
        {"UPDATE u SET x = y + 1 WHERE y > 2",
         "AESearchedUpdate(AETable: db.u, AESetClauseList(AESetClause(AEColumn: db.u.x, AEAdd(AEColumn: "
         "db.u.y, AELiteral: 1; Signed Integer Literal))), AEComparison: GT(AEValueList(AEColumn: "
         "db.u.y), AEValueList(AELiteral: 2; Unsigned Integer Literal)))"},
        {"UPDATE u SET x = 1, x = 2", "DuplicatedUpdateColumnName | x"},
        {"UPDATE u SET x = 1, X = 2", "DuplicatedUpdateColumnName | x"},
        {"UPDATE u SET z = 1", "ColumnNotFound | z"},
        {"UPDATE t SET s = DEFAULT",
         "AESearchedUpdate(AETable: db.t, AESetClauseList(AESetClause(AEColumn: db.t.s, AEDefault)), "
         "AEBooleanTrue)"},
        {"DELETE FROM u", "AESearchedDelete(AETable: db.u, AEBooleanTrue)"},
        {"DELETE FROM u WHERE x = 1 AND y = 2",
         "AESearchedDelete(AETable: db.u, AEAnd(AEComparison: EQ(AEValueList(AEColumn: db.u.x), "
         "AEValueList(AELiteral: 1; Unsigned Integer Literal)), AEComparison: EQ(AEValueList(AEColumn: "
         "db.u.y), AEValueList(AELiteral: 2; Unsigned Integer Literal))))"},
    };
    Testing::ExpectBuilds(m_engine, cases);
}

// A marker in any row of a VALUES list, the first or a later one, is typed from its target column.
TEST_F(DmlStatementBuilder, MarkersInEveryRowTakeTheTargetType) {
    for (const char* sql :
         {"INSERT INTO t (a, s) VALUES (1, ?)", "INSERT INTO t (a, s) VALUES (1, 'x'), (2, ?)",
          "INSERT INTO t (a, s) VALUES (1, 'x'), (2, 'y'), (3, ?)"}) {
        SCOPED_TRACE(sql);
        AENode* marker = AEUtils::FindFirstNodeOfType(m_engine.Prepare(sql), AE_NT_PARAMETER);
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->GetAsValueExpr()->GetMetadata()->GetSqlType(), DSI::Testing::kVarChar);
    }
}

// A character marker's octet length counts the bytes its longest text takes in the marker's encoding,
// as a buffer sized from it must hold: four per character in UTF-8, narrow or wide, and two per code
// unit in UTF-16, whose length counts code units.
TEST_F(DmlStatementBuilder, CharacterMarkersCountTheirOctetsInBytes) {
    struct OctetCase {
        const char* sql;
        Support::EncodingType wide;
        uint64_t bytesPerCharacter;
    };
    const OctetCase cases[] = {
        {"INSERT INTO m (n) VALUES (?)", Support::ENC_UTF16_LE, 4},
        {"INSERT INTO m (w) VALUES (?)", Support::ENC_UTF8, 4},
        {"INSERT INTO m (w) VALUES (?)", Support::ENC_UTF16_LE, 2},
        {"INSERT INTO m VALUES ('x', 'y'), (?, 'z')", Support::ENC_UTF16_LE, 4},
        {"SELECT n FROM m WHERE n = ?", Support::ENC_UTF16_LE, 4},
        {"SELECT w FROM m WHERE w = ?", Support::ENC_UTF8, 4},
    };
    for (const OctetCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sql << " wide " << c.wide);
        Testing::DatabaseEncodings encodings(Support::ENC_UTF8, c.wide);
        AENode* marker = AEUtils::FindFirstNodeOfType(m_engine.Prepare(c.sql), AE_NT_PARAMETER);
        ASSERT_NE(marker, nullptr);
        const Support::SqlTypeMetadata& type = *marker->GetAsValueExpr()->GetMetadata();
        EXPECT_GE(type.GetLength(), 30u);
        EXPECT_EQ(type.GetOctetLength(), type.GetLength() * c.bytesPerCharacter);
    }
}

// A literal assigned to a numeric column takes a type the column stores without loss.
TEST_F(DmlStatementBuilder, SetLiteralsTakeTheColumnsNumericType) {
    struct SetTypeCase {
        const char* sql;
        int16_t literalType;
    };
    const SetTypeCase cases[] = {
        {"UPDATE t SET d = 5", DSI::Testing::kNumeric},
        {"UPDATE t SET f = 5", DSI::Testing::kDouble},
        {"UPDATE t SET s = 5", DSI::Testing::kSmallInt},
    };
    for (const SetTypeCase& c : cases) {
        SCOPED_TRACE(c.sql);
        AENode* literal = AEUtils::FindFirstNodeOfType(m_engine.Prepare(c.sql), AE_NT_LITERAL);
        ASSERT_NE(literal, nullptr);
        EXPECT_EQ(literal->GetAsValueExpr()->GetMetadata()->GetSqlType(), c.literalType);
    }
}

// A literal retyped to a column's exact type takes its scale from its text, but never more than the
// type's precision: 1E-50 has fifty digits after the point, more than any DECIMAL holds.
TEST_F(DmlStatementBuilder, RetypedLiteralsKeepTheirScaleWithinThePrecision) {
    struct ScaleCase {
        const char* sql;
        int16_t scale;
    };
    const ScaleCase cases[] = {
        {"INSERT INTO t (d) VALUES (1E-50)", 38},
        {"UPDATE t SET d = 1E-50", 38},
        {"INSERT INTO t (d) VALUES (0.000125)", 6},
        {"INSERT INTO t (d) VALUES (12E3)", 0},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(c.sql);
        AENode* literal = AEUtils::FindFirstNodeOfType(m_engine.Prepare(c.sql), AE_NT_LITERAL);
        ASSERT_NE(literal, nullptr);
        const Support::SqlTypeMetadata& type = *literal->GetAsValueExpr()->GetMetadata();
        EXPECT_EQ(type.GetSqlType(), DSI::Testing::kNumeric);
        EXPECT_EQ(type.GetScale(), c.scale);
        EXPECT_LE(type.GetScale(), type.GetPrecision());
    }
}

// A SET value must convert into its column's type as an INSERT's value must, with the same error.
TEST_F(DmlStatementBuilder, SetValuesAreTypeCheckedLikeInsertedOnes) {
    struct AssignCase {
        const char* insert;
        const char* update;
        const char* expected;
    };
    const AssignCase cases[] = {
        {"INSERT INTO t (w) VALUES (5)", "UPDATE t SET w = 5",
         "IncompatibleInsertType | SQL_TYPE_DATE | SQL_SMALLINT"},
        {"INSERT INTO t (w) VALUES (1.5)", "UPDATE t SET w = a + 1.5",
         "IncompatibleInsertType | SQL_TYPE_DATE | SQL_DECIMAL"},
        {"INSERT INTO t (w) VALUES (NULL)", "UPDATE t SET w = NULL", "no error"},
        {"INSERT INTO t (w) VALUES (?)", "UPDATE t SET w = ?", "no error"},
        {"INSERT INTO t (s) VALUES (5)", "UPDATE t SET s = 5", "no error"},
        {"INSERT INTO t (w) VALUES ({d '2024-02-29'})", "UPDATE t SET w = {d '2024-02-29'}", "no error"},
    };
    for (const AssignCase& c : cases) {
        for (const char* sql : {c.insert, c.update}) {
            SCOPED_TRACE(sql);
            EXPECT_EQ(Testing::ErrorTextOf([&] { m_engine.Prepare(sql); }), c.expected);
        }
    }
}

TEST_F(DmlStatementBuilder, ReadOnlySourceRefusesEveryChange) {
    m_engine.Test().Set(16, Support::AttributeData::MakeNewUInt32(1));
    const BuilderCase cases[] = {
        {"INSERT INTO u VALUES (1, 2)", "InvalidOpDriverReadOnly | INSERT"},
        {"UPDATE u SET x = 1", "InvalidOpDriverReadOnly | UPDATE"},
        {"DELETE FROM u", "InvalidOpDriverReadOnly | DELETE"},
    };
    Testing::ExpectBuilds(m_engine, cases);
}

// Short and long SET lists are checked alike: the first clause whose column an earlier clause names is
// reported, spelled as the table spells it.
TEST_F(DmlStatementBuilder, RepeatedSetColumnsAreFoundInShortAndLongLists) {
    const BuilderCase cases[] = {
        {"UPDATE v SET c1 = 1, c2 = 1, c2 = 2, c1 = 2", "DuplicatedUpdateColumnName | c2"},
        {"UPDATE v SET c0 = 1, c1 = 1, c2 = 1, c3 = 1, c4 = 1, c5 = 1, c6 = 1, C5 = 2",
         "DuplicatedUpdateColumnName | c5"},
        {"UPDATE v SET c0 = 1, c1 = 1, c2 = 1, c3 = 1, c4 = 1, c5 = 1, c6 = 1, c7 = 1, c8 = 1, c3 = 2, c0 = "
         "2",
         "DuplicatedUpdateColumnName | c3"},
        {"UPDATE v SET c0 = 1, c1 = 1, c2 = 1, c3 = 1, c4 = 1, c5 = 1, c6 = 1, c7 = 1, c8 = 1, c8 = 2",
         "DuplicatedUpdateColumnName | c8"},
    };
    Testing::ExpectBuilds(m_engine, cases);
    for (const char* sql :
         {"UPDATE v SET c0 = 1, c1 = 1, c2 = 1, c3 = 1, c4 = 1, c5 = 1, c6 = 1, c7 = 1",
          "UPDATE v SET c0 = 1, c1 = 1, c2 = 1, c3 = 1, c4 = 1, c5 = 1, c6 = 1, c7 = 1, c8 = 1"}) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(m_engine.Build(sql).rfind("AESearchedUpdate(", 0), 0u);
    }
}

// The query of INSERT ... SELECT sees only what its own FROM names.
TEST_F(DmlStatementBuilder, InsertSourceDoesNotSeeTheTarget) {
    EXPECT_EQ(m_engine.Build("INSERT INTO u SELECT a, b FROM t WHERE x = 1"), "ColumnNotFound | x");
}

TEST_F(DmlStatementBuilder, ClonesAreIndependent) {
    AENode* update = m_engine.Prepare("UPDATE u SET x = 1 WHERE y = 2");
    AutoPtr<AENode> copy(update->Clone());
    EXPECT_EQ(Testing::CompactAETreeText(copy.get()), Testing::CompactAETreeText(update));
    for (uint64_t i = 0; i < 3; ++i) {
        EXPECT_EQ(copy->GetChild(i)->GetParent(), copy.get());
        EXPECT_NE(copy->GetChild(i), update->GetChild(i));
    }
    // The copy's columns name the copy's table.
    AENode* target = AEUtils::FindFirstNodeOfType(copy->GetChild(1), AE_NT_COLUMN);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(static_cast<AENode*>(target->GetAsValueExpr()->GetAsColumn()->GetNamedRelationalExpr()),
              copy->GetChild(0));

    AENode* rows = AEUtils::FindFirstNodeOfType(m_engine.Prepare("INSERT INTO u VALUES (1, 2), (3, 4)"),
                                                AE_NT_INSERTION_TABLE);
    ASSERT_NE(rows, nullptr);
    AutoPtr<AEInsertionTable> rowsCopy(static_cast<AERelationalExpr*>(rows)->GetAsInsertionTable()->Clone());
    ASSERT_EQ(rowsCopy->GetNumChildren(), 2u);
    EXPECT_EQ(rowsCopy->GetColumnCount(), 2);
    for (uint64_t i = 0; i < 2; ++i) {
        EXPECT_EQ(rowsCopy->GetChild(i)->GetParent(), rowsCopy.get());
        EXPECT_NE(rowsCopy->GetChild(i), rows->GetChild(i));
        EXPECT_TRUE(rowsCopy->GetChild(i)->IsEqual(rows->GetChild(i)));
    }
}

}  // namespace
}  // namespace Orvex::SQLEngine
