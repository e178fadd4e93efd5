// A REAL parameter compared with a FLOAT column on the HiveQL road: the value written into the text must
// be the float the column holds, whatever width the server reads the number at before its cast.
#include <cfloat>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EndToEnd/StatementSteps.h"

namespace Orvex::EndToEnd {
namespace {

using RealParameter = StepSuite;

// all_types holds 1.5, -FLT_MAX, FLT_MAX, NULL and FLT_MIN in c_float, by id.
TEST_F(RealParameter, FindsTheFloatColumnsValue) {
    struct RealCase {
        float value;
        std::vector<StepRow> ids;
    };
    const RealCase cases[] = {
        {FLT_MAX, {{"3"}}}, {-FLT_MAX, {{"2"}}}, {FLT_MIN, {{"5"}}}, {1.5f, {{"1"}}}, {0.1f, {}},
    };
    auto connection = Connect("DisableTranslatedToOriginalQueryFallback=1;");
    for (const RealCase& c : cases) {
        SCOPED_TRACE(c.value);
        DriverManagerStatement statement(*connection);
        float value = c.value;
        ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(statement.Handle(), 1, SQL_PARAM_INPUT, SQL_C_FLOAT,
                                                   SQL_REAL, 0, 0, &value, 0, nullptr)));
        ASSERT_TRUE(SQL_SUCCEEDED(
            ExecDirectStep(statement, "SELECT id FROM all_types WHERE c_float = ? ORDER BY id")))
            << statement.Error();
        EXPECT_EQ(FetchSteps(statement), c.ids);
    }
}

}  // namespace
}  // namespace Orvex::EndToEnd
