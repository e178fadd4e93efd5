#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "ODBC/HandleGenerator.h"
#include "ODBC/HandleMap.h"

namespace Orvex::ODBC {
namespace {

struct Conn {
    int owner;
};
struct Stmt {
    int owner;
};

// Threads allocate, look up and free handles of two kinds on one generator, as applications do on
// their own threads: every lookup must find the thread's own object, and live values never collide.
TEST(HandleMapThreaded, ConcurrentAllocationLookupAndFreeStayConsistent) {
    HandleGenerator generator;
    HandleMap<Conn> connections(generator);
    HandleMap<Stmt> statements(generator);
    constexpr int kThreads = 6;
    constexpr int kRounds = 2000;
    std::atomic<int> mismatches{0};
    std::vector<std::vector<HandleValue>> kept(kThreads);
    std::vector<std::thread> threads;
    std::vector<Conn> conns(kThreads);
    std::vector<Stmt> stmts(kThreads);
    for (int t = 0; t < kThreads; ++t) {
        conns[t].owner = t;
        stmts[t].owner = t;
        threads.emplace_back([&, t] {
            for (int round = 0; round < kRounds; ++round) {
                const HandleValue c = connections.Register(&conns[t]);
                const HandleValue s = statements.GenerateHandle();
                statements.RegisterWithHandle(s, &stmts[t]);
                Conn* foundConn = connections.Lookup(c);
                Stmt* foundStmt = statements.Lookup(s);
                if (foundConn != &conns[t] || foundStmt != &stmts[t] || statements.Lookup(c) != nullptr) {
                    ++mismatches;
                }
                statements.Unregister(s);
                if (round % 10 == 0) {
                    kept[t].push_back(c);
                } else {
                    connections.Unregister(c);
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(mismatches.load(), 0);
    std::set<HandleValue> live;
    for (int t = 0; t < kThreads; ++t) {
        for (HandleValue handle : kept[t]) {
            EXPECT_TRUE(live.insert(handle).second) << "value " << handle << " issued twice";
            EXPECT_EQ(connections.Lookup(handle), &conns[t]);
        }
    }
}

}  // namespace
}  // namespace Orvex::ODBC
