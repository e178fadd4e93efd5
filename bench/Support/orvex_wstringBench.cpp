// Per-value string work on fetch: wide text in, narrow text out, and case-insensitive key lookups.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "Support/orvex_wstring.h"

namespace {

using Orvex::Support::orvex_wstring;

std::u16string MakeText(size_t length) {
    std::mt19937 random(42);
    std::u16string text;
    for (size_t i = 0; i < length; ++i) {
        text.push_back(static_cast<char16_t>(u'a' + random() % 26));
    }
    return text;
}

void FromWideBuffer(benchmark::State& state) {
    std::u16string text = MakeText(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        orvex_wstring value(text.data(), static_cast<int32_t>(text.size()));
        benchmark::DoNotOptimize(value.GetConstBuffer());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(FromWideBuffer)->Arg(8)->Arg(64)->Arg(1024);

void BaselineU16stringCopy(benchmark::State& state) {
    std::u16string text = MakeText(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        std::u16string value(text.data(), text.size());
        benchmark::DoNotOptimize(value.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BaselineU16stringCopy)->Arg(8)->Arg(64)->Arg(1024);

void ToUtf8WithoutPlatform(benchmark::State& state) {
    std::u16string text = MakeText(static_cast<size_t>(state.range(0)));
    orvex_wstring value(text);
    for (auto _ : state) {
        std::string out = value.GetAsEncodedString(Orvex::Support::ENC_UTF8);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ToUtf8WithoutPlatform)->Arg(8)->Arg(64)->Arg(1024);

void CaseInsensitiveEqual(benchmark::State& state) {
    std::u16string text = MakeText(static_cast<size_t>(state.range(0)));
    orvex_wstring left(text);
    std::u16string upper = text;
    for (char16_t& c : upper) {
        c = static_cast<char16_t>(c - u'a' + u'A');
    }
    orvex_wstring right(upper);
    for (auto _ : state) {
        benchmark::DoNotOptimize(left.IsEqual(right, false));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(CaseInsensitiveEqual)->Arg(8)->Arg(64);

void BaselineAsciiCaseInsensitiveEqual(benchmark::State& state) {
    std::u16string left = MakeText(static_cast<size_t>(state.range(0)));
    std::u16string right = left;
    for (char16_t& c : right) {
        c = static_cast<char16_t>(c - u'a' + u'A');
    }
    auto fold = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
    for (auto _ : state) {
        bool equal = left.size() == right.size();
        for (size_t i = 0; equal && i < left.size(); ++i) {
            equal = fold(left[i]) == fold(right[i]);
        }
        benchmark::DoNotOptimize(equal);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BaselineAsciiCaseInsensitiveEqual)->Arg(8)->Arg(64);

}  // namespace
