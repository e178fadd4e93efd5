#include "Support/TypedDataWrapper/Conversions/DatetimeTextWriter.h"

#include <cstring>

#include "Support/EncodingInfo.h"
#include "Support/IStringConverter.h"
#include "Support/TypedDataWrapper/Conversions/ConversionFrame.h"
#include "Support/TypedDataWrapper/Conversions/WriteNarrowTextToSqlData.h"
#include "Support/TypedDataWrapper/NumberConverter.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {
namespace {

constexpr uint32_t kDatetimeTextWriterPowersOfTen[] = {1,      10,      100,      1000,      10000,
                                                       100000, 1000000, 10000000, 100000000, 1000000000};
static_assert(sizeof(kDatetimeTextWriterPowersOfTen) / sizeof(kDatetimeTextWriterPowersOfTen[0]) == 10);

// Two places; anything wider goes to the number formatter so it fails as every other writer does.
inline void PutTwo(char* out_text, uint16_t in_value) {
    if (in_value > 99) {
        char scratch[3];
        NumberConverter::ConvertUInt16ToCharArray(in_value, 3, scratch);
    }
    out_text[0] = static_cast<char>('0' + in_value / 10);
    out_text[1] = static_cast<char>('0' + in_value % 10);
}

// The two kinds of target behind one set of length rules: where the lengths go and how much room
// there is, in bytes. A cell holds its text in its own encoding and never counts a terminator; an
// application buffer gets one after the text.
class CellSink {
public:
    explicit CellSink(SqlData& io_target)
        : m_target(io_target),
          m_width(static_cast<size_t>(
              EncodingInfo::GetNumBytesInCodeUnit(io_target.GetMetadata()->GetEncoding()))) {}

    size_t Width() const { return m_width; }
    static constexpr size_t Terminator() { return 0; }
    // Sets both lengths and returns the room the cell then offers.
    uint64_t Begin(size_t in_characters, size_t in_size) {
        m_target.SetFullLength(in_characters * m_width);
        return Resize(in_size);
    }
    uint64_t Resize(size_t in_size) {
        m_target.SetLength(static_cast<uint32_t>(in_size * m_width));
        return m_target.GetBuffer() == nullptr ? 0 : m_target.GetLength();
    }
    // False when the text has no form in the cell's encoding.
    bool Write(const char* in_text, size_t in_length) {
        const uint64_t fullLength = m_target.GetFullLength();
        const bool failed = WriteNarrowTextToSqlData(in_text, static_cast<int32_t>(in_length), m_target);
        m_target.SetFullLength(fullLength);
        return !failed;
    }

private:
    SqlData& m_target;
    size_t m_width;
};

class BufferSink {
public:
    BufferSink(SqlCData& io_target, bool in_widening)
        : m_target(io_target),
          m_encoding(in_widening ? orvex_wstring::GetDriverManagerEncoding() : ENC_DETECT),
          m_width(in_widening ? static_cast<size_t>(EncodingInfo::GetNumBytesInCodeUnit(m_encoding)) : 1),
          m_widening(in_widening) {}

    size_t Width() const { return m_width; }
    static constexpr size_t Terminator() { return 1; }
    uint64_t Begin(size_t in_characters, size_t in_size) {
        m_target.SetConvertedLength(static_cast<int64_t>(in_characters * m_width));
        return Resize(in_size);
    }
    uint64_t Resize(size_t in_size) {
        m_target.SetLength(static_cast<int64_t>(in_size * m_width));
        return static_cast<uint64_t>(ConversionFrame::GetRoom(m_target));
    }
    bool Write(const char* in_text, size_t in_length) {
        if (m_widening) {
            return ConversionFrame::GetStringConverter().WidenBytes(
                in_text, static_cast<int32_t>(in_length), m_target.GetBuffer(),
                static_cast<int32_t>((in_length + 1) * m_width), m_encoding);
        }
        auto* out = reinterpret_cast<char*>(m_target.GetBuffer());
        std::memcpy(out, in_text, in_length);
        out[in_length] = '\0';
        return true;
    }

private:
    SqlCData& m_target;
    EncodingType m_encoding;
    size_t m_width;
    bool m_widening;
};

template <class Sink>
AutoPtr<ConversionResult> WriteWholeTo(const char* in_text, size_t in_length, Sink& io_sink) {
    const size_t size = in_length + Sink::Terminator();
    const uint64_t room = io_sink.Begin(in_length, size);
    if (room < size * io_sink.Width() || !io_sink.Write(in_text, in_length)) {
        return ConversionResult::CreateNumericValOutOfRange(CONV_RANGE_UNKNOWN);
    }
    return nullptr;
}

template <class Sink>
AutoPtr<ConversionResult> WriteWithFractionTo(char* io_text, size_t in_baseLength, uint32_t in_fraction,
                                              int16_t in_precision, bool in_fractionPart, Sink& io_sink) {
    // Sizes count the sink's terminator: size - terminator characters are text.
    constexpr size_t terminator = Sink::Terminator();
    size_t digits = in_fractionPart ? static_cast<size_t>(in_precision) : 0;
    const size_t shortest = in_baseLength + terminator + (in_fractionPart ? 1 : 0);
    size_t size = in_baseLength + terminator + (in_fractionPart ? 1 + digits : 0);
    const uint64_t roomBytes = io_sink.Begin(size - terminator, size);
    const uint64_t room = roomBytes / io_sink.Width();
    if (room < size) {
        if (room < shortest) {
            return ConversionResult::CreateNumericValOutOfRange(CONV_RANGE_UNKNOWN);
        }
        digits -= size - static_cast<size_t>(room);
        size = digits == 0 ? in_baseLength + terminator : static_cast<size_t>(room);
        io_sink.Resize(size);
    }
    bool lostDigits = false;
    if (in_fractionPart) {
        char nine[10];
        if (in_fraction > 999999999) {
            NumberConverter::ConvertUInt32ToCharArray(in_fraction, 10, nine);
        }
        uint32_t rest = in_fraction;
        for (int i = 8; i >= 0; --i) {
            nine[i] = static_cast<char>('0' + rest % 10);
            rest /= 10;
        }
        if (digits > 0) {
            io_text[in_baseLength] = '.';
            std::memcpy(io_text + in_baseLength + 1, nine, digits);
        }
        lostDigits = in_fraction % DatetimeTextWriter::PowerOfTen(static_cast<int32_t>(9 - digits)) != 0;
    }
    if (!io_sink.Write(io_text, size - terminator)) {
        return ConversionResult::CreateNumericValOutOfRange(CONV_RANGE_UNKNOWN);
    }
    return lostDigits ? ConversionResult::CreateStrRightTrunc() : nullptr;
}

}  // namespace

size_t DatetimeTextWriter::FormatDate(char* out_text, int16_t in_year, uint16_t in_month, uint16_t in_day) {
    size_t at = 0;
    int32_t year = in_year;
    if (year < 0) {
        out_text[at++] = '-';
        year = -year;
    }
    if (year > 9999) {
        char scratch[6];
        NumberConverter::ConvertInt16ToCharArray(in_year, 5, scratch);
    }
    out_text[at] = static_cast<char>('0' + year / 1000);
    out_text[at + 1] = static_cast<char>('0' + year / 100 % 10);
    out_text[at + 2] = static_cast<char>('0' + year / 10 % 10);
    out_text[at + 3] = static_cast<char>('0' + year % 10);
    out_text[at + 4] = '-';
    PutTwo(out_text + at + 5, in_month);
    out_text[at + 7] = '-';
    PutTwo(out_text + at + 8, in_day);
    return at + 10;
}

size_t DatetimeTextWriter::FormatClock(char* out_text, uint16_t in_hour, uint16_t in_minute,
                                       uint16_t in_second) {
    PutTwo(out_text, in_hour);
    out_text[2] = ':';
    PutTwo(out_text + 3, in_minute);
    out_text[5] = ':';
    PutTwo(out_text + 6, in_second);
    return 8;
}

AutoPtr<ConversionResult> DatetimeTextWriter::WriteWhole(const char* in_text, size_t in_length,
                                                         SqlData& io_target, bool /*in_widening*/) {
    CellSink sink(io_target);
    return WriteWholeTo(in_text, in_length, sink);
}

AutoPtr<ConversionResult> DatetimeTextWriter::WriteWhole(const char* in_text, size_t in_length,
                                                         SqlCData& io_target, bool in_widening) {
    BufferSink sink(io_target, in_widening);
    return WriteWholeTo(in_text, in_length, sink);
}

AutoPtr<ConversionResult> DatetimeTextWriter::WriteWithFraction(char* io_text, size_t in_baseLength,
                                                                uint32_t in_fraction, int16_t in_precision,
                                                                bool in_fractionPart, SqlData& io_target,
                                                                bool /*in_widening*/) {
    CellSink sink(io_target);
    return WriteWithFractionTo(io_text, in_baseLength, in_fraction, in_precision, in_fractionPart, sink);
}

AutoPtr<ConversionResult> DatetimeTextWriter::WriteWithFraction(char* io_text, size_t in_baseLength,
                                                                uint32_t in_fraction, int16_t in_precision,
                                                                bool in_fractionPart, SqlCData& io_target,
                                                                bool in_widening) {
    BufferSink sink(io_target, in_widening);
    return WriteWithFractionTo(io_text, in_baseLength, in_fraction, in_precision, in_fractionPart, sink);
}

bool DatetimeTextWriter::NarrowToAscii(const void* in_units, size_t in_byteLength, EncodingType in_encoding,
                                       char* out_text, size_t& out_count) {
    const size_t width = static_cast<size_t>(EncodingInfo::GetNumBytesInCodeUnit(in_encoding));
    out_count = in_byteLength / width;
    return ConversionFrame::GetStringConverter().NarrowCodeUnits(
        in_units, static_cast<int32_t>(out_count * width), in_encoding, out_text,
        static_cast<int32_t>(out_count + 1));
}

uint32_t DatetimeTextWriter::PowerOfTen(int32_t in_exponent) {
    return kDatetimeTextWriterPowersOfTen[in_exponent];
}

}  // namespace Orvex::Support
