#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unicode/locid.h>

#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/Parser/PSLimitChecker.h"
#include "Support/AttributeData.h"
#include "Support/AutoPtr.h"
#include "tests/SQLEngine/Parser/ParseTreeTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AttributeData;
using Support::AutoPtr;
using Support::orvex_wstring;
using Testing::Utf8;

constexpr int32_t kUInt32Keys[] = {65, 67, 77, 79, 82};
constexpr int32_t kUInt16Keys[] = {66, 68, 69, 70, 71, 72, 73, 75, 76, 78, 81, 83, 84, 85};

// A connection's property store with the data store's defaults: every limit 0 except the identifier
// length 255, no reserved words, long data not in the row size. It records the keys asked for.
class FakeConnection {
public:
    FakeConnection() {
        for (int32_t key : kUInt32Keys) {
            m_properties[key] = AttributeData::MakeNewUInt32(0);
        }
        for (int32_t key : kUInt16Keys) {
            m_properties[key] = AttributeData::MakeNewUInt16(0);
        }
        m_properties[76] = AttributeData::MakeNewUInt16(255);
        m_properties[62] = AttributeData::MakeNewWString(orvex_wstring(u""));
        m_properties[80] = AttributeData::MakeNewWString(orvex_wstring(u"N"));
    }

    void Set(int32_t key, uint16_t value) { m_properties[key] = AttributeData::MakeNewUInt16(value); }
    void SetUInt32(int32_t key, uint32_t value) { m_properties[key] = AttributeData::MakeNewUInt32(value); }
    void SetKeywords(const char16_t* list) {
        m_properties[62] = AttributeData::MakeNewWString(orvex_wstring(list));
    }
    void Remove(int32_t key) { m_properties.erase(key); }

    PSLimitChecker::PropertyLookup Lookup() {
        return [this](int32_t key) -> const AttributeData& {
            asked.insert(key);
            auto found = m_properties.find(key);
            if (found == m_properties.end()) {
                throw Support::ErrorException(Support::DIAG_GENERAL_ERROR, Support::DSI_COMPONENT_ID,
                                              orvex_wstring(u"DSIConnPropNotFound"));
            }
            return *found->second;
        };
    }

    std::set<int32_t> asked;

private:
    std::map<int32_t, AutoPtr<AttributeData>> m_properties;
};

// Runs action and checks the limit error it must raise: its key and parameters.
template <class Action>
void ExpectLimitError(Action action, const char* key, const std::vector<std::string>& params) {
    try {
        action();
        ADD_FAILURE() << "expected " << key;
    } catch (const SESqlErrorException& e) {
        EXPECT_EQ(Utf8(e.GetMessageKeyOrText()), key);
        EXPECT_EQ(e.GetDiagState(), Support::DiagState(55));
        std::vector<std::string> got;
        for (const orvex_wstring& param : e.GetMessageParams()) {
            got.push_back(Utf8(param));
        }
        EXPECT_EQ(got, params);
    }
}

TEST(PSLimitChecker, LoadsEveryLimitFromTheConnection) {
    FakeConnection connection;
    connection.SetUInt32(82, 4000);
    connection.Set(84, 7);
    connection.Set(76, 128);
    PSLimitChecker checker(connection.Lookup(), true, false);
    EXPECT_EQ(connection.asked.size(), 21u);
    EXPECT_EQ(checker.GetLimits().maxStatementLength, 4000u);
    EXPECT_EQ(checker.GetLimits().maxTablesInSelect, 7u);
    EXPECT_EQ(checker.GetLimits().maxIdentifierLength, 128u);
    EXPECT_EQ(Utf8(checker.GetLimits().maxRowSizeIncludesLong), "N");
    EXPECT_TRUE(checker.GetLexerFlag());
}

TEST(PSLimitChecker, DisabledCheckerReadsAndEnforcesOnlyTheIdentifierLimit) {
    FakeConnection connection;
    connection.SetUInt32(82, 10);
    connection.Set(76, 128);
    connection.SetKeywords(u"FOO");
    PSLimitChecker checker(connection.Lookup(), false, true);
    EXPECT_EQ(connection.asked, std::set<int32_t>{76});
    EXPECT_FALSE(checker.GetLexerFlag());
    checker.CheckStatementLength(11);
    checker.CheckReservedKeyword(u"foo");
    const orvex_wstring longName(std::u16string(129, u'n'));
    ExpectLimitError([&] { checker.CheckIdentifierLength(longName); }, "MaxIdentifierLenExceeded",
                     {std::string(129, 'n'), "128"});
    checker.CheckIdentifierLength(orvex_wstring(std::u16string(128, u'n')));
}

TEST(PSLimitChecker, NamedLengthChecks) {
    struct Case {
        const char* what;
        int32_t key;
        void (PSLimitChecker::*check)(const orvex_wstring&) const;
        const char* errorKey;
    };
    const Case cases[] = {
        {"catalog", 66, &PSLimitChecker::CheckCatalogNameLength, "MaxCatalogNameLenExceeded"},
        {"column", 68, &PSLimitChecker::CheckColumnNameLength, "MaxColumnNameLenExceeded"},
        {"cursor", 75, &PSLimitChecker::CheckCursorNameLength, "MaxCursorNameLenExceeded"},
        {"procedure", 78, &PSLimitChecker::CheckProcedureNameLength, "MaxProcedureNameLenExceeded"},
        {"schema", 81, &PSLimitChecker::CheckSchemaNameLength, "MaxSchemaNameLenExceeded"},
        {"table", 83, &PSLimitChecker::CheckTableNameLength, "MaxTableNameLenExceeded"},
        {"user", 85, &PSLimitChecker::CheckUserNameLength, "MaxUserNameLenExceeded"},
        {"char literal", 67, &PSLimitChecker::CheckCharLiteralLength, "MaxCharLiteralLenExceeded"},
        {"binary literal", 65, &PSLimitChecker::CheckBinaryLiteralLength, "MaxBinaryLiteralLenExceeded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeConnection connection;
        if (c.key == 65 || c.key == 67) {
            connection.SetUInt32(c.key, 4);
        } else {
            connection.Set(c.key, 4);
        }
        PSLimitChecker checker(connection.Lookup(), true, false);
        (checker.*c.check)(u"abcd");
        // Counted in UTF-16 code units: four characters, one of them outside the basic plane.
        (checker.*c.check)(u"ab\U0001F600");
        ExpectLimitError([&] { (checker.*c.check)(u"abcde"); }, c.errorKey, {"abcde", "4"});

        PSLimitChecker disabled(connection.Lookup(), true, true);
        (disabled.*c.check)(u"abcde");
        FakeConnection unlimited;
        PSLimitChecker noLimit(unlimited.Lookup(), true, false);
        (noLimit.*c.check)(orvex_wstring(std::u16string(5000, u'x')));
    }
}

TEST(PSLimitChecker, SizeChecksCarryOnlyTheLimit) {
    FakeConnection connection;
    connection.SetUInt32(82, 10);
    connection.SetUInt32(77, 100);
    connection.SetUInt32(79, 1000);
    PSLimitChecker checker(connection.Lookup(), true, false);
    checker.CheckStatementLength(10);
    ExpectLimitError([&] { checker.CheckStatementLength(11); }, "MaxStatementLenExceeded", {"10"});
    ExpectLimitError([&] { checker.CheckIndexSize(101); }, "MaxIndexSizeExceeded", {"100"});
    ExpectLimitError([&] { checker.CheckRowSize(1001); }, "MaxRowSizeExceeded", {"1000"});
}

TEST(PSLimitChecker, IdentifierLimitOfZeroRejectsEveryName) {
    FakeConnection connection;
    connection.Set(76, 0);
    PSLimitChecker checker(connection.Lookup(), true, false);
    checker.CheckIdentifierLength(u"");
    ExpectLimitError([&] { checker.CheckIdentifierLength(u"a"); }, "MaxIdentifierLenExceeded", {"a", "0"});
}

TEST(PSLimitChecker, ReservedWords) {
    FakeConnection connection;
    connection.SetKeywords(u"FOO,bar");
    PSLimitChecker checker(connection.Lookup(), true, false);
    ExpectLimitError([&] { checker.CheckReservedKeyword(u"foo"); }, "ReservedKeywordUsed", {"foo"});
    ExpectLimitError([&] { checker.CheckReservedKeyword(u"Bar"); }, "ReservedKeywordUsed", {"Bar"});
    checker.CheckReservedKeyword(u"foobar");

    // Words are not trimmed: " BAR" never matches a name.
    FakeConnection spaced;
    spaced.SetKeywords(u"FOO, BAR");
    PSLimitChecker spacedChecker(spaced.Lookup(), true, false);
    spacedChecker.CheckReservedKeyword(u"bar");
    ExpectLimitError([&] { spacedChecker.CheckReservedKeyword(u"FOO"); }, "ReservedKeywordUsed", {"FOO"});

    FakeConnection none;
    PSLimitChecker noneChecker(none.Lookup(), true, false);
    noneChecker.CheckReservedKeyword(u"");
    noneChecker.CheckReservedKeyword(u"select");
}

TEST(PSLimitChecker, ReservedWordsMatchWhateverTheLocale) {
    const icu::Locale saved = icu::Locale::getDefault();
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale("tr", "TR"), status);
    ASSERT_TRUE(U_SUCCESS(status));
    FakeConnection connection;
    connection.SetKeywords(u"insert");
    PSLimitChecker checker(connection.Lookup(), true, false);
    bool refused = false;
    try {
        checker.CheckReservedKeyword(u"INSERT");
    } catch (const SESqlErrorException&) {
        refused = true;
    }
    icu::Locale::setDefault(saved, status);
    EXPECT_TRUE(refused);
}

TEST(PSLimitChecker, CountersRunOverTheWholeStatement) {
    struct Case {
        const char* what;
        int32_t key;
        void (PSLimitChecker::*add)();
        const char* errorKey;
    };
    const Case cases[] = {
        {"select list", 72, &PSLimitChecker::AddSelectColumn, "MaxColumnsInSelectExceeded"},
        {"order by", 71, &PSLimitChecker::AddOrderByColumn, "MaxColumnsInOrderByExceeded"},
        {"group by", 69, &PSLimitChecker::AddGroupByColumn, "MaxColumnsInGroupByExceeded"},
        {"table columns", 73, &PSLimitChecker::AddTableColumn, "MaxColumnsInTableExceeded"},
        {"tables", 84, &PSLimitChecker::AddSelectTable, "MaxTablesInSelectExceeded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeConnection connection;
        connection.Set(c.key, 2);
        PSLimitChecker checker(connection.Lookup(), true, false);
        checker.ResetCounts();
        (checker.*c.add)();
        (checker.*c.add)();
        ExpectLimitError([&] { (checker.*c.add)(); }, c.errorKey, {"2"});
        checker.ResetCounts();
        (checker.*c.add)();
        (checker.*c.add)();

        PSLimitChecker disabled(connection.Lookup(), true, true);
        for (int i = 0; i < 5; ++i) {
            (disabled.*c.add)();
        }
    }
}

// The counters never wrap, so the largest limit holds past 65535 items too.
TEST(PSLimitChecker, LargestCountLimitHolds) {
    FakeConnection connection;
    connection.Set(72, 65535);
    PSLimitChecker checker(connection.Lookup(), true, false);
    for (int i = 0; i < 65535; ++i) {
        checker.AddSelectColumn();
    }
    ExpectLimitError([&] { checker.AddSelectColumn(); }, "MaxColumnsInSelectExceeded", {"65535"});
}

TEST(PSLimitChecker, DirectCountChecks) {
    FakeConnection connection;
    connection.Set(69, 1);
    connection.Set(71, 1);
    connection.Set(72, 1);
    connection.Set(73, 1);
    connection.Set(84, 1);
    PSLimitChecker checker(connection.Lookup(), true, false);
    checker.CheckColumnsInGroupBy(1);
    ExpectLimitError([&] { checker.CheckColumnsInGroupBy(2); }, "MaxColumnsInGroupByExceeded", {"1"});
    ExpectLimitError([&] { checker.CheckColumnsInOrderBy(2); }, "MaxColumnsInOrderByExceeded", {"1"});
    ExpectLimitError([&] { checker.CheckColumnsInSelect(2); }, "MaxColumnsInSelectExceeded", {"1"});
    ExpectLimitError([&] { checker.CheckColumnsInTable(2); }, "MaxColumnsInTableExceeded", {"1"});
    ExpectLimitError([&] { checker.CheckTablesInSelect(2); }, "MaxTablesInSelectExceeded", {"1"});
    // The generic checks apply whatever limit they are given, 0 included.
    ExpectLimitError([&] { checker.CheckLength(u"x", uint16_t{0}, SESqlErrorId::MaxUserNameLenExceeded); },
                     "MaxUserNameLenExceeded", {"x", "0"});
    ExpectLimitError([&] { checker.CheckCount(uint32_t{1}, uint32_t{0}, SESqlErrorId::MaxRowSizeExceeded); },
                     "MaxRowSizeExceeded", {"0"});
}

TEST(PSLimitChecker, PropertyFailuresLeaveTheConstructor) {
    FakeConnection missing;
    missing.Remove(83);
    try {
        PSLimitChecker checker(missing.Lookup(), true, false);
        ADD_FAILURE() << "expected DSIConnPropNotFound";
    } catch (const Support::ErrorException& e) {
        EXPECT_EQ(Utf8(e.GetMessageKeyOrText()), "DSIConnPropNotFound");
    }
    // A disabled checker never asks for it.
    PSLimitChecker disabled(missing.Lookup(), true, true);

    FakeConnection wrongType;
    wrongType.SetUInt32(76, 128);
    EXPECT_THROW(PSLimitChecker(wrongType.Lookup(), true, true), Support::ErrorException);
}

}  // namespace
}  // namespace Orvex::SQLEngine
