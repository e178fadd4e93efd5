// A union's result columns: derived from both rows, refused whole when a later column pair has no common
// type, and copied by a clone into columns of its own.
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "DSI/IColumn.h"
#include "SQLEngine/AETree/Relational/AETableConstructor.h"
#include "SQLEngine/AETree/Relational/AEUnion.h"
#include "SQLEngine/AETree/SEInvalidArgumentException.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "Support/ILogger.h"
#include "tests/DSI/RecordingLogger.h"
#include "tests/SQLEngine/AETree/AETreeTestSupport.h"
#include "tests/SQLEngine/AETree/TestValueNodes.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;
using Support::SharedPtr;

AutoPtr<AERelationalExpr> UnionTestRow(std::initializer_list<SharedPtr<AEValueExpr>> values) {
    AutoPtr<AEValueList> list(new AEValueList());
    for (const SharedPtr<AEValueExpr>& value : values) {
        list->AddNode(value);
    }
    return AutoPtr<AERelationalExpr>(new AETableConstructor(std::move(list)));
}

// The first two columns are built before the third fails: ASan reports them if they leak.
TEST(AEUnion, LaterColumnWithoutCommonTypeRefusesTheWholeUnion) {
    EXPECT_THROW(AEUnion(UnionTestRow({Testing::IntLiteral(u"1"), Testing::TextLiteral(u"a"),
                                       Testing::IntLiteral(u"2")}),
                         UnionTestRow({Testing::IntLiteral(u"3"), Testing::TextLiteral(u"b"),
                                       Testing::DateLiteral(u"2020-01-02")}),
                         true),
                 SESqlErrorException);
}

// One column lives inside the union, several in a block of their own: both are copied.
TEST(AEUnion, CloneHasItsOwnColumnsThatOutliveTheOriginal) {
    struct Expected {
        int16_t sqlType;
        Support::orvex_wstring name;
        uint32_t length;
    };
    for (uint16_t width : {1, 2}) {
        SCOPED_TRACE(width);
        AutoPtr<AERelationalExpr> left =
            width == 1 ? UnionTestRow({Testing::IntLiteral(u"1")})
                       : UnionTestRow({Testing::IntLiteral(u"1"), Testing::TextLiteral(u"abc")});
        AutoPtr<AERelationalExpr> right =
            width == 1 ? UnionTestRow({Testing::DecimalLiteral(u"2.5")})
                       : UnionTestRow({Testing::DecimalLiteral(u"2.5"), Testing::TextLiteral(u"de")});
        AutoPtr<AEUnion> original(new AEUnion(std::move(left), std::move(right), true));
        AutoPtr<AEUnion> copy(original->Clone());
        ASSERT_EQ(copy->GetColumnCount(), width);
        std::vector<Expected> expected(width);
        for (uint16_t i = 0; i < width; ++i) {
            DSI::IColumn* column = original->GetColumn(i);
            EXPECT_NE(copy->GetColumn(i), column);
            expected[i] = {column->GetMetadata()->GetSqlType(), Support::orvex_wstring(),
                           column->GetColumnMetadata()->m_length};
            column->GetName(expected[i].name);
        }
        original.reset();
        for (uint16_t i = 0; i < width; ++i) {
            SCOPED_TRACE(i);
            DSI::IColumn* column = copy->GetColumn(i);
            Support::orvex_wstring name;
            column->GetName(name);
            EXPECT_EQ(column->GetMetadata()->GetSqlType(), expected[i].sqlType);
            EXPECT_EQ(name, expected[i].name);
            EXPECT_EQ(column->GetColumnMetadata()->m_length, expected[i].length);
        }
        EXPECT_THROW(copy->GetColumn(width), SEInvalidArgumentException);
    }
}

// Every attribute a reader asks of a union column comes from that column's own record and type, so
// that a write through its record is what it then answers, in the original and its clone alike.
TEST(AEUnion, ColumnsAnswerFromTheirOwnRecords) {
    AEUnion original(UnionTestRow({Testing::TextLiteral(u"abc")}),
                     UnionTestRow({Testing::TextLiteral(u"de")}), true);
    DSI::DSIColumnMetadata* record = original.GetColumn(0)->GetColumnMetadata();
    record->m_name = u"n";
    record->m_label = u"l";
    record->m_tableName = u"t";
    record->m_schemaName = u"s";
    record->m_catalogName = u"c";
    record->m_nullable = 0;
    record->m_searchable = 1;
    record->m_updatable = 2;
    record->m_collatingCoercibility = 3;
    record->m_length = 7;
    record->m_isAutoUnique = true;
    record->m_isCaseSensitive = true;
    record->m_isUnnamed = true;
    record->m_isSortable = false;
    AutoPtr<AEUnion> copy(original.Clone());
    for (AEUnion* node : {&original, copy.get()}) {
        SCOPED_TRACE(node == &original ? "original" : "clone");
        DSI::IColumn* column = node->GetColumn(0);
        Support::orvex_wstring label, name, table, schema, catalog;
        column->GetLabel(label);
        column->GetName(name);
        column->GetTableName(table);
        column->GetSchemaName(schema);
        column->GetCatalogName(catalog);
        EXPECT_EQ(label + name + table + schema + catalog, Support::orvex_wstring(u"lntsc"));
        EXPECT_EQ(column->IsNullable(), 0);
        EXPECT_EQ(column->GetSearchable(), 1);
        EXPECT_EQ(column->GetUpdatable(), 2);
        EXPECT_EQ(column->GetCollatingCoercibility(), 3);
        EXPECT_EQ(column->GetColumnSize(), column->GetMetadata()->GetColumnSize(7));
        EXPECT_TRUE(column->IsAutoUnique());
        EXPECT_TRUE(column->IsCaseSensitive());
        EXPECT_TRUE(column->IsUnnamed());
        EXPECT_FALSE(column->IsSortable());
        EXPECT_EQ(column->GetCollatingSequence(), &column->GetColumnMetadata()->m_collation);
        DSI::Testing::RecordingLogger trace(Support::LOG_TRACE);
        column->LogColumn(&trace);
        ASSERT_EQ(trace.Lines().size(), 3u);
        EXPECT_EQ(trace.Lines()[1], "DSIColumn::LogColumn: \tName: n");
        EXPECT_EQ(trace.Lines()[2].rfind("DSIColumn::LogColumn: \tType: SQL_", 0), 0u);
    }
}

}  // namespace
}  // namespace Orvex::SQLEngine
