// orvex_wstring: the system's one string type, UTF-16 text with a NULL state distinct from empty.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <utility>

#include <unicode/umachine.h>
#include <unicode/uversion.h>

#include "Support/EncodingType.h"

U_NAMESPACE_BEGIN
class UnicodeString;
U_NAMESPACE_END

namespace Orvex::Support {

class orvex_wstring {
public:
    // Byte-length marker for NUL-terminated sources (ODBC's SQL_NTS).
    static constexpr int32_t NTS = -3;

    // NULL: no storage, no allocation.
    orvex_wstring() noexcept = default;
    // Inline, as records full of names copy and drop many per value node.
    orvex_wstring(const orvex_wstring& other) noexcept : m_text(other.m_text) {
        if (m_text != nullptr) {
            if (m_text->isWriting.load(std::memory_order_relaxed)) {
                m_text = nullptr;
                CopyOpenText(other);
            } else if (m_text->holders.load(std::memory_order_relaxed) > 0) {
                m_text->holders.fetch_add(1, std::memory_order_relaxed);
            }
        }
    }
    orvex_wstring(orvex_wstring&& other) noexcept;

    // Narrow sources are in the ANSI CHAR encoding; a null pointer gives NULL.
    orvex_wstring(const char* text);
    orvex_wstring(const char* text, int32_t byteLength);
    orvex_wstring(const std::string& text);

    // UTF-16 sources; a null pointer gives NULL. The counted form takes code units, not bytes; a
    // count above INT32_MAX / 2 is more than a string holds and gives NULL too.
    orvex_wstring(const char16_t* text);
    orvex_wstring(const char16_t* text, int32_t codeUnitCount);
    orvex_wstring(const std::u16string& text);

    // Bytes in the database WCHAR encoding, or in the given one; byteLength may be NTS.
    orvex_wstring(const void* bytes, int32_t byteLength);
    orvex_wstring(const void* bytes, int32_t byteLength, EncodingType encoding);

    // count copies of a 7-bit ASCII character; never NULL.
    orvex_wstring(char c, int32_t count);

    ~orvex_wstring() { ReleaseText(m_text); }

    // Inline for the same reason as the copy: type descriptions assign their names on every re-type.
    orvex_wstring& operator=(const orvex_wstring& other) noexcept {
        if (m_text != other.m_text) {
            orvex_wstring copy(other);
            std::swap(m_text, copy.m_text);
        }
        return *this;
    }
    orvex_wstring& operator=(orvex_wstring&& other) noexcept;
    orvex_wstring& operator=(const char* text);
    orvex_wstring& operator=(const char16_t* text);
    orvex_wstring& operator=(const std::string& text);
    orvex_wstring& operator=(const std::u16string& text);

    // Takes ownership of storage (which must come from new); null makes the string NULL.
    void AdoptStorage(icu::UnicodeString* storage) noexcept;
    // For texts made once per process and kept in storage that is never freed (a static table's
    // names): the text is then held without counting, so that copies and drops on any thread write
    // nothing shared, and it is never changed or freed (a write through any holder gives that holder
    // its own text first, so the string itself stays unchanged lest the text become unreachable). Call
    // it before other threads can see the string. NULL, and a string whose buffer is open, stay as
    // they are; a shared text is first copied, so that its other holders keep counting theirs.
    void MakeLasting() noexcept;
    void Swap(orvex_wstring& other) noexcept;

    bool IsNull() const noexcept { return m_text == nullptr; }

    // NULL + x and x + NULL are copies of x; NULL + NULL is NULL.
    orvex_wstring operator+(const orvex_wstring& right) const;
    orvex_wstring& operator+=(const orvex_wstring& right);
    // count 0 gives NULL; NULL repeated gives the empty string.
    orvex_wstring Repeat(int32_t count) const;

    // Code-unit order; NULL equals only NULL and sorts before everything else.
    bool operator==(const orvex_wstring& other) const;
    bool operator!=(const orvex_wstring& other) const { return !(*this == other); }
    bool operator<(const orvex_wstring& other) const;
    bool IsEqual(const orvex_wstring& other, bool caseSensitive) const;
    // -1, 0 or 1.
    int32_t Compare(const orvex_wstring& other) const;
    // This string's first n code units against the whole of other.
    int32_t CompareN(const orvex_wstring& other, int32_t n) const;
    // Case-insensitive: the first n code units of each, after default case folding.
    int32_t Compare(const orvex_wstring& other, int32_t n, bool caseSensitive) const;

    struct CaseInsensitiveComparator {
        bool operator()(const orvex_wstring& left, const orvex_wstring& right) const;
    };

    int32_t GetLength() const;
    int32_t GetLengthInBytes() const { return GetLength() * 2; }
    int32_t GetCapacityInBytes() const;
    // Not NUL-terminated; null for NULL and while a writable buffer is open.
    const char16_t* GetConstBuffer() const;
    // Opens a writable buffer of at least capacityInBytes / 2 code units; null when one is open.
    char16_t* GetBuffer(int32_t capacityInBytes);
    char16_t* GetBuffer();
    // NTS: up to the first zero code unit within the capacity.
    void ReleaseBuffer(int32_t lengthInBytes = NTS);
    // Makes the string NULL.
    void Clear() noexcept;

    // Indexes are code units; -1 when not found or when either string is NULL.
    int32_t Find(const orvex_wstring& what, int32_t start = 0) const;
    int32_t FindLast(const orvex_wstring& what, int32_t start = 0) const;
    int32_t FindFirstNotOf(const orvex_wstring& set) const;
    orvex_wstring Substr(int32_t start, int32_t length) const;
    orvex_wstring Substr(int32_t start) const;
    // Next token from position, which ends at -1; a backslash right before the delimiter escapes it.
    orvex_wstring Tokenize(int32_t& position, const orvex_wstring& delimiter) const;
    void Replace(const orvex_wstring& oldText, const orvex_wstring& newText);
    void Trim();
    // Space and tab only.
    void TrimLeft();
    void TrimRight();
    void ToUpper();
    void ToLower();
    // A NULL string first becomes empty; true when anything was appended.
    bool PadTrailing(int32_t length, char16_t pad);

    // Bit 31 of flags: replace the first match only; bits 0x2E pass to ICU as its regex flags.
    static constexpr uint32_t REGEX_FIRST_ONLY = 0x80000000u;
    // Throws ErrorException "ICURegexError" with the pattern as parameter.
    void RegexReplace(const orvex_wstring& pattern, const orvex_wstring& replacement, uint32_t flags);

    // The code point the code unit at index belongs to; U+FFFF outside the text.
    UChar32 CharAt(int32_t index) const;
    bool IsAlpha(int32_t index) const;
    bool IsAlnum(int32_t index) const;
    bool IsDigit(int32_t index) const;

    // Without terminator; NULL and empty give an empty result.
    std::string GetAsEncodedString(EncodingType encoding) const;
    std::u16string GetAsWString() const;

    // The four process-wide encodings: set during driver start-up, read without a lock afterwards.
    static EncodingType GetDatabaseCharEncoding();
    static EncodingType GetDriverManagerEncoding();
    static EncodingType GetAnsiEncoding();
    static EncodingType GetDatabaseWCharEncoding();
    static void SetDatabaseCharEncoding(EncodingType encoding);
    static void SetDatabaseWCharEncoding(EncodingType encoding);
    static void SetDriverManagerEncoding(EncodingType encoding);
    // ENC_DETECT takes ICU's default converter. Throws ErrorException "EncodingNotRecog" for an unknown
    // name, and StartupInitException "UnsupportedAnsiEncoding" for an encoding in which plain ASCII
    // text does not read as itself (UTF-16/32, EBCDIC): every narrow literal would be garbled.
    static void InitializeAnsiEncoding(EncodingType encoding);

private:
    // Copies share one text and take their own only when one of them changes, so that records full
    // of names (column and type descriptions) copy without allocating. The head is declared here so
    // that copying and dropping a string need no call; the text itself follows it (SharedText).
    struct TextHead {
        // Counts the strings holding the text; the one holder that sees 1 may change it in place. A
        // negative count marks a text that lives as long as the process: it is held without counting,
        // so that threads holding it never write to one shared line, and it is never changed or freed.
        std::atomic<int32_t> holders{1};
        // While a writable buffer is open, the text is being written through a pointer its owner
        // holds: a copy then takes its own text instead of a share. Set only by the sole holder.
        std::atomic<bool> isWriting{false};
    };
    struct SharedText;

    static SharedText* NewText() noexcept;
    static SharedText* EmptyText() noexcept;
    static SharedText* CopyText(const icu::UnicodeString& source) noexcept;
    static void ReleaseText(TextHead* text) noexcept {
        if (text == nullptr) {
            return;
        }
        // A sole holder frees without the atomic write: nobody else can take a share of it meanwhile.
        const int32_t holders = text->holders.load(std::memory_order_acquire);
        if (holders == 1 || (holders > 1 && text->holders.fetch_sub(1, std::memory_order_acq_rel) == 1)) {
            DeleteText(text);
        }
    }
    static void DeleteText(TextHead* text) noexcept;

    void CopyOpenText(const orvex_wstring& other) noexcept;
    char16_t* OpenBuffer(int32_t minimumUnits);
    SharedText* Text() const noexcept;
    void AssignConverted(const void* source, int32_t byteLength, EncodingType encoding);
    void Install(SharedText* text) noexcept;
    // Null for NULL.
    const icu::UnicodeString* Storage() const noexcept;
    // This string's own text, copied first when shared; null for NULL or when no copy could be had.
    icu::UnicodeString* WritableStorage() noexcept;

    TextHead* m_text = nullptr;
};

orvex_wstring operator+(const char* left, const orvex_wstring& right);
orvex_wstring operator+(const char16_t* left, const orvex_wstring& right);
orvex_wstring operator+(const std::string& left, const orvex_wstring& right);

}  // namespace Orvex::Support
