// The statements that read, create and drop server tables: names always back-quoted, and the sizes
// the server accepts in CREATE TABLE.
#include <string>

#include <gtest/gtest.h>

#include "DSI/DSIResultSetColumn.h"
#include "DSI/DSIResultSetColumns.h"
#include "Driver/Core/SOConnectionSettings.h"
#include "Driver/Core/SOHiveResultSetUtilities.h"
#include "Driver/DataEngine/SOTable.h"
#include "Support/ErrorException.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SparkODBC {

namespace {

// One column of a table to create, as the engine's column factory describes it.
struct SOTableColumnSpec {
    const char* name;
    int16_t sqlType;
    const char* hiveName;
    int16_t variant;
    uint64_t length;
    int16_t precision;
    int16_t scale;
};

std::string SOTableCreateTextFor(const SOTableColumnSpec& spec, const SOConnectionSettings& settings,
                                 bool rowFormat = false, const char* modifier = nullptr) {
    DSI::DSIResultSetColumns columns;
    Support::AutoPtr<DSI::DSIResultSetColumn> column =
        SOHiveResultSetUtilities::CreateColumn("SPARK", "db", "t", spec.name, spec.sqlType, settings);
    Support::SqlTypeMetadata& type = *column->GetMetadata();
    type.SetTypeName(Support::orvex_wstring(spec.hiveName));
    type.SetTypeVariant(spec.variant);
    type.SetLengthOrIntervalPrecision(spec.length);
    if (spec.precision > 0) {
        type.SetPrecision(spec.precision);
        type.SetScale(spec.scale);
    }
    columns.AddColumn(std::move(column));
    return SOTable::MakeCreateTableText("db", "t", columns, settings, rowFormat, modifier);
}

struct SOTableCreateCase {
    const char* name;
    SOTableColumnSpec column;
    int32_t capabilityLevel;
    // Empty: refused with "InvalidVarcharColLenError".
    const char* expectedColumn;
};

const SOTableCreateCase kSOTableCreateCases[] = {
    {"LongestVarchar", {"v", 12, "VARCHAR", 1, 65355, 0, 0}, 4, "`v` VARCHAR(65355)"},
    {"VarcharOverTheLimit", {"v", 12, "VARCHAR", 1, 65356, 0, 0}, 4, ""},
    {"EmptyVarchar", {"v", 12, "VARCHAR", 1, 0, 0, 0}, 4, ""},
    {"StringHasNoLength", {"s", 12, "STRING", 0, 70000, 0, 0}, 4, "`s` STRING"},
    {"LongestChar", {"c", 1, "CHAR", 0, 255, 0, 0}, 4, "`c` CHAR(255)"},
    {"CharOverTheLimit", {"c", 1, "CHAR", 0, 256, 0, 0}, 4, ""},
    {"WidestDecimal", {"d", 3, "DECIMAL", 0, 0, 38, 38}, 4, "`d` DECIMAL(38, 38)"},
    {"DecimalTooWide", {"d", 3, "DECIMAL", 0, 0, 39, 2}, 4, ""},
    {"DecimalScaleAbovePrecision", {"d", 3, "DECIMAL", 0, 0, 5, 6}, 4, ""},
    {"DecimalBeforeLevelFour", {"d", 3, "DECIMAL", 0, 0, 39, 2}, 3, "`d` DECIMAL"},
    {"BacktickInAColumnName", {"a`b", 4, "INT", 0, 0, 0, 0}, 4, "`a``b` INT"},
};

TEST(SOTable, CreateTableWritesTheSizesTheServerAccepts) {
    for (const SOTableCreateCase& c : kSOTableCreateCases) {
        SCOPED_TRACE(c.name);
        SOConnectionSettings settings;
        settings.m_capabilityLevel = c.capabilityLevel;
        if (c.expectedColumn[0] == '\0') {
            try {
                SOTableCreateTextFor(c.column, settings);
                ADD_FAILURE() << "accepted";
            } catch (const Support::ErrorException& e) {
                EXPECT_EQ(e.GetMessageKeyOrText(), Support::orvex_wstring(u"InvalidVarcharColLenError"));
            }
            continue;
        }
        EXPECT_EQ(SOTableCreateTextFor(c.column, settings),
                  std::string("CREATE TABLE `db`.`t` (") + c.expectedColumn + ")");
    }
}

TEST(SOTable, DriverSideTablesAreDelimitedTextWithEscapes) {
    SOConnectionSettings settings;
    EXPECT_EQ(
        SOTableCreateTextFor({"id", 4, "INT", 0, 0, 0, 0}, settings, true, "TEMPORARY"),
        "CREATE TEMPORARY TABLE `db`.`t` (`id` INT) ROW FORMAT DELIMITED FIELDS TERMINATED BY '\t' "
        "ESCAPED BY '\\\\' LINES TERMINATED BY '\n' TBLPROPERTIES ('serialization.escape.crlf'='true')");
}

// Names come from the application: each stays one identifier whatever it holds.
TEST(SOTable, TableNamesAreAlwaysOneQuotedIdentifier) {
    EXPECT_EQ(SOTable::MakeSelectText("db", "t"), "SELECT * FROM `db`.`t`");
    EXPECT_EQ(SOTable::MakeSelectText("d`b", "x` ; DROP TABLE y; --"),
              "SELECT * FROM `d``b`.`x`` ; DROP TABLE y; --`");
    EXPECT_THROW(SOTable::MakeSelectText("db", std::string("t\0u", 3)), Support::ErrorException);
}

}  // namespace

}  // namespace Orvex::SparkODBC
