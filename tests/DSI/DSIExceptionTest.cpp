#include "DSI/DSIException.h"

#include <gtest/gtest.h>

#include "DSI/BadColumnException.h"
#include "DSI/InvalidCatalogException.h"
#include "DSI/OperationCanceledException.h"

namespace Orvex::DSI {
namespace {

using Support::ErrorException;
using Support::orvex_wstring;

void ExpectShape(const ErrorException& e, int32_t diagState, int32_t component, const char16_t* key,
                 size_t parameterCount) {
    EXPECT_EQ(e.GetDiagState(), diagState);
    EXPECT_EQ(e.GetSourceComponentId(), component);
    EXPECT_EQ(e.GetMessageKeyOrText(), orvex_wstring(key));
    EXPECT_EQ(e.GetMessageParams().size(), parameterCount);
    EXPECT_EQ(e.GetRowNumber(), -1);
    EXPECT_EQ(e.GetColumnNumber(), -1);
}

TEST(DSIException, FormsCarryStateComponentAndKey) {
    ExpectShape(DSIException(u"DSIDriverPropNotFound"), 63, 2, u"DSIDriverPropNotFound", 0);
    ExpectShape(DSIException(u"DSIDriverPropNotFound", {u"28"}), 63, 2, u"DSIDriverPropNotFound", 1);
    ExpectShape(DSIException(Support::DIAG_NUMERIC_OUT_OF_RANGE, u"K"), 32, 2, u"K", 0);
    ExpectShape(BadColumnException(u"InvalidColumnNum", {u"7"}), 63, 2, u"InvalidColumnNum", 1);
    ExpectShape(OperationCanceledException(1, u"OperationCanceled"), 68, 1, u"OperationCanceled", 0);
    ExpectShape(InvalidCatalogException(2, u"InvalidCurrentCatalog", {u"c"}), 50, 2, u"InvalidCurrentCatalog",
                1);

    DSIException text(1234, u"Parse error at line 3");
    EXPECT_TRUE(text.IsMessagePreformatted());
    EXPECT_EQ(text.GetMessageText(nullptr, "en-US"), orvex_wstring(u"Parse error at line 3"));
    const OperationCanceledException canceled(OperationCanceledException::Text{}, 5, u"stopped");
    EXPECT_TRUE(canceled.IsMessagePreformatted());
    EXPECT_EQ(canceled.GetDiagState(), 68);
}

TEST(DSIException, BadColumnIsCaughtAsDSIException) {
    try {
        throw BadColumnException(u"InvalidColumnName", {u"NAME"}, 4, 2);
    } catch (const DSIException& e) {
        EXPECT_EQ(e.GetRowNumber(), 4);
        EXPECT_EQ(e.GetColumnNumber(), 2);
    }
}

}  // namespace
}  // namespace Orvex::DSI
