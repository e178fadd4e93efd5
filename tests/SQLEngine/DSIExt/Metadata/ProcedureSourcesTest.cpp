#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "DSI/BadColumnException.h"
#include "DSI/DSIException.h"
#include "DSI/DSIResults.h"
#include "DSI/DSIRowCountResult.h"
#include "DSI/MetadataColumnTag.h"
#include "SQLEngine/AETree/SEInvalidArgumentException.h"
#include "SQLEngine/AETree/SESqlEngineException.h"
#include "SQLEngine/DSIExt/Metadata/DSIExtProcedureColumnsMetadataSource.h"
#include "SQLEngine/DSIExt/Metadata/DSIExtProceduresMetadataSource.h"
#include "Support/Variant.h"
#include "tests/DSI/ColumnBuilder.h"
#include "tests/DSI/RecordingLogger.h"
#include "tests/SQLEngine/AETree/AETreeTestSupport.h"
#include "tests/SQLEngine/DSIExt/ErrorExpectations.h"
#include "tests/SQLEngine/DSIExt/ExecutorTestSupport.h"
#include "tests/SQLEngine/DSIExt/Metadata/CatalogResultRows.h"
#include "tests/SQLEngine/DSIExt/TestDataEngine.h"

namespace Orvex::SQLEngine {
namespace {

using Support::orvex_wstring;
namespace PT = DSI::Testing;

// One parameter: kind, SQL type, length, precision, scale, nullability and position in the list.
struct ProcedureParameterSpec {
    const char16_t* name;
    int16_t kind;
    int16_t sqlType;
    uint32_t length;
    int16_t precision;
    int16_t scale;
    int16_t nullable;
    uint16_t index;
};

// A result set the procedure declares: columns, no rows.
class DeclaredResultSet : public Testing::TestTable {
public:
    using Testing::TestTable::TestTable;
    int32_t GetResultType() override { return DSI::RESULT_TYPE_ROW_SET; }
};

class CatalogProcedure : public DSIExtProcedure {
public:
    CatalogProcedure(const char16_t* name, const std::vector<ProcedureParameterSpec>& parameters)
        : DSIExtProcedure(orvex_wstring(u"db"), orvex_wstring(u"s"), orvex_wstring(name)) {
        for (const ProcedureParameterSpec& spec : parameters) {
            Support::AutoPtr<DSIExtParameterDescription> parameter(new DSIExtParameterDescription());
            parameter->m_name = orvex_wstring(spec.name);
            parameter->m_isUnnamed = false;
            parameter->m_kind = spec.kind;
            parameter->m_parameterIndex = spec.index;
            parameter->m_nullable = spec.nullable;
            parameter->m_type = Support::SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(
                spec.sqlType, false, 0);
            if (spec.length != 0) {
                parameter->m_type->SetLengthOrIntervalPrecision(spec.length);
            }
            if (spec.precision != 0) {
                parameter->m_type->SetPrecision(spec.precision);
            }
            parameter->m_type->SetScale(spec.scale);
            m_parameters.push_back(std::move(parameter));
        }
    }

    // A row count between the result sets shows that only result sets contribute columns.
    void AddRowCount() { m_results.AddResult(Support::AutoPtr<DSI::IResult>(new DSI::DSIRowCountResult(3))); }
    void AddResultSet(Support::AutoPtr<DSI::DSIResultSetColumns> columns) {
        m_results.AddResult(
            Support::AutoPtr<DSI::IResult>(new DeclaredResultSet(u"db", u"s", u"r", std::move(columns))));
        m_hasResults = true;
    }

    void Execute(const std::vector<DSIExtParameterValue*>&) override {}
    const std::vector<Support::AutoPtr<DSIExtParameterDescription>>* GetParameters() override {
        return m_parameters.empty() ? nullptr : &m_parameters;
    }

protected:
    DSI::IResults* CreateResults() override { return m_hasResults ? &m_results : nullptr; }

private:
    std::vector<Support::AutoPtr<DSIExtParameterDescription>> m_parameters;
    DSI::DSIResults m_results;
    bool m_hasResults = false;
};

Support::AutoPtr<DSI::DSIResultSetColumns> DeclaredColumns(
    std::vector<std::pair<const char16_t*, int16_t>> columns, int16_t timestampPrecision = 0) {
    Support::AutoPtr<DSI::DSIResultSetColumns> set(new DSI::DSIResultSetColumns());
    for (const auto& [name, sqlType] : columns) {
        Support::AutoPtr<DSI::DSIResultSetColumn> column = PT::MakeColumn(sqlType, name);
        if (sqlType == PT::kTypeTimestamp && timestampPrecision != 0) {
            column->GetMetadata()->SetPrecision(timestampPrecision);
        }
        column->GetColumnMetadata()->m_nullable = 1;
        set->AddColumn(std::move(column));
    }
    return set;
}

class ProcedureSources : public testing::Test {
protected:
    ProcedureSources() {
        m_test.Set(96, Support::AttributeData::MakeNewWString(orvex_wstring(u"procedure")));
        m_test.Set(97, Support::AttributeData::MakeNewWString(orvex_wstring(u"Y")));
        m_test.Statement().warnings = &m_warnings;
        m_test.Statement().log = &m_log;
    }

    Support::SharedPtr<CatalogProcedure> Add(const char16_t* name,
                                             const std::vector<ProcedureParameterSpec>& parameters) {
        Support::SharedPtr<CatalogProcedure> procedure(new CatalogProcedure(name, parameters));
        m_test.Engine().AddProcedure(procedure);
        return procedure;
    }

    std::vector<std::string> Rows(DSI::MetadataTableID id, std::vector<Support::Variant> arguments,
                                  const std::vector<uint16_t>& columns) {
        Support::AutoPtr<DSI::IResult> result = m_test.Engine().CreateCatalogResult(
            id, arguments, orvex_wstring(u"\\"), orvex_wstring(u"\""), false);
        return Testing::ResultRows(*result, columns);
    }

    Testing::TestEngine m_test;
    Testing::WarningCollector m_warnings;
    PT::RecordingLogger m_log{Support::LOG_WARNING};
};

// A procedure whose first parameter is a return value is a function; the counts are never known.
TEST_F(ProcedureSources, ProceduresAreSortedTypedAndFilteredByPattern) {
    Add(u"zproc", {{u"a", 1, PT::kInteger, 0, 0, 0, 1, 0}});
    Add(u"func", {{u"ret", 5, PT::kInteger, 0, 0, 0, 0, 0}});
    Add(u"bare", {});
    Add(u"other", {});
    EXPECT_EQ(Rows(DSI::DSI_PROCEDURES_METADATA, std::vector<Support::Variant>(3), {0, 1, 2, 3, 4, 5, 6, 7}),
              (std::vector<std::string>{"db|s|bare|-1|-1|-1|-|1", "db|s|func|-1|-1|-1|-|2",
                                        "db|s|other|-1|-1|-1|-|1", "db|s|zproc|-1|-1|-1|-|1"}));
    EXPECT_EQ(Rows(DSI::DSI_PROCEDURES_METADATA,
                   {Support::Variant(), Support::Variant(), Support::Variant("_proc")}, {2}),
              std::vector<std::string>{"zproc"});
    EXPECT_EQ(
        Rows(DSI::DSI_PROCEDURE_COLUMNS_METADATA,
             {Support::Variant(), Support::Variant(), Support::Variant("f%"), Support::Variant()}, {2, 3}),
        std::vector<std::string>{"func|ret"});
}

TEST_F(ProcedureSources, ProcedureTypeOfAProcedureThatCannotBeOpened) {
    Add(u"p", {});
    DSIExtProceduresMetadataSource source({}, m_test.Engine().CreateMetadataHelper(), &m_test.Engine());
    ASSERT_TRUE(source.Move(DSI::FETCH_NEXT, 0));
    m_test.Engine().m_onOpen = [](const orvex_wstring&) {
        throw SESqlEngineException(static_cast<Support::DiagState>(63), orvex_wstring(u"ProcNotFound"), -1,
                                   -1);
    };
    EXPECT_THROW(source.GetMetadata(DSI::DSI_PROCEDURE_TYPE, nullptr, 0, -1), SESqlEngineException);
    Testing::ExpectError<DSI::DSIException>([&] { source.Move(DSI::FETCH_PRIOR, 0); },
                                            "ResultSetTraverseDirNotSupported", {"3"});
    Testing::ExpectError<DSI::BadColumnException>([&] { source.GetMetadata(10, nullptr, 0, -1); },
                                                  "InvalidColumnNum", {"10"});
    EXPECT_FALSE(source.Move(DSI::FETCH_NEXT, 0));
    Testing::ExpectError<SEInvalidArgumentException>(
        [&] { DSIExtProceduresMetadataSource s({}, m_test.Engine().CreateMetadataHelper(), nullptr); },
        "InvalidArgument", {"Metadata\\DSIExtProceduresMetadataSource", "34"});
    Testing::ExpectError<SEInvalidArgumentException>(
        [&] { DSIExtProcedureColumnsMetadataSource s({}, m_test.Engine().CreateMetadataHelper(), nullptr); },
        "InvalidArgument", {"Metadata\\DSIExtProcedureColumnsMetadataSource", "48"});
}

// Parameters in order, then the columns of each declared result set; the radix and digits follow
// SQLColumns so that one type reads the same in both.
TEST_F(ProcedureSources, ProcedureColumnsParametersThenResultSetColumns) {
    Support::SharedPtr<CatalogProcedure> func =
        Add(u"f", {{u"P0", 5, PT::kInteger, 0, 0, 0, 1, 0},
                   {u"P1", 1, PT::kVarChar, 20, 0, 0, 1, 1},
                   {u"P2", 2, 3, 0, 10, 2, 2, 2},
                   {u"P3", 4, PT::kIntervalDayToSecond, 2, 3, 0, 1, 3}});
    func->AddRowCount();
    func->AddResultSet(DeclaredColumns({{u"ID", PT::kInteger}, {u"TS", PT::kTypeTimestamp}}, 6));
    func->AddResultSet(DeclaredColumns({{u"W", -9}, {u"D", PT::kDouble}}));
    Add(u"p", {{u"A", 1, PT::kInteger, 0, 0, 0, 0, 0}, {u"B", 4, PT::kTypeTimestamp, 0, 3, 0, 1, 1}});
    Add(u"empty", {});
    // PROCEDURE_NAME, COLUMN_NAME, COLUMN_TYPE, DATA_TYPE, TYPE_NAME, COLUMN_SIZE, BUFFER_LENGTH,
    // DECIMAL_DIGITS, NUM_PREC_RADIX, NULLABLE, REMARKS, COLUMN_DEF, SQL_DATA_TYPE, SQL_DATETIME_SUB,
    // CHAR_OCTET_LENGTH, ORDINAL_POSITION, IS_NULLABLE, IS RESULT SET COLUMN, USER_DATA_TYPE.
    // Columns of different result sets at one position may come in either order: compared as sets.
    std::vector<std::string> rows =
        Rows(DSI::DSI_PROCEDURE_COLUMNS_METADATA, std::vector<Support::Variant>(4),
             {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20});
    std::vector<std::string> expected{
        "f|P0|5|4|INTEGER|10|4|0|10|0|-|-|4|-|-|0|NO|0|0",
        "f|P1|1|12|VARCHAR|20|20|-|-|1|-|-|12|-|20|1|YES|0|0",
        "f|P2|2|3|DECIMAL|10|12|2|10|2|-|-|3|-|-|2||0|0",
        "f|P3|4|110|INTERVAL DAY TO SECOND|15|34|3|-|1|-|-|10|10|-|3|YES|0|0",
        "f|ID|3|4|INTEGER|10|4|0|10|1|-|-|4|-|-|1|YES|1|0",
        "f|TS|3|93|TIMESTAMP|26|16|6|-|1|-|-|9|3|-|2|YES|1|0",
        "f|W|3|-9|SQL_WVARCHAR|0|0|-|-|1|-|-|-9|-|0|1|YES|1|0",
        "f|D|3|8|DOUBLE|15|8|-|10|1|-|-|8|-|-|2|YES|1|0",
        "p|A|1|4|INTEGER|10|4|0|10|0|-|-|4|-|-|1|NO|0|0",
        "p|B|4|93|TIMESTAMP|23|16|3|-|1|-|-|9|3|-|2|YES|0|0",
    };
    std::sort(rows.begin(), rows.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(m_test.Engine().m_typeInfoReads, 1);
}

// A procedure that cannot be described is left out with one warning; the next one follows. A cancel or
// a lost connection fails the whole call.
TEST_F(ProcedureSources, OnlyAProcedureThatCannotBeDescribedIsSkipped) {
    for (const char16_t* name : {u"bad1", u"ok", u"bad2"}) {
        Add(name, {{u"A", 1, PT::kInteger, 0, 0, 0, 1, 0}});
    }
    struct SkipCase {
        int32_t diagState;
        bool endsTheCall;
    };
    for (SkipCase c : {SkipCase{63, false}, SkipCase{68, true}, SkipCase{26, true}}) {
        SCOPED_TRACE(c.diagState);
        m_warnings.m_warnings.clear();
        m_test.Engine().m_onOpen = [&](const orvex_wstring& name) {
            if (name.GetAsWString().rfind(u"bad", 0) == 0) {
                throw SESqlEngineException(static_cast<Support::DiagState>(c.diagState),
                                           orvex_wstring(u"ProcNotFound"), -1, -1);
            }
        };
        if (c.endsTheCall) {
            EXPECT_THROW(Rows(DSI::DSI_PROCEDURE_COLUMNS_METADATA, std::vector<Support::Variant>(4), {2}),
                         SESqlEngineException);
            continue;
        }
        EXPECT_EQ(Rows(DSI::DSI_PROCEDURE_COLUMNS_METADATA, std::vector<Support::Variant>(4), {2, 3}),
                  std::vector<std::string>{"ok|A"});
        ASSERT_EQ(m_warnings.m_warnings.size(), 1u);
        EXPECT_EQ(m_warnings.m_warnings[0].key, "CatalogObjectSkipped");
    }
}

TEST_F(ProcedureSources, RefusedWhenTheConnectionHasNoProcedures) {
    m_test.Set(97, Support::AttributeData::MakeNewWString(orvex_wstring(u"N")));
    for (DSI::MetadataTableID id : {DSI::DSI_PROCEDURES_METADATA, DSI::DSI_PROCEDURE_COLUMNS_METADATA}) {
        Testing::ExpectError<DSI::DSIException>([&] { m_test.Engine().CreateMetadataSource(id, {}); },
                                                "FuncNotSupported", {});
    }
}

}  // namespace
}  // namespace Orvex::SQLEngine
