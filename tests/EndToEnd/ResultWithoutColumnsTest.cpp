// A query whose result the server describes without columns (the description lost them on the way)
// fails with an error of its own, on both protocols and every road, never SQL_SUCCESS without a result;
// the connection serves the next statement.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EndToEnd/StatementSteps.h"

namespace Orvex::EndToEnd {
namespace {

TEST(ResultWithoutColumns, AQueryDescribedWithoutColumnsFails) {
    TestServerProcess server;
    struct Protocol {
        int port;
        const char* keys;
        std::vector<const char*> faults;
    };
    const Protocol protocols[] = {
        {server.Hs2Port(), "", {"no-columns"}},
        // HiveServer1's schema is optional in its reply: a reply without it describes no column.
        {server.Hs1Port(), "SparkServerType=1;", {"no-columns", "missing-field=getSchema"}},
    };
    for (const Protocol& protocol : protocols) {
        for (const char* road : {"", "UseNativeQuery=1;"}) {
            DriverManagerConnection connection(protocol.port, std::string(protocol.keys) + road);
            ASSERT_TRUE(connection.Connected()) << connection.Error();
            for (const char* fault : protocol.faults) {
                SCOPED_TRACE(std::string(protocol.keys) + road + fault);
                DriverManagerStatement statement(connection);
                EXPECT_EQ(ExecDirectStep(statement, std::string("/*+ fault=") + fault +
                                                        " */ SELECT id, name FROM small ORDER BY id"),
                          SQL_ERROR);
                EXPECT_NE(statement.Error().find("without any column"), std::string::npos)
                    << statement.Error();
                DriverManagerStatement next(connection);
                EXPECT_EQ(QueryRowsStep(next, "SELECT id FROM small ORDER BY id"),
                          (std::vector<StepRow>{{"1"}, {"2"}, {"3"}}));
            }
        }
    }
}

}  // namespace
}  // namespace Orvex::EndToEnd
