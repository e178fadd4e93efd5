// LOAD DATA INPATH over the test server's HDFS, read as Hive reads delimited text with ESCAPED BY.
#include <gtest/gtest.h>

#include "TestServer/TestServerClients.h"
#include "TestServer/WebHdfsStore.h"

namespace Orvex::TestServer::Testing {
namespace {

class WebHdfsLoadDataTest : public TestServerTest {
protected:
    void SetUp() override {
        ServerOptions options;
        options.webHdfsPort = 0;
        StartServer(options);
        session = std::make_unique<Hs2Session>(server->Hs2Port());
        session->Run(
            "CREATE TEMPORARY TABLE `default`.`tmp_t` (`a` STRING, `b` INT) ROW FORMAT DELIMITED "
            "FIELDS TERMINATED BY '\t' ESCAPED BY '\\\\' LINES TERMINATED BY '\n' "
            "TBLPROPERTIES ('serialization.escape.crlf'='true')");
    }

    std::unique_ptr<Hs2Session> session;
};

TEST_F(WebHdfsLoadDataTest, LoadsEscapedFieldsAndMovesTheFile) {
    const std::string content =
        "plain\t1\t\n"                      // the trailing field terminator of every row
        "\\N\t\\N\t\n"                      // NULL in both columns
        "tab\\\there\\nline\\r\\\\\t3\t\n"  // escaped TAB, LF, CR and backslash
        "\\\\N\t4\textra\t\n"               // a backslash before N is text, not NULL
        "short";                            // missing fields are NULL; no line end after the last row
    server->Hdfs().Create("/tmp/orvex/f_0", "alice", "600");
    server->Hdfs().Append("/tmp/orvex/f_0", content);
    session->Run("LOAD DATA INPATH '/tmp/orvex/f_0' INTO TABLE `default`.`tmp_t`");
    EXPECT_FALSE(server->Hdfs().Exists("/tmp/orvex/f_0"));
    const std::vector<std::vector<std::string>> expected = {
        {"plain", "1"}, {"NULL", "NULL"}, {"tab\there\nline\r\\", "3"}, {"\\N", "4"}, {"short", "NULL"},
    };
    EXPECT_EQ(session->Rows(session->Run("SELECT a, b FROM tmp_t")), expected);
}

TEST_F(WebHdfsLoadDataTest, AMissingFileIsAnError) {
    const auto answer = session->Execute("LOAD DATA INPATH '/nowhere' INTO TABLE `default`.`tmp_t`");
    EXPECT_EQ(answer.status.statusCode, hs2::TStatusCode::ERROR_STATUS);
    EXPECT_NE(answer.status.errorMessage.find("/nowhere"), std::string::npos);
}

}  // namespace
}  // namespace Orvex::TestServer::Testing
