#include "SQLEngine/ETree/Value/ETSystemFns.h"

#include <sqlext.h>

#include <string>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/Value/AEScalarFnId.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "Support/AttributeData.h"
#include "tests/SQLEngine/ETree/Value/ScalarFnTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using namespace Testing;

TEST(ETSystemFns, IfNullChoosesTheFirstValueThatIsNotNull) {
    struct Case {
        const char* name;
        FnArg first;
        FnArg second;
        const char* expected;
    };
    const Case cases[] = {
        {"NULL then value", Null(SQL_VARCHAR, 5), Text(SQL_VARCHAR, "five"), "five"},
        {"value", Text(SQL_VARCHAR, "three"), Text(SQL_VARCHAR, "five"), "three"},
        {"both NULL", Null(SQL_VARCHAR, 5), Null(SQL_VARCHAR, 5), "NULL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FnCall call(FN_IFNULL, {c.first, c.second});
        EXPECT_EQ(call.Text(), c.expected);
        // The replacement is evaluated only when it is needed.
        EXPECT_EQ(call.Value(1).m_retrievals, c.first.value ? 0 : 1);
    }
    FnCall numbers(FN_IFNULL, {Null(SQL_INTEGER), Fixed(SQL_INTEGER, int32_t{5})});
    EXPECT_EQ(numbers.Fixed<int32_t>(), 5);
}

TEST(ETSystemFns, IfNullHandsPiecesOfALongValueOn) {
    std::string text;
    for (int i = 0; i < 300; ++i) {
        text += static_cast<char>('a' + i % 26);
    }
    FnArg first = Text(SQL_LONGVARCHAR, text);
    FnCall call(FN_IFNULL, {first, Text(SQL_LONGVARCHAR, "other")});
    EXPECT_EQ(ReadInPieces(call.Node(), call.Request(), 64), text);
}

TEST(ETSystemFns, ConnectionNamesAreFixedWhenTheNodeIsBuilt) {
    TestEngine engine;
    engine.Set(139, Support::AttributeData::MakeNewWString(Support::orvex_wstring(u"ana")));
    engine.Set(22, Support::AttributeData::MakeNewWString(Support::orvex_wstring(u"")));
    Support::SharedPtr<DSIExtDataEngineContext> context = engine.MakeContext();
    ETUserFn user(*context);
    ETDatabaseFn database(*context);
    engine.Set(139, Support::AttributeData::MakeNewWString(Support::orvex_wstring(u"bo")));

    ETDataRequest request = MakeRequest(SQL_VARCHAR, false, 20);
    ResetCell(request);
    user.RetrieveData(request);
    EXPECT_EQ(Bytes(*request.GetSqlData()), "ana");
    ResetCell(request);
    database.RetrieveData(request);
    EXPECT_FALSE(request.GetSqlData()->IsNull());
    EXPECT_EQ(Bytes(*request.GetSqlData()), "");

    ETNullFn null;
    ResetCell(request);
    null.RetrieveData(request);
    EXPECT_TRUE(request.GetSqlData()->IsNull());
}

}  // namespace
}  // namespace Orvex::SQLEngine
