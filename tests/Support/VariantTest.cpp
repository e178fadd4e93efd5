#include "Support/Variant.h"

#include <cstdint>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "Support/NumberConversionInvalidDataException.h"
#include "Support/NumberConversionOutOfRangeException.h"

namespace Orvex::Support {
namespace {

TEST(Variant, ConstructorsRecordTheTagAndKeepDecimalText) {
    struct Case {
        const char* name;
        Variant value;
        VariantType type;
        const char* text;
    };
    const Case cases[] = {
        {"WString", Variant(orvex_wstring(u"caf\u00e9")), VARIANT_WSTRING, "caf\u00e9"},
        {"NarrowString", Variant(std::string("abc")), VARIANT_STRING, "abc"},
        {"NarrowLiteral", Variant("xyz"), VARIANT_STRING, "xyz"},
        {"UInt16", Variant(uint16_t{65535}), VARIANT_UINT16, "65535"},
        {"UInt32", Variant(uint32_t{4294967295u}), VARIANT_UINT32, "4294967295"},
        {"UInt64", Variant(uint64_t{UINT64_MAX}), VARIANT_UINT64, "18446744073709551615"},
        {"Int16", Variant(int16_t{-32768}), VARIANT_INT16, "-32768"},
        {"Int32", Variant(int32_t{-1}), VARIANT_INT32, "-1"},
        {"Int64", Variant(int64_t{INT64_MIN}), VARIANT_INT64, "-9223372036854775808"},
        {"Zero", Variant(uint32_t{0}), VARIANT_UINT32, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.GetType(), c.type);
        EXPECT_EQ(c.value.GetStringValue(), c.text);
    }
}

TEST(Variant, NumericGettersParseTheTextWhateverTheTag) {
    EXPECT_EQ(Variant(orvex_wstring(u"42")).GetUInt32Value(), 42u);
    EXPECT_EQ(Variant("-32768").GetInt16Value(), -32768);
    EXPECT_EQ(Variant(uint64_t{UINT64_MAX}).GetUInt64Value(), UINT64_MAX);
    EXPECT_EQ(Variant(int16_t{-7}).GetInt64Value(), -7);
    EXPECT_EQ(Variant(uint32_t{65535}).GetUInt16Value(), 65535);
    EXPECT_EQ(Variant(int64_t{INT32_MIN}).GetInt32Value(), INT32_MIN);
}

TEST(Variant, NumericGettersRejectAnythingButAWholeNumberOfTheWidth) {
    struct Case {
        const char* name;
        Variant value;
        std::function<void(const Variant&)> read;
        bool outOfRange;
    };
    const Case cases[] = {
        {"Null", Variant(), [](const Variant& v) { v.GetUInt32Value(); }, false},
        {"Empty", Variant(""), [](const Variant& v) { v.GetInt64Value(); }, false},
        {"TrailingBlank", Variant("12 "), [](const Variant& v) { v.GetInt32Value(); }, false},
        {"LeadingBlank", Variant(" 12"), [](const Variant& v) { v.GetUInt16Value(); }, false},
        {"EmbeddedNul",
         Variant(std::u16string(u"12\0"
                                u"9",
                                4)),
         [](const Variant& v) { v.GetInt32Value(); }, false},
        {"Decimal", Variant("1.5"), [](const Variant& v) { v.GetInt16Value(); }, false},
        {"TooBigForUInt16", Variant(uint32_t{65536}), [](const Variant& v) { v.GetUInt16Value(); }, true},
        {"TooSmallForInt16", Variant(int32_t{-32769}), [](const Variant& v) { v.GetInt16Value(); }, true},
        {"NegativeUnsigned", Variant(int32_t{-1}), [](const Variant& v) { v.GetUInt64Value(); }, true},
        {"TooBigForInt64", Variant(uint64_t{UINT64_MAX}), [](const Variant& v) { v.GetInt64Value(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const orvex_wstring before = c.value.GetWStringValue();
        if (c.outOfRange) {
            EXPECT_THROW(c.read(c.value), NumberConversionOutOfRangeException);
        } else {
            EXPECT_THROW(c.read(c.value), NumberConversionInvalidDataException);
        }
        EXPECT_EQ(c.value.GetWStringValue(), before);
    }
}

TEST(Variant, ComparesTextsOnlyWithNullFirst) {
    EXPECT_EQ(Variant(uint16_t{7}), Variant(orvex_wstring(u"7")));
    EXPECT_EQ(Variant(), Variant());
    EXPECT_NE(Variant(), Variant(""));
    EXPECT_LT(Variant(), Variant(""));
    EXPECT_LT(Variant(), Variant("a"));
    EXPECT_FALSE(Variant("a") < Variant());
    EXPECT_LT(Variant("10"), Variant("9"));
    EXPECT_EQ(Variant().GetType(), VARIANT_NULL);
    EXPECT_TRUE(Variant().GetWStringValue().IsNull());
}

TEST(Variant, AssignmentReplacesTextAndTag) {
    Variant value(int32_t{5});
    value = orvex_wstring(u"w");
    EXPECT_EQ(value.GetType(), VARIANT_WSTRING);
    value = "n";
    EXPECT_EQ(value.GetType(), VARIANT_STRING);
    EXPECT_EQ(value.GetStringValue(), "n");
    value = uint64_t{9};
    EXPECT_EQ(value.GetType(), VARIANT_UINT64);
    EXPECT_EQ(value.GetStringValue(), "9");

    const Variant copy = value;
    value = int16_t{-3};
    EXPECT_EQ(copy.GetType(), VARIANT_UINT64);
    EXPECT_EQ(copy.GetStringValue(), "9");
    EXPECT_EQ(value.GetStringValue(), "-3");
}

}  // namespace
}  // namespace Orvex::Support
