// One transcoding converter shared by several threads, as a converter made once per column is.
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "ConversionTestSupport.h"
#include "EncodingScope.h"
#include "Support/TypedDataWrapper/Conversions/CharToCharTranscodeCvt.h"

namespace Orvex::Support {
namespace {

TEST(CharToCharTranscodeCvtThreaded, OneObjectServesManyThreadsAtOnce) {
    EncodingScope scope(ENC_UTF8, ENC_UTF16_LE, ENC_UTF16_LE);
    struct Job {
        EncodingType databaseChar;
        EncodingType driverManager;
        std::string value;
        std::string expected;
        int64_t room;
    };
    // Whole values and cut ones, in different pairs, so threads interleave every path.
    const std::vector<Job> jobs = {
        {ENC_UTF8, ENC_UTF16_LE, "h\xC3\xA9llo \xF0\x9F\x98\x80", Utf16LeBytes(u"h\u00E9llo \U0001F600"), 64},
        {ENC_UTF8, ENC_UTF16_BE, "h\xC3\xA9llo \xF0\x9F\x98\x80", Utf16BeBytes(u"h\u00E9llo "), 14},
        {ENC_LATIN1, ENC_UTF16_LE, "caf\xE9", Utf16LeBytes(u"caf\u00E9"), 8},
        {ENC_CP1252, ENC_UTF16_BE, "\x80\x80\x80", Utf16BeBytes(u"\u20AC"), 3},
    };
    CharToCharTranscodeCvt converter;
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (const Job& job : jobs) {
        EncodingScope pair(job.databaseChar, ENC_UTF16_LE, job.driverManager);
        auto source = std::make_shared<TestCell>(MakeCell(SQL_VARCHAR, 16));
        StoreBytes(*source->data, job.value);
        auto buffer = std::make_shared<TestBuffer>(SQL_C_WCHAR, job.room);
        threads.emplace_back([&converter, &failures, &job, source, buffer] {
            for (int i = 0; i < 2000; ++i) {
                AutoPtr<ConversionResult> result =
                    static_cast<ISqlToCConverter&>(converter).Convert(*source->data, buffer->value);
                if (buffer->Kept(job.expected.size()) != job.expected ||
                    !buffer->GuardIntact(static_cast<size_t>(job.room)) ||
                    buffer->value.GetLength() != static_cast<int64_t>(job.expected.size())) {
                    ++failures;
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(failures.load(), 0);
}

}  // namespace
}  // namespace Orvex::Support
