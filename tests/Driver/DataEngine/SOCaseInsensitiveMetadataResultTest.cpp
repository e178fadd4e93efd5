// Which search arguments of each catalog function are brought into the server's letter case.
#include <string>
#include <vector>

#include <gtest/gtest.h>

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

}  // namespace

}  // namespace Orvex::SparkODBC
