#include "Support/ICUStringConverter.h"

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Support/ConverterTestSupport.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {
namespace {

// Threads share the encodings' pools; each job must still get a converter of its own, or the
// results would mix.
TEST(ICUStringConverterThreaded, ConcurrentJobsNeverShareAConverter) {
    ICUStringConverter converter;
    const std::u16string text = u"abc\u00E9\u20AC\U0001F600xyz";
    const struct {
        EncodingType encoding;
        const char* icuName;
    } encodings[] = {{ENC_UTF8, "UTF-8"}, {ENC_UTF16_BE, "UTF-16BE"}, {ENC_UTF32_LE, "UTF-32LE"}};
    // What one thread alone gets, whole and cut through the emoji; the cut exercises the
    // reset-before-release path.
    constexpr int32_t kCutRoom = 9;
    std::string whole[3];
    std::string cut[3];
    for (int i = 0; i < 3; ++i) {
        whole[i] = Testing::Encode(text, encodings[i].icuName);
        cut[i].assign(whole[i].size(), '\0');
        bool truncated = false;
        converter.ConvertFromWString(orvex_wstring(text), cut[i].data(), kCutRoom, encodings[i].encoding,
                                     truncated);
    }
    std::atomic<int> mismatches{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < 300; ++round) {
                const int which = (t + round) % 3;
                orvex_wstring decoded;
                converter.ConvertToWString(whole[which].data(), static_cast<int32_t>(whole[which].size()),
                                           encodings[which].encoding, decoded);
                const bool cutting = round % 2 == 0;
                std::string buffer(whole[which].size(), '\0');
                bool truncated = false;
                converter.ConvertFromWString(decoded, buffer.data(),
                                             cutting ? kCutRoom : static_cast<int32_t>(buffer.size()),
                                             encodings[which].encoding, truncated);
                if (decoded != orvex_wstring(text) || buffer != (cutting ? cut[which] : whole[which]) ||
                    truncated != cutting) {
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
