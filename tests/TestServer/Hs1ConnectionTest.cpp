#include <gtest/gtest.h>

#include "TestServer/TestServerClients.h"

namespace Orvex::TestServer::Testing {
namespace {

namespace hs1 = Apache::Hadoop::Hive;

class Hs1ConnectionTest : public TestServerTest {};

TEST_F(Hs1ConnectionTest, ExecutesAndFetchesTextRows) {
    Connection<hs1::ThriftHiveClient> hive(server->Hs1Port());
    hive->execute(
        "SELECT id, c_boolean, c_double, c_string, c_binary FROM all_types WHERE id IN (1, 4) ORDER BY id");
    hs1::Schema schema;
    hive->getSchema(schema);
    ASSERT_EQ(schema.fieldSchemas.size(), 5u);
    EXPECT_EQ(schema.fieldSchemas[1].type, "boolean");
    hive->getThriftSchema(schema);
    EXPECT_EQ(schema.fieldSchemas[0].type, "i32");
    EXPECT_EQ(schema.fieldSchemas[3].type, "string");
    std::string row;
    hive->fetchOne(row);
    EXPECT_EQ(row, "1\ttrue\t2.25\thello\t\xDE\xAD\xBE\xEF");
    std::vector<std::string> rest;
    hive->fetchN(rest, 10);
    EXPECT_EQ(rest, std::vector<std::string>{"4\tNULL\tNULL\tNULL\tNULL"});
    hive->fetchOne(row);
    EXPECT_EQ(row, "");

    hive->execute("SELECT id FROM bench WHERE id <= 2500");
    std::vector<std::string> all;
    hive->fetchAll(all);
    ASSERT_EQ(all.size(), 2500u);
    EXPECT_EQ(all.back(), "2500");
    hive->clean();
    hive->fetchAll(all);
    EXPECT_TRUE(all.empty());
    hive->execute("SELECT id FROM small");
    hive->fetchN(all, -5);
    EXPECT_TRUE(all.empty());
}

TEST_F(Hs1ConnectionTest, ErrorsBecomeHiveServerExceptions) {
    Connection<hs1::ThriftHiveClient> hive(server->Hs1Port());
    try {
        hive->execute("SELECT * FROM missing");
        FAIL() << "no exception";
    } catch (const hs1::HiveServerException& error) {
        EXPECT_EQ(error.SQLState, "42000");
        EXPECT_EQ(error.errorCode, 40000);
    }
    try {
        hive->execute("/*+ fault=error=08S01:5 */ SELECT 1");
        FAIL() << "no exception";
    } catch (const hs1::HiveServerException& error) {
        EXPECT_EQ(error.SQLState, "08S01");
        EXPECT_EQ(error.errorCode, 5);
    }
    hive->execute("set a=b");
    hive->execute("set a");
    std::string row;
    hive->fetchOne(row);
    EXPECT_EQ(row, "a=b");
}

TEST_F(Hs1ConnectionTest, MetastoreAndBaseCalls) {
    Connection<hs1::ThriftHiveClient> hive(server->Hs1Port());
    std::vector<std::string> names;
    hive->get_all_databases(names);
    EXPECT_EQ(names, std::vector<std::string>{"default"});
    hs1::Database database;
    hive->get_database(database, "default");
    EXPECT_EQ(database.name, "default");
    EXPECT_THROW(hive->get_database(database, "nope"), hs1::NoSuchObjectException);
    names.clear();
    hive->get_tables(names, "default", "small*");
    EXPECT_EQ(names, (std::vector<std::string>{"small", "small_view"}));
    names.clear();
    hive->get_all_tables(names, "default");
    EXPECT_EQ(names.size(), 5u);
    std::vector<hs1::FieldSchema> fields;
    hive->get_schema(fields, "default", "bench");
    ASSERT_EQ(fields.size(), 6u);
    EXPECT_EQ(fields[5].name, "dec");
    EXPECT_EQ(fields[5].type, "decimal(18,4)");
    EXPECT_THROW(hive->get_fields(fields, "default", "nope"), hs1::UnknownTableException);
    EXPECT_THROW(hive->get_fields(fields, "nope", "bench"), hs1::UnknownDBException);
    hs1::Table table;
    hive->get_table(table, "default", "small");
    EXPECT_THROW(hive->get_table(table, "default", "nope"), hs1::NoSuchObjectException);
    std::string name;
    hive->getName(name);
    EXPECT_EQ(name, "orvex-test-server");
    EXPECT_EQ(hive->getStatus(), facebook::fb303::fb_status::ALIVE);
    EXPECT_GT(hive->aliveSince(), 0);
    hive->shutdown();
    Connection<hs1::ThriftHiveClient> still(server->Hs1Port());
    still->getName(name);
    EXPECT_EQ(name, "orvex-test-server");
}

}  // namespace
}  // namespace Orvex::TestServer::Testing
