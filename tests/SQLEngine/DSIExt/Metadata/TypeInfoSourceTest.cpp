#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DSI/IResult.h"
#include "DSI/MetadataColumnTag.h"
#include "SQLEngine/AETree/SEInvalidArgumentException.h"
#include "SQLEngine/DSIExt/Metadata/DSIExtTypeInfoMetadataSource.h"
#include "Support/InvalidOperationException.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "tests/SQLEngine/DSIExt/ErrorExpectations.h"

namespace Orvex::SQLEngine {
namespace {

// Answers PrepareType through a function; registered user data types become "USER<code>" rows.
class ScriptedTypes : public DSIExtTypeInfoMetadataSource {
public:
    ScriptedTypes(bool isOdbc3, std::function<int(TypeInfoRow&)> prepare, bool userTypes = true)
        : DSIExtTypeInfoMetadataSource({}, isOdbc3), m_prepare(std::move(prepare)), m_userTypes(userTypes) {}

protected:
    int PrepareType(TypeInfoRow& io_row) override { return m_prepare(io_row); }
    void InitializeUserDataType(int16_t code, TypeInfoRow& io_row) override {
        if (!m_userTypes) {
            DSIExtTypeInfoMetadataSource::InitializeUserDataType(code, io_row);
        }
        ResetTypeRow(io_row);
        io_row.sqlType = 12;
        io_row.userDataType = code;
        io_row.typeName = Support::orvex_wstring(u"USER");
    }

private:
    std::function<int(TypeInfoRow&)> m_prepare;
    bool m_userTypes;
};

// Each row's cells for the tags joined by "|", NULL as "-"; numbers are SMALLINT but COLUMN_SIZE.
std::vector<std::string> TypeInfoSourceRows(DSI::DSIMetadataSource& source, std::vector<int32_t> tags) {
    auto& types = Support::SqlTypeMetadataFactory::GetInstance();
    Support::AutoPtr<Support::SqlTypeMetadata> text = types.CreateNewSqlTypeMetadata(-9, false, 0);
    text->SetLengthOrIntervalPrecision(128);
    text->SetEncoding(Support::ENC_UTF16_LE);
    Support::AutoPtr<Support::SqlTypeMetadata> number = types.CreateNewSqlTypeMetadata(4, false, 0);
    auto& cells = Support::SqlDataFactory::GetInstance();
    Support::AutoPtr<Support::SqlData> textCell = cells.CreateNewSqlData(text.get());
    Support::AutoPtr<Support::SqlData> numberCell = cells.CreateNewSqlData(number.get());
    std::vector<std::string> rows;
    while (source.Move(DSI::FETCH_NEXT, 0)) {
        std::string row;
        for (int32_t tag : tags) {
            const bool isText = tag == DSI::DSI_TYPE_NAME || tag == DSI::DSI_LITERAL_PREFIX ||
                                tag == DSI::DSI_LITERAL_SUFFIX || tag == DSI::DSI_CREATE_PARAMS;
            Support::SqlData* cell = isText ? textCell.get() : numberCell.get();
            std::memset(cell->GetBuffer(), 0, 4);
            cell->SetNull(false);
            source.GetMetadata(tag, cell, 0, -1);
            std::string value = "-";
            if (cell->IsNull()) {
            } else if (isText) {
                value = Testing::Utf8(Support::orvex_wstring(
                    cell->GetBuffer(), static_cast<int32_t>(cell->GetLength()), Support::ENC_UTF16_LE));
            } else if (tag == DSI::DSI_COLUMN_SIZE) {
                int32_t n = 0;
                std::memcpy(&n, cell->GetBuffer(), sizeof(n));
                value = std::to_string(n);
            } else {
                int16_t n = 0;
                std::memcpy(&n, cell->GetBuffer(), sizeof(n));
                value = std::to_string(n);
            }
            row += (row.empty() ? "" : "|") + value;
        }
        rows.push_back(row);
    }
    return rows;
}

// 0 drops a type, 1 reports it, 2 reports it and asks again with the row as it was left; the user
// data types follow the standard ones even when the last standard types are dropped.
TEST(TypeInfoSource, PrepareTypeAnswersZeroOneAndTwo) {
    std::vector<std::string> secondCallSaw;
    ScriptedTypes source(true, [&](TypeInfoRow& row) {
        if (row.sqlType == 4) {
            return 1;
        }
        if (row.sqlType != 12) {
            return 0;
        }
        if (row.userDataType == 0) {
            row.userDataType = 1;
            return 2;
        }
        secondCallSaw.push_back(Testing::Utf8(row.typeName) + "/" + std::to_string(row.userDataType));
        row.typeName = Support::orvex_wstring(u"STRING");
        row.userDataType = 0;
        return 1;
    });
    source.AddUserDataType(7);
    EXPECT_EQ(TypeInfoSourceRows(source, {DSI::DSI_TYPE_NAME, DSI::DSI_DATA_TYPE, DSI::DSI_USER_DATA_TYPE}),
              (std::vector<std::string>{"INTEGER|4|0", "VARCHAR|12|1", "STRING|12|0", "USER|12|7"}));
    EXPECT_EQ(secondCallSaw, std::vector<std::string>{"VARCHAR/1"});
    EXPECT_FALSE(source.Move(DSI::FETCH_NEXT, 0));

    ScriptedTypes none(true, [](TypeInfoRow&) { return 0; });
    EXPECT_FALSE(none.Move(DSI::FETCH_NEXT, 0));
}

// The generic attributes, the date codes of both ODBC versions, and the cells that only some type
// families have.
TEST(TypeInfoSource, GenericRowsPerTypeFamily) {
    const std::vector<int32_t> tags = {
        DSI::DSI_TYPE_NAME,        DSI::DSI_DATA_TYPE,      DSI::DSI_COLUMN_SIZE,
        DSI::DSI_LITERAL_PREFIX,   DSI::DSI_LITERAL_SUFFIX, DSI::DSI_CREATE_PARAMS,
        DSI::DSI_CASE_SENSITIVE,   DSI::DSI_SEARCHABLE,     DSI::DSI_UNSIGNED_ATTRIBUTE,
        DSI::DSI_MINIMUM_SCALE,    DSI::DSI_MAXIMUM_SCALE,  DSI::DSI_SQL_DATA_TYPE,
        DSI::DSI_SQL_DATETIME_SUB, DSI::DSI_NUM_PREC_RADIX, DSI::DSI_INTERVAL_PRECISION};
    const std::vector<int16_t> wanted = {1, -2, -3, 3, 4, 93, 11, 110};
    auto only = [&](TypeInfoRow& row) {
        row.caseSensitive = true;  // ignored for binary types
        for (int16_t code : wanted) {
            if (code == row.sqlType) {
                return 1;
            }
        }
        return 0;
    };
    ScriptedTypes odbc3(true, only);
    EXPECT_EQ(TypeInfoSourceRows(odbc3, tags), (std::vector<std::string>{
                                                   "CHAR|1|255|'|'|LENGTH|1|3|-|-|-|1|-|-|-",
                                                   "BINARY|-2|512|0x|-|LENGTH|0|0|-|-|-|-2|-|-|-",
                                                   "DECIMAL|3|38|-|-|precision,scale|0|2|0|0|38|3|-|10|-",
                                                   "INTEGER|4|10|-|-|-|0|2|0|0|0|4|-|10|-",
                                                   "INTERVAL_DAY_TO_SECOND|110|18|-|-|-|0|2|-|-|-|10|10|-|2",
                                                   "TYPE_TIMESTAMP|93|29|'|'|-|0|3|-|0|0|9|3|-|-",
                                                   "VARBINARY|-3|32767|0x|-|max length|0|0|-|-|-|-3|-|-|-",
                                               }));
    ScriptedTypes odbc2(false,
                        [](TypeInfoRow& row) { return row.sqlType >= 9 && row.sqlType <= 11 ? 1 : 0; });
    EXPECT_EQ(TypeInfoSourceRows(odbc2, {DSI::DSI_TYPE_NAME, DSI::DSI_DATA_TYPE}),
              (std::vector<std::string>{"DATE|9", "TIME|10", "TIMESTAMP|11"}));
    ScriptedTypes all(true, [](TypeInfoRow&) { return 1; });
    EXPECT_EQ(TypeInfoSourceRows(all, {DSI::DSI_DATA_TYPE}).size(), 36u);
}

TEST(TypeInfoSource, ClosedSourcesAndRefusals) {
    ScriptedTypes source(
        true, [](TypeInfoRow&) { return 1; }, false);
    source.AddUserDataType(7);
    ASSERT_TRUE(source.Move(DSI::FETCH_NEXT, 0));
    source.CloseCursor();
    EXPECT_FALSE(source.Move(DSI::FETCH_NEXT, 0));

    ScriptedTypes base(
        true, [](TypeInfoRow&) { return 0; }, false);
    base.AddUserDataType(7);
    Testing::ExpectError<Support::InvalidOperationException>(
        [&] { base.Move(DSI::FETCH_NEXT, 0); }, "InvalidOperation",
        {"InitializeUserDataType", "Metadata\\DSIExtTypeInfoMetadataSource", "784"});
    TypeInfoRow row;
    Testing::ExpectError<SEInvalidArgumentException>(
        [&] { DSIExtTypeInfoMetadataSource::InitializeTypeRow(-12, row); }, "InvalidArgument",
        {"Metadata\\DSIExtTypeInfoMetadataSource", "772"});
}

}  // namespace
}  // namespace Orvex::SQLEngine
