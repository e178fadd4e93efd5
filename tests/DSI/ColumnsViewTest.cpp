#include "DSI/ColumnsView.h"

#include <gtest/gtest.h>

#include "DSI/ColumnBuilder.h"
#include "DSI/RecordingLogger.h"
#include "Support/InvalidArgumentException.h"

namespace Orvex::DSI {
namespace {

using Support::AutoPtr;
using namespace Testing;

// Counts its destructions, so that ownership can be checked.
class CountedColumns : public DSIResultSetColumns {
public:
    explicit CountedColumns(int& io_deaths) : m_deaths(io_deaths) {
        AddColumn(MakeColumn(kInteger, u"a"));
        AddColumn(MakeColumn(kInteger, u"b"));
        AddColumn(MakeColumn(kInteger, u"c"));
    }
    ~CountedColumns() override { ++m_deaths; }

private:
    int& m_deaths;
};

TEST(ColumnsView, SelectsAndOrdersSourceColumns) {
    int deaths = 0;
    CountedColumns source(deaths);
    ColumnsView view({2, 0}, &source);
    EXPECT_EQ(view.GetColumnCount(), 2);
    EXPECT_EQ(view.GetColumn(0), source.GetColumn(2));
    EXPECT_EQ(view.GetColumn(1), source.GetColumn(0));
    EXPECT_THROW(view.GetColumn(2), Support::InvalidArgumentException);
    EXPECT_THROW(ColumnsView({3}, &source), Support::InvalidArgumentException);
    EXPECT_THROW(ColumnsView(std::vector<uint16_t>(65535, 0), &source), Support::InvalidArgumentException);

    RecordingLogger logger(Support::LOG_TRACE);
    view.LogColumns(&logger);
    ASSERT_EQ(logger.Lines().size(), 6u);
    EXPECT_EQ(logger.Lines()[1], "DSIColumn::LogColumn: \tName: c");
}

TEST(ColumnsView, OwnsOnlyASourceItWasGiven) {
    int deaths = 0;
    {
        ColumnsView owner({1}, AutoPtr<IColumns>(new CountedColumns(deaths)));
        {
            ColumnsView copy(owner);
            EXPECT_EQ(copy.GetColumn(0), owner.GetColumn(0));
        }
        EXPECT_EQ(deaths, 0);
    }
    EXPECT_EQ(deaths, 1);
    EXPECT_THROW(ColumnsView({5}, AutoPtr<IColumns>(new CountedColumns(deaths))),
                 Support::InvalidArgumentException);
    EXPECT_EQ(deaths, 2);
}

}  // namespace
}  // namespace Orvex::DSI
