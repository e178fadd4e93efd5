#include "Support/TypedDataWrapper/Conversions/CharToDatetimeCvt.h"

#include <cstring>
#include <memory>

#include <sqltypes.h>

#include "Support/EncodingInfo.h"
#include "Support/TypedDataWrapper/Conversions/CharToDatetimeParser.h"
#include "Support/TypedDataWrapper/Conversions/ConversionFrame.h"
#include "Support/TypedDataWrapper/Conversions/DatetimeTextWriter.h"
#include "Support/TypedDataWrapper/Conversions/DatetimeValueAccess.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TDWDate.h"
#include "Support/TypedDataWrapper/TDWGuid.h"
#include "Support/TypedDataWrapper/TDWTime.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {
namespace {

// The source text as 8-bit characters. Narrow text is read in place; wide text is narrowed into a
// small local area, or the heap when it is long (blank padding can make it any length).
class NarrowText {
public:
    // in_length in bytes. False when a wide character has no one-byte form.
    bool Take(const void* in_bytes, size_t in_length, bool in_wide, EncodingType in_encoding) {
        if (in_bytes == nullptr) {
            in_length = 0;
        }
        if (!in_wide || in_length == 0) {
            m_text = static_cast<const char*>(in_bytes);
            m_length = in_length;
            return true;
        }
        const size_t width = static_cast<size_t>(EncodingInfo::GetNumBytesInCodeUnit(in_encoding));
        char* area = m_local;
        if (in_length / width + 1 > sizeof(m_local)) {
            m_heap.reset(new char[in_length / width + 1]);
            area = m_heap.get();
        }
        m_text = area;
        return DatetimeTextWriter::NarrowToAscii(in_bytes, in_length, in_encoding, area, m_length);
    }
    const char* Text() const { return m_text; }
    size_t Length() const { return m_length; }

private:
    char m_local[128];
    std::unique_ptr<char[]> m_heap;
    const char* m_text = nullptr;
    size_t m_length = 0;
};

// Text of a cell: its value bytes, in the cell type's own encoding.
bool TakeCellText(SqlData& in_source, bool in_wide, NarrowText& out_text) {
    return out_text.Take(in_source.GetBuffer(), in_source.GetLength(), in_wide,
                         in_source.GetMetadata()->GetEncoding());
}

// Text of a parameter: its input bytes, wide text in the driver manager's encoding. False when the
// length names no usable text.
bool TakeParameterText(SqlCData& in_source, bool in_wide, NarrowText& out_text) {
    const int64_t length = ConversionFrame::GetInputLength(in_source);
    if (length < 0) {
        return false;
    }
    return out_text.Take(in_source.GetBuffer(), static_cast<size_t>(length), in_wide,
                         orvex_wstring::GetDriverManagerEncoding());
}

template <DatetimeTextTarget Target>
struct Traits;

template <>
struct Traits<DatetimeTextTarget::kDate> {
    using Value = TDWDate;
    using CValue = SQL_DATE_STRUCT;
    static AutoPtr<ConversionResult> Parse(const NarrowText& in_text, bool in_fromApplication, int16_t,
                                           Value& out_value, bool& out_stored) {
        return CharToDatetimeParser::ParseCharToDate(in_text.Text(), in_text.Length(), in_fromApplication,
                                                     out_value, out_stored);
    }
    static int16_t CellPrecision(SqlData&) { return 0; }
    static int16_t ApplicationPrecision(SqlCData&) { return 0; }
    static CValue ToC(const Value& in_value) { return CValue{in_value.Year, in_value.Month, in_value.Day}; }
};

template <>
struct Traits<DatetimeTextTarget::kTime> {
    using Value = TDWTime;
    using CValue = SQL_TIME_STRUCT;
    static AutoPtr<ConversionResult> Parse(const NarrowText& in_text, bool in_fromApplication,
                                           int16_t in_precision, Value& out_value, bool& out_stored) {
        return CharToDatetimeParser::ParseCharToTime(in_text.Text(), in_text.Length(), in_fromApplication,
                                                     in_precision, out_value, out_stored);
    }
    static int16_t CellPrecision(SqlData& in_target) { return in_target.GetMetadata()->GetPrecision(); }
    // The application's time structure has no fraction at all.
    static int16_t ApplicationPrecision(SqlCData&) { return 0; }
    static CValue ToC(const Value& in_value) {
        return CValue{in_value.Hour, in_value.Minute, in_value.Second};
    }
};

template <>
struct Traits<DatetimeTextTarget::kTimestamp> {
    using Value = TDWTimestamp;
    using CValue = TDWTimestamp;
    static AutoPtr<ConversionResult> Parse(const NarrowText& in_text, bool in_fromApplication,
                                           int16_t in_precision, Value& out_value, bool& out_stored) {
        return CharToDatetimeParser::ParseCharToTimestamp(
            in_text.Text(), in_text.Length(), in_fromApplication, in_precision, out_value, out_stored);
    }
    static int16_t CellPrecision(SqlData& in_target) { return in_target.GetMetadata()->GetPrecision(); }
    static int16_t ApplicationPrecision(SqlCData& in_target) {
        return in_target.GetMetadata().GetPrecision();
    }
    static CValue ToC(const Value& in_value) { return in_value; }
};

template <>
struct Traits<DatetimeTextTarget::kGuid> {
    using Value = TDWGuid;
    using CValue = SQLGUID;
    static AutoPtr<ConversionResult> Parse(const NarrowText& in_text, bool in_fromApplication, int16_t,
                                           Value& out_value, bool& out_stored) {
        return CharToDatetimeParser::ParseCharToGuid(in_text.Text(), in_text.Length(), in_fromApplication,
                                                     out_value, out_stored);
    }
    static int16_t CellPrecision(SqlData&) { return 0; }
    static int16_t ApplicationPrecision(SqlCData&) { return 0; }
    static CValue ToC(const Value& in_value) {
        CValue guid;
        guid.Data1 = in_value.Data1;
        guid.Data2 = in_value.Data2;
        guid.Data3 = in_value.Data3;
        std::memcpy(guid.Data4, in_value.Data4, sizeof(guid.Data4));
        return guid;
    }
};

static_assert(sizeof(SQL_DATE_STRUCT) == 6 && sizeof(SQL_TIME_STRUCT) == 6 &&
              sizeof(SQL_TIMESTAMP_STRUCT) == 16 && sizeof(SQLGUID) == 16 && sizeof(TDWTime) == 12 &&
              sizeof(TDWTimestamp) == 16 && sizeof(TDWGuid) == 20);

// Into a cell (SQL-to-SQL and C-to-SQL): the value type itself.
template <DatetimeTextTarget Target>
AutoPtr<ConversionResult> IntoCell(const NarrowText& in_text, bool in_fromApplication, SqlData& io_target) {
    using T = Traits<Target>;
    typename T::Value value;
    bool stored = false;
    AutoPtr<ConversionResult> result =
        T::Parse(in_text, in_fromApplication, T::CellPrecision(io_target), value, stored);
    if (stored) {
        WriteFixedCellValue(io_target, value);
    }
    return result;
}

}  // namespace

template <DatetimeTextTarget Target, bool Wide>
AutoPtr<ConversionResult> CharToDatetimeCvt<Target, Wide>::Convert(SqlCData& in_source, SqlData& io_target) {
    if (ConversionFrame::TakeNull(in_source, io_target)) {
        return nullptr;
    }
    if (AutoPtr<ConversionResult> invalid = ConversionFrame::CheckInput(in_source)) {
        return invalid;
    }
    io_target.SetFullLength(sizeof(typename Traits<Target>::Value));
    NarrowText text;
    if (!TakeParameterText(in_source, Wide, text)) {
        return ConversionResult::CreateInvalidCharValForCast();
    }
    return IntoCell<Target>(text, true, io_target);
}

template <DatetimeTextTarget Target, bool Wide>
AutoPtr<ConversionResult> CharToDatetimeCvt<Target, Wide>::Convert(SqlData& in_source, SqlCData& io_target) {
    using T = Traits<Target>;
    if (ConversionFrame::TakeNull(in_source, io_target)) {
        return nullptr;
    }
    io_target.SetConvertedLength(sizeof(typename T::CValue));
    NarrowText text;
    if (!TakeCellText(in_source, Wide, text)) {
        return ConversionResult::CreateInvalidCharValForCast();
    }
    typename T::Value value;
    bool stored = false;
    AutoPtr<ConversionResult> result =
        T::Parse(text, false, T::ApplicationPrecision(io_target), value, stored);
    if (AutoPtr<ConversionResult> missing =
            stored ? ConversionFrame::StoreInCBuffer(T::ToC(value), io_target) : nullptr) {
        return missing;
    }
    return result;
}

template <DatetimeTextTarget Target, bool Wide>
AutoPtr<ConversionResult> CharToDatetimeCvt<Target, Wide>::Convert(SqlData& in_source, SqlData& io_target) {
    if (ConversionFrame::TakeNull(in_source, io_target)) {
        return nullptr;
    }
    io_target.SetFullLength(sizeof(typename Traits<Target>::Value));
    NarrowText text;
    if (!TakeCellText(in_source, Wide, text)) {
        return ConversionResult::CreateInvalidCharValForCast();
    }
    return IntoCell<Target>(text, false, io_target);
}

template class CharToDatetimeCvt<DatetimeTextTarget::kDate, false>;
template class CharToDatetimeCvt<DatetimeTextTarget::kDate, true>;
template class CharToDatetimeCvt<DatetimeTextTarget::kTime, false>;
template class CharToDatetimeCvt<DatetimeTextTarget::kTime, true>;
template class CharToDatetimeCvt<DatetimeTextTarget::kTimestamp, false>;
template class CharToDatetimeCvt<DatetimeTextTarget::kTimestamp, true>;
template class CharToDatetimeCvt<DatetimeTextTarget::kGuid, false>;
template class CharToDatetimeCvt<DatetimeTextTarget::kGuid, true>;

}  // namespace Orvex::Support
