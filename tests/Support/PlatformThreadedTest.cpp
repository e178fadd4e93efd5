#include "Support/Platform.h"

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace Orvex::Support {
namespace {

TEST(PlatformThreaded, FirstRequestsFromManyThreadsMakeOneConverter) {
    Platform platform(false);
    std::vector<ICodePageConverter*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i) {
        threads.emplace_back([&, i] { seen[i] = &platform.GetDefaultEncodingConverter(); });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (ICodePageConverter* converter : seen) {
        EXPECT_EQ(converter, seen[0]);
    }
}

// Value converters made per value on many threads borrow from the same pools as string conversions.
TEST(PlatformThreaded, PerValueBufferConvertersShareThePoolsSafely) {
    Platform platform(false);
    const std::string source = "caf\xC3\xA9 \xE2\x82\xAC\xF0\x9F\x98\x80 and more text";
    std::string expected(128, '\0');
    {
        AutoPtr<IEncodingConverter> converter =
            platform.GetConverterFactory().CreateConverter(ENC_UTF8, ENC_UTF32_BE, false);
        converter->SetSource(source.data(), static_cast<int32_t>(source.size()));
        converter->SetTarget(expected.data(), 128);
        expected.resize(static_cast<size_t>(converter->Convert(true)));
    }
    std::atomic<int> mismatches{0};
    std::vector<std::thread> threads;
    for (int id = 0; id < 8; ++id) {
        threads.emplace_back([&, id] {
            for (int round = 0; round < 300; ++round) {
                const EncodingType target = (id + round) % 2 ? ENC_UTF32_BE : ENC_UTF16_LE;
                AutoPtr<IEncodingConverter> converter =
                    platform.GetConverterFactory().CreateConverter(ENC_UTF8, target, false);
                std::string out(128, '\0');
                converter->SetSource(source.data(), static_cast<int32_t>(source.size()));
                converter->SetTarget(out.data(), 128);
                out.resize(static_cast<size_t>(converter->Convert(true)));
                orvex_wstring decoded;
                platform.GetStringConverter().ConvertToWString(out.data(), static_cast<int32_t>(out.size()),
                                                               target, decoded);
                if ((target == ENC_UTF32_BE && out != expected) || decoded != orvex_wstring(source)) {
                    ++mismatches;
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(mismatches.load(), 0);
}

}  // namespace
}  // namespace Orvex::Support
