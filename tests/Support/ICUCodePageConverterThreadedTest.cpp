#include "Support/ICUCodePageConverter.h"

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Support/ICUStringConverter.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {
namespace {

// Wide output conversions of all threads run at once; truncated ones must not leave state that
// another thread's conversion picks up.
TEST(ICUCodePageConverterThreaded, ConcurrentTruncatedAndWholeConversionsGiveSingleThreadResults) {
    const EncodingType saved = orvex_wstring::GetDriverManagerEncoding();
    orvex_wstring::SetDriverManagerEncoding(ENC_UTF8);
    ICUStringConverter strings;
    ICUCodePageConverter converter(strings);
    orvex_wstring::SetDriverManagerEncoding(saved);

    const orvex_wstring texts[] = {orvex_wstring(u"abcdefgh\U0001F600tail"),
                                   orvex_wstring(u"\u20AC\u20AC\u20AC"), orvex_wstring(u"k")};
    constexpr int32_t kSizes[] = {11, 7, 64};
    std::string reference[3][3];
    for (int t = 0; t < 3; ++t) {
        for (int s = 0; s < 3; ++s) {
            reference[t][s].assign(64, '\0');
            bool truncated = false;
            converter.ConvertToBuffer(texts[t], reference[t][s].data(), kSizes[s], true, truncated);
        }
    }
    std::atomic<int> mismatches{0};
    std::vector<std::thread> threads;
    for (int id = 0; id < 8; ++id) {
        threads.emplace_back([&, id] {
            for (int round = 0; round < 500; ++round) {
                const int t = (id + round) % 3;
                const int s = (id * 7 + round) % 3;
                std::string buffer(64, '\0');
                bool truncated = false;
                converter.ConvertToBuffer(texts[t], buffer.data(), kSizes[s], true, truncated);
                if (buffer != reference[t][s]) {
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
