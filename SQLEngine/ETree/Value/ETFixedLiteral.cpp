#include "SQLEngine/ETree/Value/ETFixedLiteral.h"

#include <cstring>

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "Support/TypedDataWrapper/NumberConverter.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex::SQLEngine {

using Support::NumberConverter;
using Support::orvex_wstring;

namespace {

// Numbers are read from the whole text: a NUL inside it is a bad character, not the end.
template <class T>
T Parse(const orvex_wstring& text, uint32_t, uint32_t);

template <>
int8_t Parse<int8_t>(const orvex_wstring& text, uint32_t, uint32_t) {
    return NumberConverter::ConvertUTF8WStringToInt8(text, true);
}
template <>
uint8_t Parse<uint8_t>(const orvex_wstring& text, uint32_t, uint32_t) {
    return NumberConverter::ConvertUTF8WStringToUInt8(text, true);
}
template <>
int16_t Parse<int16_t>(const orvex_wstring& text, uint32_t, uint32_t) {
    return NumberConverter::ConvertUTF8WStringToInt16(text, true);
}
template <>
uint16_t Parse<uint16_t>(const orvex_wstring& text, uint32_t, uint32_t) {
    return NumberConverter::ConvertUTF8WStringToUInt16(text, true);
}
template <>
int32_t Parse<int32_t>(const orvex_wstring& text, uint32_t, uint32_t) {
    return NumberConverter::ConvertUTF8WStringToInt32(text, true);
}
template <>
uint32_t Parse<uint32_t>(const orvex_wstring& text, uint32_t, uint32_t) {
    return NumberConverter::ConvertUTF8WStringToUInt32(text, true);
}
template <>
int64_t Parse<int64_t>(const orvex_wstring& text, uint32_t, uint32_t) {
    return NumberConverter::ConvertUTF8WStringToInt64(text, true);
}
template <>
uint64_t Parse<uint64_t>(const orvex_wstring& text, uint32_t, uint32_t) {
    return NumberConverter::ConvertUTF8WStringToUInt64(text, true);
}
template <>
float Parse<float>(const orvex_wstring& text, uint32_t, uint32_t) {
    return NumberConverter::ConvertWStringToSingle(text, true);
}
template <>
double Parse<double>(const orvex_wstring& text, uint32_t, uint32_t) {
    return NumberConverter::ConvertWStringToDouble(text, true);
}

// The value types parse themselves; their constructors' last argument asks for the strict form.
template <class T>
T ParsePlain(const orvex_wstring& text) {
    return T(text, true);
}
template <class T>
T ParseWithLeading(const orvex_wstring& text, uint32_t leading) {
    return T(text, leading, true);
}
template <class T>
T ParseWithSeconds(const orvex_wstring& text, uint32_t leading, uint32_t fractional) {
    return T(text, leading, fractional, true);
}

template <>
Support::TDWDate Parse<Support::TDWDate>(const orvex_wstring& text, uint32_t, uint32_t) {
    return ParsePlain<Support::TDWDate>(text);
}
template <>
Support::TDWTime Parse<Support::TDWTime>(const orvex_wstring& text, uint32_t, uint32_t) {
    return ParsePlain<Support::TDWTime>(text);
}
template <>
Support::TDWTimestamp Parse<Support::TDWTimestamp>(const orvex_wstring& text, uint32_t, uint32_t) {
    return ParsePlain<Support::TDWTimestamp>(text);
}
template <>
Support::TDWGuid Parse<Support::TDWGuid>(const orvex_wstring& text, uint32_t, uint32_t) {
    return ParsePlain<Support::TDWGuid>(text);
}
template <>
Support::TDWExactNumericType Parse<Support::TDWExactNumericType>(const orvex_wstring& text, uint32_t,
                                                                 uint32_t) {
    return ParsePlain<Support::TDWExactNumericType>(text);
}
template <>
Support::TDWYearMonthInterval Parse<Support::TDWYearMonthInterval>(const orvex_wstring& text,
                                                                   uint32_t leading, uint32_t) {
    return ParseWithLeading<Support::TDWYearMonthInterval>(text, leading);
}
template <>
Support::TDWSingleFieldInterval Parse<Support::TDWSingleFieldInterval>(const orvex_wstring& text,
                                                                       uint32_t leading, uint32_t) {
    return ParseWithLeading<Support::TDWSingleFieldInterval>(text, leading);
}
template <>
Support::TDWDayHourInterval Parse<Support::TDWDayHourInterval>(const orvex_wstring& text, uint32_t leading,
                                                               uint32_t) {
    return ParseWithLeading<Support::TDWDayHourInterval>(text, leading);
}
template <>
Support::TDWDayMinuteInterval Parse<Support::TDWDayMinuteInterval>(const orvex_wstring& text,
                                                                   uint32_t leading, uint32_t) {
    return ParseWithLeading<Support::TDWDayMinuteInterval>(text, leading);
}
template <>
Support::TDWHourMinuteInterval Parse<Support::TDWHourMinuteInterval>(const orvex_wstring& text,
                                                                     uint32_t leading, uint32_t) {
    return ParseWithLeading<Support::TDWHourMinuteInterval>(text, leading);
}
template <>
Support::TDWDaySecondInterval Parse<Support::TDWDaySecondInterval>(const orvex_wstring& text,
                                                                   uint32_t leading, uint32_t fractional) {
    return ParseWithSeconds<Support::TDWDaySecondInterval>(text, leading, fractional);
}
template <>
Support::TDWHourSecondInterval Parse<Support::TDWHourSecondInterval>(const orvex_wstring& text,
                                                                     uint32_t leading, uint32_t fractional) {
    return ParseWithSeconds<Support::TDWHourSecondInterval>(text, leading, fractional);
}
template <>
Support::TDWMinuteSecondInterval Parse<Support::TDWMinuteSecondInterval>(const orvex_wstring& text,
                                                                         uint32_t leading,
                                                                         uint32_t fractional) {
    return ParseWithSeconds<Support::TDWMinuteSecondInterval>(text, leading, fractional);
}
template <>
Support::TDWSecondInterval Parse<Support::TDWSecondInterval>(const orvex_wstring& text, uint32_t leading,
                                                             uint32_t fractional) {
    return ParseWithSeconds<Support::TDWSecondInterval>(text, leading, fractional);
}

}  // namespace

template <class T>
ETFixedLiteral<T>::ETFixedLiteral(const orvex_wstring& text, uint32_t leadingPrecision,
                                  uint32_t fractionalSecondsPrecision)
    : m_value(Parse<T>(text, leadingPrecision, fractionalSecondsPrecision)) {}

template <class T>
orvex_wstring ETFixedLiteral<T>::GetLogString() const {
    return orvex_wstring(u"ETFixedLiteral");
}

template <class T>
bool ETFixedLiteral<T>::RetrieveData(ETDataRequest& request) {
    Support::SqlData* data = request.GetSqlData();
    if (data->GetLength() != sizeof(T)) {
        ThrowSELogicError("ETree\\Value\\ETFixedLiteral", __LINE__);
    }
    std::memcpy(data->GetBuffer(), &m_value, sizeof(T));
    return false;
}

template class ETFixedLiteral<int8_t>;
template class ETFixedLiteral<uint8_t>;
template class ETFixedLiteral<int16_t>;
template class ETFixedLiteral<uint16_t>;
template class ETFixedLiteral<int32_t>;
template class ETFixedLiteral<uint32_t>;
template class ETFixedLiteral<int64_t>;
template class ETFixedLiteral<uint64_t>;
template class ETFixedLiteral<float>;
template class ETFixedLiteral<double>;
template class ETFixedLiteral<Support::TDWDate>;
template class ETFixedLiteral<Support::TDWTime>;
template class ETFixedLiteral<Support::TDWTimestamp>;
template class ETFixedLiteral<Support::TDWGuid>;
template class ETFixedLiteral<Support::TDWExactNumericType>;
template class ETFixedLiteral<Support::TDWYearMonthInterval>;
template class ETFixedLiteral<Support::TDWSingleFieldInterval>;
template class ETFixedLiteral<Support::TDWDayHourInterval>;
template class ETFixedLiteral<Support::TDWDayMinuteInterval>;
template class ETFixedLiteral<Support::TDWDaySecondInterval>;
template class ETFixedLiteral<Support::TDWHourMinuteInterval>;
template class ETFixedLiteral<Support::TDWHourSecondInterval>;
template class ETFixedLiteral<Support::TDWMinuteSecondInterval>;
template class ETFixedLiteral<Support::TDWSecondInterval>;

}  // namespace Orvex::SQLEngine
