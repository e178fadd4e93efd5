#include <string>

#include <gtest/gtest.h>

#include "Driver/Core/CharacterEscaper.h"

namespace Orvex::SparkODBC {
namespace {

TEST(CharacterEscaper, ReplacesMappedCharactersByAtMostTwo) {
    CharacterEscaper escaper;
    escaper.SetReplacement('\'', "\\'");
    escaper.SetReplacement('\\', "\\\\");
    escaper.SetReplacement('\n', "\\nXYZ");  // only the first two characters count
    const struct {
        const char* text;
        const char* escaped;
    } cases[] = {{"plain", "plain"}, {"it's", "it\\'s"}, {"a\\b", "a\\\\b"}, {"x\ny", "x\\ny"}};
    for (const auto& c : cases) {
        std::string out;
        escaper.Escape(c.text, out);
        EXPECT_EQ(c.escaped, out);
    }
    std::string untouched = "kept";
    escaper.Escape("", untouched);
    EXPECT_EQ("kept", untouched);
}

}  // namespace
}  // namespace Orvex::SparkODBC
