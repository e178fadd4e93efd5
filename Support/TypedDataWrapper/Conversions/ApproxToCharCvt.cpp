#include "Support/TypedDataWrapper/Conversions/ApproxToCharCvt.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "Support/EncodingInfo.h"
#include "Support/TypedDataWrapper/Conversions/ConversionFrame.h"
#include "Support/TypedDataWrapper/Conversions/NumericValueAccess.h"
#include "Support/TypedDataWrapper/Conversions/WriteNarrowTextToCBuffer.h"
#include "Support/TypedDataWrapper/Conversions/WriteNarrowTextToSqlData.h"
#include "Support/TypedDataWrapper/NumberConverter.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::Support {

namespace {

struct ApproxText {
    char text[32];
    int64_t length = 0;
    // Characters that must not be cut: the sign and whole digits, or the whole text when it is a word
    // or in exponent form (cutting "1e+020" would leave another number).
    int64_t kept = 0;
    bool isWord = false;
    bool isNegative = false;
};

template <class Source>
void BuildText(Source in_value, ApproxText& out_text) {
    const double value = in_value;
    out_text.isNegative = std::signbit(value) && !std::isnan(value);
    const char* word = nullptr;
    if (std::isnan(value)) {
        word = "NaN";
    } else if (std::isinf(value)) {
        word = value > 0 ? "INFINITY" : "-INFINITY";
    }
    if (word != nullptr) {
        out_text.length = static_cast<int64_t>(std::strlen(word));
        std::memcpy(out_text.text, word, static_cast<size_t>(out_text.length) + 1);
        out_text.kept = out_text.length;
        out_text.isWord = true;
        return;
    }
    constexpr uint16_t DIGITS = sizeof(Source) == 4 ? 7 : 15;
    out_text.length = static_cast<int64_t>(NumberConverter::FormatDouble(value, out_text.text, DIGITS));
    const char* point =
        static_cast<const char*>(std::memchr(out_text.text, '.', static_cast<size_t>(out_text.length)));
    const bool exponentForm =
        std::memchr(out_text.text, 'e', static_cast<size_t>(out_text.length)) != nullptr;
    out_text.kept = (exponentForm || point == nullptr) ? out_text.length : point - out_text.text;
}

int32_t CutSide(const ApproxText& in_text) {
    return in_text.isNegative ? CONV_TRUNCATED_FROM_NEGATIVE : CONV_TRUNCATED_FROM_NON_NEGATIVE;
}

// Characters to write into a room of in_room characters with terminator; -1 when the text cannot go.
int64_t CharactersFor(const ApproxText& in_text, int64_t in_room) {
    if (in_text.length <= in_room - 1) {
        return in_text.length;
    }
    if (in_text.isWord || in_text.kept > in_room - 1) {
        return -1;
    }
    return in_room - 1;
}

template <class Source>
bool ReadSource(SqlData& in_source, Source& out_value) {
    return ReadCellValue(in_source, out_value);
}

template <class Source>
bool ReadSource(SqlCData& in_source, Source& out_value) {
    return ReadCValue(in_source, out_value);
}

// Narrow and wide text into a value cell whose room is in_room bytes; the cell holds the text in its
// own encoding, without a terminator.
template <bool WideTarget>
AutoPtr<ConversionResult> StoreInSqlData(const ApproxText& in_text, SqlData& io_target,
                                         uint64_t in_roomOnEntry) {
    const int64_t width = EncodingInfo::GetNumBytesInCodeUnit(io_target.GetMetadata()->GetEncoding());
    // Rooms below count a terminator, which a cell does not keep: one character more than it holds.
    int64_t room = in_text.length + 1;
    if (in_text.isWord && (WideTarget || in_roomOnEntry != 0)) {
        // A word is measured against the room the value had on entry; an empty narrow value grows.
        room = static_cast<int64_t>(in_roomOnEntry) / width + 1;
    }
    const int64_t count = CharactersFor(in_text, room);
    if (count < 0) {
        io_target.SetFullLength(static_cast<uint64_t>(in_text.length * width));
        return CreateNoRoom();
    }
    AutoPtr<ConversionResult> result;
    if (count < in_text.length) {
        result = ConversionResult::CreateFractionalTrunc(CutSide(in_text));
    }
    const bool failed = WriteNarrowTextToSqlData(in_text.text, static_cast<int32_t>(count), io_target);
    io_target.SetFullLength(static_cast<uint64_t>(in_text.length * width));
    return failed ? CreateNoRoom() : std::move(result);
}

}  // namespace

template <class Source, bool WideTarget>
AutoPtr<ConversionResult> ApproxToCharCvt<Source, WideTarget>::ConvertValue(SqlData& in_source,
                                                                            SqlCData& io_target) {
    Source value{};
    if (!ReadSource(in_source, value)) {
        return CreateNoRoom();
    }
    ApproxText text;
    BuildText(value, text);
    const int64_t width =
        WideTarget ? EncodingInfo::GetNumBytesInCodeUnit(io_target.GetMetadata().GetEncoding()) : 1;
    io_target.SetConvertedLength(text.length * width);
    io_target.SetLength((text.length + 1) * width);
    const int64_t count = CharactersFor(text, ConversionFrame::GetRoom(io_target) / width);
    if (count < 0) {
        return CreateNoRoom();
    }
    AutoPtr<ConversionResult> result;
    if (count < text.length) {
        result = ConversionResult::CreateFractionalTrunc(CutSide(text));
    }
    if constexpr (WideTarget) {
        if (WriteNarrowTextToCBuffer(text.text, static_cast<int32_t>(count), io_target)) {
            return CreateNoRoom();
        }
        // The application is told the whole length, so that it can ask again with room enough.
        io_target.SetConvertedLength(text.length * width);
    } else {
        uint8_t* bytes = io_target.GetBuffer();
        std::memcpy(bytes, text.text, static_cast<size_t>(count));
        bytes[count] = 0;
    }
    return result;
}

template <class Source, bool WideTarget>
AutoPtr<ConversionResult> ApproxToCharCvt<Source, WideTarget>::ConvertValue(SqlData& in_source,
                                                                            SqlData& io_target) {
    Source value{};
    if (!ReadSource(in_source, value)) {
        return CreateNoRoom();
    }
    ApproxText text;
    BuildText(value, text);
    return StoreInSqlData<WideTarget>(text, io_target, io_target.GetLength());
}

template <class Source, bool WideTarget>
AutoPtr<ConversionResult> ApproxToCharCvt<Source, WideTarget>::ConvertValue(SqlCData& in_source,
                                                                            SqlData& io_target) {
    Source value{};
    if (!ReadSource(in_source, value)) {
        return ConversionFrame::CreateInvalidInputLength();
    }
    ApproxText text;
    BuildText(value, text);
    return StoreInSqlData<WideTarget>(text, io_target, io_target.GetLength());
}

template class ApproxToCharCvt<float, false>;
template class ApproxToCharCvt<float, true>;
template class ApproxToCharCvt<double, false>;
template class ApproxToCharCvt<double, true>;

}  // namespace Orvex::Support
