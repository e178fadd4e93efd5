#include "ODBC/HandleMap.h"

#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "ODBC/HandleGenerator.h"
#include "Support/ErrorException.h"

namespace Orvex::ODBC {
namespace {

struct Env {};
struct Conn {};
struct Stmt {};

// Three registries on one generator, as the driver holds them.
class Registries : public ::testing::Test {
protected:
    HandleGenerator generator;
    HandleMap<Env> environments{generator};
    HandleMap<Conn> connections{generator};
    HandleMap<Stmt> statements{generator};
    Env env;
    Conn conn;
    Stmt stmt;
};

TEST_F(Registries, IssueSmallIntegersFromOneCounterAcrossKinds) {
    EXPECT_EQ(environments.Register(&env), 1u);
    EXPECT_EQ(connections.Register(&conn), 2u);
    const HandleValue statement = statements.GenerateHandle();
    EXPECT_EQ(statement, 3u);
    EXPECT_EQ(statements.GenerateHandle(), 4u);
    EXPECT_EQ(statements.Lookup(statement), nullptr) << "drawn but not yet registered";
    statements.RegisterWithHandle(statement, &stmt);
    EXPECT_EQ(statements.Lookup(statement), &stmt);
}

TEST_F(Registries, AnswerOnlyTheLiveHandlesOfTheirOwnKind) {
    const HandleValue e = environments.Register(&env);
    const HandleValue c = connections.Register(&conn);
    Stmt other;
    const HandleValue freed = statements.Register(&other);
    statements.Unregister(freed);

    const struct {
        const char* name;
        HandleValue handle;
        bool asStatement;
        bool found;
    } cases[] = {
        {"EnvironmentAsConnection", e, false, false},
        {"ConnectionAsConnection", c, false, true},
        {"ConnectionAsStatement", c, true, false},
        {"FreedStatement", freed, true, false},
        {"NullHandle", 0, true, false},
        {"NeverIssued", 999, false, false},
        {"AddressLikeValue", static_cast<HandleValue>(reinterpret_cast<uintptr_t>(&conn)), false, false},
    };
    for (const auto& c2 : cases) {
        SCOPED_TRACE(c2.name);
        const bool found = c2.asStatement ? statements.Lookup(c2.handle) != nullptr
                                          : connections.Lookup(c2.handle) != nullptr;
        EXPECT_EQ(found, c2.found);
    }
}

TEST_F(Registries, FreedValuesComeBackFirstInFirstOutWhateverTheKind) {
    environments.Register(&env);                        // 1
    const HandleValue c = connections.Register(&conn);  // 2
    Stmt a;
    Stmt b;
    statements.Register(&a);                        // 3
    const HandleValue s = statements.Register(&b);  // 4
    statements.Unregister(s);
    connections.Unregister(c);
    EXPECT_EQ(environments.Register(&env), s);
    EXPECT_EQ(statements.Register(&a), c);
    EXPECT_EQ(connections.Register(&conn), 5u);
}

TEST_F(Registries, AStaleHandleReusedByAnotherKindIsNotFound) {
    Stmt old;
    const HandleValue stale = statements.Register(&old);
    statements.Lookup(stale);  // fills the cache with the statement
    statements.Unregister(stale);
    EXPECT_EQ(connections.Register(&conn), stale);
    EXPECT_EQ(statements.Lookup(stale), nullptr);
    EXPECT_EQ(connections.Lookup(stale), &conn);
}

TEST_F(Registries, AStaleHandleReusedByTheSameKindReachesTheNewObject) {
    Stmt old;
    Stmt fresh;
    const HandleValue handle = statements.Register(&old);
    statements.Unregister(handle);
    EXPECT_EQ(statements.Register(&fresh), handle);
    EXPECT_EQ(statements.Lookup(handle), &fresh);
}

TEST_F(Registries, FreeingAHandleTwiceNeverIssuesItTwice) {
    const HandleValue handle = statements.Register(&stmt);
    statements.Unregister(handle);
    statements.Unregister(handle);
    connections.Unregister(handle);  // a handle of the wrong kind is not given back either
    EXPECT_EQ(statements.Register(&stmt), handle);
    EXPECT_NE(connections.Register(&conn), handle);
}

TEST_F(Registries, RegisteringATakenValueKeepsTheFirstObjectAndTheCacheTrue) {
    Stmt first;
    Stmt second;
    const HandleValue handle = statements.Register(&first);
    Stmt other;
    const HandleValue otherHandle = statements.Register(&other);
    statements.RegisterWithHandle(handle, &second);
    EXPECT_EQ(statements.Lookup(otherHandle), &other);
    EXPECT_EQ(statements.Lookup(handle), &first);
}

TEST(HandleGenerator, AWrappedCounterRefusesNewValuesButStillServesReleasedOnes) {
    HandleGenerator generator(std::numeric_limits<HandleValue>::max());
    HandleMap<Env> environments(generator);
    Env env;
    const HandleValue last = environments.Register(&env);
    EXPECT_EQ(last, std::numeric_limits<HandleValue>::max());
    try {
        environments.Register(&env);
        ADD_FAILURE() << "expected TooManyHandles";
    } catch (const Support::ErrorException& e) {
        EXPECT_EQ(e.GetDiagState(), 74);
        EXPECT_EQ(e.GetSourceComponentId(), Support::ODBC_COMPONENT_ID);
        EXPECT_EQ(e.GetMessageKeyOrText(), Support::orvex_wstring(u"TooManyHandles"));
    }
    EXPECT_EQ(environments.Lookup(last), &env) << "a refused registration changes nothing";
    environments.Unregister(last);
    EXPECT_EQ(environments.Register(&env), last);
    EXPECT_THROW(generator.GenerateHandle(), Support::ErrorException);
}

}  // namespace
}  // namespace Orvex::ODBC
