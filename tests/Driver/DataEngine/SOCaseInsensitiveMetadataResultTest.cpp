// Which search arguments of each catalog function are brought into the server's letter case.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unicode/locid.h>

#include "Driver/DataEngine/SOCaseInsensitiveMetadataResult.h"

namespace Orvex::SparkODBC {

namespace {

struct CaseAdjustmentCase {
    const char* name;
    DSI::MetadataTableID id;
    std::vector<std::string> expected;
};

// Every function gets the same arguments; "<NULL>" stands for a NULL argument, which stays NULL.
const std::vector<const char*> kCaseAdjustmentInput = {"Aa0", "Bb1", "Cc2", "Dd3", nullptr, "Ff5"};

const CaseAdjustmentCase kCaseAdjustmentCases[] = {
    {"Tables", DSI::DSI_TABLES_METADATA, {"AA0", "bb1", "cc2", "DD3", "<NULL>", "Ff5"}},
    {"CatalogList", DSI::DSI_CATALOGONLY_METADATA, {"Aa0", "Bb1", "Cc2", "Dd3", "<NULL>", "Ff5"}},
    {"Columns", DSI::DSI_COLUMNS_METADATA, {"AA0", "bb1", "cc2", "dd3", "<NULL>", "Ff5"}},
    {"ForeignKeys", DSI::DSI_FOREIGN_KEYS_METADATA, {"AA0", "bb1", "cc2", "DD3", "<NULL>", "ff5"}},
    {"SpecialColumnsKeepTheIdentifierType",
     DSI::DSI_SPECIAL_COLUMNS_METADATA,
     {"Aa0", "BB1", "cc2", "dd3", "<NULL>", "Ff5"}},
    {"TypeInformation", DSI::DSI_TYPE_INFO_METADATA, {"Aa0", "Bb1", "Cc2", "Dd3", "<NULL>", "Ff5"}},
};

TEST(SOCaseInsensitiveMetadataResult, AdjustsTheArgumentsEachFunctionMarks) {
    for (const CaseAdjustmentCase& c : kCaseAdjustmentCases) {
        SCOPED_TRACE(c.name);
        std::vector<Support::Variant> arguments;
        for (const char* text : kCaseAdjustmentInput) {
            arguments.emplace_back(text == nullptr ? Support::orvex_wstring() : Support::orvex_wstring(text));
        }
        SOCaseInsensitiveMetadataResult::AdjustCase(c.id, arguments);
        std::vector<std::string> adjusted;
        for (const Support::Variant& argument : arguments) {
            const Support::orvex_wstring& text = argument.GetWStringValue();
            adjusted.push_back(text.IsNull() ? "<NULL>" : text.GetAsEncodedString(Support::ENC_UTF8));
        }
        EXPECT_EQ(adjusted, c.expected);
    }
}

// Names take the server's case by Unicode's rules whatever the process's locale is: a Turkish one must
// not make "ID" into a name with a dotless i.
TEST(SOCaseInsensitiveMetadataResult, CaseFollowsNoLocale) {
    const icu::Locale previous = icu::Locale::getDefault();
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale("tr", "TR"), status);
    std::vector<Support::Variant> arguments{Support::Variant(Support::orvex_wstring(u"spark")),
                                            Support::Variant(Support::orvex_wstring(u"DEFAULT")),
                                            Support::Variant(Support::orvex_wstring(u"ID_TABLE")),
                                            Support::Variant(Support::orvex_wstring(u"view"))};
    SOCaseInsensitiveMetadataResult::AdjustCase(DSI::DSI_TABLES_METADATA, arguments);
    icu::Locale::setDefault(previous, status);
    EXPECT_EQ(arguments[0].GetWStringValue(), Support::orvex_wstring(u"SPARK"));
    EXPECT_EQ(arguments[2].GetWStringValue(), Support::orvex_wstring(u"id_table"));
    EXPECT_EQ(arguments[3].GetWStringValue(), Support::orvex_wstring(u"VIEW"));
}

}  // namespace

}  // namespace Orvex::SparkODBC
