#include <vector>

#include <gtest/gtest.h>
#include <sqlext.h>

#include "ODBC/ExplicitAppDescriptor.h"
#include "ODBC/IDescriptorDeleteListener.h"
#include "ODBC/ImplicitAppDescriptor.h"
#include "Support/ErrorException.h"
#include "tests/ODBC/DescriptorTestSupport.h"
#include "tests/ODBC/ODBCTestSupport.h"

namespace Orvex::ODBC {
namespace {

// Stands for a statement: counts the notices and, as a statement does, stops listening when told.
class CountingListener : public IDescriptorDeleteListener {
public:
    void OnDescriptorDeleted(Descriptor* descriptor) override {
        ++notices;
        descriptor->UnregisterDeleteListener(this);
        if (throws) {
            throw Support::ErrorException(Support::DIAG_GENERAL_ERROR, Support::ODBC_COMPONENT_ID,
                                          "ExplAppDescNotFound");
        }
    }
    int notices = 0;
    bool throws = false;
};

TEST(ExplicitAppDescriptor, TellsEveryRegisteredStatementOnceWhenFreed) {
    Testing::ScopedPlatform platform;
    CountingListener first, second, gone;
    first.throws = true;  // a failing statement must not stop the others from hearing of it
    {
        ExplicitAppDescriptor descriptor(1, nullptr, nullptr, nullptr);
        EXPECT_TRUE(descriptor.IsExplicit());
        EXPECT_EQ(Testing::GetValue<SQLSMALLINT>(descriptor, 0, SQL_DESC_ALLOC_TYPE), SQL_DESC_ALLOC_USER);
        descriptor.RegisterDeleteListener(&first);
        descriptor.RegisterDeleteListener(&first);
        descriptor.RegisterDeleteListener(&second);
        descriptor.RegisterDeleteListener(&gone);
        descriptor.UnregisterDeleteListener(&gone);
        descriptor.UnregisterDeleteListener(&gone);
    }
    EXPECT_EQ(first.notices, 1);
    EXPECT_EQ(second.notices, 1);
    EXPECT_EQ(gone.notices, 0);
}

TEST(ExplicitAppDescriptor, ImplicitDescriptorsKeepNoListeners) {
    Testing::ScopedPlatform platform;
    ImplicitAppDescriptor descriptor(1, nullptr, nullptr, nullptr, true);
    CountingListener listener;
    EXPECT_FALSE(descriptor.IsExplicit());
    EXPECT_THROW(descriptor.RegisterDeleteListener(&listener), Support::ErrorException);
    EXPECT_THROW(descriptor.UnregisterDeleteListener(&listener), Support::ErrorException);
}

}  // namespace
}  // namespace Orvex::ODBC
