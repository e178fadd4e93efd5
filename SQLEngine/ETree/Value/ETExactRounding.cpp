#include "SQLEngine/ETree/Value/ETExactRounding.h"

#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"

namespace Orvex::SQLEngine {

using Support::TDWExactNumericType;

bool ETExactRounding::Applies(const Support::SqlData& source, const Support::SqlData& target) {
    const Support::SqlTypeMetadata* from = source.GetMetadata();
    const Support::SqlTypeMetadata* to = target.GetMetadata();
    return !source.IsNull() && from != nullptr && to != nullptr && from->IsExactNumeric() &&
           to->IsExactNumeric() && source.GetLength() == sizeof(TDWExactNumericType) &&
           target.GetLength() == sizeof(TDWExactNumericType);
}

Support::AutoPtr<Support::ConversionResult> ETExactRounding::Convert(Support::SqlData& source,
                                                                     Support::SqlData& target) {
    TDWExactNumericType value = *static_cast<const TDWExactNumericType*>(source.GetBuffer());
    const int16_t scale = target.GetMetadata()->GetScale();
    if (value.IsValid() && -static_cast<int32_t>(value.Exponent) > scale) {
        value.Round(scale);
    }
    target.SetNull(false);
    target.SetFullLength(sizeof(TDWExactNumericType));
    return value.FitToPrecisionAndScale(source.GetMetadata()->GetPrecision(),
                                        *static_cast<TDWExactNumericType*>(target.GetBuffer()),
                                        *target.GetMetadata());
}

}  // namespace Orvex::SQLEngine
