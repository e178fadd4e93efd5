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

// ICU's own operator new returns null instead of throwing, so a failed allocation leaves NULL.
icu::UnicodeString* NewStorage() {
    return new icu::UnicodeString();
}

icu::UnicodeString* CopyStorage(const icu::UnicodeString* source) {
    return source == nullptr ? nullptr : new icu::UnicodeString(*source);
}

int32_t Clamp(int32_t value, int32_t low, int32_t high) {
    return std::min(std::max(value, low), high);
}

int32_t Sign(int32_t value) {
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

// Decodes without a Platform. Malformed bytes become ICU's substitution character; a converter ICU
// cannot open gives the empty string, since this path reports nothing.
icu::UnicodeString* DecodeDirect(const void* source, int32_t byteLength, EncodingType encoding) {
    int64_t length = byteLength == orvex_wstring::NTS ? GetEncodedByteLength(source, encoding) : byteLength;
    length = std::min<int64_t>(std::max<int64_t>(length, 0), INT32_MAX);
    if (encoding == ENC_UTF16_LE) {
        auto* storage = NewStorage();
        if (storage != nullptr && length >= 2) {
            // Byte-wise copy: the source need not be aligned for char16_t.
            int32_t units = static_cast<int32_t>(length / 2);
            char16_t* buffer = storage->getBuffer(units);
            if (buffer != nullptr) {
                std::memcpy(buffer, source, static_cast<size_t>(units) * 2);
                storage->releaseBuffer(units);
            }
        }
        return storage;
    }
    auto* storage = new icu::UnicodeString(static_cast<const char*>(source), static_cast<int32_t>(length),
                                           GetEncodingName(encoding));
    if (storage != nullptr && storage->isBogus()) {
        storage->remove();
    }
    return storage;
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

orvex_wstring::orvex_wstring(const orvex_wstring& other) : m_storage(CopyStorage(other.m_storage)) {}

orvex_wstring::orvex_wstring(orvex_wstring&& other) noexcept : m_storage(other.m_storage) {
    other.m_storage = nullptr;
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
orvex_wstring::orvex_wstring(char c, int32_t count)
    : m_storage(new icu::UnicodeString(std::max(count, 0),
                                       static_cast<unsigned char>(c) < 0x80 ? UChar32(c) : UChar32(0xFFFD),
                                       std::max(count, 0))) {}

orvex_wstring::~orvex_wstring() {
    delete m_storage;
}

void orvex_wstring::AssignConverted(const void* source, int32_t byteLength, EncodingType encoding) {
    // UTF-16 text is this string's own form: copying it loses nothing and needs no converter.
    if (encoding != ENC_UTF16_LE) {
        if (IStringConverter* converter = GetPlatformStringConverter()) {
            converter->ConvertToWString(source, byteLength, encoding, *this);
            return;
        }
    }
    AdoptStorage(DecodeDirect(source, byteLength, encoding));
}

orvex_wstring& orvex_wstring::operator=(const orvex_wstring& other) {
    if (this == &other) {
        return *this;
    }
    if (other.m_storage == nullptr) {
        Clear();
    } else if (m_storage == nullptr) {
        m_storage = CopyStorage(other.m_storage);
    } else {
        *m_storage = *other.m_storage;
    }
    return *this;
}

orvex_wstring& orvex_wstring::operator=(orvex_wstring&& other) noexcept {
    if (this != &other) {
        delete m_storage;
        m_storage = other.m_storage;
        other.m_storage = nullptr;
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
    if (storage != m_storage) {
        delete m_storage;
        m_storage = storage;
    }
}

void orvex_wstring::Swap(orvex_wstring& other) noexcept {
    std::swap(m_storage, other.m_storage);
}

orvex_wstring orvex_wstring::operator+(const orvex_wstring& right) const {
    orvex_wstring result(*this);
    result += right;
    return result;
}

orvex_wstring& orvex_wstring::operator+=(const orvex_wstring& right) {
    if (right.m_storage == nullptr) {
        return *this;
    }
    if (m_storage == nullptr) {
        m_storage = CopyStorage(right.m_storage);
    } else {
        m_storage->append(*right.m_storage);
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
    result.m_storage = NewStorage();
    if (result.m_storage == nullptr || length == 0) {
        return result;
    }
    char16_t* buffer = result.m_storage->getBuffer(static_cast<int32_t>(total));
    if (buffer == nullptr) {
        result.Clear();
        return result;
    }
    const char16_t* source = m_storage->getBuffer();
    for (int32_t i = 0; i < count; ++i) {
        std::memcpy(buffer + static_cast<int64_t>(i) * length, source, static_cast<size_t>(length) * 2);
    }
    result.m_storage->releaseBuffer(static_cast<int32_t>(total));
    return result;
}

bool orvex_wstring::operator==(const orvex_wstring& other) const {
    if (m_storage == nullptr || other.m_storage == nullptr) {
        return m_storage == other.m_storage;
    }
    return *m_storage == *other.m_storage;
}

bool orvex_wstring::operator<(const orvex_wstring& other) const {
    return Compare(other) < 0;
}

bool orvex_wstring::IsEqual(const orvex_wstring& other, bool caseSensitive) const {
    if (caseSensitive || m_storage == nullptr || other.m_storage == nullptr) {
        return *this == other;
    }
    return m_storage->caseCompare(*other.m_storage, U_FOLD_CASE_DEFAULT) == 0;
}

int32_t orvex_wstring::Compare(const orvex_wstring& other) const {
    if (m_storage == nullptr || other.m_storage == nullptr) {
        return (m_storage != nullptr) - (other.m_storage != nullptr);
    }
    return Sign(m_storage->compare(*other.m_storage));
}

int32_t orvex_wstring::CompareN(const orvex_wstring& other, int32_t n) const {
    return Compare(other, n, true);
}

int32_t orvex_wstring::Compare(const orvex_wstring& other, int32_t n, bool caseSensitive) const {
    if (m_storage == nullptr || other.m_storage == nullptr) {
        return (m_storage != nullptr) - (other.m_storage != nullptr);
    }
    int32_t count = Clamp(n, 0, m_storage->length());
    if (caseSensitive) {
        return Sign(m_storage->compare(0, count, *other.m_storage));
    }
    int32_t otherCount = Clamp(n, 0, other.m_storage->length());
    return Sign(m_storage->caseCompare(0, count, *other.m_storage, 0, otherCount, U_FOLD_CASE_DEFAULT));
}

bool orvex_wstring::CaseInsensitiveComparator::operator()(const orvex_wstring& left,
                                                          const orvex_wstring& right) const {
    return left.Compare(right, right.GetLength(), false) < 0;
}

int32_t orvex_wstring::GetLength() const {
    return m_storage == nullptr ? 0 : m_storage->length();
}

int32_t orvex_wstring::GetCapacityInBytes() const {
    return m_storage == nullptr ? 0 : m_storage->getCapacity() * 2;
}

const char16_t* orvex_wstring::GetConstBuffer() const {
    return m_storage == nullptr ? nullptr : m_storage->getBuffer();
}

char16_t* orvex_wstring::GetBuffer(int32_t capacityInBytes) {
    int32_t units = std::max(capacityInBytes, 0) / 2;
    if (m_storage == nullptr) {
        m_storage = NewStorage();
        if (m_storage == nullptr) {
            return nullptr;
        }
        units = (std::max(capacityInBytes, 0) + 1) / 2;
    }
    return m_storage->getBuffer(units);
}

char16_t* orvex_wstring::GetBuffer() {
    return m_storage == nullptr ? nullptr : m_storage->getBuffer(-1);
}

void orvex_wstring::ReleaseBuffer(int32_t lengthInBytes) {
    if (m_storage == nullptr) {
        return;
    }
    m_storage->releaseBuffer(lengthInBytes == NTS ? -1 : std::max(lengthInBytes, 0) / 2);
}

void orvex_wstring::Clear() noexcept {
    delete m_storage;
    m_storage = nullptr;
}

int32_t orvex_wstring::Find(const orvex_wstring& what, int32_t start) const {
    if (m_storage == nullptr || what.m_storage == nullptr) {
        return -1;
    }
    return m_storage->indexOf(*what.m_storage, Clamp(start, 0, m_storage->length()));
}

int32_t orvex_wstring::FindLast(const orvex_wstring& what, int32_t start) const {
    if (m_storage == nullptr || what.m_storage == nullptr) {
        return -1;
    }
    return m_storage->lastIndexOf(*what.m_storage, Clamp(start, 0, m_storage->length()));
}

int32_t orvex_wstring::FindFirstNotOf(const orvex_wstring& set) const {
    if (m_storage == nullptr || set.m_storage == nullptr) {
        return -1;
    }
    const char16_t* text = m_storage->getBuffer();
    const char16_t* units = set.m_storage->getBuffer();
    int32_t setLength = set.m_storage->length();
    for (int32_t i = 0; i < m_storage->length(); ++i) {
        if (std::find(units, units + setLength, text[i]) == units + setLength) {
            return i;
        }
    }
    return -1;
}

orvex_wstring orvex_wstring::Substr(int32_t start, int32_t length) const {
    orvex_wstring result;
    if (m_storage == nullptr) {
        return result;
    }
    int32_t from = Clamp(start, 0, m_storage->length());
    int32_t count = Clamp(length, 0, m_storage->length() - from);
    result.m_storage = new icu::UnicodeString(*m_storage, from, count);
    return result;
}

orvex_wstring orvex_wstring::Substr(int32_t start) const {
    return Substr(start, INT32_MAX);
}

orvex_wstring orvex_wstring::Tokenize(int32_t& position, const orvex_wstring& delimiter) const {
    orvex_wstring token;
    if (m_storage == nullptr || position < 0 || position >= m_storage->length()) {
        position = -1;
        return token;
    }
    token.m_storage = NewStorage();
    if (token.m_storage == nullptr) {
        position = -1;
        return token;
    }
    const int32_t length = m_storage->length();
    const int32_t delimiterLength = delimiter.GetLength();
    // A loop, not a call per escaped delimiter: text from a server may hold any number of them.
    for (;;) {
        int32_t found =
            delimiter.m_storage == nullptr ? -1 : m_storage->indexOf(*delimiter.m_storage, position);
        if (found < 0) {
            token.m_storage->append(*m_storage, position, length - position);
            position = -1;
            break;
        }
        int32_t backslash = m_storage->indexOf(u'\\', position);
        if (backslash >= 0 && backslash == found - 1) {
            token.m_storage->append(*m_storage, position, backslash - position);
            token.m_storage->append(delimiter.m_storage->charAt(0));
            position = found + delimiterLength;
            if (position >= length) {
                position = -1;
                break;
            }
            continue;
        }
        token.m_storage->append(*m_storage, position, found - position);
        position = found + delimiterLength;
        break;
    }
    return token;
}

void orvex_wstring::Replace(const orvex_wstring& oldText, const orvex_wstring& newText) {
    if (m_storage == nullptr || oldText.m_storage == nullptr || newText.m_storage == nullptr) {
        return;
    }
    m_storage->findAndReplace(*oldText.m_storage, *newText.m_storage);
}

void orvex_wstring::Trim() {
    if (m_storage != nullptr) {
        m_storage->trim();
    }
}

void orvex_wstring::TrimLeft() {
    if (m_storage == nullptr) {
        return;
    }
    int32_t i = 0;
    while (i < m_storage->length() && (m_storage->charAt(i) == u' ' || m_storage->charAt(i) == u'\t')) {
        ++i;
    }
    m_storage->remove(0, i);
}

void orvex_wstring::TrimRight() {
    if (m_storage == nullptr) {
        return;
    }
    int32_t end = m_storage->length();
    while (end > 0 && (m_storage->charAt(end - 1) == u' ' || m_storage->charAt(end - 1) == u'\t')) {
        --end;
    }
    m_storage->truncate(end);
}

void orvex_wstring::ToUpper() {
    if (m_storage != nullptr) {
        m_storage->toUpper();
    }
}

void orvex_wstring::ToLower() {
    if (m_storage != nullptr) {
        m_storage->toLower();
    }
}

bool orvex_wstring::PadTrailing(int32_t length, char16_t pad) {
    if (m_storage == nullptr) {
        m_storage = NewStorage();
        if (m_storage == nullptr) {
            return false;
        }
    }
    return m_storage->padTrailing(length, pad);
}

void orvex_wstring::RegexReplace(const orvex_wstring& pattern, const orvex_wstring& replacement,
                                 uint32_t flags) {
    auto fail = [&pattern]() {
        throw ErrorException(DIAG_GENERAL_ERROR, SUPPORT_COMPONENT_ID, orvex_wstring("ICURegexError"),
                             std::vector<orvex_wstring>{pattern});
    };
    if (pattern.m_storage == nullptr) {
        fail();
    }
    if (m_storage == nullptr) {
        return;
    }
    UErrorCode status = U_ZERO_ERROR;
    icu::RegexMatcher matcher(*pattern.m_storage, *m_storage, flags & kRegexFlagMask, status);
    if (U_FAILURE(status)) {
        fail();
    }
    icu::UnicodeString with =
        replacement.m_storage == nullptr ? icu::UnicodeString() : *replacement.m_storage;
    icu::UnicodeString result = (flags & REGEX_FIRST_ONLY) != 0 ? matcher.replaceFirst(with, status)
                                                                : matcher.replaceAll(with, status);
    if (U_FAILURE(status)) {
        fail();
    }
    *m_storage = result;
}

UChar32 orvex_wstring::CharAt(int32_t index) const {
    if (m_storage == nullptr || index < 0 || index >= m_storage->length()) {
        return 0xFFFF;
    }
    return m_storage->char32At(index);
}

bool orvex_wstring::IsAlpha(int32_t index) const {
    return m_storage != nullptr && u_isalpha(CharAt(index));
}

bool orvex_wstring::IsAlnum(int32_t index) const {
    return m_storage != nullptr && u_isalnum(CharAt(index));
}

bool orvex_wstring::IsDigit(int32_t index) const {
    return m_storage != nullptr && u_isdigit(CharAt(index));
}

std::string orvex_wstring::GetAsEncodedString(EncodingType encoding) const {
    if (m_storage == nullptr || m_storage->isEmpty()) {
        return std::string();
    }
    const UChar* units = m_storage->getBuffer();
    const int32_t length = m_storage->length();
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
        return m_storage->extract(0, length, buffer, static_cast<uint32_t>(capacity), name);
    });
}

std::u16string orvex_wstring::GetAsWString() const {
    // Already UTF-16: copied as it is, so nothing is substituted.
    if (m_storage == nullptr) {
        return std::u16string();
    }
    return std::u16string(m_storage->getBuffer(), static_cast<size_t>(m_storage->length()));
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
