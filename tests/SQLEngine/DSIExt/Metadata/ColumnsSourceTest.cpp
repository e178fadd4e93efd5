#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DSI/BadColumnException.h"
#include "DSI/DSIException.h"
#include "DSI/MetadataColumnTag.h"
#include "SQLEngine/AETree/SEInvalidArgumentException.h"
#include "SQLEngine/AETree/SESqlEngineException.h"
#include "SQLEngine/DSIExt/Metadata/DSIExtColumnsMetadataSource.h"
#include "Support/Variant.h"
#include "tests/DSI/ColumnBuilder.h"
#include "tests/DSI/RecordingLogger.h"
#include "tests/SQLEngine/DSIExt/ErrorExpectations.h"
#include "tests/SQLEngine/DSIExt/ExecutorTestSupport.h"
#include "tests/SQLEngine/DSIExt/Metadata/CatalogResultRows.h"
#include "tests/SQLEngine/DSIExt/TestDataEngine.h"

namespace Orvex::SQLEngine {
namespace {

using Support::orvex_wstring;
namespace DT = DSI::Testing;

struct ColumnCase {
    int16_t sqlType;
    const char16_t* name;
    uint32_t length;
    int16_t precision;
    int16_t scale;
    int16_t variant;
    int32_t nullable;
    // Wide columns: the stored encoding, which the test process does not fix.
    Support::EncodingType encoding = Support::ENC_UTF16_LE;
};

Support::SharedPtr<DSIExtResultSet> MakeTypedTable(const char16_t* name, std::vector<ColumnCase> cases) {
    Support::AutoPtr<DSI::DSIResultSetColumns> columns(new DSI::DSIResultSetColumns());
    for (const ColumnCase& c : cases) {
        Support::AutoPtr<DSI::DSIResultSetColumn> column = DT::MakeColumn(c.sqlType, c.name, c.length);
        if (c.precision != 0) {
            column->GetMetadata()->SetPrecision(c.precision);
        }
        column->GetMetadata()->SetScale(c.scale);
        column->GetMetadata()->SetTypeVariant(c.variant);
        column->GetColumnMetadata()->m_nullable = c.nullable;
        if (c.sqlType == DT::kWVarChar) {
            column->GetMetadata()->SetEncoding(c.encoding);
        }
        columns->AddColumn(std::move(column));
    }
    return Support::SharedPtr<DSIExtResultSet>(new Testing::TestTable(u"db", u"s", name, std::move(columns)));
}

class ColumnsSource : public testing::Test {
protected:
    ColumnsSource() {
        m_test.Engine().SetTypeNames({{u"INTEGER", 4},
                                      {u"VARCHAR", 12, 1},
                                      {u"STRING", 12, 0},
                                      {u"DECIMAL", 3},
                                      {u"DOUBLE", 8},
                                      {u"BIGINT", -5},
                                      {u"TIMESTAMP", 93},
                                      {u"INTERVAL DAY TO SECOND", 110},
                                      {u"BINARY", -2}});
        m_test.Statement().warnings = &m_warnings;
        m_test.Statement().log = &m_log;
    }

    // SQLColumns through the engine, as the application gets it.
    std::vector<std::string> Columns(const std::vector<uint16_t>& columns) {
        Support::AutoPtr<DSI::IResult> result =
            m_test.Engine().CreateCatalogResult(DSI::DSI_COLUMNS_METADATA, std::vector<Support::Variant>(4),
                                                orvex_wstring(u"\\"), orvex_wstring(u"\""), false);
        return Testing::ResultRows(*result, columns);
    }

    Testing::TestEngine m_test;
    Testing::WarningCollector m_warnings;
    DT::RecordingLogger m_log{Support::LOG_WARNING};
};

// One column per type family; the type names are the data source's own, by type and variant.
TEST_F(ColumnsSource, RowsPerTypeFamilyInTableAndPositionOrder) {
    m_test.Engine().AddTable(MakeTypedTable(u"T2", {{DT::kInteger, u"A", 0, 0, 0, 0, 1}}));
    m_test.Engine().AddTable(
        MakeTypedTable(u"T1", {{DT::kInteger, u"ID", 0, 0, 0, 0, 0},
                               {DT::kVarChar, u"V", 100, 0, 0, 1, 1},
                               {DT::kVarChar, u"S", 100, 0, 0, 0, 2},
                               {DT::kWVarChar, u"W", 100, 0, 0, 0, 1},
                               {DT::kWVarChar, u"W4", 100, 0, 0, 0, 1, Support::ENC_UTF32_LE},
                               {3, u"D", 0, 10, 2, 0, 1},
                               {DT::kDouble, u"F", 0, 0, 0, 0, 1},
                               {DT::kBigInt, u"B", 0, 0, 0, 0, 1},
                               {DT::kTypeTimestamp, u"TS", 0, 6, 0, 0, 1},
                               {DT::kGuid, u"G", 0, 0, 0, 0, 1},
                               {DT::kIntervalDayToSecond, u"IV", 2, 3, 0, 0, 1},
                               {DT::kBinary, u"BIN", 16, 0, 0, 0, 1},
                               {107, u"YM", 2, 0, 0, 0, 1}}));
    // TABLE_NAME, COLUMN_NAME, DATA_TYPE, TYPE_NAME, COLUMN_SIZE, BUFFER_LENGTH, DECIMAL_DIGITS,
    // NUM_PREC_RADIX, NULLABLE, REMARKS, SQL_DATA_TYPE, SQL_DATETIME_SUB, CHAR_OCTET_LENGTH,
    // ORDINAL_POSITION, IS_NULLABLE, USER_DATA_TYPE.
    EXPECT_EQ(Columns({2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18}),
              (std::vector<std::string>{
                  "T1|ID|4|INTEGER|10|4|0|10|0|-|4|-|-|1|NO|0",
                  "T1|V|12|VARCHAR|100|100|-|-|1|-|12|-|100|2|YES|1",
                  "T1|S|12|STRING|100|100|-|-|2|-|12|-|100|3||0",
                  "T1|W|-9|SQL_WVARCHAR|100|200|-|-|1|-|-9|-|200|4|YES|0",
                  "T1|W4|-9|SQL_WVARCHAR|100|400|-|-|1|-|-9|-|200|5|YES|0",
                  "T1|D|3|DECIMAL|10|12|2|10|1|-|3|-|-|6|YES|0",
                  "T1|F|8|DOUBLE|15|8|-|10|1|-|8|-|-|7|YES|0",
                  "T1|B|-5|BIGINT|19|8|0|10|1|-|-5|-|-|8|YES|0",
                  "T1|TS|93|TIMESTAMP|26|16|6|-|1|-|9|3|-|9|YES|0",
                  "T1|G|-11|SQL_GUID|36|16|-|-|1|-|-11|-|-|10|YES|0",
                  "T1|IV|110|INTERVAL DAY TO SECOND|15|34|3|-|1|-|10|10|-|11|YES|0",
                  "T1|BIN|-2|BINARY|16|16|-|-|1|-|-2|-|16|12|YES|0",
                  "T1|YM|107|SQL_INTERVAL_YEAR_TO_MONTH|5|34|-|-|1|-|10|7|-|13|YES|0",
                  "T2|A|4|INTEGER|10|4|0|10|1|-|4|-|-|1|YES|0",
              }));
    EXPECT_EQ(m_test.Engine().m_typeInfoReads, 1);
    EXPECT_TRUE(m_warnings.m_warnings.empty());
}

// A table that cannot be described is left out with one warning and a log line per table; a cancel
// or a lost connection fails the whole call.
TEST_F(ColumnsSource, OnlyATableThatCannotBeDescribedIsSkipped) {
    for (const char16_t* name : {u"bad1", u"ok", u"bad2"}) {
        m_test.Engine().AddTable(MakeTypedTable(name, {{DT::kInteger, u"A", 0, 0, 0, 0, 1}}));
    }
    struct Case {
        int32_t diagState;
        bool endsTheCall;
    };
    for (Case c : {Case{63, false}, Case{18, false}, Case{68, true}, Case{26, true}, Case{21, true},
                   Case{102, true}, Case{64, true}}) {
        SCOPED_TRACE(c.diagState);
        m_warnings.m_warnings.clear();
        m_test.Engine().m_onOpen = [&](const orvex_wstring& table) {
            if (table.GetAsWString().rfind(u"bad", 0) == 0) {
                throw SESqlEngineException(static_cast<Support::DiagState>(c.diagState),
                                           orvex_wstring(u"TableNotFound"), -1, -1);
            }
        };
        if (c.endsTheCall) {
            EXPECT_THROW(Columns({2}), SESqlEngineException);
            continue;
        }
        EXPECT_EQ(Columns({2, 3}), std::vector<std::string>{"ok|A"});
        ASSERT_EQ(m_warnings.m_warnings.size(), 1u);
        EXPECT_EQ(m_warnings.m_warnings[0].key, "CatalogObjectSkipped");
    }
    const std::vector<std::string> lines = m_log.Lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0],
              "DSIExtColumnsMetadataSource::Move: Skipped db.s.bad1, which cannot be described: "
              "TableNotFound");
}

TEST_F(ColumnsSource, EmptyTablesAndRefusals) {
    m_test.Engine().AddTable(MakeTypedTable(u"empty", {}));
    m_test.Engine().AddTable(MakeTypedTable(u"one", {{DT::kInteger, u"A", 0, 0, 0, 0, 1}}));
    DSIExtColumnsMetadataSource source({}, m_test.Engine().CreateMetadataHelper(), &m_test.Engine());
    Testing::ExpectError<DSI::DSIException>([&] { source.Move(DSI::FETCH_FIRST, 0); },
                                            "ResultSetTraverseDirNotSupported", {"0"});
    ASSERT_TRUE(source.Move(DSI::FETCH_NEXT, 0));
    Testing::ExpectError<DSI::BadColumnException>([&] { source.GetMetadata(3, nullptr, 0, -1); },
                                                  "InvalidColumnNum", {"3"});
    EXPECT_FALSE(source.Move(DSI::FETCH_NEXT, 0));
    source.CloseCursor();
    EXPECT_FALSE(source.Move(DSI::FETCH_NEXT, 0));
    Testing::ExpectError<SEInvalidArgumentException>(
        [&] { DSIExtColumnsMetadataSource s({}, m_test.Engine().CreateMetadataHelper(), nullptr); },
        "InvalidArgument", {"Metadata\\DSIExtColumnsMetadataSource", "45"});
}

}  // namespace
}  // namespace Orvex::SQLEngine
