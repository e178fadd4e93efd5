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
        // HiveServer1 describes a statement without a result as one without columns.
        bool describesNoResult;
    };
    const Protocol protocols[] = {
        {server.Hs2Port(), "", {"no-columns"}, false},
        // HiveServer1's schema is optional in its reply: a reply without it describes no column.
        {server.Hs1Port(), "SparkServerType=1;", {"no-columns", "missing-field=getSchema"}, true},
    };
    {
        DriverManagerConnection setup(server.Hs2Port(), "UseNativeQuery=1;");
        ConnectionRowsStep(setup, "CREATE TABLE copied (id INT, name STRING)");
    }
    int copiedId = 0;
    for (const Protocol& protocol : protocols) {
        for (const char* road : {"", "UseNativeQuery=1;"}) {
            DriverManagerConnection connection(protocol.port, std::string(protocol.keys) + road);
            ASSERT_TRUE(connection.Connected()) << connection.Error();
            // A statement that begins as a query may write rows and have no result: it succeeds without
            // a result set.
            if (protocol.describesNoResult) {
                SCOPED_TRACE(std::string(protocol.keys) + road + "WITH ... INSERT");
                const std::string id = std::to_string(++copiedId);
                DriverManagerStatement statement(connection);
                EXPECT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, "WITH x AS (SELECT " + id +
                                                                        " AS id, 'copy' AS name) INSERT INTO "
                                                                        "copied SELECT * FROM x")))
                    << statement.Error();
                EXPECT_EQ(ColumnCountStep(statement), 0);
                EXPECT_EQ(ConnectionRowsStep(connection, "SELECT name FROM copied WHERE id = " + id),
                          (std::vector<StepRow>{{"copy"}}));
            }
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
