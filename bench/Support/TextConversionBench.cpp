// Text between UTF-8 and UTF-16 through orvex_wstring, the code-page converter and the buffer
// converter, beside ICU's own calls doing the same work, so one run gives the ratios.
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <unicode/ucnv.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>

#include "Support/ICodePageConverter.h"
#include "Support/IStringConverterFactory.h"
#include "Support/Platform.h"
#include "Support/orvex_wstring.h"

namespace {

using namespace Orvex::Support;

// Mostly ASCII with some two- and three-byte characters, like typical column data; exactly
// `bytes` bytes of UTF-8, fixed seed.
std::string Utf8Text(size_t bytes) {
    static const char* const kPieces[] = {"a", "b", "c", "d", "e",        "k",           "s",
                                          "t", "0", "7", " ", "\xC3\xA9", "\xE2\x82\xAC"};
    std::mt19937 random(42);
    std::string text;
    while (text.size() < bytes) {
        const char* piece = kPieces[random() % (sizeof kPieces / sizeof kPieces[0])];
        text += text.size() + std::char_traits<char>::length(piece) <= bytes ? piece : "x";
    }
    return text;
}

std::u16string Utf16Text(size_t utf8Bytes) {
    const std::string utf8 = Utf8Text(utf8Bytes);
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(utf8);
    return std::u16string(text.getBuffer(), static_cast<size_t>(text.length()));
}

// One registered Platform for the whole program, as in the driver.
Platform& ThePlatform() {
    static Platform* platform = [] {
        orvex_wstring::SetDriverManagerEncoding(ENC_UTF8);
        auto* made = new Platform(false);
        s_platform = made;
        return made;
    }();
    return *platform;
}

void SetBytes(benchmark::State& state, size_t bytes) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

// UTF-8 to UTF-16.

void Utf8ToUtf16_OrvexWString(benchmark::State& state) {
    ThePlatform();
    const std::string text = Utf8Text(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        orvex_wstring s(text.data(), static_cast<int32_t>(text.size()), ENC_UTF8);
        benchmark::DoNotOptimize(s.GetConstBuffer());
    }
    SetBytes(state, text.size());
}

void Utf8ToUtf16_CodePageConvertFromBuffer(benchmark::State& state) {
    ICodePageConverter& converter = ThePlatform().GetDefaultEncodingConverter();
    const std::string text = Utf8Text(static_cast<size_t>(state.range(0)));
    orvex_wstring s;
    for (auto _ : state) {
        converter.ConvertFromBuffer(text.data(), static_cast<int32_t>(text.size()), true, s);
        benchmark::DoNotOptimize(s.GetConstBuffer());
    }
    SetBytes(state, text.size());
}

void Utf8ToUtf16_EncodingConverter(benchmark::State& state) {
    AutoPtr<IEncodingConverter> converter =
        ThePlatform().GetConverterFactory().CreateConverter(ENC_UTF8, ENC_UTF16_LE, true);
    const std::string text = Utf8Text(static_cast<size_t>(state.range(0)));
    std::vector<char> target(text.size() * 2 + 2);
    for (auto _ : state) {
        converter->SetSource(text.data(), static_cast<int32_t>(text.size()));
        converter->SetTarget(target.data(), static_cast<int32_t>(target.size()));
        benchmark::DoNotOptimize(converter->Convert(true));
        converter->Reset();
    }
    SetBytes(state, text.size());
}

// As the value converters use it: a converter made, used and destroyed for each value.
void Utf8ToUtf16_EncodingConverterPerValue(benchmark::State& state) {
    IStringConverterFactory& factory = ThePlatform().GetConverterFactory();
    const std::string text = Utf8Text(static_cast<size_t>(state.range(0)));
    std::vector<char> target(text.size() * 2 + 2);
    for (auto _ : state) {
        AutoPtr<IEncodingConverter> converter = factory.CreateConverter(ENC_UTF8, ENC_UTF16_LE, false);
        converter->SetSource(text.data(), static_cast<int32_t>(text.size()));
        converter->SetTarget(target.data(), static_cast<int32_t>(target.size()));
        benchmark::DoNotOptimize(converter->Convert(true));
    }
    SetBytes(state, text.size());
}

void Utf8ToUtf16_IcuUnicodeStringFromUTF8(benchmark::State& state) {
    const std::string text = Utf8Text(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        icu::UnicodeString s = icu::UnicodeString::fromUTF8(text);
        benchmark::DoNotOptimize(s.getBuffer());
    }
    SetBytes(state, text.size());
}

void Utf8ToUtf16_IcuStrFromUTF8(benchmark::State& state) {
    const std::string text = Utf8Text(static_cast<size_t>(state.range(0)));
    std::vector<UChar> target(text.size() + 1);
    for (auto _ : state) {
        UErrorCode status = U_ZERO_ERROR;
        int32_t length = 0;
        u_strFromUTF8WithSub(target.data(), static_cast<int32_t>(target.size()), &length, text.data(),
                             static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &status);
        benchmark::DoNotOptimize(length);
    }
    SetBytes(state, text.size());
}

void Utf8ToUtf16_IcuConvert(benchmark::State& state) {
    const std::string text = Utf8Text(static_cast<size_t>(state.range(0)));
    std::vector<char> target(text.size() * 2 + 2);
    for (auto _ : state) {
        UErrorCode status = U_ZERO_ERROR;
        benchmark::DoNotOptimize(ucnv_convert("UTF-16LE", "UTF-8", target.data(),
                                              static_cast<int32_t>(target.size()), text.data(),
                                              static_cast<int32_t>(text.size()), &status));
    }
    SetBytes(state, text.size());
}

// UTF-16 to UTF-8.

void Utf16ToUtf8_OrvexWString(benchmark::State& state) {
    ThePlatform();
    const orvex_wstring text(Utf16Text(static_cast<size_t>(state.range(0))));
    for (auto _ : state) {
        std::string bytes = text.GetAsEncodedString(ENC_UTF8);
        benchmark::DoNotOptimize(bytes.data());
    }
    SetBytes(state, static_cast<size_t>(state.range(0)));
}

void Utf16ToUtf8_CodePageConvertToBuffer(benchmark::State& state) {
    ICodePageConverter& converter = ThePlatform().GetDefaultEncodingConverter();
    const orvex_wstring text(Utf16Text(static_cast<size_t>(state.range(0))));
    std::vector<char> target(static_cast<size_t>(state.range(0)) + 1);
    for (auto _ : state) {
        bool truncated = false;
        benchmark::DoNotOptimize(converter.ConvertToBuffer(
            text, target.data(), static_cast<int32_t>(target.size()), true, truncated));
    }
    SetBytes(state, static_cast<size_t>(state.range(0)));
}

void Utf16ToUtf8_EncodingConverter(benchmark::State& state) {
    AutoPtr<IEncodingConverter> converter =
        ThePlatform().GetConverterFactory().CreateConverter(ENC_UTF16_LE, ENC_UTF8, true);
    const std::u16string text = Utf16Text(static_cast<size_t>(state.range(0)));
    std::vector<char> target(static_cast<size_t>(state.range(0)) + 1);
    for (auto _ : state) {
        converter->SetSource(text.data(), static_cast<int32_t>(text.size() * 2));
        converter->SetTarget(target.data(), static_cast<int32_t>(target.size()));
        benchmark::DoNotOptimize(converter->Convert(true));
        converter->Reset();
    }
    SetBytes(state, static_cast<size_t>(state.range(0)));
}

void Utf16ToUtf8_IcuUnicodeStringToUTF8String(benchmark::State& state) {
    const std::u16string units = Utf16Text(static_cast<size_t>(state.range(0)));
    const icu::UnicodeString text(units.data(), static_cast<int32_t>(units.size()));
    for (auto _ : state) {
        std::string bytes;
        text.toUTF8String(bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    SetBytes(state, static_cast<size_t>(state.range(0)));
}

void Utf16ToUtf8_IcuStrToUTF8(benchmark::State& state) {
    const std::u16string text = Utf16Text(static_cast<size_t>(state.range(0)));
    std::vector<char> target(static_cast<size_t>(state.range(0)) + 1);
    for (auto _ : state) {
        UErrorCode status = U_ZERO_ERROR;
        int32_t length = 0;
        u_strToUTF8WithSub(target.data(), static_cast<int32_t>(target.size()), &length, text.data(),
                           static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &status);
        benchmark::DoNotOptimize(length);
    }
    SetBytes(state, static_cast<size_t>(state.range(0)));
}

void Utf16ToUtf8_IcuConvert(benchmark::State& state) {
    const std::u16string text = Utf16Text(static_cast<size_t>(state.range(0)));
    std::vector<char> target(static_cast<size_t>(state.range(0)) + 1);
    for (auto _ : state) {
        UErrorCode status = U_ZERO_ERROR;
        benchmark::DoNotOptimize(ucnv_convert(
            "UTF-8", "UTF-16LE", target.data(), static_cast<int32_t>(target.size()),
            reinterpret_cast<const char*>(text.data()), static_cast<int32_t>(text.size() * 2), &status));
    }
    SetBytes(state, static_cast<size_t>(state.range(0)));
}

}  // namespace

BENCHMARK(Utf8ToUtf16_OrvexWString)->Arg(16)->Arg(4096);
BENCHMARK(Utf8ToUtf16_CodePageConvertFromBuffer)->Arg(16)->Arg(4096);
BENCHMARK(Utf8ToUtf16_EncodingConverter)->Arg(16)->Arg(4096);
BENCHMARK(Utf8ToUtf16_EncodingConverterPerValue)->Arg(16)->Arg(4096);
BENCHMARK(Utf8ToUtf16_IcuUnicodeStringFromUTF8)->Arg(16)->Arg(4096);
BENCHMARK(Utf8ToUtf16_IcuStrFromUTF8)->Arg(16)->Arg(4096);
BENCHMARK(Utf8ToUtf16_IcuConvert)->Arg(16)->Arg(4096);
BENCHMARK(Utf16ToUtf8_OrvexWString)->Arg(16)->Arg(4096);
BENCHMARK(Utf16ToUtf8_CodePageConvertToBuffer)->Arg(16)->Arg(4096);
BENCHMARK(Utf16ToUtf8_EncodingConverter)->Arg(16)->Arg(4096);
BENCHMARK(Utf16ToUtf8_IcuUnicodeStringToUTF8String)->Arg(16)->Arg(4096);
BENCHMARK(Utf16ToUtf8_IcuStrToUTF8)->Arg(16)->Arg(4096);
BENCHMARK(Utf16ToUtf8_IcuConvert)->Arg(16)->Arg(4096);
