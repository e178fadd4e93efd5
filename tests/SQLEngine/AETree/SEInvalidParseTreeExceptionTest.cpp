#include "SQLEngine/AETree/SEInvalidParseTreeException.h"

#include <gtest/gtest.h>

#include "tests/SQLEngine/Parser/ParseTreeTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

TEST(SEInvalidParseTreeException, GeneralErrorOfTheEngineWithParametersInOrder) {
    try {
        throw SEInvalidParseTreeException(u"InvalidParseTree", {u"AEBuilder\\AEQueryBuilder", u"42"});
    } catch (const SESqlEngineException& e) {
        EXPECT_EQ(e.GetDiagState(), Support::DIAG_GENERAL_ERROR);
        EXPECT_EQ(e.GetSourceComponentId(), SQLENGINE_COMPONENT_ID);
        EXPECT_EQ(Testing::Utf8(e.GetMessageKeyOrText()), "InvalidParseTree");
        EXPECT_EQ(e.GetRowNumber(), -1);
        EXPECT_EQ(e.GetColumnNumber(), -1);
        ASSERT_EQ(e.GetMessageParams().size(), 2u);
        EXPECT_EQ(Testing::Utf8(e.GetMessageParams()[0]), "AEBuilder\\AEQueryBuilder");
        EXPECT_EQ(Testing::Utf8(e.GetMessageParams()[1]), "42");
    }
}

}  // namespace
}  // namespace Orvex::SQLEngine
