#include "TestDataStore/TestTables.h"

#include <string>

#include "Support/AsciiCase.h"
#include "TestDataStore/BenchTable.h"
#include "TestDataStore/FixedTable.h"

namespace Orvex::TestDataStore {

namespace {

// One column for each SQL type of the Support library's cells.
std::vector<ColumnSpec> TypesColumns() {
    return {
        {-7, u"c_bit", 0, 0, true},
        {-6, u"c_tinyint", 0, 0, true},
        {5, u"c_smallint", 0, 0, true},
        {4, u"c_integer", 0, 0, true},
        {-5, u"c_bigint", 0, 0, true},
        {7, u"c_real", 0, 0, true},
        {8, u"c_double", 0, 0, true},
        {3, u"c_decimal", 18, 4, true},
        {2, u"c_numeric", 10, 2, true},
        {1, u"c_char", 10, 0, true},
        {12, u"c_varchar", 64, 0, true},
        {-1, u"c_longvarchar", 1000, 0, true},
        {-8, u"c_wchar", 10, 0, true},
        {-9, u"c_wvarchar", 64, 0, true},
        {-10, u"c_wlongvarchar", 1000, 0, true},
        {-2, u"c_binary", 4, 0, true},
        {-3, u"c_varbinary", 16, 0, true},
        {-4, u"c_longvarbinary", 1000, 0, true},
        {91, u"c_date", 0, 0, true},
        {92, u"c_time", 0, 0, true},
        {93, u"c_timestamp", 0, 6, true},
        {-11, u"c_guid", 0, 0, true},
        {107, u"c_interval_ym", 0, 0, true},
        {110, u"c_interval_ds", 0, 6, true},
    };
}

std::vector<std::vector<const char16_t*>> TypesRows() {
    return {
        {u"1",
         u"127",
         u"-1234",
         u"123456789",
         u"-9223372036854775808",
         u"1.5",
         u"3.141592653589793",
         u"12345678901234.5678",
         u"-12345678.90",
         u"abc",
         u"plain ASCII text",
         u"long text value",
         u"\u00e9t\u00e9",
         u"gr\u00fc\u00dfe \u4e16\u754c \U0001F600",
         u"wide long text",
         u"DEADBEEF",
         u"0102",
         u"00FF00FF",
         u"2024-02-29",
         u"23:59:58",
         u"2024-02-29 12:34:56.789012",
         u"12345678-9ABC-DEF0-1234-56789ABCDEF0",
         u"3-2",
         u"4 05:06:07.890000"},
        {u"0",
         u"-128",
         u"32767",
         u"-2147483648",
         u"9223372036854775807",
         u"-0.25",
         u"-1e+300",
         u"-0.0001",
         u"0.00",
         u"",
         u"",
         u"",
         u"",
         u"",
         u"",
         u"00000000",
         u"",
         u"",
         u"1900-01-01",
         u"00:00:00",
         u"1900-01-01 00:00:00",
         u"00000000-0000-0000-0000-000000000000",
         u"0-0",
         u"0 00:00:00"},
        {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
         nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
         nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
    };
}

std::vector<ColumnSpec> PeopleColumns() {
    return {
        {4, u"id", 0, 0, false},
        {12, u"name", 32, 0, true},
        {91, u"born", 0, 0, true},
        {3, u"score", 5, 2, true},
    };
}

std::vector<std::vector<const char16_t*>> PeopleRows() {
    return {
        {u"1", u"Ada", u"1815-12-10", u"99.50"},
        {u"2", u"Brahmagupta", u"0598-01-01", u"87.25"},
        {u"3", u"Chen; {braces} = 'quotes'", nullptr, u"-1.00"},
        {u"4", nullptr, u"2000-02-29", nullptr},
        {u"5", u"\u00c9mile", u"1999-12-31", u"0.50"},
    };
}

}  // namespace

TestTables& TestTables::GetInstance() {
    static TestTables tables;
    return tables;
}

TestTables::TestTables() {
    m_tables.emplace_back(new FixedTable(u"people", PeopleColumns(), PeopleRows()));
    m_tables.emplace_back(new FixedTable(u"types", TypesColumns(), TypesRows()));
    m_tables.emplace_back(new BenchTable());
    for (const std::unique_ptr<TestTable>& table : m_tables) {
        m_all.push_back(table.get());
    }
}

TestTables::~TestTables() = default;

TestTable* TestTables::Find(const Support::orvex_wstring& in_name) {
    std::u16string wanted = in_name.GetAsWString();
    Support::ToLowerAsciiInPlace(wanted);
    for (TestTable* table : m_all) {
        if (wanted == table->GetName()) {
            return table;
        }
    }
    return nullptr;
}

}  // namespace Orvex::TestDataStore
