// The generator's behaviour apart from the text of one statement: errors and their keys, what a failed
// generation leaves, the server-environment table, the INSERT head split off by the data engine.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Driver/Core/LogLineRecorder.h"
#include "SQLEngine/AETree/Relational/AETop.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "tests/Driver/SQLizer/SQLizerTestBench.h"
#include "tests/Driver/SQLizer/SQLizerTestParameter.h"

namespace Orvex::SparkODBC {
namespace {

using Testing::SQLizerTestBench;
using Testing::SQLizerTestParameter;

// The grammar has no TOP ... PERCENT, so the tree is changed by hand: the Top of the statement is
// replaced by one with the percent flag.
TEST(SOSQLizer, TopPercentIsRefusedWithItsKey) {
    SQLizerTestBench bench;
    std::unique_ptr<SOSQLizer> sqlizer = bench.MakeSQLizer("SELECT TOP 2 name FROM small", "1.2");
    SQLEngine::AEQuery* query = bench.Engine().Prepare("SELECT TOP 2 name FROM small")->GetAsQuery();
    Support::AutoPtr<SQLEngine::AEQueryOperation> operation = query->TakeOperand();
    SQLEngine::AETop* top = operation->GetAsRelationalExpr()->GetAsTop();
    Support::SharedPtr<SQLEngine::AEValueExpr> count(top->GetTopNExpr());
    query->SetOperand(
        Support::AutoPtr<SQLEngine::AEQueryOperation>(new SQLEngine::AETop(top->TakeOperand(), count, true)));
    sqlizer->SetRootNode(query);
    std::string text = "left alone";
    try {
        sqlizer->Generate(text);
        ADD_FAILURE() << "generated " << text;
    } catch (const Support::ErrorException& e) {
        EXPECT_EQ(Testing::SQLizerErrorKey(e), "QuarnTopPercentUsed");
        EXPECT_EQ(e.GetSourceComponentId(), 100);
    }
    EXPECT_EQ(text, "left alone");
}

// A refused value ends one generation; the next, with other values, writes what a new generator
// would, aliases included.
TEST(SOSQLizer, FailedGenerateLeavesNothingBehind) {
    using P = SQLizerTestParameter;
    const char* sql = "SELECT ?, name FROM small WHERE id = ?";
    SQLizerTestBench bench;
    std::unique_ptr<SOSQLizer> sqlizer = bench.MakeSQLizer(sql, "1.2");
    std::vector<P> refused = {P::Text("1.5", SQL_DECIMAL), P::Value<int32_t>(SQL_INTEGER, 1)};
    std::vector<DSI::IParameterSource*> refusedSources = {&refused[0], &refused[1]};
    sqlizer->in_paramSources(&refusedSources);
    std::string text;
    EXPECT_THROW(sqlizer->Generate(text), Support::ErrorException);

    std::vector<P> values = {P::Text("x"), P::Value<int32_t>(SQL_INTEGER, 1)};
    std::vector<DSI::IParameterSource*> sources = {&values[0], &values[1]};
    sqlizer->in_paramSources(&sources);
    sqlizer->Generate(text);
    SQLizerTestBench freshBench;
    EXPECT_EQ(text, freshBench.Generate(sql, "1.2", &sources));
    EXPECT_EQ(
        text,
        "SELECT 'x' AS C_455850525f31, C_5f736d616c6c.`name` AS C_43  FROM `small`  C_5f736d616c6c WHERE "
        "(C_5f736d616c6c.`id` = 1)  ");
}

TEST(SOSQLizer, ServerEnvironmentTableIsNoticedInAnyCase) {
    SQLizerTestBench bench;
    bench.Engine().AddTable(u"spark_system", {{u"key", DSI::Testing::kVarChar}}, u"SPARK_System");
    std::string text;
    std::unique_ptr<SOSQLizer> environment =
        bench.MakeSQLizer("SELECT \"key\" FROM \"SPARK_System\".spark_system", "1.2");
    environment->Generate(text);
    EXPECT_TRUE(environment->IsSysEnvTableQuery());
    std::unique_ptr<SOSQLizer> plain = bench.MakeSQLizer("SELECT name FROM small", "1.2");
    plain->Generate(text);
    EXPECT_FALSE(plain->IsSysEnvTableQuery());
}

TEST(SOSQLizer, InsertClauseOfTheDataEngineLeadsTheQuery) {
    SQLizerTestBench bench;
    std::unique_ptr<SOSQLizer> sqlizer =
        bench.MakeSQLizer("SELECT name FROM small", "1.2", "INSERT OVERWRITE TABLE `t2`");
    std::string text;
    sqlizer->Generate(text);
    EXPECT_EQ(
        text,
        "INSERT OVERWRITE TABLE `t2` SELECT C_5f736d616c6c.`name` AS C_43  FROM `small`  C_5f736d616c6c ");
}

// The generated text holds the application's literals: the info log shows its shape, the trace log
// the text itself.
TEST(SOSQLizer, GeneratedTextIsLoggedWithLiteralsOnlyAtTrace) {
    // The generator writes the quote inside the second literal with a backslash.
    const char* sql =
        "SELECT name FROM small WHERE name = 'hunter2' AND id = 4711 OR name = 'pass''word is secret'";
    const struct {
        Support::LogLevel level;
        bool shown;
    } cases[] = {{Support::LOG_INFO, false}, {Support::LOG_TRACE, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        Testing::LogLineRecorder log(c.level);
        SQLizerTestBench bench;
        std::string text;
        bench.MakeSQLizer(sql, "1.2", std::string(), &log)->Generate(text);
        std::string logged;
        for (const std::string& line : log.Texts(c.level, "Transformed HiveQL")) {
            logged += line;
        }
        ASSERT_NE(logged.find("FROM `small`"), std::string::npos) << logged;
        EXPECT_EQ(logged.find("'hunter2'") != std::string::npos, c.shown) << logged;
        EXPECT_EQ(logged.find("4711") != std::string::npos, c.shown) << logged;
        EXPECT_EQ(logged.find("secret") != std::string::npos, c.shown) << logged;
    }
}

}  // namespace
}  // namespace Orvex::SparkODBC
