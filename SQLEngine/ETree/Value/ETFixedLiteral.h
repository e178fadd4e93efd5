// ETFixedLiteral: a constant of a fixed-size cell type, parsed once from its text when the node is made.
#pragma once

#include <cstdint>

#include "SQLEngine/ETree/Value/ETLiteral.h"
#include "Support/TypedDataWrapper/TDWDate.h"
#include "Support/TypedDataWrapper/TDWDayHourInterval.h"
#include "Support/TypedDataWrapper/TDWDayMinuteInterval.h"
#include "Support/TypedDataWrapper/TDWDaySecondInterval.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWGuid.h"
#include "Support/TypedDataWrapper/TDWHourMinuteInterval.h"
#include "Support/TypedDataWrapper/TDWHourSecondInterval.h"
#include "Support/TypedDataWrapper/TDWMinuteSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"
#include "Support/TypedDataWrapper/TDWTime.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"
#include "Support/TypedDataWrapper/TDWYearMonthInterval.h"
#include "Support/orvex_wstring.h"

namespace Orvex::SQLEngine {

// Instantiated once, in its .cpp, for each of the 24 value types of the fixed-size cells.
template <class T>
class ETFixedLiteral : public ETLiteral {
public:
    // Text that is no valid literal of the type throws the type's parse error, strictly: no node is
    // made. The precisions count for intervals only: the leading one for every interval, the
    // fractional-seconds one for the intervals with seconds.
    explicit ETFixedLiteral(const Support::orvex_wstring& text, uint32_t leadingPrecision = 0,
                            uint32_t fractionalSecondsPrecision = 0);

    // The class name only: the value never reaches a tree log.
    Support::orvex_wstring GetLogString() const override;
    // The whole value in one call; a cell of another size is refused with "LogicError" rather than
    // written past.
    bool RetrieveData(ETDataRequest& request) override;

    const T& GetValue() const { return m_value; }

private:
    T m_value;
};

extern template class ETFixedLiteral<int8_t>;
extern template class ETFixedLiteral<uint8_t>;
extern template class ETFixedLiteral<int16_t>;
extern template class ETFixedLiteral<uint16_t>;
extern template class ETFixedLiteral<int32_t>;
extern template class ETFixedLiteral<uint32_t>;
extern template class ETFixedLiteral<int64_t>;
extern template class ETFixedLiteral<uint64_t>;
extern template class ETFixedLiteral<float>;
extern template class ETFixedLiteral<double>;
extern template class ETFixedLiteral<Support::TDWDate>;
extern template class ETFixedLiteral<Support::TDWTime>;
extern template class ETFixedLiteral<Support::TDWTimestamp>;
extern template class ETFixedLiteral<Support::TDWGuid>;
extern template class ETFixedLiteral<Support::TDWExactNumericType>;
extern template class ETFixedLiteral<Support::TDWYearMonthInterval>;
extern template class ETFixedLiteral<Support::TDWSingleFieldInterval>;
extern template class ETFixedLiteral<Support::TDWDayHourInterval>;
extern template class ETFixedLiteral<Support::TDWDayMinuteInterval>;
extern template class ETFixedLiteral<Support::TDWDaySecondInterval>;
extern template class ETFixedLiteral<Support::TDWHourMinuteInterval>;
extern template class ETFixedLiteral<Support::TDWHourSecondInterval>;
extern template class ETFixedLiteral<Support::TDWMinuteSecondInterval>;
extern template class ETFixedLiteral<Support::TDWSecondInterval>;

}  // namespace Orvex::SQLEngine
