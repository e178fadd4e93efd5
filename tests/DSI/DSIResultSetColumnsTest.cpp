#include "DSI/DSIResultSetColumns.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DSI/BadColumnException.h"
#include "DSI/ColumnBuilder.h"
#include "DSI/DSIMetadataColumn.h"
#include "DSI/IColumn.h"
#include "DSI/RecordingLogger.h"
#include "Support/orvex_wstring.h"

namespace Orvex::DSI {
namespace {

using Support::AutoPtr;
using Support::orvex_wstring;
using Testing::MakeColumn;
using Testing::RecordingLogger;

orvex_wstring DSIResultSetColumnsNameOf(IColumn* in_column) {
    orvex_wstring name;
    in_column->GetName(name);
    return name;
}

void ExpectBadColumn(const std::function<void()>& in_call, const char16_t* in_key, const char16_t* in_param) {
    try {
        in_call();
        ADD_FAILURE() << "no exception";
    } catch (const BadColumnException& e) {
        EXPECT_EQ(e.GetMessageKeyOrText(), orvex_wstring(in_key));
        ASSERT_EQ(e.GetMessageParams().size(), 1u);
        EXPECT_EQ(e.GetMessageParams()[0], orvex_wstring(in_param));
        EXPECT_EQ(e.GetRowNumber(), -1);
        EXPECT_EQ(e.GetColumnNumber(), -1);
    }
}

TEST(DSIColumnMetadata, DefaultRecord) {
    const DSIColumnMetadata record;
    EXPECT_TRUE(record.m_label.IsNull());
    for (const orvex_wstring* name :
         {&record.m_name, &record.m_tableName, &record.m_schemaName, &record.m_catalogName}) {
        EXPECT_FALSE(name->IsNull());
        EXPECT_EQ(name->GetLength(), 0);
    }
    EXPECT_EQ(record.m_nullable, 2);
    EXPECT_EQ(record.m_searchable, 3);
    EXPECT_EQ(record.m_updatable, 0);
    EXPECT_EQ(record.m_collatingCoercibility, 2);
    EXPECT_TRUE(record.m_isUnnamed);
    EXPECT_TRUE(record.m_isSortable);
    EXPECT_EQ(record.m_collation.GetLanguage(), "en");
    EXPECT_TRUE(record.m_collation.m_isCaseSensitive);
    EXPECT_FALSE(record.m_collation.m_isKanaSensitive);
}

TEST(DSIColumn, AnswersFromItsRecordAndType) {
    AutoPtr<DSIResultSetColumn> column = MakeColumn(Testing::kVarChar, u"city", 40);
    DSIColumnMetadata& record = *column->GetColumnMetadata();
    record.m_tableName = u"t";
    record.m_schemaName = u"s";
    record.m_catalogName = u"c";
    record.m_nullable = 1;
    record.m_searchable = 2;
    record.m_updatable = 1;
    record.m_collation.SetLanguage("de");

    orvex_wstring text;
    column->GetCatalogName(text);
    EXPECT_EQ(text, orvex_wstring(u"c"));
    column->GetSchemaName(text);
    EXPECT_EQ(text, orvex_wstring(u"s"));
    column->GetTableName(text);
    EXPECT_EQ(text, orvex_wstring(u"t"));
    column->GetLabel(text);
    EXPECT_TRUE(text.IsNull());
    EXPECT_EQ(column->GetColumnSize(), 40u);
    EXPECT_EQ(column->IsNullable(), 1);
    EXPECT_EQ(column->GetSearchable(), 2);
    EXPECT_EQ(column->GetUpdatable(), 1);
    EXPECT_EQ(column->GetCollatingSequence()->GetLanguage(), "de");
    EXPECT_EQ(column->GetMetadata()->GetSqlType(), Testing::kVarChar);
}

TEST(DSIMetadataColumn, CarriesTagAndDataKind) {
    AutoPtr<Support::SqlTypeMetadata> type =
        Support::SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(Testing::kSmallInt, false, 0);
    DSIMetadataColumn column(std::move(type), AutoPtr<DSIColumnMetadata>(new DSIColumnMetadata()), 17, 201);
    EXPECT_EQ(column.GetColumnTag(), 17);
    EXPECT_EQ(column.GetColumnDataKind(), 201);
}

class ThreeColumns : public ::testing::Test {
protected:
    void SetUp() override {
        m_columns.AddColumn(MakeColumn(Testing::kInteger, u"id"));
        m_columns.AddColumn(MakeColumn(Testing::kVarChar, u"Name", 20));
        m_columns.AddColumn(MakeColumn(Testing::kVarChar, u"name", 20));
    }

    DSIResultSetColumns m_columns;
};

TEST_F(ThreeColumns, LooksUpByIndexAndExactName) {
    EXPECT_EQ(m_columns.GetColumnCount(), 3);
    EXPECT_EQ(DSIResultSetColumnsNameOf(m_columns.GetColumn(2)), orvex_wstring(u"name"));
    EXPECT_EQ(m_columns.FindColumn(orvex_wstring(u"name")), m_columns.GetColumn(2));
    EXPECT_EQ(m_columns.FindColumn(std::string("Name")), m_columns.GetColumn(1));
    ExpectBadColumn([&] { m_columns.GetColumn(3); }, u"InvalidColumnNum", u"3");
    ExpectBadColumn([&] { m_columns.FindColumn(orvex_wstring(u"NAME")); }, u"InvalidColumnName", u"NAME");
}

TEST_F(ThreeColumns, InsertsAndDetaches) {
    m_columns.InsertColumn(MakeColumn(Testing::kInteger, u"first"), 0);
    m_columns.InsertColumn(MakeColumn(Testing::kInteger, u"last"), 65535);
    EXPECT_EQ(DSIResultSetColumnsNameOf(m_columns.GetColumn(0)), orvex_wstring(u"first"));
    EXPECT_EQ(DSIResultSetColumnsNameOf(m_columns.GetColumn(4)), orvex_wstring(u"last"));

    AutoPtr<IColumn> detached = m_columns.DetachColumn(orvex_wstring(u"id"));
    EXPECT_EQ(DSIResultSetColumnsNameOf(detached.get()), orvex_wstring(u"id"));
    EXPECT_EQ(m_columns.GetColumnCount(), 4);
    detached = m_columns.DetachColumn(uint16_t{0});
    EXPECT_EQ(DSIResultSetColumnsNameOf(detached.get()), orvex_wstring(u"first"));

    ExpectBadColumn([&] { m_columns.DetachColumn(uint16_t{3}); }, u"InvalidColumnNum", u"3");
    ExpectBadColumn([&] { m_columns.DetachColumn(std::string("id")); }, u"InvalidColumnName", u"id");
    EXPECT_EQ(m_columns.GetColumnCount(), 3);
}

TEST_F(ThreeColumns, LogsEveryColumnAtTraceOnly) {
    m_columns.GetColumn(0)->GetColumnMetadata()->m_name = u"%s%n";
    RecordingLogger quiet(Support::LOG_DEBUG);
    m_columns.LogColumns(&quiet);
    EXPECT_TRUE(quiet.Lines().empty());

    RecordingLogger trace(Support::LOG_TRACE);
    m_columns.LogColumns(&trace);
    const std::vector<std::string>& lines = trace.Lines();
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0], "DSIResultSetColumns::LogColumns: +++++ enter +++++");
    EXPECT_EQ(lines[1], "DSIColumn::LogColumn: +++++ enter +++++");
    // A name from data is written as it stands, never read as a format.
    EXPECT_EQ(lines[2], "DSIColumn::LogColumn: \tName: %s%n");
    EXPECT_EQ(lines[3], "DSIColumn::LogColumn: \tType: SQL_INTEGER");
    EXPECT_EQ(lines[9], "DSIColumn::LogColumn: \tType: SQL_VARCHAR");
}

}  // namespace
}  // namespace Orvex::DSI
