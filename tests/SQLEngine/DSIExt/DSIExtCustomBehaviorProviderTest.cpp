#include "SQLEngine/DSIExt/DSIExtCustomBehaviorProvider.h"

#include <gtest/gtest.h>

#include "SQLEngine/DSIExt/DSIExtColumnFactory.h"
#include "tests/SQLEngine/DSIExt/TestDataEngine.h"

namespace Orvex::SQLEngine {
namespace {

// Counts its own deletions, so that a test sees which installed hook was given up.
class CountedColumnFactory : public DSIExtColumnFactory {
public:
    CountedColumnFactory(DSIExtSqlDataEngine* engine, int& deletions)
        : DSIExtColumnFactory(engine), m_deletions(deletions) {}
    ~CountedColumnFactory() override { ++m_deletions; }

private:
    int& m_deletions;
};

class ColumnFactoryProvider : public DSIExtCustomBehaviorProvider {
public:
    using DSIExtCustomBehaviorProvider::SetColumnFactory;
};

// The engine's defaults and a data source's own hooks replace one another; the provider deletes
// only what was installed through it, once, and keeps an object installed twice.
TEST(DSIExtCustomBehaviorProvider, InstalledHooksAreOwnedAndDefaultsReplaceThem) {
    Testing::TestEngine test;
    int deletions = 0;
    {
        ColumnFactoryProvider provider;
        EXPECT_EQ(provider.GetColumnFactory(), nullptr);
        provider.InitializeColumnFactory(&test.Engine());
        IColumnFactory* engineDefault = provider.GetColumnFactory();
        ASSERT_NE(engineDefault, nullptr);

        auto* own = new CountedColumnFactory(&test.Engine(), deletions);
        provider.SetColumnFactory(Support::AutoPtr<IColumnFactory>(own));
        EXPECT_EQ(provider.GetColumnFactory(), own);
        provider.SetColumnFactory(Support::AutoPtr<IColumnFactory>(own));
        EXPECT_EQ(provider.GetColumnFactory(), own);
        EXPECT_EQ(deletions, 0);

        provider.InitializeColumnFactory(&test.Engine());
        EXPECT_EQ(deletions, 1);
        EXPECT_NE(dynamic_cast<DSIExtColumnFactory*>(provider.GetColumnFactory()), nullptr);

        provider.SetColumnFactory(
            Support::AutoPtr<IColumnFactory>(new CountedColumnFactory(&test.Engine(), deletions)));
        provider.SetColumnFactory(
            Support::AutoPtr<IColumnFactory>(new CountedColumnFactory(&test.Engine(), deletions)));
        EXPECT_EQ(deletions, 2);
    }
    EXPECT_EQ(deletions, 3);
}

}  // namespace
}  // namespace Orvex::SQLEngine
