// The process-wide Driver over the test data store: start-up, environments and the handle lookups.
#include <gtest/gtest.h>

#include "ODBC/Driver.h"

namespace Orvex::ODBC {
namespace {

TEST(Driver, StartsUpOnFirstUseWithTheDataStoresLog) {
    Driver& driver = Driver::GetInstance();
    EXPECT_TRUE(driver.IsInitialized());
    EXPECT_NE(driver.GetLog(), nullptr);
    EXPECT_EQ(&Driver::GetInstance(), &driver);
}

TEST(Driver, FreedEnvironmentHandleIsInvalid) {
    Driver& driver = Driver::GetInstance();
    SQLHANDLE first = SQL_NULL_HANDLE;
    ASSERT_EQ(driver.CreateEnvironment(&first), SQL_SUCCESS);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(driver.GetEnvironment(first), nullptr);
    EXPECT_NE(driver.GetDiagManager(SQL_HANDLE_ENV, first), nullptr);
    // The value names no handle of another kind.
    EXPECT_EQ(driver.GetConnection(first), nullptr);
    EXPECT_EQ(driver.GetStatement(first), nullptr);
    EXPECT_EQ(driver.GetDescriptor(first), nullptr);
    EXPECT_EQ(driver.GetDiagManager(SQL_HANDLE_DBC, first), nullptr);
    EXPECT_EQ(driver.GetDiagManager(5, first), nullptr);

    EXPECT_EQ(driver.FreeEnvironment(first), SQL_SUCCESS);
    EXPECT_EQ(driver.GetEnvironment(first), nullptr);
    EXPECT_EQ(driver.FreeEnvironment(first), SQL_INVALID_HANDLE);
}

TEST(Driver, EnvironmentWithoutOutputPointerIsRefused) {
    EXPECT_EQ(Driver::GetInstance().CreateEnvironment(nullptr), SQL_ERROR);
}

}  // namespace
}  // namespace Orvex::ODBC
