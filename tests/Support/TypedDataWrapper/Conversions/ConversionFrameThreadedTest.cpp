#include "Support/TypedDataWrapper/Conversions/ConversionFrame.h"

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "ConversionTestSupport.h"
#include "Support/EncodingInfo.h"
#include "Support/TypedDataWrapper/Conversions/WriteNarrowTextToCBuffer.h"

namespace Orvex::Support {
namespace {

// Converters hold nothing, so one object serves every thread as long as each call has its own source
// and target; the text writers reach the shared string converter, made on first use, from all of
// them at once.
TEST(ConversionFrameThreaded, OneConverterServesManyThreads) {
    constexpr int kThreads = 4;
    constexpr int kValues = 200;
    TestCopyCvt converter;
    ISqlToCConverter& toC = converter;
    std::atomic<int> mismatches{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&toC, &mismatches, t] {
            TestCell source = MakeCell(SQL_VARCHAR, 16);
            for (int i = 0; i < kValues; ++i) {
                const std::string text = std::to_string(t * kValues + i);
                StoreBytes(*source.data, text);
                TestBuffer buffer(SQL_C_CHAR, 16);
                TestBuffer wide(SQL_C_WCHAR, 64);
                const int64_t width =
                    EncodingInfo::GetNumBytesInCodeUnit(wide.value.GetMetadata().GetEncoding());
                if (toC.Convert(*source.data, buffer.value) != nullptr || buffer.Kept(text.size()) != text ||
                    WriteNarrowTextToCBuffer(text.data(), static_cast<int32_t>(text.size()), wide.value) ||
                    wide.value.GetConvertedLength() != static_cast<int64_t>(text.size()) * width) {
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
