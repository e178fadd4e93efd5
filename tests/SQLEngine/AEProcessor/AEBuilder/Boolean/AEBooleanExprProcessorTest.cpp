// The two condition passes refuse node kinds a condition never holds, each with its own error.
#include <gtest/gtest.h>

#include "SQLEngine/AEProcessor/AEBuilder/Boolean/AEBooleanExprOuterRefProcessor.h"
#include "SQLEngine/AEProcessor/AEBuilder/Boolean/AEBooleanExprProcessor.h"
#include "SQLEngine/AETree/Boolean/AEBooleanTrue.h"
#include "SQLEngine/AETree/SEInvalidOperationException.h"
#include "SQLEngine/AETree/SESqlErrorException.h"

namespace Orvex::SQLEngine {
namespace {

TEST(BooleanExprProcessors, RefuseAConstantCondition) {
    AEBooleanTrue condition;
    EXPECT_THROW(AEBooleanExprProcessor::Process(&condition, nullptr), SEInvalidOperationException);
    try {
        AEBooleanExprOuterRefProcessor::Process(&condition, nullptr);
        FAIL() << "no error";
    } catch (const SESqlErrorException& e) {
        EXPECT_EQ(e.GetMessageKeyOrText(), Support::orvex_wstring(u"NonGroupingColInSelList"));
        ASSERT_EQ(e.GetMessageParams().size(), 1u);
        EXPECT_EQ(e.GetMessageParams()[0], Support::orvex_wstring(u"AEBooleanTrue"));
    }
}

}  // namespace
}  // namespace Orvex::SQLEngine
