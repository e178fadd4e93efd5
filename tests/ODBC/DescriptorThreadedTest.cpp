#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <sqlext.h>

#include "ODBC/ExplicitAppDescriptor.h"
#include "ODBC/IDescriptorDeleteListener.h"
#include "tests/ODBC/DescriptorTestSupport.h"
#include "tests/ODBC/ODBCTestSupport.h"

namespace Orvex::ODBC {
namespace {

class Listener : public IDescriptorDeleteListener {
public:
    void OnDescriptorDeleted(Descriptor* descriptor) override {
        notices.fetch_add(1);
        descriptor->UnregisterDeleteListener(this);
    }
    std::atomic<int> notices{0};
};

// Statements on several threads attach to and detach from one descriptor while others use it; each
// statement still attached at the end hears of the free exactly once.
TEST(DescriptorThreaded, ListenersAndFieldsFromManyThreads) {
    Testing::ScopedPlatform platform;
    std::vector<Listener> listeners(4);
    {
        ExplicitAppDescriptor descriptor(1, nullptr, nullptr, nullptr);
        std::vector<std::thread> threads;
        for (Listener& listener : listeners) {
            threads.emplace_back([&descriptor, &listener] {
                for (int i = 0; i < 200; ++i) {
                    descriptor.RegisterDeleteListener(&listener);
                    if (i != 199) {
                        descriptor.UnregisterDeleteListener(&listener);
                    }
                }
            });
        }
        threads.emplace_back([&descriptor] {
            for (int i = 1; i <= 200; ++i) {
                Testing::SetInt(descriptor, static_cast<SQLSMALLINT>(i % 7 + 1), SQL_DESC_CONCISE_TYPE,
                                SQL_C_LONG);
                Testing::GetValue<SQLSMALLINT>(descriptor, 0, SQL_DESC_COUNT);
            }
        });
        for (std::thread& thread : threads) {
            thread.join();
        }
    }
    for (const Listener& listener : listeners) {
        EXPECT_EQ(listener.notices.load(), 1);
    }
}

// Two copies in opposite directions at once must not wait on each other's lock.
TEST(DescriptorThreaded, OppositeCopiesDoNotDeadlock) {
    Testing::ScopedPlatform platform;
    ExplicitAppDescriptor first(1, nullptr, nullptr, nullptr);
    ExplicitAppDescriptor second(2, nullptr, nullptr, nullptr);
    Testing::SetInt(first, 1, SQL_DESC_CONCISE_TYPE, SQL_C_LONG);
    Testing::SetInt(second, 1, SQL_DESC_CONCISE_TYPE, SQL_C_SHORT);
    std::thread forward([&] {
        for (int i = 0; i < 200; ++i) {
            EXPECT_EQ(first.SQLCopyDesc(&second), SQL_SUCCESS);
        }
    });
    std::thread backward([&] {
        for (int i = 0; i < 200; ++i) {
            EXPECT_EQ(second.SQLCopyDesc(&first), SQL_SUCCESS);
        }
    });
    forward.join();
    backward.join();
    EXPECT_EQ(Testing::GetValue<SQLSMALLINT>(first, 1, SQL_DESC_CONCISE_TYPE),
              Testing::GetValue<SQLSMALLINT>(second, 1, SQL_DESC_CONCISE_TYPE));
}

}  // namespace
}  // namespace Orvex::ODBC
