// NumToCharCvt: an integer of one of the eight kinds as decimal text, on the parameter, CAST and fetch
// roads. The direct variant writes one byte per character; the transcoding variant writes the text in
// the target's encoding.
#pragma once

#include <charconv>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/Conversions/ConversionFrame.h"
#include "Support/TypedDataWrapper/Conversions/FramedCToSqlConverter.h"
#include "Support/TypedDataWrapper/Conversions/FramedSqlToCConverter.h"
#include "Support/TypedDataWrapper/Conversions/FramedSqlToSqlConverter.h"
#include "Support/TypedDataWrapper/Conversions/WriteNarrowTextToCBuffer.h"
#include "Support/TypedDataWrapper/Conversions/WriteNarrowTextToSqlData.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex::Support {

enum class TextVariant { Direct, Transcoding };

namespace NumToCharDetail {

// The longest integer text: a minus sign and 19 digits, or 20 digits; one more for the NUL.
constexpr uint32_t kTextRoom = 21;

template <class T>
int32_t Format(T in_value, char (&out_text)[kTextRoom]) {
    return static_cast<int32_t>(std::to_chars(out_text, out_text + kTextRoom - 1, in_value).ptr - out_text);
}

// Text into a SQL value, whatever the declared column size, through WriteNarrowTextToSqlData: one
// byte per character in the ASCII-based encodings, so the two variants differ only for application
// buffers; a value attached to a buffer too short for the text is refused instead of overrun.
AutoPtr<ConversionResult> WriteDirect(const char* in_text, int32_t in_count, SqlData& io_target);

// Text and its NUL into an application buffer one byte per character; a buffer without room for both
// is refused whole, telling the application how many characters fit.
AutoPtr<ConversionResult> WriteDirect(const char* in_text, int32_t in_count, SqlCData& io_target);

}  // namespace NumToCharDetail

template <class T, TextVariant V>
class NumToCharCvt final : public FramedCToSqlConverter<NumToCharCvt<T, V>>,
                           public FramedSqlToSqlConverter<NumToCharCvt<T, V>>,
                           public FramedSqlToCConverter<NumToCharCvt<T, V>> {
public:
    AutoPtr<ConversionResult> ConvertValue(SqlCData& in_source, SqlData& io_target) {
        const uint8_t* bytes = in_source.GetBuffer();
        if (bytes == nullptr) {
            return ConversionFrame::CreateInvalidInputLength();
        }
        return Write(Read(bytes), io_target);
    }

    AutoPtr<ConversionResult> ConvertValue(SqlData& in_source, SqlData& io_target) {
        return Write(Read(in_source.GetBuffer()), io_target);
    }

    AutoPtr<ConversionResult> ConvertValue(SqlData& in_source, SqlCData& io_target) {
        return Write(Read(in_source.GetBuffer()), io_target);
    }

private:
    static T Read(const void* in_bytes) {
        T value;
        std::memcpy(&value, in_bytes, sizeof(T));
        return value;
    }

    template <class Target>
    static AutoPtr<ConversionResult> Write(T in_value, Target& io_target) {
        char text[NumToCharDetail::kTextRoom];
        const int32_t count = NumToCharDetail::Format(in_value, text);
        if constexpr (V == TextVariant::Direct) {
            return NumToCharDetail::WriteDirect(text, count, io_target);
        } else {
            bool failed = false;
            if constexpr (std::is_same_v<Target, SqlData>) {
                failed = WriteNarrowTextToSqlData(text, count, io_target);
            } else {
                failed = WriteNarrowTextToCBuffer(text, count, io_target);
            }
            return failed ? ConversionResult::CreateNumericValOutOfRange(CONV_RANGE_UNKNOWN) : nullptr;
        }
    }
};

}  // namespace Orvex::Support
