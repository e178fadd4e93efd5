#include "Support/StringConverterFactory.h"

#include <gtest/gtest.h>

#include "Support/ConverterTestSupport.h"
#include "Support/CopyEncodingConverter.h"
#include "Support/ICUEncodingConverter.h"

namespace Orvex::Support {
namespace {

struct ChoiceCase {
    EncodingType source;
    EncodingType target;
    bool copies;
    EncodingType matchedSource;
    EncodingType matchedTarget;
};

TEST(StringConverterFactory, CopiesOnlyWhenNoConversionIsNeeded) {
    constexpr EncodingType kIbm037 = 41;  // EBCDIC: one byte wide, but ASCII bytes mean other letters
    const ChoiceCase cases[] = {
        {ENC_UTF16_LE, ENC_UTF16_LE, true, ENC_UTF16_LE, ENC_UTF16_LE},
        {ENC_US_ASCII, ENC_CP1252, true, ENC_US_ASCII, ENC_US_ASCII},
        {ENC_US_ASCII, ENC_UTF16_LE, false, ENC_US_ASCII, ENC_UTF16_LE},
        {ENC_UTF8, ENC_UTF16_LE, false, ENC_UTF8, ENC_UTF16_LE},
        {ENC_US_ASCII, kIbm037, false, ENC_US_ASCII, kIbm037},
    };
    StringConverterFactory factory;
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.source) + " to " + std::to_string(c.target));
        AutoPtr<IEncodingConverter> converter = factory.CreateConverter(c.source, c.target, true);
        EXPECT_EQ(dynamic_cast<CopyEncodingConverter*>(converter.get()) != nullptr, c.copies);
        EXPECT_EQ(dynamic_cast<ICUEncodingConverter*>(converter.get()) != nullptr, !c.copies);
        EXPECT_TRUE(converter->Matches(c.matchedSource, c.matchedTarget));
    }
}

TEST(StringConverterFactory, AsciiIntoEbcdicIsConverted) {
    AutoPtr<IEncodingConverter> converter = StringConverterFactory().CreateConverter(ENC_US_ASCII, 41, false);
    converter->SetSource("A1", 2);
    char target[2];
    converter->SetTarget(target, 2);
    EXPECT_EQ(converter->Convert(true), 2);
    EXPECT_EQ(std::string(target, 2), "\xC1\xF1");
}

TEST(StringConverterFactory, EncodingOutsideTheTableThrows) {
    StringConverterFactory factory;
    Testing::ExpectErrorKey([&] { factory.CreateConverter(ENC_COUNT, ENC_UTF8, true); }, "EncodingNotRecog");
    Testing::ExpectErrorKey([&] { factory.CreateConverter(ENC_UTF8, -1, true); }, "EncodingNotRecog");
}

}  // namespace
}  // namespace Orvex::Support
