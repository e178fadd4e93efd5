#include "Driver/DataEngine/SOTemporaryTableManager.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "Driver/DataEngine/TempTableTestSupport.h"
#include "Driver/DataEngine/WebHdfsTestSupport.h"

namespace Orvex::SparkODBC::Testing {
namespace {

constexpr const char* kManagerTestOtherGuid = "ffffffffffffffffffffffffffffffff";
constexpr const char* kManagerTestLiveGuid = "eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee";

class SOTemporaryTableManagerTest : public TempTableFixture {
protected:
    bool ServerHas(const std::string& table) {
        const auto tables = ServerTables();
        return std::find(tables.begin(), tables.end(), table) != tables.end();
    }
};

TEST_F(SOTemporaryTableManagerTest, NamesAreRegisteredPerSchemaAndLockedForUse) {
    CreateTempTable("#t");
    CreateTempTable("#a");
    EXPECT_EQ(ErrorOf([&] { CreateTempTable("#t"); }), "TempTableAlreadyExistsError(SPARK.default.#t)");
    EXPECT_TRUE(manager->HasTempTable("default", "#t"));
    EXPECT_FALSE(manager->HasTempTable("other", "#t"));
    EXPECT_EQ(ErrorOf([&] { manager->GetLockedBackendTemporaryTable("default", "#none"); }),
              "TempTableNotExistError(SPARK.default.#none)");

    std::vector<std::string> names = {"plain"};
    manager->AppendTempTablesOdbcNames("default", names);
    EXPECT_EQ(names, (std::vector<std::string>{"plain", "#a", "#t"}));

    const std::string backend = BackendName("#t");
    manager->DropTable("default", "#t", *client);
    manager->DropTable("default", "#never", *client);
    EXPECT_FALSE(manager->HasTempTable("default", "#t"));
    EXPECT_FALSE(ServerHas(backend));
    names.clear();
    manager->AppendTempTablesOdbcNames("default", names);
    EXPECT_EQ(names, std::vector<std::string>{"#a"});
}

TEST_F(SOTemporaryTableManagerTest, AFailedCreateLeavesNoTable) {
    // A name the server refuses: the backend table already exists under the name this one gets.
    session->Run(std::string("CREATE TABLE `TMP_") + kTempTableGuid + "64656661756c742374` (x INT)");
    EXPECT_NE(ErrorOf([&] { CreateTempTable("#t"); }), "no error");
    EXPECT_FALSE(manager->HasTempTable("default", "#t"));
}

TEST_F(SOTemporaryTableManagerTest, DroppingOrClosingWithUnsentRowsLeavesNoFile) {
    for (uint16_t minor : {13, 14}) {
        SCOPED_TRACE(minor);
        UseHiveVersion(0, minor);
        manager = std::make_unique<SOTemporaryTableManager>(settings, *factory, *hdfs, log);
        cache = std::make_unique<SOTempTableMetadataCache>(*client, settings, &log, *manager);
        CreateTempTable("#dropped");
        CreateTempTable("#closed");
        const std::string droppedBackend = BackendName("#dropped");
        const std::string closedBackend = BackendName("#closed");
        for (const char* name : {"#dropped", "#closed"}) {
            auto table = manager->GetLockedBackendTemporaryTable("default", name);
            WriteRow(table, {"unsent", "1"});
            ASSERT_TRUE(Hdfs().Exists(table->GetHdfsPath()));
        }
        manager->DropTable("default", "#dropped", *client);
        EXPECT_FALSE(ServerHas(droppedBackend));
        cache.reset();
        manager.reset();
        EXPECT_EQ(Hdfs().Paths(), std::vector<std::string>{});
        // Below Hive 0.14 the backend table is an ordinary one and is dropped at close.
        EXPECT_EQ(ServerHas(closedBackend), minor == 14);
    }
}

TEST_F(SOTemporaryTableManagerTest, ServerListingsLoseEveryBackendTableAndGainTheHashNames) {
    std::vector<std::string> expected = ServerTables();
    const std::string own = std::string("orvextemp_") + kTempTableGuid + "_99_aa";
    const std::string other = std::string("orvextemp_") + kManagerTestOtherGuid + "_99_bb";
    for (const std::string& name :
         {own, other, std::string("orvextemp_short_1_cc"), std::string("TMP_x"),
          std::string("orvextempzz_") + kManagerTestOtherGuid, std::string("plain")}) {
        session->Run("CREATE TABLE `" + name + "` (x INT)");
    }
    CreateTempTable("#t");
    std::vector<std::string> tables;
    cache->GetTables("default", tables);
    const std::string tmpBackend = BackendName("#t");
    for (const std::string& kept :
         {std::string("TMP_x"), std::string("orvextemp_short_1_cc"),
          std::string("orvextempzz_") + kManagerTestOtherGuid, std::string("plain"), tmpBackend}) {
        expected.push_back(kept);
    }
    std::sort(expected.begin(), expected.end());
    expected.push_back("#t");
    // The TMP_ backend table of this connection stays too: only the older form is recognised.
    EXPECT_EQ(tables, expected);

    std::string name = "#t";
    cache->ConverToBackendTableName("default", name);
    EXPECT_EQ(name, tmpBackend);
    name = "plain";
    cache->ConverToBackendTableName("default", name);
    EXPECT_EQ(name, "plain");
    name = "#none";
    EXPECT_EQ(ErrorOf([&] { cache->ConverToBackendTableName("default", name); }),
              "TempTableNotExistError(SPARK.default.#none)");
}

TEST_F(SOTemporaryTableManagerTest, HashTablesAreDescribedByTheirBackendTable) {
    CreateTempTable("#t");
    EXPECT_EQ(ColumnNames(&cache->GetTableColumns("SPARK", "default", "#t")),
              (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(ErrorOf([&] { cache->GetTableColumns("SPARK", "default", "#none"); }),
              "TempTableNotExistError(SPARK.default.#none)");
}

// Below Hive 0.14 a closing connection removes what others left: expired backend tables and files,
// and timestamp files silent for five minutes; never its own files, and never the tables or files
// of a connection whose timestamp file is fresh.
TEST_F(SOTemporaryTableManagerTest, ClosingCleansUpExpiredLeftoversOfOtherConnectionsOnly) {
    UseHiveVersion(0, 13);
    const uint64_t now = TestServer::WebHdfsStore::NowMilliseconds();
    const std::string past = std::to_string(now - 1000);
    const std::string future = std::to_string(now + 600000);
    const std::string expired = std::string("orvextemp_") + kManagerTestOtherGuid + "_" + past + "_aa";
    const std::string notYet = std::string("orvextemp_") + kManagerTestOtherGuid + "_" + future + "_bb";
    const std::string ownerAlive = std::string("orvextemp_") + kManagerTestLiveGuid + "_" + past + "_cc";
    for (const std::string& table : {expired, notYet, ownerAlive}) {
        session->Run("CREATE TABLE `" + table + "` (x INT)");
    }
    const std::string dir = "/tmp/orvex/";
    const std::string silentStamp = dir + "orvextemp_" + kManagerTestOtherGuid + "_timestamp";
    const std::string liveStamp = dir + "orvextemp_" + kManagerTestLiveGuid + "_timestamp";
    for (const std::string& file :
         {dir + expired + "_0", dir + notYet + "_0", dir + ownerAlive + "_0", silentStamp, liveStamp,
          dir + "orvextemp_" + kTempTableGuid + "_" + past + "_dd_0", dir + "unrelated"}) {
        Hdfs().Create(file, "bob", "600");
    }
    Hdfs().Touch(silentStamp, static_cast<int64_t>(now) - 301000);

    std::vector<std::string> tables;
    cache->GetTables("default", tables);
    cache.reset();
    manager.reset();

    EXPECT_FALSE(ServerHas(expired));
    EXPECT_TRUE(ServerHas(notYet));
    EXPECT_TRUE(ServerHas(ownerAlive));
    const std::vector<std::string> left = {dir + notYet + "_0", dir + ownerAlive + "_0", liveStamp,
                                           dir + "orvextemp_" + kTempTableGuid + "_" + past + "_dd_0",
                                           dir + "unrelated"};
    auto paths = Hdfs().Paths();
    auto sortedLeft = left;
    std::sort(sortedLeft.begin(), sortedLeft.end());
    EXPECT_EQ(paths, sortedLeft);
    // Deletes act as the connection's own user, never as the files' owner.
    for (const auto& request : server->WebHdfs()->Requests()) {
        if (request.method == "DELETE") {
            EXPECT_NE(request.target.find("user.name=alice"), std::string::npos) << request.target;
        }
    }
}

TEST_F(SOTemporaryTableManagerTest, NewerHiveRunsNoCleanUpAndNeedsNoTimestampFile) {
    const std::string expired = std::string("orvextemp_") + kManagerTestOtherGuid + "_1_aa";
    session->Run("CREATE TABLE `" + expired + "` (x INT)");
    Hdfs().Create("/tmp/orvex/" + expired + "_0", "bob", "600");
    CreateTempTable("#t");
    std::vector<std::string> tables;
    cache->GetTables("default", tables);
    cache.reset();
    manager.reset();
    EXPECT_TRUE(ServerHas(expired));
    EXPECT_EQ(Hdfs().Paths(), std::vector<std::string>{"/tmp/orvex/" + expired + "_0"});
}

}  // namespace
}  // namespace Orvex::SparkODBC::Testing
