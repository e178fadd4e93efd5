// AnsiConversion: the text of the narrow (ANSI) exports on its way into and out of the wide methods.
#pragma once

#include <sql.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "Support/orvex_wstring.h"

namespace Orvex::ODBC {

// The largest length each width of the wide methods' length arguments carries.
constexpr int64_t kSmallLengthMax = std::numeric_limits<SQLSMALLINT>::max();
constexpr int64_t kIntegerLengthMax = std::numeric_limits<SQLINTEGER>::max();

// ErrorException HY090 ("InvalidStrOrBuffLen").
[[noreturn]] void ThrowInvalidStringOrBufferLength();
// ErrorException HY090 ("InputTooLong") naming the value that was too long: a key of a connection
// string, or the argument a key stands for (UID, PWD).
[[noreturn]] void ThrowInputTooLong(const Support::orvex_wstring& key);
// The key whose value is the longest in a connection string ("KEY=VALUE;...", a value in braces may
// hold ";"), for the error that names it.
Support::orvex_wstring LongestConnectionKey(const SQLWCHAR* text, int64_t length);

// Writes narrow text (bytes of the application's ANSI encoding, or SQL_NTS) into a wide buffer of
// capacity code units (bytes when inBytes), NUL-terminated; returns the length written without the
// terminator, in the same unit. A null text writes nothing and returns 0.
int32_t ConvertInputStringToUnicode(const char* text, int64_t length, void* buffer, int32_t capacity,
                                    bool inBytes, bool& truncated);

// Writes the NUL-terminated wide text as ANSI bytes into buffer (capacity bytes): whole when it fits with
// its NUL, else the first capacity - 1 bytes and a NUL. fullLength receives the byte length of the whole
// text. A null buffer or a capacity of 0 writes nothing.
void ConvertUnicodeToOutputString(const void* wide, char* buffer, int64_t capacity, int64_t& fullLength,
                                  bool& truncated);

// A catalog function's name argument from the application's ANSI encoding: a null pointer gives the
// NULL string, SQL_NTS reads to the NUL, 0 gives the empty string. Throws HY090 for another negative
// length.
Support::orvex_wstring NarrowCatalogArgument(const SQLCHAR* name, SQLSMALLINT length);

// One narrow input text as the wide method takes it: a pointer and a length, or the application's null
// pointer with its length unchanged.
class NarrowInput {
public:
    // inBytes: the wide length counts bytes (attribute values) rather than code units. Throws
    // ErrorException HY090 for a negative length other than SQL_NTS, and "InputStringToUnicodeConvErr"
    // when the text does not fit the buffer sized for it.
    NarrowInput(const char* text, int64_t length, bool inBytes);

    NarrowInput(const NarrowInput&) = delete;
    NarrowInput& operator=(const NarrowInput&) = delete;

    SQLWCHAR* GetText() { return m_isNull ? nullptr : m_buffer.data(); }
    int64_t GetLength() const { return m_length; }
    // The length in the wide method's width; a text longer than that width counts throws HY090 rather
    // than reaching the method cut.
    // `key` names the value in that error (ThrowInputTooLong).
    template <class Length>
    Length GetLengthAs(const char16_t* key = nullptr) const {
        if (m_length > std::numeric_limits<Length>::max()) {
            if (key != nullptr) {
                ThrowInputTooLong(Support::orvex_wstring(key));
            }
            ThrowInvalidStringOrBufferLength();
        }
        return static_cast<Length>(m_length);
    }

private:
    std::vector<SQLWCHAR> m_buffer;
    int64_t m_length;
    bool m_isNull;
};

// One narrow output text: the wide method writes into GetBuffer, Finish copies the result back.
class NarrowOutput {
public:
    // bufferLength counts bytes of the application's buffer; the wide buffer holds as many characters
    // (as many bytes of characters when inBytes), capped at widestLength, the largest length the wide
    // method's length argument carries (kSmallLengthMax or kIntegerLengthMax). Throws ErrorException
    // HY090 for a negative length with a buffer.
    NarrowOutput(char* buffer, int64_t bufferLength, bool inBytes, int64_t widestLength);

    NarrowOutput(const NarrowOutput&) = delete;
    NarrowOutput& operator=(const NarrowOutput&) = delete;

    // Null when the application passed none.
    SQLWCHAR* GetBuffer() { return m_buffer.get(); }
    // For the wide method: the application's length when it passed no buffer.
    int64_t GetWideLength() const { return m_wideLength; }

    // Copies the wide result into the application's buffer. reportedLength is what the wide method
    // stored (characters or bytes); on return it is the larger of that count, taken in characters, and
    // the narrow byte length. Answers whether the text was cut.
    bool Finish(int64_t& reportedLength);

private:
    char* m_appBuffer;
    int64_t m_appLength;
    bool m_inBytes;
    // Left unwritten past the first unit: a large buffer the text does not fill costs no pages.
    std::unique_ptr<SQLWCHAR[]> m_buffer;
    int64_t m_wideLength;
};

}  // namespace Orvex::ODBC
