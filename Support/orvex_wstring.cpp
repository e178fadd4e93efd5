#include "Support/orvex_wstring.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include <unicode/regex.h>
#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>

#include "Support/EncodingInfo.h"
#include "Support/ErrorException.h"
#include "Support/IStringConverter.h"
#include "Support/StartupInitException.h"
#include "Support/StartupTrace.h"

namespace Orvex::Support {

namespace {

// Written during start-up, read by every thread afterwards without a lock.
std::atomic<EncodingType> g_databaseCharEncoding{ENC_UTF8};
std::atomic<EncodingType> g_driverManagerEncoding{ENC_UTF8};
std::atomic<EncodingType> g_ansiEncoding{ENC_UTF8};
std::atomic<EncodingType> g_databaseWCharEncoding{ENC_UTF8};

constexpr uint32_t kRegexFlagMask = 0x2E;

int32_t Clamp(int32_t value, int32_t low, int32_t high) {
    return std::min(std::max(value, low), high);
}

int32_t Sign(int32_t value) {
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

// Encodings that agree with ASCII below 0x80, so that text of such bytes alone needs no converter.
bool IsAsciiCompatible(EncodingType encoding) {
    return encoding == ENC_UTF8 || encoding == ENC_LATIN1 || encoding == ENC_CP1252 ||
           encoding == ENC_US_ASCII || encoding == ENC_ISO_646_IRV;
}

// The byte length of 7-bit text (every byte below 0x80), or -1 when a byte needs the converter.
int64_t AsciiLength(const void* source, int32_t byteLength) {
    const auto* bytes = static_cast<const unsigned char*>(source);
    const size_t length = byteLength == orvex_wstring::NTS ? std::strlen(static_cast<const char*>(source))
                                                           : static_cast<size_t>(std::max(byteLength, 0));
    const bool ascii = length <= static_cast<size_t>(INT32_MAX) &&
                       std::none_of(bytes, bytes + length, [](unsigned char byte) { return byte >= 0x80; });
    return ascii ? static_cast<int64_t>(length) : -1;
}

// Read byte-wise: wide text from an application's buffer need not be aligned.
bool IsEmptyUtf16(const void* source) {
    char16_t first;
    std::memcpy(&first, source, sizeof(first));
    return first == u'\0';
}

// One byte to one code unit, as every converter of an ASCII-compatible encoding would do.
void WidenAscii(const void* source, int32_t length, icu::UnicodeString& out_text) {
    const auto* bytes = static_cast<const unsigned char*>(source);
    char16_t* buffer = out_text.getBuffer(length);
    if (buffer != nullptr) {
        std::copy(bytes, bytes + length, buffer);
        out_text.releaseBuffer(length);
    }
}

// Decodes without a Platform into out_text. Malformed bytes become ICU's substitution character; a
// converter ICU cannot open gives the empty string, since this path reports nothing.
void DecodeDirect(const void* source, int32_t byteLength, EncodingType encoding,
                  icu::UnicodeString& out_text) {
    int64_t length = byteLength == orvex_wstring::NTS ? GetEncodedByteLength(source, encoding) : byteLength;
    length = std::min<int64_t>(std::max<int64_t>(length, 0), INT32_MAX);
    if (encoding == ENC_UTF16_LE) {
        if (length >= 2) {
            // Byte-wise copy: the source need not be aligned for char16_t.
            int32_t units = static_cast<int32_t>(length / 2);
            char16_t* buffer = out_text.getBuffer(units);
            if (buffer != nullptr) {
                std::memcpy(buffer, source, static_cast<size_t>(units) * 2);
                out_text.releaseBuffer(units);
            }
        }
        return;
    }
    out_text = icu::UnicodeString(static_cast<const char*>(source), static_cast<int32_t>(length),
                                  GetEncodingName(encoding));
    if (out_text.isBogus()) {
        out_text.remove();
    }
}

// Encodes in one pass into a buffer sized for the widest outcome, then copies exactly what was
// written, so the result is neither measured first nor zero-filled. encode(buffer, capacity)
// returns the full encoded length, which exceeds capacity when the bound fell short (shift
// sequences of stateful encodings); a second pass then writes into a result of that length.
template <typename Encode>
std::string EncodeOnce(int32_t units, EncodingType encoding, Encode encode) {
    constexpr int32_t kStackBytes = 1024;
    // Three UTF-8 bytes cover any one UTF-16 code unit, a surrogate pair's four bytes included.
    const int64_t perUnit = encoding == ENC_UTF8 ? 3 : EncodingInfo::GetMaxBytesPerChar(encoding);
    const int64_t bound = std::min<int64_t>(
        (static_cast<int64_t>(units) + (encoding == ENC_UTF8 ? 0 : 1)) * perUnit, INT32_MAX);
    char stackBuffer[kStackBytes];
    std::unique_ptr<char[]> heapBuffer;
    char* buffer = stackBuffer;
    if (bound > kStackBytes) {
        heapBuffer.reset(new char[static_cast<size_t>(bound)]);
        buffer = heapBuffer.get();
    }
    const int32_t capacity = static_cast<int32_t>(bound);
    const int32_t length = encode(buffer, capacity);
    if (length <= 0) {
        return std::string();
    }
    if (length <= capacity) {
        return std::string(buffer, static_cast<size_t>(length));
    }
    heapBuffer.reset();
    std::string result(static_cast<size_t>(length), '\0');
    const int32_t written = encode(result.data(), length);
    result.resize(static_cast<size_t>(std::clamp(written, 0, length)));
    return result;
}

}  // namespace

struct orvex_wstring::SharedText : TextHead {
    icu::UnicodeString text;
};

namespace {

constexpr int32_t kLastingTextHolders = -1;

}  // namespace

// Column and type records start with several empty names each: they all hold this one text instead of
// an allocation apiece. Made on first use and never freed, so that strings built while other statics
// are made or destroyed may still hold it.
orvex_wstring::SharedText* orvex_wstring::EmptyText() noexcept {
    static SharedText* const empty = [] {
        SharedText* text = NewText();
        if (text != nullptr) {
            text->holders.store(kLastingTextHolders, std::memory_order_relaxed);
        }
        return text;
    }();
    return empty;
}

// Allocation failures give null rather than throwing, as ICU's own allocations do: the string is then
// NULL.
orvex_wstring::SharedText* orvex_wstring::NewText() noexcept {
    return new (std::nothrow) SharedText();
}

orvex_wstring::SharedText* orvex_wstring::CopyText(const icu::UnicodeString& source) noexcept {
    SharedText* copy = NewText();
    if (copy != nullptr) {
        copy->text = source;
    }
    return copy;
}

void orvex_wstring::DeleteText(TextHead* text) noexcept {
    delete static_cast<SharedText*>(text);
}

orvex_wstring::SharedText* orvex_wstring::Text() const noexcept {
    return static_cast<SharedText*>(m_text);
}

void orvex_wstring::Install(SharedText* text) noexcept {
    if (text != m_text) {
        ReleaseText(m_text);
        m_text = text;
    }
}

const icu::UnicodeString* orvex_wstring::Storage() const noexcept {
    return m_text == nullptr ? nullptr : &Text()->text;
}

icu::UnicodeString* orvex_wstring::WritableStorage() noexcept {
    if (m_text == nullptr) {
        return nullptr;
    }
    if (m_text->holders.load(std::memory_order_acquire) != 1) {
        SharedText* own = CopyText(Text()->text);
        if (own == nullptr) {
            return nullptr;
        }
        Install(own);
    }
    return &Text()->text;
}

void orvex_wstring::CopyOpenText(const orvex_wstring& other) noexcept {
    m_text = CopyText(other.Text()->text);
}

orvex_wstring::orvex_wstring(orvex_wstring&& other) noexcept : m_text(other.m_text) {
    other.m_text = nullptr;
}

orvex_wstring::orvex_wstring(const char* text) {
    if (text != nullptr) {
        AssignConverted(text, NTS, GetAnsiEncoding());
    }
}

orvex_wstring::orvex_wstring(const char* text, int32_t byteLength) {
    if (text != nullptr) {
        AssignConverted(text, byteLength, GetAnsiEncoding());
    }
}

orvex_wstring::orvex_wstring(const std::string& text) {
    AssignConverted(text.data(), static_cast<int32_t>(std::min<size_t>(text.size(), INT32_MAX)),
                    GetAnsiEncoding());
}

orvex_wstring::orvex_wstring(const char16_t* text) {
    if (text != nullptr) {
        AssignConverted(text, NTS, ENC_UTF16_LE);
    }
}

orvex_wstring::orvex_wstring(const char16_t* text, int32_t codeUnitCount) {
    // Twice a count above INT32_MAX / 2 is no byte length: such a string cannot be held, and it
    // stays NULL as when its storage cannot be had.
    if (text != nullptr && codeUnitCount <= INT32_MAX / 2) {
        AssignConverted(text, std::max(codeUnitCount, 0) * 2, ENC_UTF16_LE);
    }
}

orvex_wstring::orvex_wstring(const std::u16string& text) {
    AssignConverted(text.data(), static_cast<int32_t>(std::min<size_t>(text.size(), INT32_MAX / 2)) * 2,
                    ENC_UTF16_LE);
}

orvex_wstring::orvex_wstring(const void* bytes, int32_t byteLength)
    : orvex_wstring(bytes, byteLength, GetDatabaseWCharEncoding()) {}

orvex_wstring::orvex_wstring(const void* bytes, int32_t byteLength, EncodingType encoding) {
    if (bytes != nullptr) {
        AssignConverted(bytes, byteLength, encoding);
    }
}

// Only 7-bit characters have a meaning here; anything else becomes the substitution character.
orvex_wstring::orvex_wstring(char c, int32_t count) : m_text(NewText()) {
    if (m_text != nullptr) {
        Text()->text = icu::UnicodeString(std::max(count, 0),
                                          static_cast<unsigned char>(c) < 0x80 ? UChar32(c) : UChar32(0xFFFD),
                                          std::max(count, 0));
    }
}

void orvex_wstring::AssignConverted(const void* source, int32_t byteLength, EncodingType encoding) {
    // Names, keywords and type names arrive as 7-bit text many times per statement, and a converter
    // costs far more than widening them here.
    if (IsAsciiCompatible(encoding) && (byteLength >= 0 || byteLength == NTS)) {
        const int64_t length = AsciiLength(source, byteLength);
        if (length == 0 && EmptyText() != nullptr) {
            Install(EmptyText());
            return;
        }
        if (length >= 0) {
            SharedText* text = NewText();
            if (text != nullptr) {
                WidenAscii(source, static_cast<int32_t>(length), text->text);
            }
            Install(text);
            return;
        }
    }
    // UTF-16 text is this string's own form: copying it loses nothing and needs no converter.
    if (encoding == ENC_UTF16_LE && (byteLength == 0 || (byteLength == NTS && IsEmptyUtf16(source))) &&
        EmptyText() != nullptr) {
        Install(EmptyText());
        return;
    }
    if (encoding != ENC_UTF16_LE) {
        if (IStringConverter* converter = GetPlatformStringConverter()) {
            converter->ConvertToWString(source, byteLength, encoding, *this);
            return;
        }
    }
    SharedText* text = NewText();
    if (text != nullptr) {
        DecodeDirect(source, byteLength, encoding, text->text);
    }
    Install(text);
}

orvex_wstring& orvex_wstring::operator=(orvex_wstring&& other) noexcept {
    if (this != &other) {
        ReleaseText(m_text);
        m_text = other.m_text;
        other.m_text = nullptr;
    }
    return *this;
}

orvex_wstring& orvex_wstring::operator=(const char* text) {
    if (text == nullptr) {
        Clear();
    } else {
        AssignConverted(text, NTS, GetAnsiEncoding());
    }
    return *this;
}

orvex_wstring& orvex_wstring::operator=(const char16_t* text) {
    if (text == nullptr) {
        Clear();
    } else {
        AssignConverted(text, NTS, ENC_UTF16_LE);
    }
    return *this;
}

orvex_wstring& orvex_wstring::operator=(const std::string& text) {
    AssignConverted(text.data(), static_cast<int32_t>(std::min<size_t>(text.size(), INT32_MAX)),
                    GetAnsiEncoding());
    return *this;
}

orvex_wstring& orvex_wstring::operator=(const std::u16string& text) {
    AssignConverted(text.data(), static_cast<int32_t>(std::min<size_t>(text.size(), INT32_MAX / 2)) * 2,
                    ENC_UTF16_LE);
    return *this;
}

void orvex_wstring::AdoptStorage(icu::UnicodeString* storage) noexcept {
    if (storage == nullptr) {
        Clear();
        return;
    }
    if (storage == Storage()) {
        return;
    }
    // The text moves into a shareable holder; a long text's buffer moves with it uncopied.
    SharedText* text = NewText();
    if (text != nullptr) {
        text->text = std::move(*storage);
    }
    delete storage;
    Install(text);
}

void orvex_wstring::MakeLasting() noexcept {
    if (m_text == nullptr || m_text->holders.load(std::memory_order_acquire) < 0 ||
        m_text->isWriting.load(std::memory_order_relaxed)) {
        return;
    }
    // Only a text no other string holds may stop counting: the others would still count it down.
    if (WritableStorage() != nullptr) {
        m_text->holders.store(kLastingTextHolders, std::memory_order_release);
    }
}

void orvex_wstring::Swap(orvex_wstring& other) noexcept {
    std::swap(m_text, other.m_text);
}

orvex_wstring orvex_wstring::operator+(const orvex_wstring& right) const {
    orvex_wstring result(*this);
    result += right;
    return result;
}

orvex_wstring& orvex_wstring::operator+=(const orvex_wstring& right) {
    if (right.m_text == nullptr) {
        return *this;
    }
    if (m_text == nullptr) {
        *this = right;
    } else if (right.m_text == m_text) {
        // Appending a text to itself: keep a share of the source while this string takes its own.
        orvex_wstring source(right);
        if (icu::UnicodeString* storage = WritableStorage()) {
            storage->append(source.Text()->text);
        }
    } else if (icu::UnicodeString* storage = WritableStorage()) {
        storage->append(right.Text()->text);
    }
    return *this;
}

orvex_wstring orvex_wstring::Repeat(int32_t count) const {
    orvex_wstring result;
    if (count <= 0) {
        return result;
    }
    int32_t length = GetLength();
    int64_t total = static_cast<int64_t>(count) * length;
    // Text that cannot be held is the same as storage that cannot be had.
    if (total > INT32_MAX) {
        return result;
    }
    result.m_text = NewText();
    if (result.m_text == nullptr || length == 0) {
        return result;
    }
    char16_t* buffer = result.Text()->text.getBuffer(static_cast<int32_t>(total));
    if (buffer == nullptr) {
        result.Clear();
        return result;
    }
    const char16_t* source = Text()->text.getBuffer();
    for (int32_t i = 0; i < count; ++i) {
        std::memcpy(buffer + static_cast<int64_t>(i) * length, source, static_cast<size_t>(length) * 2);
    }
    result.Text()->text.releaseBuffer(static_cast<int32_t>(total));
    return result;
}

bool orvex_wstring::operator==(const orvex_wstring& other) const {
    if (m_text == nullptr || other.m_text == nullptr || m_text == other.m_text) {
        return m_text == other.m_text;
    }
    return Text()->text == other.Text()->text;
}

bool orvex_wstring::operator<(const orvex_wstring& other) const {
    return Compare(other) < 0;
}

bool orvex_wstring::IsEqual(const orvex_wstring& other, bool caseSensitive) const {
    if (caseSensitive || Storage() == nullptr || other.Storage() == nullptr) {
        return *this == other;
    }
    return Storage()->caseCompare(*other.Storage(), U_FOLD_CASE_DEFAULT) == 0;
}

int32_t orvex_wstring::Compare(const orvex_wstring& other) const {
    if (Storage() == nullptr || other.Storage() == nullptr) {
        return (Storage() != nullptr) - (other.Storage() != nullptr);
    }
    return Sign(Storage()->compare(*other.Storage()));
}

int32_t orvex_wstring::CompareN(const orvex_wstring& other, int32_t n) const {
    return Compare(other, n, true);
}

int32_t orvex_wstring::Compare(const orvex_wstring& other, int32_t n, bool caseSensitive) const {
    if (Storage() == nullptr || other.Storage() == nullptr) {
        return (Storage() != nullptr) - (other.Storage() != nullptr);
    }
    int32_t count = Clamp(n, 0, Storage()->length());
    if (caseSensitive) {
        return Sign(Storage()->compare(0, count, *other.Storage()));
    }
    int32_t otherCount = Clamp(n, 0, other.Storage()->length());
    return Sign(Storage()->caseCompare(0, count, *other.Storage(), 0, otherCount, U_FOLD_CASE_DEFAULT));
}

bool orvex_wstring::CaseInsensitiveComparator::operator()(const orvex_wstring& left,
                                                          const orvex_wstring& right) const {
    return left.Compare(right, right.GetLength(), false) < 0;
}

int32_t orvex_wstring::GetLength() const {
    return Storage() == nullptr ? 0 : Storage()->length();
}

int32_t orvex_wstring::GetCapacityInBytes() const {
    return Storage() == nullptr ? 0 : Storage()->getCapacity() * 2;
}

const char16_t* orvex_wstring::GetConstBuffer() const {
    return Storage() == nullptr ? nullptr : Storage()->getBuffer();
}

char16_t* orvex_wstring::GetBuffer(int32_t capacityInBytes) {
    int32_t units = std::max(capacityInBytes, 0) / 2;
    if (m_text == nullptr) {
        m_text = NewText();
        if (m_text == nullptr) {
            return nullptr;
        }
        units = (std::max(capacityInBytes, 0) + 1) / 2;
    }
    return OpenBuffer(units);
}

char16_t* orvex_wstring::GetBuffer() {
    return OpenBuffer(-1);
}

// The text is this string's own once WritableStorage returns it, so only this string writes the mark.
char16_t* orvex_wstring::OpenBuffer(int32_t minimumUnits) {
    icu::UnicodeString* storage = WritableStorage();
    char16_t* buffer = storage == nullptr ? nullptr : storage->getBuffer(minimumUnits);
    if (buffer != nullptr) {
        m_text->isWriting.store(true, std::memory_order_relaxed);
    }
    return buffer;
}

// An open buffer is never shared (copies of it take their own text), and releasing a buffer that is
// not open changes nothing, so the text is released in place.
void orvex_wstring::ReleaseBuffer(int32_t lengthInBytes) {
    if (m_text == nullptr) {
        return;
    }
    Text()->text.releaseBuffer(lengthInBytes == NTS ? -1 : std::max(lengthInBytes, 0) / 2);
    // A shared text is never open: its mark is only read.
    if (m_text->isWriting.load(std::memory_order_relaxed)) {
        m_text->isWriting.store(false, std::memory_order_relaxed);
    }
}

void orvex_wstring::Clear() noexcept {
    ReleaseText(m_text);
    m_text = nullptr;
}

int32_t orvex_wstring::Find(const orvex_wstring& what, int32_t start) const {
    if (Storage() == nullptr || what.Storage() == nullptr) {
        return -1;
    }
    return Storage()->indexOf(*what.Storage(), Clamp(start, 0, Storage()->length()));
}

int32_t orvex_wstring::FindLast(const orvex_wstring& what, int32_t start) const {
    if (Storage() == nullptr || what.Storage() == nullptr) {
        return -1;
    }
    return Storage()->lastIndexOf(*what.Storage(), Clamp(start, 0, Storage()->length()));
}

int32_t orvex_wstring::FindFirstNotOf(const orvex_wstring& set) const {
    if (Storage() == nullptr || set.Storage() == nullptr) {
        return -1;
    }
    const char16_t* text = Storage()->getBuffer();
    const char16_t* units = set.Storage()->getBuffer();
    int32_t setLength = set.Storage()->length();
    for (int32_t i = 0; i < Storage()->length(); ++i) {
        if (std::find(units, units + setLength, text[i]) == units + setLength) {
            return i;
        }
    }
    return -1;
}

orvex_wstring orvex_wstring::Substr(int32_t start, int32_t length) const {
    orvex_wstring result;
    if (Storage() == nullptr) {
        return result;
    }
    int32_t from = Clamp(start, 0, Storage()->length());
    int32_t count = Clamp(length, 0, Storage()->length() - from);
    result.m_text = NewText();
    if (result.m_text != nullptr) {
        result.Text()->text.setTo(*Storage(), from, count);
    }
    return result;
}

orvex_wstring orvex_wstring::Substr(int32_t start) const {
    return Substr(start, INT32_MAX);
}

orvex_wstring orvex_wstring::Tokenize(int32_t& position, const orvex_wstring& delimiter) const {
    orvex_wstring token;
    if (Storage() == nullptr || position < 0 || position >= Storage()->length()) {
        position = -1;
        return token;
    }
    token.m_text = NewText();
    if (token.m_text == nullptr) {
        position = -1;
        return token;
    }
    const int32_t length = Storage()->length();
    const int32_t delimiterLength = delimiter.GetLength();
    // A loop, not a call per escaped delimiter: text from a server may hold any number of them.
    for (;;) {
        int32_t found =
            delimiter.Storage() == nullptr ? -1 : Storage()->indexOf(*delimiter.Storage(), position);
        if (found < 0) {
            token.Text()->text.append(*Storage(), position, length - position);
            position = -1;
            break;
        }
        int32_t backslash = Storage()->indexOf(u'\\', position);
        if (backslash >= 0 && backslash == found - 1) {
            token.Text()->text.append(*Storage(), position, backslash - position);
            token.Text()->text.append(delimiter.Storage()->charAt(0));
            position = found + delimiterLength;
            if (position >= length) {
                position = -1;
                break;
            }
            continue;
        }
        token.Text()->text.append(*Storage(), position, found - position);
        position = found + delimiterLength;
        break;
    }
    return token;
}

void orvex_wstring::Replace(const orvex_wstring& oldText, const orvex_wstring& newText) {
    if (m_text == nullptr || oldText.m_text == nullptr || newText.m_text == nullptr ||
        Text()->text.indexOf(oldText.Text()->text) < 0) {
        return;
    }
    // Shares held for the call: either argument may be this string itself.
    const orvex_wstring from(oldText);
    const orvex_wstring to(newText);
    if (icu::UnicodeString* storage = WritableStorage()) {
        storage->findAndReplace(from.Text()->text, to.Text()->text);
    }
}

void orvex_wstring::Trim() {
    if (icu::UnicodeString* storage = WritableStorage()) {
        storage->trim();
    }
}

void orvex_wstring::TrimLeft() {
    const icu::UnicodeString* text = Storage();
    if (text == nullptr) {
        return;
    }
    int32_t i = 0;
    while (i < text->length() && (text->charAt(i) == u' ' || text->charAt(i) == u'\t')) {
        ++i;
    }
    if (i == 0) {
        return;
    }
    if (icu::UnicodeString* storage = WritableStorage()) {
        storage->remove(0, i);
    }
}

void orvex_wstring::TrimRight() {
    const icu::UnicodeString* text = Storage();
    if (text == nullptr) {
        return;
    }
    int32_t end = text->length();
    while (end > 0 && (text->charAt(end - 1) == u' ' || text->charAt(end - 1) == u'\t')) {
        --end;
    }
    if (end == text->length()) {
        return;
    }
    if (icu::UnicodeString* storage = WritableStorage()) {
        storage->truncate(end);
    }
}

void orvex_wstring::ToUpper() {
    if (icu::UnicodeString* storage = WritableStorage()) {
        storage->toUpper();
    }
}

void orvex_wstring::ToLower() {
    if (icu::UnicodeString* storage = WritableStorage()) {
        storage->toLower();
    }
}

bool orvex_wstring::PadTrailing(int32_t length, char16_t pad) {
    if (m_text == nullptr) {
        m_text = NewText();
    }
    icu::UnicodeString* storage = WritableStorage();
    return storage != nullptr && storage->padTrailing(length, pad);
}

void orvex_wstring::RegexReplace(const orvex_wstring& pattern, const orvex_wstring& replacement,
                                 uint32_t flags) {
    auto fail = [&pattern]() {
        throw ErrorException(DIAG_GENERAL_ERROR, SUPPORT_COMPONENT_ID, orvex_wstring("ICURegexError"),
                             std::vector<orvex_wstring>{pattern});
    };
    if (pattern.Storage() == nullptr) {
        fail();
    }
    if (Storage() == nullptr) {
        return;
    }
    UErrorCode status = U_ZERO_ERROR;
    // A share of the input outlives the matcher, which refers to it until destroyed, after this
    // string has taken the result.
    const orvex_wstring input(*this);
    icu::RegexMatcher matcher(*pattern.Storage(), *input.Storage(), flags & kRegexFlagMask, status);
    if (U_FAILURE(status)) {
        fail();
    }
    icu::UnicodeString with =
        replacement.Storage() == nullptr ? icu::UnicodeString() : *replacement.Storage();
    icu::UnicodeString result = (flags & REGEX_FIRST_ONLY) != 0 ? matcher.replaceFirst(with, status)
                                                                : matcher.replaceAll(with, status);
    if (U_FAILURE(status)) {
        fail();
    }
    SharedText* text = NewText();
    if (text != nullptr) {
        text->text = std::move(result);
    }
    Install(text);
}

UChar32 orvex_wstring::CharAt(int32_t index) const {
    if (Storage() == nullptr || index < 0 || index >= Storage()->length()) {
        return 0xFFFF;
    }
    return Storage()->char32At(index);
}

bool orvex_wstring::IsAlpha(int32_t index) const {
    return Storage() != nullptr && u_isalpha(CharAt(index));
}

bool orvex_wstring::IsAlnum(int32_t index) const {
    return Storage() != nullptr && u_isalnum(CharAt(index));
}

bool orvex_wstring::IsDigit(int32_t index) const {
    return Storage() != nullptr && u_isdigit(CharAt(index));
}

std::string orvex_wstring::GetAsEncodedString(EncodingType encoding) const {
    if (Storage() == nullptr || Storage()->isEmpty()) {
        return std::string();
    }
    const UChar* units = Storage()->getBuffer();
    const int32_t length = Storage()->length();
    if (IStringConverter* converter = GetPlatformStringConverter()) {
        return EncodeOnce(length, encoding, [&](char* buffer, int32_t capacity) {
            bool truncated = false;
            return converter->ConvertFromWString(*this, buffer, capacity, encoding, truncated);
        });
    }
    if (encoding == ENC_UTF8) {
        // ICU's UTF-8 converter substitutes exactly as its string function does, and the function
        // spares opening a converter per call.
        return EncodeOnce(length, encoding, [&](char* buffer, int32_t capacity) {
            UErrorCode status = U_ZERO_ERROR;
            int32_t written = 0;
            u_strToUTF8WithSub(buffer, capacity, &written, units, length, 0xFFFD, nullptr, &status);
            return U_FAILURE(status) && status != U_BUFFER_OVERFLOW_ERROR ? 0 : written;
        });
    }
    const char* name = GetEncodingName(encoding);
    return EncodeOnce(length, encoding, [&](char* buffer, int32_t capacity) {
        return Storage()->extract(0, length, buffer, static_cast<uint32_t>(capacity), name);
    });
}

std::u16string orvex_wstring::GetAsWString() const {
    // Already UTF-16: copied as it is, so nothing is substituted.
    if (Storage() == nullptr) {
        return std::u16string();
    }
    return std::u16string(Storage()->getBuffer(), static_cast<size_t>(Storage()->length()));
}

EncodingType orvex_wstring::GetDatabaseCharEncoding() {
    return g_databaseCharEncoding.load(std::memory_order_relaxed);
}

EncodingType orvex_wstring::GetDriverManagerEncoding() {
    return g_driverManagerEncoding.load(std::memory_order_relaxed);
}

EncodingType orvex_wstring::GetAnsiEncoding() {
    return g_ansiEncoding.load(std::memory_order_relaxed);
}

EncodingType orvex_wstring::GetDatabaseWCharEncoding() {
    return g_databaseWCharEncoding.load(std::memory_order_relaxed);
}

void orvex_wstring::SetDatabaseCharEncoding(EncodingType encoding) {
    g_databaseCharEncoding.store(encoding, std::memory_order_relaxed);
}

void orvex_wstring::SetDatabaseWCharEncoding(EncodingType encoding) {
    g_databaseWCharEncoding.store(encoding, std::memory_order_relaxed);
}

void orvex_wstring::SetDriverManagerEncoding(EncodingType encoding) {
    TraceToStdErr("orvex_wstring::SetDriverManagerEncoding()");
    g_driverManagerEncoding.store(encoding, std::memory_order_relaxed);
}

void orvex_wstring::InitializeAnsiEncoding(EncodingType encoding) {
    TraceToStdErr("orvex_wstring::InitializeAnsiEncoding()");
    if (encoding == ENC_DETECT) {
        encoding = GetSystemDefaultEncoding();
    }
    CheckEncodingType(encoding);
    if (!EncodingInfo::ReadsAsciiUnchanged(encoding)) {
        throw StartupInitException(orvex_wstring("UnsupportedAnsiEncoding"),
                                   {orvex_wstring(GetEncodingName(encoding), NTS, ENC_US_ASCII)});
    }
    g_ansiEncoding.store(encoding, std::memory_order_relaxed);
}

orvex_wstring operator+(const char* left, const orvex_wstring& right) {
    return orvex_wstring(left) + right;
}

orvex_wstring operator+(const char16_t* left, const orvex_wstring& right) {
    return orvex_wstring(left) + right;
}

orvex_wstring operator+(const std::string& left, const orvex_wstring& right) {
    return orvex_wstring(left) + right;
}

}  // namespace Orvex::Support
