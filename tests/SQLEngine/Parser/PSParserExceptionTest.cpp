#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/SESqlEngineException.h"
#include "SQLEngine/Parser/PSParserException.h"
#include "SQLEngine/Parser/PSParserLogicException.h"
#include "tests/SQLEngine/Parser/ParseTreeTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Support::orvex_wstring;
using Testing::Utf8;

TEST(PSParserException, SyntaxErrorsWithParametersOthersGeneral) {
    PSParseErrorRecord record;
    record.failed = true;
    record.hasParserMessage = true;
    record.parserMessage = u"syntax error";
    record.errorColumn = 12;

    const std::vector<orvex_wstring> params{u"syntax error", u"SELECT FROM<<< ??? >>> t"};
    PSParserException withParams(record, u"ParsingFailure", params);
    record.errorColumn = 99;  // the exception keeps its own copy
    EXPECT_EQ(withParams.GetDiagState(), Support::DiagState(55));
    EXPECT_EQ(withParams.GetSourceComponentId(), SQLENGINE_COMPONENT_ID);
    EXPECT_EQ(withParams.GetMessageParams().size(), 2u);
    EXPECT_EQ(withParams.GetRowNumber(), -1);
    EXPECT_EQ(withParams.GetColumnNumber(), -1);
    EXPECT_TRUE(withParams.GetParseErrorRecord().failed);
    EXPECT_EQ(withParams.GetParseErrorRecord().errorColumn, 12);
    EXPECT_EQ(Utf8(withParams.GetParseErrorRecord().parserMessage), "syntax error");

    PSParserException withoutParams(record, u"LeadingPrecisionRangeError");
    EXPECT_EQ(withoutParams.GetDiagState(), Support::DIAG_GENERAL_ERROR);
    EXPECT_TRUE(withoutParams.GetMessageParams().empty());
    EXPECT_EQ(Utf8(withoutParams.GetMessageKeyOrText()), "LeadingPrecisionRangeError");

    PSParserLogicException logic(u"UknownParsingFailure");
    PSParserLogicException logicWithParams(u"LexerScannerInitFail", {u"x"});
    for (const SESqlEngineException* e : {static_cast<const SESqlEngineException*>(&logic),
                                          static_cast<const SESqlEngineException*>(&logicWithParams)}) {
        EXPECT_EQ(e->GetDiagState(), Support::DIAG_GENERAL_ERROR);
        EXPECT_EQ(e->GetSourceComponentId(), SQLENGINE_COMPONENT_ID);
        EXPECT_EQ(e->GetRowNumber(), -1);
    }
    EXPECT_EQ(logicWithParams.GetMessageParams().size(), 1u);
}

}  // namespace
}  // namespace Orvex::SQLEngine
