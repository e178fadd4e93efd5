// A VARCHAR in UTF-8 fetched into a UTF-16 SQL_C_WCHAR buffer through the character converter, beside
// ICU's bare UTF-8 to UTF-16 call doing the same work, so one run gives the ratio.
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <sqlext.h>
#include <unicode/ustring.h>

#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/Conversions/CharToCharCreators.h"
#include "Support/TypedDataWrapper/ISqlToCConverter.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "Support/orvex_wstring.h"

namespace {

using namespace Orvex::Support;

// Mostly ASCII with some two- and three-byte characters, like typical column data; exactly `bytes`
// bytes of UTF-8, fixed seed.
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

void SetProcessed(benchmark::State& state, size_t bytes) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

// A buffer with room for the whole value, as an application sizes it from the column's length.
size_t RoomFor(const std::string& text) {
    return 2 * text.size() + 2;
}

// exactRoom: a buffer of exactly the text's UTF-16 length, too small to be sure of beforehand, so the
// conversion goes through the buffer converter that keeps characters whole.
void Convert(benchmark::State& state, bool exactRoom) {
    orvex_wstring::SetDatabaseCharEncoding(ENC_UTF8);
    orvex_wstring::SetDriverManagerEncoding(ENC_UTF16_LE);
    const std::string text = Utf8Text(static_cast<size_t>(state.range(0)));

    AutoPtr<SqlTypeMetadata> metadata =
        SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(SQL_VARCHAR, false, 0);
    AutoPtr<SqlData> source = SqlDataFactory::GetInstance().CreateNewSqlData(metadata.get());
    source->SetLength(static_cast<uint32_t>(text.size()));
    std::memcpy(source->GetBuffer(), text.data(), text.size());

    int32_t units = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8(nullptr, 0, &units, text.data(), static_cast<int32_t>(text.size()), &status);
    const size_t room = exactRoom ? 2 * static_cast<size_t>(units) : RoomFor(text);
    std::vector<char16_t> buffer(RoomFor(text) / 2);
    SqlCData target(SQL_C_WCHAR);
    target.GetMetadata().SetOctetLength(room);
    target.SetDataPointer(buffer.data());

    AutoPtr<ISqlToCConverter> converter = CreateCharToCharSqlToCConverter(*metadata, target.GetMetadata());
    for (auto _ : state) {
        AutoPtr<ConversionResult> result = converter->Convert(*source, target);
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(buffer.data());
    }
    if (target.GetLength() != 2 * units) {
        state.SkipWithError("not all converted");
    }
    SetProcessed(state, text.size());
}

void CharToWChar_Converter(benchmark::State& state) {
    Convert(state, false);
}

void CharToWChar_ConverterExactRoom(benchmark::State& state) {
    Convert(state, true);
}

void CharToWChar_Bare(benchmark::State& state) {
    const std::string text = Utf8Text(static_cast<size_t>(state.range(0)));
    std::vector<char16_t> buffer(RoomFor(text) / 2);
    for (auto _ : state) {
        int32_t units = 0;
        UErrorCode status = U_ZERO_ERROR;
        u_strFromUTF8(buffer.data(), static_cast<int32_t>(buffer.size()), &units, text.data(),
                      static_cast<int32_t>(text.size()), &status);
        benchmark::DoNotOptimize(units);
        benchmark::DoNotOptimize(buffer.data());
    }
    SetProcessed(state, text.size());
}

BENCHMARK(CharToWChar_Converter)->Arg(16)->Arg(4096);
BENCHMARK(CharToWChar_ConverterExactRoom)->Arg(16)->Arg(4096);
BENCHMARK(CharToWChar_Bare)->Arg(16)->Arg(4096);

}  // namespace
