#include "Support/orvex_wstring.h"

#include <gtest/gtest.h>

#include "tests/ThreadedRepeat.h"

namespace Orvex::Support {
namespace {

// Copies share their text across threads (column and type descriptions are read by every statement):
// taking, changing and dropping copies at once must neither race nor reach another thread's copy.
TEST(orvex_wstringThreaded, CopiesSharedAcrossThreadsStayIndependent) {
    const orvex_wstring shortText(u"name");
    // Longer than ICU keeps inside the string object, so that its own shared buffer is used too.
    const orvex_wstring longText(u"a text longer than the few characters kept inline");
    const int failures = Orvex::Testing::CountFailedRunsOnThreads([&] {
        orvex_wstring a(shortText);
        orvex_wstring b = longText;
        orvex_wstring c(a);
        c.ToUpper();
        b += a;
        return a == shortText && c == orvex_wstring(u"NAME") &&
               b.GetLength() == longText.GetLength() + shortText.GetLength();
    });
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(shortText, orvex_wstring(u"name"));
}

// Empty strings all hold one text that is never counted: threads copying, dropping and editing them at
// once must neither race on it nor see another thread's edit.
TEST(orvex_wstringThreaded, EmptyStringsStayEmptyAcrossThreads) {
    const orvex_wstring empty(u"");
    const int failures = Orvex::Testing::CountFailedRunsOnThreads([&] {
        orvex_wstring a(empty);
        orvex_wstring b("");
        a += orvex_wstring(u"x");
        b.GetBuffer(2)[0] = u'y';
        b.ReleaseBuffer(2);
        return a == orvex_wstring(u"x") && b == orvex_wstring(u"y") && orvex_wstring(u"").GetLength() == 0;
    });
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(empty.GetLength(), 0);
}

// Lasting texts are read by every thread without counting: copies, assignments, drops and edits of
// copies at once must neither race on them nor reach another thread's copy.
TEST(orvex_wstringThreaded, LastingStringsStayUnchangedAcrossThreads) {
    // Never freed, as lasting texts must stay reachable.
    static orvex_wstring* const kLastingShort = new orvex_wstring(u"SQL_INTEGER");
    static orvex_wstring* const kLastingLong = new orvex_wstring(u"SQL_INTERVAL_MINUTE_TO_SECOND and more");
    kLastingShort->MakeLasting();
    kLastingLong->MakeLasting();
    const int failures = Orvex::Testing::CountFailedRunsOnThreads([&] {
        orvex_wstring a(*kLastingShort);
        orvex_wstring b(u"counted");
        b = *kLastingLong;
        orvex_wstring c(a);
        c.ToLower();
        a += b;
        return c == orvex_wstring(u"sql_integer") && b == *kLastingLong &&
               a.GetLength() == kLastingShort->GetLength() + kLastingLong->GetLength();
    });
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(*kLastingShort, orvex_wstring(u"SQL_INTEGER"));
}

}  // namespace
}  // namespace Orvex::Support
