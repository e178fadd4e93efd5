#include "SQLEngine/ETree/Value/AggregateFunctions/ETAggrArithmetic.h"

#include <vector>

#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/ETree/Value/ETArithmeticOps.h"
#include "SQLEngine/ETree/Value/ETScalarFn.h"
#include "Support/TypedDataWrapper/NumberConverter.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TDWDayHourInterval.h"
#include "Support/TypedDataWrapper/TDWDayMinuteInterval.h"
#include "Support/TypedDataWrapper/TDWDaySecondInterval.h"
#include "Support/TypedDataWrapper/TDWHourMinuteInterval.h"
#include "Support/TypedDataWrapper/TDWHourSecondInterval.h"
#include "Support/TypedDataWrapper/TDWIntervalAccess.h"
#include "Support/TypedDataWrapper/TDWMinuteSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"
#include "Support/TypedDataWrapper/TDWYearMonthInterval.h"

namespace Orvex::SQLEngine::ETAggrArithmetic {

const Support::SqlTypeMetadata& ResultType(const ETDataRequest& request) {
    const Support::SqlTypeMetadata* type = request.GetMetadata();
    return type != nullptr ? *type : *request.GetSqlData()->GetMetadata();
}

void CheckExactFits(const Support::TDWExactNumericType& value, const ETDataRequest& request,
                    const char16_t* function) {
    if (!ETArithmeticOps::FitsExactType(value, ResultType(request))) {
        ThrowScalarFnError(SESqlErrorId::ScalarFnRangeError, function);
    }
}

Support::TDWExactNumericType ExactQuotient(const Support::TDWExactNumericType& total, uint64_t count,
                                           int16_t scale) {
    // Cut one place below the scale, whose digit then decides the rounding as the whole rest would.
    Support::TDWExactNumericType quotient =
        total.Divide(Support::TDWExactNumericType(count), static_cast<int16_t>(scale + 1));
    quotient.Round(scale);
    return quotient;
}

template <class T>
void CheckIntervalLeadingPrecision(const T& value, const Support::SqlTypeMetadata& resultType) {
    uint32_t fields[6] = {};
    Support::TDWIntervalAccess<T>::Load(value, fields);
    const uint64_t precision = resultType.GetLength();
    if (precision >= Support::NumberConverter::GetNumberOfDigitsUInt32(fields[0])) {
        return;
    }
    throw SESqlErrorException(
        SESqlError(SESqlErrorId::LeadingPrecisionExceeded),
        std::vector<Support::orvex_wstring>{Support::NumberConverter::ConvertUInt64ToWString(precision)});
}

template void CheckIntervalLeadingPrecision(const Support::TDWSingleFieldInterval&,
                                            const Support::SqlTypeMetadata&);
template void CheckIntervalLeadingPrecision(const Support::TDWYearMonthInterval&,
                                            const Support::SqlTypeMetadata&);
template void CheckIntervalLeadingPrecision(const Support::TDWDayHourInterval&,
                                            const Support::SqlTypeMetadata&);
template void CheckIntervalLeadingPrecision(const Support::TDWDayMinuteInterval&,
                                            const Support::SqlTypeMetadata&);
template void CheckIntervalLeadingPrecision(const Support::TDWHourMinuteInterval&,
                                            const Support::SqlTypeMetadata&);
template void CheckIntervalLeadingPrecision(const Support::TDWSecondInterval&,
                                            const Support::SqlTypeMetadata&);
template void CheckIntervalLeadingPrecision(const Support::TDWDaySecondInterval&,
                                            const Support::SqlTypeMetadata&);
template void CheckIntervalLeadingPrecision(const Support::TDWHourSecondInterval&,
                                            const Support::SqlTypeMetadata&);
template void CheckIntervalLeadingPrecision(const Support::TDWMinuteSecondInterval&,
                                            const Support::SqlTypeMetadata&);

}  // namespace Orvex::SQLEngine::ETAggrArithmetic
