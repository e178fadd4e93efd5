#include "Support/TypedDataWrapper/Conversions/BitToTextCvt.h"

#include "Support/TypedDataWrapper/Conversions/ConversionFrame.h"
#include "Support/TypedDataWrapper/Conversions/DatetimeTextWriter.h"
#include "Support/TypedDataWrapper/Conversions/DatetimeValueAccess.h"

namespace Orvex::Support {
namespace {

template <class Target>
AutoPtr<ConversionResult> Write(uint8_t in_bit, Target& io_target, bool in_widening) {
    const char digit = in_bit != 0 ? '1' : '0';
    return DatetimeTextWriter::WriteWhole(&digit, 1, io_target, in_widening);
}

}  // namespace

template <bool Widening>
AutoPtr<ConversionResult> BitToTextCvt<Widening>::Convert(SqlCData& in_source, SqlData& io_target) {
    if (ConversionFrame::TakeNull(in_source, io_target)) {
        return nullptr;
    }
    if (AutoPtr<ConversionResult> invalid = ConversionFrame::CheckInput(in_source)) {
        return invalid;
    }
    uint8_t bit = 0;
    if (AutoPtr<ConversionResult> missing = ConversionFrame::LoadFromCBuffer(in_source, bit)) {
        return missing;
    }
    return Write(bit, io_target, Widening);
}

template <bool Widening>
AutoPtr<ConversionResult> BitToTextCvt<Widening>::Convert(SqlData& in_source, SqlCData& io_target) {
    if (ConversionFrame::TakeNull(in_source, io_target)) {
        return nullptr;
    }
    return Write(ReadCellValue<uint8_t>(in_source), io_target, Widening);
}

template <bool Widening>
AutoPtr<ConversionResult> BitToTextCvt<Widening>::Convert(SqlData& in_source, SqlData& io_target) {
    if (ConversionFrame::TakeNull(in_source, io_target)) {
        return nullptr;
    }
    return Write(ReadCellValue<uint8_t>(in_source), io_target, Widening);
}

template class BitToTextCvt<false>;
template class BitToTextCvt<true>;

}  // namespace Orvex::Support
