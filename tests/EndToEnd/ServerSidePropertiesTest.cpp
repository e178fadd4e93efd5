// Server-side properties from the connection string reach the server's session: their names keep the
// case the application wrote unless the connection asks for lower case.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EndToEnd/StatementSteps.h"

namespace Orvex::EndToEnd {
namespace {

using ServerSideProperties = StepSuite;

TEST_F(ServerSideProperties, NamesKeepTheirCaseUnlessLowerCaseIsAsked) {
    struct PropertyCase {
        const char* keys;
        const char* asked;
        const char* answer;
    };
    const PropertyCase cases[] = {
        {"SSP_hive.Mixed.Case=abc;LCaseSspKeyName=0;", "SET hive.Mixed.Case", "hive.Mixed.Case=abc"},
        {"SSP_hive.Mixed.Case=abc;LCaseSspKeyName=0;", "SET hive.mixed.case", "hive.mixed.case is undefined"},
        {"ssp_hive.Mixed.Case=abc;LCaseSspKeyName=1;", "SET hive.mixed.case", "hive.mixed.case=abc"},
        {"SSP_hive.Mixed.Case=abc;", "SET hive.mixed.case", "hive.mixed.case=abc"},
    };
    for (const PropertyCase& c : cases) {
        SCOPED_TRACE(std::string(c.keys) + " " + c.asked);
        auto connection = Connect(c.keys);
        DriverManagerStatement statement(*connection);
        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, c.asked))) << statement.Error();
        EXPECT_EQ(FetchSteps(statement), std::vector<StepRow>{{c.answer}});
    }
}

}  // namespace
}  // namespace Orvex::EndToEnd
