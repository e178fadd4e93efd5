#include "SQLEngine/ETree/Value/ETArithmeticOps.h"

#include <algorithm>
#include <vector>

#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/SEUtils.h"
#include "Support/TypedDataWrapper/NumberConverter.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"

namespace Orvex::SQLEngine {

void ETArithmeticOps::CheckDivisor(const Support::TDWExactNumericType& divisor) {
    SEUtils::CheckExactNumericDivisor(divisor);
}

void ETArithmeticOps::CheckIntervalLeadingPrecision(uint32_t leadingField,
                                                    const Support::SqlTypeMetadata& resultType) {
    if (uint64_t{Support::NumberConverter::GetNumberOfDigitsUInt32(leadingField)} > resultType.GetLength()) {
        throw SESqlErrorException(SESqlError(SESqlErrorId::LeadingPrecisionExceeded),
                                  {Support::NumberConverter::ConvertUInt32ToWString(leadingField)});
    }
}

int32_t ETArithmeticOps::FractionalPrecisionOf(const ETDataRequest& request) {
    return request.GetSqlData()->GetMetadata()->GetPrecision();
}

void ETArithmeticOps::CheckExactDigitsKept(const Support::TDWExactNumericType& value, int32_t exactExponent,
                                           const ETDataRequest& result, ETArithmeticOperation operation) {
    const int32_t exponent = value.Exponent;
    if (exponent > exactExponent &&
        exponent > -static_cast<int32_t>(result.GetSqlData()->GetMetadata()->GetScale()) &&
        value.GetSign() != 2) {
        ThrowRangeError(operation);
    }
}

bool ETArithmeticOps::FitsExactType(const Support::TDWExactNumericType& value,
                                    const Support::SqlTypeMetadata& type) {
    if (value.GetSign() == 2) {
        return true;
    }
    const int32_t wholeDigits = value.GetPrecision() + std::min<int32_t>(value.Exponent, 0);
    return wholeDigits <= type.GetPrecision() - type.GetScale();
}

bool ETArithmeticOps::StoreExact(ETDataRequest& result, Support::TDWExactNumericType& value,
                                 ETArithmeticOperation operation) {
    const Support::SqlTypeMetadata& type = *result.GetSqlData()->GetMetadata();
    const int16_t scale = type.GetScale();
    if (-static_cast<int32_t>(value.Exponent) > scale) {
        value.Round(scale);
    }
    if (!FitsExactType(value, type)) {
        ThrowRangeError(operation);
    }
    return Store(result, value);
}

void ETArithmeticOps::ThrowRangeError(ETArithmeticOperation operation) {
    throw SESqlErrorException(SESqlError(SESqlErrorId::ScalarFnRangeError),
                              {SEUtils::GetArithmeticOperationName(operation)});
}

void ETArithmeticOps::ThrowDivisionByZero() {
    throw SESqlErrorException(SESqlError(SESqlErrorId::DivisionByZero));
}

void ETArithmeticOps::ThrowMismatchedCell() {
    ThrowSEInvalidArgument("ETree\\Value\\ETArithmeticOps", __LINE__);
}

}  // namespace Orvex::SQLEngine
