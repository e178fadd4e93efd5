#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/AEInvalidAetException.h"
#include "SQLEngine/AETree/SEInvalidParseTreeException.h"
#include "SQLEngine/AETree/SELogicErrorException.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "tests/SQLEngine/AETree/AETreeTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Support::orvex_wstring;
using namespace Testing;

TEST(AEEngineExceptions, InternalFailuresAreGeneralErrorsOfTheEngine) {
    struct Case {
        const char* key;
        std::function<void()> raise;
    };
    const Case cases[] = {
        {"LogicError", [] { ThrowSELogicError("AETree\\AEUtils", 12); }},
        {"InvalidAET", [] { ThrowAEInvalidAet("AETree\\Relational\\AEJoin", 34); }},
        {"InvalidParseTree",
         [] {
             throw SEInvalidParseTreeException(orvex_wstring(u"InvalidParseTree"),
                                               {orvex_wstring(u"AETree\\AEUtils"), orvex_wstring(u"56")});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        try {
            c.raise();
            ADD_FAILURE() << "nothing thrown";
        } catch (const SESqlEngineException& e) {
            EXPECT_EQ(Utf8(e.GetMessageKeyOrText()), c.key);
            EXPECT_EQ(e.GetDiagState(), Support::DIAG_GENERAL_ERROR);
            EXPECT_EQ(e.GetSourceComponentId(), SQLENGINE_COMPONENT_ID);
            EXPECT_EQ(e.GetRowNumber(), -1);
            EXPECT_EQ(e.GetColumnNumber(), -1);
            ASSERT_EQ(e.GetMessageParams().size(), 2u);
        }
    }
}

}  // namespace
}  // namespace Orvex::SQLEngine
