#include "DSI/DSICollation.h"

#include <gtest/gtest.h>

#include "tests/ThreadedRepeat.h"

namespace Orvex::DSI {
namespace {

// Column records on several threads share one locale block: copying, editing and dropping copies at
// once must neither race on its count nor reach another thread's copy.
TEST(DSICollationThreaded, CopiesSharedAcrossThreadsStayIndependent) {
    DSICollation shared;
    shared.SetLanguage("de");
    shared.SetCountry("AT");
    const int failures = Orvex::Testing::CountFailedRunsOnThreads([&] {
        DSICollation a(shared);
        DSICollation b;
        b = a;
        b.SetVariant("x");
        return a.GetLanguage() == "de" && a.GetCountry() == "AT" && a.GetVariant().empty() &&
               b.GetVariant() == "x" && b.GetCountry() == "AT";
    });
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(shared.GetCountry(), "AT");
    EXPECT_TRUE(shared.GetVariant().empty());
}

}  // namespace
}  // namespace Orvex::DSI
