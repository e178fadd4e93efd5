#include "Driver/DataEngine/SOHiveTemporaryTable.h"

#include <cstring>

#include <gtest/gtest.h>

#include "Driver/DataEngine/TempTableTestSupport.h"
#include "Driver/DataEngine/WebHdfsTestSupport.h"

namespace Orvex::SparkODBC::Testing {
namespace {

class SOHiveTemporaryTableTest : public TempTableFixture {};

TEST(SOHiveTemporaryTable, AppendEscapedFieldEscapesWhatTheFormatReads) {
    struct FieldCase {
        const char* value;
        const char* expected;
    };
    constexpr FieldCase kFieldCases[] = {
        {"plain", "plain"}, {"a\tb", "a\\\tb"}, {"a\nb", "a\\nb"}, {"a\rb", "a\\rb"},
        {"a\\b", "a\\\\b"}, {"\\N", "\\\\N"},   {"", ""},          {"NULL", "NULL"},
    };
    for (const FieldCase& c : kFieldCases) {
        SCOPED_TRACE(c.value);
        std::string out = "x";
        SOHiveTemporaryTable::AppendEscapedField(c.value, std::strlen(c.value), '\t', out);
        EXPECT_EQ(out, std::string("x") + c.expected);
    }
}

TEST_F(SOHiveTemporaryTableTest, NullTabAndLineFeedRoundTripThroughFileAndLoad) {
    CreateTempTable();
    const std::string backend = BackendName();
    EXPECT_EQ(backend, std::string("TMP_") + kTempTableGuid + "64656661756c74" + "2374");
    const std::string file = "/tmp/orvex/" + backend + "_0";
    {
        auto table = manager->GetLockedBackendTemporaryTable("default", "#t");
        WriteRow(table, {"plain", "1"});
        WriteRow(table, {std::nullopt, std::nullopt});
        WriteRow(table, {"tab\there\nline\r\\", "3"});
        WriteRow(table, {"\\N", "4"});
        // The first write made the file (empty, owner-only); the rows wait in the stream's buffer.
        ASSERT_TRUE(Hdfs().Exists(file));
        EXPECT_EQ(Hdfs().Status(file)->permission, "600");
        EXPECT_EQ(Hdfs().Status(file)->owner, "alice");
        table->LoadDataToTable(*client);
        EXPECT_FALSE(Hdfs().Exists(file));
    }
    const std::vector<std::vector<std::string>> expected = {
        {"plain", "1"}, {"NULL", "NULL"}, {"tab\there\nline\r\\", "3"}, {"\\N", "4"}};
    EXPECT_EQ(ServerRows("SELECT a, b FROM `" + backend + "`"), expected);
}

TEST_F(SOHiveTemporaryTableTest, RowsAreSeparatedNotTerminatedAndEachLoadStartsTheNextFile) {
    CreateTempTable();
    const std::string backend = BackendName();
    auto table = manager->GetLockedBackendTemporaryTable("default", "#t");
    // A load that fails after sending the rows leaves the file to look at.
    auto sentFile = [&] {
        session->Run("DROP TABLE `" + backend + "`");
        EXPECT_NE(ErrorOf([&] { table->LoadDataToTable(*client); }), "no error");
        session->Run("CREATE TABLE `" + backend + "` (a STRING, b INT)");
        return Hdfs().Status(table->GetHdfsPath())->content;
    };
    WriteRow(table, {"r1", "1"});
    WriteRow(table, {"r2", "2"});
    EXPECT_EQ(table->GetHdfsPath(), "/tmp/orvex/" + backend + "_0");
    EXPECT_EQ(sentFile(), "r1\t1\t\nr2\t2\t");
    table->LoadDataToTable(*client);
    WriteRow(table, {"r3", "3"});
    EXPECT_EQ(table->GetHdfsPath(), "/tmp/orvex/" + backend + "_1");
    EXPECT_EQ(sentFile(), "r3\t3\t");
    table->LoadDataToTable(*client);
    // The table was made anew for the second look, so it holds the second file's row only.
    EXPECT_EQ(ServerRows("SELECT a FROM `" + backend + "`"), (std::vector<std::vector<std::string>>{{"r3"}}));
}

// Every request a row's write makes failing once, at the first file and at the one after a load: the
// row fails and leaves nothing, not even the terminator before it, so the next file starts with the
// next row.
TEST_F(SOHiveTemporaryTableTest, AFailedRowWriteLeavesNothingInTheFile) {
    CreateTempTable();
    const std::string backend = BackendName();
    auto table = manager->GetLockedBackendTemporaryTable("default", "#t");
    struct Failure {
        const char* op;
        bool atDataNode;
    };
    for (const Failure& failure :
         {Failure{"CREATE", false}, Failure{"CREATE", true}, Failure{"APPEND", false}}) {
        for (const bool afterLoad : {false, true}) {
            SCOPED_TRACE(std::string(failure.op) + (failure.atDataNode ? " at the data node" : "") +
                         (afterLoad ? ", after a load" : ""));
            if (afterLoad) {
                WriteRow(table, {"before", "1"});
                table->LoadDataToTable(*client);
            }
            server->WebHdfs()->FailNext(failure.op, failure.atDataNode);
            EXPECT_EQ(ErrorOf([&] {
                          WriteRow(table, {"failed", "2"});
                      }).rfind("QuarnWebHFDSErr(500)", 0),
                      0u);
            WriteRow(table, {"next", "3"});
            table->LoadDataToTable(*client);
        }
    }
    const std::vector<std::vector<std::string>> expected = {{"before", "1"}, {"before", "1"}, {"before", "1"},
                                                            {"next", "3"},   {"next", "3"},   {"next", "3"},
                                                            {"next", "3"},   {"next", "3"},   {"next", "3"}};
    EXPECT_EQ(ServerRows("SELECT a, b FROM `" + backend + "` ORDER BY a"), expected);
}

TEST_F(SOHiveTemporaryTableTest, ALoadWithNothingWrittenRunsNoStatement) {
    CreateTempTable();
    const std::string backend = BackendName();
    auto table = manager->GetLockedBackendTemporaryTable("default", "#t");
    WriteRow(table, {"r1", "1"});
    table->LoadDataToTable(*client);
    // With the backend table gone any LOAD DATA would fail: none is sent.
    session->Run("DROP TABLE `" + backend + "`");
    EXPECT_EQ(ErrorOf([&] { table->LoadDataToTable(*client); }), "no error");
}

TEST_F(SOHiveTemporaryTableTest, AFailedLoadKeepsTheRowsForTheNextTry) {
    CreateTempTable();
    const std::string backend = BackendName();
    auto table = manager->GetLockedBackendTemporaryTable("default", "#t");
    WriteRow(table, {"kept", "7"});
    session->Run("DROP TABLE `" + backend + "`");
    EXPECT_EQ(ErrorOf([&] { table->LoadDataToTable(*client); }).rfind("LoadDataIntoTempTableError(#t|", 0),
              0u);
    EXPECT_TRUE(Hdfs().Exists(table->GetHdfsPath()));
    session->Run("CREATE TABLE `" + backend + "` (a STRING, b INT)");
    table->LoadDataToTable(*client);
    EXPECT_EQ(ServerRows("SELECT a, b FROM `" + backend + "`"),
              (std::vector<std::vector<std::string>>{{"kept", "7"}}));
}

TEST_F(SOHiveTemporaryTableTest, OlderHiveNamesCarryTheExpiryAndRefreshTheTimestampFile) {
    UseHiveVersion(0, 13);
    const uint64_t before = TestServer::WebHdfsStore::NowMilliseconds();
    CreateTempTable();
    const uint64_t after = TestServer::WebHdfsStore::NowMilliseconds();
    const std::string backend = BackendName();
    const std::string prefix = std::string("orvextemp_") + kTempTableGuid + "_";
    ASSERT_EQ(backend.rfind(prefix, 0), 0u);
    const size_t end = backend.find('_', prefix.size());
    const uint64_t expiry = std::stoull(backend.substr(prefix.size(), end - prefix.size()));
    EXPECT_GE(expiry, before + 600000);
    EXPECT_LE(expiry, after + 600000);
    EXPECT_EQ(backend.substr(end), "_64656661756c742374");
    EXPECT_TRUE(Hdfs().Exists("/tmp/orvex/" + std::string("orvextemp_") + kTempTableGuid + "_timestamp"));
}

}  // namespace
}  // namespace Orvex::SparkODBC::Testing
