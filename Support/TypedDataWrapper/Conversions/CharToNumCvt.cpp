#include "Support/TypedDataWrapper/Conversions/CharToNumCvt.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <tuple>
#include <type_traits>

#include <sqltypes.h>

#include "Support/AutoArrayPtr.h"
#include "Support/TypedDataWrapper/Conversions/CharToNumReaders.h"
#include "Support/TypedDataWrapper/Conversions/ConversionFrame.h"
#include "Support/TypedDataWrapper/Conversions/ConvertExactNumericToNumericStruct.h"
#include "Support/TypedDataWrapper/Conversions/ConvertToNarrowCharBuffer.h"
#include "Support/TypedDataWrapper/Conversions/NumericValueAccess.h"
#include "Support/TypedDataWrapper/Conversions/ParseCharToInteger.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"

namespace Orvex::Support {

namespace {

// The text a reader gets: in place for narrow sources, in a narrowed copy for wide ones.
struct SourceText {
    const char* text = "";
    std::size_t length = 0;
    AutoArrayPtr<char> narrowed;
};

bool Narrow(const void* in_bytes, uint64_t in_length, EncodingType in_encoding, SourceText& out_text) {
    if (in_length > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
        return false;
    }
    ConvertToNarrowCharBuffer(out_text.narrowed, in_bytes, static_cast<int32_t>(in_length), in_encoding);
    if (out_text.narrowed.IsNull()) {
        return false;
    }
    out_text.text = out_text.narrowed.Get();
    out_text.length = out_text.narrowed.GetLength() - 1;
    return true;
}

template <bool WideSource>
AutoPtr<ConversionResult> ObtainText(SqlData& in_source, SourceText& out_text) {
    if constexpr (WideSource) {
        if (!Narrow(in_source.GetBuffer(), in_source.GetLength(), in_source.GetMetadata()->GetEncoding(),
                    out_text)) {
            return ConversionResult::CreateInvalidCharValForCast();
        }
    } else if (in_source.GetLength() > 0) {
        out_text.text = static_cast<const char*>(in_source.GetBuffer());
        out_text.length = in_source.GetLength();
    }
    return nullptr;
}

template <bool WideSource>
AutoPtr<ConversionResult> ObtainText(SqlCData& in_source, SourceText& out_text) {
    const int64_t length = ConversionFrame::GetInputLength(in_source);
    if (length < 0) {
        return ConversionFrame::CreateInvalidInputLength();
    }
    if constexpr (WideSource) {
        if (!Narrow(in_source.GetBuffer(), static_cast<uint64_t>(length),
                    in_source.GetMetadata().GetEncoding(), out_text)) {
            return ConversionResult::CreateInvalidCharValForCast();
        }
    } else if (length > 0) {
        out_text.text = reinterpret_cast<const char*>(in_source.GetBuffer());
        out_text.length = static_cast<std::size_t>(length);
    }
    return nullptr;
}

// The integer targets in the order CharToNumTarget lists them, from Int8 on.
using CharToNumCvtIntegerKinds =
    std::tuple<int8_t, uint8_t, int16_t, uint16_t, int32_t, uint32_t, int64_t, uint64_t>;

// The stored type of an integer target; void for the other targets.
template <CharToNumTarget Target, bool = (Target >= CharToNumTarget::Int8)>
struct IntegerOf {
    using Type = void;
};
template <CharToNumTarget Target>
struct IntegerOf<Target, true> {
    using Type = std::tuple_element_t<static_cast<std::size_t>(Target) -
                                          static_cast<std::size_t>(CharToNumTarget::Int8),
                                      CharToNumCvtIntegerKinds>;
};

template <CharToNumTarget Target>
constexpr bool IS_INTEGER_TARGET = !std::is_void_v<typename IntegerOf<Target>::Type>;

template <CharToNumTarget Target>
constexpr int64_t CValueSize() {
    if constexpr (IS_INTEGER_TARGET<Target>) {
        return sizeof(typename IntegerOf<Target>::Type);
    }
    switch (Target) {
    case CharToNumTarget::Bit:
        return 1;
    case CharToNumTarget::Exact:
        return sizeof(SQL_NUMERIC_STRUCT);
    case CharToNumTarget::Real:
        return sizeof(float);
    case CharToNumTarget::Double:
        return sizeof(double);
    default:
        return 0;
    }
}

template <CharToNumTarget Target>
constexpr uint64_t SqlValueSize() {
    return Target == CharToNumTarget::Exact ? sizeof(TDWExactNumericType)
                                            : static_cast<uint64_t>(CValueSize<Target>());
}

// BIT, REAL and DOUBLE: the reader's value is the target's value, stored unless the reader failed.
template <CharToNumTarget Target, class Store>
AutoPtr<ConversionResult> ReadSimple(const SourceText& in_text, Store in_store) {
    AutoPtr<ConversionResult> result;
    if constexpr (Target == CharToNumTarget::Bit) {
        uint8_t value = 0;
        result = CharToNumReaders::ParseCharToBit(in_text.text, in_text.length, value);
        if (!result || result->GetResultCode() == CONV_FRACTIONAL_TRUNCATED) {
            if (!in_store(value)) {
                return CreateNoRoom();
            }
        }
    } else if constexpr (Target == CharToNumTarget::Real) {
        float value = 0;
        result = CharToNumReaders::ParseCharToReal(in_text.text, in_text.length, value);
        if (!result && !in_store(value)) {
            return CreateNoRoom();
        }
    } else {
        double value = 0;
        result = CharToNumReaders::ParseCharToDouble(in_text.text, in_text.length, value);
        if (!result && !in_store(value)) {
            return CreateNoRoom();
        }
    }
    return result;
}

// The parser stores into out_value itself, also a value it then reports as out of range.
template <CharToNumTarget Target>
AutoPtr<ConversionResult> ReadInteger(const SourceText& in_text, bool in_isParameter, void* out_value) {
    return ParseCharToInteger<typename IntegerOf<Target>::Type>(in_text.text, in_text.length, in_isParameter,
                                                                out_value);
}

template <CharToNumTarget Target>
AutoPtr<ConversionResult> ReadIntoSqlData(const SourceText& in_text, SqlData& io_target,
                                          bool in_isParameter) {
    if constexpr (IS_INTEGER_TARGET<Target>) {
        if (io_target.GetLength() < SqlValueSize<Target>() || io_target.GetBuffer() == nullptr) {
            return CreateNoRoom();
        }
        return ReadInteger<Target>(in_text, in_isParameter, io_target.GetBuffer());
    } else if constexpr (Target == CharToNumTarget::Exact) {
        TDWExactNumericType value;
        int16_t digits = 0;
        if (AutoPtr<ConversionResult> refused =
                CharToNumReaders::ParseCharToExactNumeric(in_text.text, in_text.length, value, digits)) {
            return refused;
        }
        if (io_target.GetMetadata() == nullptr) {
            return CreateNoRoom();
        }
        TDWExactNumericType fitted;
        AutoPtr<ConversionResult> result =
            value.FitToPrecisionAndScale(digits, fitted, *io_target.GetMetadata());
        if (!WriteCellValue(io_target, fitted)) {
            return CreateNoRoom();
        }
        if (in_isParameter && result &&
            (result->GetResultCode() == CONV_FRACTIONAL_TRUNCATED ||
             result->GetResultCode() == CONV_NUMERIC_OUT_OF_RANGE)) {
            return ConversionResult::CreateStrRightTruncErr();
        }
        return result;
    } else {
        return ReadSimple<Target>(
            in_text, [&io_target](const auto& value) { return WriteCellValue(io_target, value); });
    }
}

}  // namespace

template <CharToNumTarget Target, bool WideSource>
AutoPtr<ConversionResult> CharToNumCvt<Target, WideSource>::ConvertValue(SqlData& in_source,
                                                                         SqlCData& io_target) {
    io_target.SetConvertedLength(CValueSize<Target>());
    if (ConversionFrame::GetRoom(io_target) < CValueSize<Target>()) {
        return CreateNoRoom();
    }
    SourceText text;
    if (AutoPtr<ConversionResult> refused = ObtainText<WideSource>(in_source, text)) {
        return refused;
    }
    if constexpr (IS_INTEGER_TARGET<Target>) {
        return ReadInteger<Target>(text, false, io_target.GetBuffer());
    } else if constexpr (Target == CharToNumTarget::Exact) {
        TDWExactNumericType value;
        int16_t digits = 0;
        if (AutoPtr<ConversionResult> refused =
                CharToNumReaders::ParseCharToExactNumeric(text.text, text.length, value, digits)) {
            return refused;
        }
        return ConvertExactNumericToNumericStruct(value, digits, io_target.GetBuffer(), io_target);
    } else {
        return ReadSimple<Target>(text,
                                  [&io_target](const auto& value) { return WriteCValue(io_target, value); });
    }
}

template <CharToNumTarget Target, bool WideSource>
AutoPtr<ConversionResult> CharToNumCvt<Target, WideSource>::ConvertValue(SqlData& in_source,
                                                                         SqlData& io_target) {
    io_target.SetFullLength(SqlValueSize<Target>());
    SourceText text;
    if (AutoPtr<ConversionResult> refused = ObtainText<WideSource>(in_source, text)) {
        return refused;
    }
    return ReadIntoSqlData<Target>(text, io_target, false);
}

template <CharToNumTarget Target, bool WideSource>
AutoPtr<ConversionResult> CharToNumCvt<Target, WideSource>::ConvertValue(SqlCData& in_source,
                                                                         SqlData& io_target) {
    io_target.SetFullLength(SqlValueSize<Target>());
    SourceText text;
    if (AutoPtr<ConversionResult> refused = ObtainText<WideSource>(in_source, text)) {
        return refused;
    }
    return ReadIntoSqlData<Target>(text, io_target, true);
}

template class CharToNumCvt<CharToNumTarget::Bit, false>;
template class CharToNumCvt<CharToNumTarget::Bit, true>;
template class CharToNumCvt<CharToNumTarget::Exact, false>;
template class CharToNumCvt<CharToNumTarget::Exact, true>;
template class CharToNumCvt<CharToNumTarget::Real, false>;
template class CharToNumCvt<CharToNumTarget::Real, true>;
template class CharToNumCvt<CharToNumTarget::Double, false>;
template class CharToNumCvt<CharToNumTarget::Double, true>;
template class CharToNumCvt<CharToNumTarget::Int8, false>;
template class CharToNumCvt<CharToNumTarget::Int8, true>;
template class CharToNumCvt<CharToNumTarget::UInt8, false>;
template class CharToNumCvt<CharToNumTarget::UInt8, true>;
template class CharToNumCvt<CharToNumTarget::Int16, false>;
template class CharToNumCvt<CharToNumTarget::Int16, true>;
template class CharToNumCvt<CharToNumTarget::UInt16, false>;
template class CharToNumCvt<CharToNumTarget::UInt16, true>;
template class CharToNumCvt<CharToNumTarget::Int32, false>;
template class CharToNumCvt<CharToNumTarget::Int32, true>;
template class CharToNumCvt<CharToNumTarget::UInt32, false>;
template class CharToNumCvt<CharToNumTarget::UInt32, true>;
template class CharToNumCvt<CharToNumTarget::Int64, false>;
template class CharToNumCvt<CharToNumTarget::Int64, true>;
template class CharToNumCvt<CharToNumTarget::UInt64, false>;
template class CharToNumCvt<CharToNumTarget::UInt64, true>;

}  // namespace Orvex::Support
