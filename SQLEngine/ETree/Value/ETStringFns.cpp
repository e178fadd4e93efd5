#include "SQLEngine/ETree/Value/ETStringFns.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

#include "DSI/DSIDataUtilities.h"
#include "Support/EncodingInfo.h"
#include "Support/TypedDataWrapper/CopyWStringToSqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

using Support::orvex_wstring;
using Support::SqlData;

namespace {

bool IsUtf8Lead(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0U) != 0x80U;
}

// A unit that starts a character: any but the second half of a surrogate pair.
bool StartsCharacter(char16_t unit) {
    return !U16_IS_TRAIL(unit);
}

// What a cell holds: its bytes reach the copy helpers as a 32-bit length.
constexpr uint64_t kMaxResultSize = std::numeric_limits<int32_t>::max();

const char* CellBytes(SqlData& data) {
    return static_cast<const char*>(data.GetBuffer());
}

bool IsNarrowSpace(char byte) {
    return byte == ' ' || (byte >= '\t' && byte <= '\r');
}

bool IsWideSpace(char16_t unit) {
    return unit == u' ' || unit == u'\t';
}

// The codes of 'A' to 'Z'; every other 7-bit character codes as '0'.
constexpr std::array<char, 26> kSoundExCodes = {'0', '1', '2', '3', '0', '1', '2', 'H', '0',
                                                '2', '2', '4', '5', '5', '0', '1', '2', '6',
                                                '2', '3', '0', '1', 'W', '2', '0', '2'};

char SoundExCode(char byte) {
    if (static_cast<unsigned char>(byte) >= 0x80U) {
        ThrowScalarFnError(SESqlErrorId::InvalidArgForSoundExFn);
    }
    return byte >= 'A' && byte <= 'Z' ? kSoundExCodes[static_cast<std::size_t>(byte - 'A')] : '0';
}

// Whether the bytes of a value in the encoding start a character at at: a UTF-8 lead byte, a UTF-16
// unit that is not the second half of a pair, the start of a code unit elsewhere.
bool StartsCharacterAt(const char* bytes, std::size_t at, Support::EncodingType encoding) {
    if (encoding == Support::ENC_UTF8) {
        return IsUtf8Lead(bytes[at]);
    }
    if (encoding == Support::ENC_UTF16_LE) {
        const auto unit = static_cast<char16_t>(static_cast<unsigned char>(bytes[at]) |
                                                (static_cast<unsigned char>(bytes[at + 1]) << 8));
        return at % 2 == 0 && StartsCharacter(unit);
    }
    return at % static_cast<std::size_t>(Support::EncodingInfo::GetNumBytesInCodeUnit(encoding)) == 0;
}

// The characters of size bytes in the encoding; for an encoding of several bytes a character other
// than UTF-8 and UTF-16, its code units.
std::size_t CharactersOf(const char* bytes, std::size_t size, Support::EncodingType encoding) {
    if (encoding == Support::ENC_UTF8 || encoding == Support::ENC_UTF16_LE) {
        std::size_t count = 0;
        const std::size_t step = encoding == Support::ENC_UTF8 ? 1 : 2;
        for (std::size_t at = 0; at + step <= size; at += step) {
            count += StartsCharacterAt(bytes, at, encoding) ? 1 : 0;
        }
        return count;
    }
    return size / static_cast<std::size_t>(Support::EncodingInfo::GetNumBytesInCodeUnit(encoding));
}

}  // namespace

namespace {

// Characters over code units, where starts tells the units that begin one: a byte or a UTF-16 unit.
template <class Units, class Starts>
std::size_t CharactersBefore(const Units& units, std::size_t end, Starts starts) {
    return static_cast<std::size_t>(std::count_if(units.begin(), units.begin() + end, starts));
}

// The unit offset of character index, the end for an index at or past the last.
template <class Units, class Starts>
std::size_t OffsetOfCharacter(const Units& units, std::size_t index, Starts starts) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (starts(units[i])) {
            if (seen == index) {
                return i;
            }
            ++seen;
        }
    }
    return units.size();
}

}  // namespace

std::size_t ETText<std::string>::Length() const {
    return m_utf8 ? CharactersBefore(m_bytes, m_bytes.size(), IsUtf8Lead) : m_bytes.size();
}

std::size_t ETText<std::string>::Offset(std::size_t index) const {
    return m_utf8 ? OffsetOfCharacter(m_bytes, index, IsUtf8Lead) : std::min(index, m_bytes.size());
}

ETText<std::string> ETText<std::string>::Slice(std::size_t index, std::size_t count) const {
    const std::size_t from = Offset(index);
    const std::size_t to = count > m_bytes.size() ? m_bytes.size() : Offset(index + count);
    return ETText(m_bytes.substr(from, to - from), m_utf8);
}

std::size_t ETText<std::string>::Find(const ETText& what, std::size_t from) const {
    const std::size_t found = m_bytes.find(what.m_bytes, Offset(from));
    if (found == std::string::npos || !m_utf8) {
        return found;
    }
    return CharactersBefore(m_bytes, found, IsUtf8Lead);
}

std::size_t ETText<orvex_wstring>::Length() const {
    return CharactersBefore(m_units, m_units.size(), StartsCharacter);
}

std::size_t ETText<orvex_wstring>::Offset(std::size_t index) const {
    return OffsetOfCharacter(m_units, index, StartsCharacter);
}

ETText<orvex_wstring> ETText<orvex_wstring>::Slice(std::size_t index, std::size_t count) const {
    const std::size_t from = Offset(index);
    const std::size_t to = count > m_units.size() ? m_units.size() : Offset(index + count);
    return ETText(m_units.substr(from, to - from));
}

std::size_t ETText<orvex_wstring>::Find(const ETText& what, std::size_t from) const {
    const std::size_t found = m_units.find(what.m_units, Offset(from));
    return found == std::u16string::npos ? found : CharactersBefore(m_units, found, StartsCharacter);
}

namespace ETString {

ETText<std::string> ReadNarrow(SqlData& data) {
    return ETText<std::string>(std::string(CellBytes(data), data.GetLength()),
                               data.GetMetadata()->GetEncoding() == Support::ENC_UTF8);
}

ETText<orvex_wstring> ReadWide(SqlData& data) {
    if (data.GetLength() == 0) {
        return ETText<orvex_wstring>();
    }
    return ETText<orvex_wstring>(orvex_wstring(data.GetBuffer(), static_cast<int32_t>(data.GetLength()),
                                               data.GetMetadata()->GetEncoding())
                                     .GetAsWString());
}

bool WritePiece(const char* bytes, std::size_t size, ETDataRequest& request) {
    SqlData& cell = *request.GetSqlData();
    const std::size_t start =
        std::min(static_cast<std::size_t>(std::max<int64_t>(request.GetOffset(), 0)), size);
    std::size_t end = size;
    if (request.GetMaxSize() >= 0 && size - start > static_cast<uint64_t>(request.GetMaxSize())) {
        // Exactly the bytes asked for, a character split where they end: the reader counts on a cut
        // piece being as long as it asked, and the next piece goes on from there.
        end = start + static_cast<std::size_t>(request.GetMaxSize());
    }
    cell.SetNull(false);
    // An empty value may come without storage; a null pointer would make the cell NULL.
    static const char s_noBytes = 0;
    DSI::CopyCharStringToSqlData(size == 0 ? &s_noBytes : bytes + start, static_cast<int32_t>(end - start),
                                 &cell, 0, -1);
    return end < size;
}

bool ServePieceOfWhole(ETDataRequest& request) {
    SqlData& cell = *request.GetSqlData();
    const Support::SqlTypeMetadata& type = *cell.GetMetadata();
    const bool isVariable = type.IsCharacter() || type.IsWideCharacter() || type.IsBinary();
    if (cell.IsNull() || !isVariable ||
        (request.GetOffset() <= 0 &&
         (request.GetMaxSize() < 0 || cell.GetLength() <= request.GetMaxSize()))) {
        return false;
    }
    const std::string whole(CellBytes(cell), cell.GetLength());
    return WritePiece(whole.data(), whole.size(), request);
}

bool Write(const ETText<std::string>& text, ETDataRequest& request) {
    return WritePiece(text.Bytes().data(), text.Bytes().size(), request);
}

bool Write(const ETText<orvex_wstring>& text, ETDataRequest& request) {
    const Support::EncodingType encoding = request.GetSqlData()->GetMetadata()->GetEncoding();
    if (encoding == Support::ENC_UTF16_LE) {
        return WritePiece(reinterpret_cast<const char*>(text.Units().data()), text.Size(), request);
    }
    const std::string bytes = DSI::EncodeWideString(orvex_wstring(text.Units()), encoding);
    return WritePiece(bytes.data(), bytes.size(), request);
}

void CheckDescribedLength(uint64_t characters, const ETDataRequest& request, const char16_t* function) {
    if (characters > request.GetSqlData()->GetMetadata()->GetLength()) {
        ThrowScalarFnError(SESqlErrorId::ScalarFnRangeError, function);
    }
}

void CheckResultSize(uint64_t size, const char16_t* function) {
    if (size > kMaxResultSize) {
        ThrowScalarFnError(SESqlErrorId::ScalarFnRangeError, function);
    }
}

int32_t AsciiCode(const ETText<std::string>& text) {
    const std::string& bytes = text.Bytes();
    if (!text.CountsCharacters()) {
        return static_cast<unsigned char>(bytes[0]);
    }
    int32_t index = 0;
    UChar32 codePoint = 0;
    U8_NEXT(bytes.data(), index, static_cast<int32_t>(bytes.size()), codePoint);
    return codePoint >= 0 && codePoint < 256 ? codePoint : 63;
}

int32_t AsciiCode(const ETText<orvex_wstring>& text) {
    const std::u16string& units = text.Units();
    int32_t index = 0;
    UChar32 codePoint = 0;
    U16_NEXT(units.data(), index, static_cast<int32_t>(units.size()), codePoint);
    return codePoint < 256 ? codePoint : 63;
}

bool WriteCaseMapped(SqlData& argument, bool upper, ETDataRequest& request) {
    const std::u16string units =
        argument.GetLength() == 0
            ? std::u16string()
            : orvex_wstring(argument.GetBuffer(), static_cast<int32_t>(argument.GetLength()),
                            argument.GetMetadata()->GetEncoding())
                  .GetAsWString();
    icu::UnicodeString text(units.data(), static_cast<int32_t>(units.size()));
    if (upper) {
        text.toUpper(icu::Locale::getRoot());
    } else {
        text.toLower(icu::Locale::getRoot());
    }
    const ETText<orvex_wstring> mapped(
        std::u16string(text.getBuffer(), static_cast<std::size_t>(text.length())));
    // A mapping may lengthen a character (the sharp s becomes SS).
    CheckDescribedLength(mapped.Length(), request, upper ? u"UCASE" : u"LCASE");
    return Write(mapped, request);
}

std::string SoundEx(const std::string& bytes) {
    if (bytes.empty()) {
        return std::string();
    }
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char upper =
            bytes[i] >= 'a' && bytes[i] <= 'z' ? static_cast<char>(bytes[i] - 'a' + 'A') : bytes[i];
        if (i == 0 || (upper != 'H' && upper != 'W')) {
            text += upper;
        }
    }
    std::string codes;
    for (char byte : text) {
        const char code = SoundExCode(byte);
        if (codes.empty() || codes.back() != code) {
            codes += code;
        }
    }
    std::string result(1, text[0]);
    for (std::size_t i = 1; i < codes.size() && result.size() < 4; ++i) {
        if (codes[i] != '0') {
            result += codes[i];
        }
    }
    result.resize(4, '0');
    return result;
}

int32_t LengthWithoutTrailingBlanks(const ETText<std::string>& text) {
    const std::string& bytes = text.Bytes();
    std::size_t blanks = 0;
    while (blanks < bytes.size() && bytes[bytes.size() - 1 - blanks] == ' ') {
        ++blanks;
    }
    return static_cast<int32_t>(text.Length() - blanks);
}

int32_t LengthWithoutTrailingBlanks(const ETText<orvex_wstring>& text) {
    const std::u16string& units = text.Units();
    std::size_t end = units.size();
    while (end > 0 && IsWideSpace(units[end - 1])) {
        --end;
    }
    return static_cast<int32_t>(CharactersBefore(units, end, StartsCharacter));
}

}  // namespace ETString

template <class S, bool kLeft>
bool ETTrimFn<S, kLeft>::RetrieveData(ETDataRequest& request) {
    if (!RetrieveArguments()) {
        return WriteNull(request);
    }
    if constexpr (std::is_same_v<S, std::string>) {
        SqlData& data = Data(0);
        const char* bytes = CellBytes(data);
        std::size_t begin = 0;
        std::size_t end = data.GetLength();
        if (kLeft) {
            while (begin < end && IsNarrowSpace(bytes[begin])) {
                ++begin;
            }
        } else {
            while (end > begin && IsNarrowSpace(bytes[end - 1])) {
                --end;
            }
        }
        return ETString::WritePiece(bytes + begin, end - begin, request);
    } else {
        const std::u16string units = ETString::ReadWide(Data(0)).Units();
        std::size_t begin = 0;
        std::size_t end = units.size();
        if (kLeft) {
            while (begin < end && IsWideSpace(units[begin])) {
                ++begin;
            }
        } else {
            while (end > begin && IsWideSpace(units[end - 1])) {
                --end;
            }
        }
        return ETString::Write(ETText<orvex_wstring>(units.substr(begin, end - begin)), request);
    }
}

template class ETTrimFn<std::string, true>;
template class ETTrimFn<std::string, false>;
template class ETTrimFn<orvex_wstring, true>;
template class ETTrimFn<orvex_wstring, false>;

orvex_wstring ETCharFn::GetLogString() const {
    return orvex_wstring(u"ETCharFn");
}

bool ETCharFn::RetrieveData(ETDataRequest& request) {
    if (!RetrieveArguments() || Value<0>() < 0 || Value<0>() > 255) {
        return WriteNull(request);
    }
    const auto code = static_cast<char16_t>(Value<0>());
    SqlData& result = *request.GetSqlData();
    if (result.GetMetadata()->IsWideCharacter() || result.GetMetadata()->GetEncoding() == Support::ENC_UTF8) {
        // Encoded whole, so that a UTF-8 result never holds half a character.
        Support::CopyWStringToSqlData(orvex_wstring(&code, 1), result);
        return false;
    }
    const char byte = static_cast<char>(code);
    return DSI::CopyCharStringToSqlData(&byte, 1, &result, 0, -1);
}

orvex_wstring ETConcatFn::GetLogString() const {
    return orvex_wstring(u"ETConcatFn");
}

bool ETConcatFn::RetrieveData(ETDataRequest& request) {
    if (!RetrieveArguments()) {
        return WriteNull(request);
    }
    SqlData& first = Data(0);
    SqlData& second = Data(1);
    const uint64_t size = uint64_t{first.GetLength()} + second.GetLength();
    ETString::CheckResultSize(size, u"CONCAT");
    std::string bytes(CellBytes(first), first.GetLength());
    bytes.append(CellBytes(second), second.GetLength());
    return ETString::WritePiece(bytes.data(), bytes.size(), request);
}

orvex_wstring ETRepeatFn::GetLogString() const {
    return orvex_wstring(u"ETRepeatFn");
}

bool ETRepeatFn::RetrieveData(ETDataRequest& request) {
    if (!RetrieveArguments() || Value<1>() < 0) {
        return WriteNull(request);
    }
    SqlData& text = Data(0);
    const uint64_t count = static_cast<uint64_t>(Value<1>());
    // Sized in 64 bits: a count from the statement must not wrap the length and overrun the cell.
    const uint64_t size = uint64_t{text.GetLength()} * count;
    ETString::CheckResultSize(size, u"REPEAT");
    // The count may be any number, but the result's type has a length of its own.
    ETString::CheckDescribedLength(
        CharactersOf(CellBytes(text), text.GetLength(), text.GetMetadata()->GetEncoding()) * count, request,
        u"REPEAT");
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(size));
    for (uint64_t i = 0; i < count && text.GetLength() != 0; ++i) {
        bytes.append(CellBytes(text), text.GetLength());
    }
    return ETString::WritePiece(bytes.data(), bytes.size(), request);
}

ETSpaceFn::ETSpaceFn(const ETArgumentTypes& argumentTypes, Support::AutoPtr<ETValueList> arguments,
                     Support::EncodingType encoding)
    : ETArgumentFnT(argumentTypes, std::move(arguments)),
      m_spaces(orvex_wstring(' ', 255).GetAsEncodedString(encoding)),
      m_spaceSize(m_spaces.size() / 255) {}

orvex_wstring ETSpaceFn::GetLogString() const {
    return orvex_wstring(u"ETSpaceFn");
}

bool ETSpaceFn::RetrieveData(ETDataRequest& request) {
    if (!RetrieveArguments()) {
        return WriteNull(request);
    }
    const std::size_t count = ETString::Clamp(Value<0>(), 255);
    return DSI::CopyCharStringToSqlData(m_spaces.data(), static_cast<int32_t>(count * m_spaceSize),
                                        request.GetSqlData(), request.GetOffset(), request.GetMaxSize());
}

}  // namespace Orvex::SQLEngine
