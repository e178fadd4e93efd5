// A table's column names are shared by every statement that opens it: some threads read them in place
// while others take counted copies, and neither may disturb the other.
#include <atomic>
#include <cstdint>

#include <gtest/gtest.h>

#include "DSI/DSIResultSetColumns.h"
#include "Support/orvex_wstring.h"
#include "tests/DSI/ColumnBuilder.h"
#include "tests/ThreadedRepeat.h"

namespace Orvex::DSI {
namespace {

TEST(DSIColumnNameThreaded, NamesReadInPlaceWhileOthersCopyThem) {
    const char16_t* const names[] = {u"id", u"a", u"name"};
    DSIResultSetColumns columns;
    for (const char16_t* name : names) {
        columns.AddColumn(Testing::MakeColumn(Testing::kInteger, name));
    }
    std::atomic<int> runs{0};
    const int failures = Orvex::Testing::CountFailedRunsOnThreads([&] {
        const bool copies = (runs.fetch_add(1) & 1) != 0;
        bool same = true;
        for (uint16_t i = 0; i < 3; ++i) {
            IColumn* column = columns.GetColumn(i);
            const Support::orvex_wstring expected(names[i]);
            if (copies) {
                Support::orvex_wstring copy;
                column->GetName(copy);
                same = same && copy == expected;
            } else {
                same = same && column->ReadName() == expected;
            }
        }
        return same;
    });
    EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace Orvex::DSI
