#include "Support/TypedDataWrapper/Conversions/GuidToTextCvt.h"

#include <cstring>

#include <sqltypes.h>

#include "Support/TypedDataWrapper/Conversions/ConversionFrame.h"
#include "Support/TypedDataWrapper/Conversions/DatetimeTextWriter.h"
#include "Support/TypedDataWrapper/Conversions/DatetimeValueAccess.h"
#include "Support/TypedDataWrapper/TDWGuid.h"

namespace Orvex::Support {
namespace {

static_assert(sizeof(SQLGUID) == 16);

template <class Target>
AutoPtr<ConversionResult> Write(const TDWGuid& in_guid, Target& io_target, bool in_widening) {
    char text[DatetimeTextWriter::kMaxTextLength];
    in_guid.ToCharArray(text, false);
    return DatetimeTextWriter::WriteWhole(text, TDWGuid::kTextLength, io_target, in_widening);
}

}  // namespace

template <bool Widening>
AutoPtr<ConversionResult> GuidToTextCvt<Widening>::Convert(SqlCData& in_source, SqlData& io_target) {
    if (ConversionFrame::TakeNull(in_source, io_target)) {
        return nullptr;
    }
    if (AutoPtr<ConversionResult> invalid = ConversionFrame::CheckInput(in_source)) {
        return invalid;
    }
    SQLGUID guid;
    if (AutoPtr<ConversionResult> missing = ConversionFrame::LoadFromCBuffer(in_source, guid)) {
        return missing;
    }
    TDWGuid value(guid.Data1, guid.Data2, guid.Data3, guid.Data4);
    return Write(value, io_target, Widening);
}

template <bool Widening>
AutoPtr<ConversionResult> GuidToTextCvt<Widening>::Convert(SqlData& in_source, SqlCData& io_target) {
    if (ConversionFrame::TakeNull(in_source, io_target)) {
        return nullptr;
    }
    return Write(ReadCellValue<TDWGuid>(in_source), io_target, Widening);
}

template <bool Widening>
AutoPtr<ConversionResult> GuidToTextCvt<Widening>::Convert(SqlData& in_source, SqlData& io_target) {
    if (ConversionFrame::TakeNull(in_source, io_target)) {
        return nullptr;
    }
    return Write(ReadCellValue<TDWGuid>(in_source), io_target, Widening);
}

template class GuidToTextCvt<false>;
template class GuidToTextCvt<true>;

}  // namespace Orvex::Support
