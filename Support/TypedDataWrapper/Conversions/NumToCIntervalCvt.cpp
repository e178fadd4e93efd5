#include "Support/TypedDataWrapper/Conversions/NumToCIntervalCvt.h"

#include "Support/TypedDataWrapper/Conversions/ConversionFrame.h"
#include "Support/TypedDataWrapper/Conversions/IntervalFields.h"
#include "Support/TypedDataWrapper/Conversions/IntervalKindInfo.h"
#include "Support/TypedDataWrapper/Conversions/PrepareCIntervalStruct.h"
#include "Support/TypedDataWrapper/SqlCData.h"

namespace Orvex::Support {

AutoPtr<ConversionResult> StoreNumberInCInterval(bool in_isNumber, const NumToIntervalRules::Split& in_split,
                                                 SqlCData& io_target) {
    const SqlCTypeMetadata& metadata = io_target.GetMetadata();
    const IntervalKindInfo& kind = IntervalKindInfo::Get(metadata.GetTDWType(), "NumToCIntervalCvt::Convert");
    if (kind.Leading != kind.Last) {
        return ConversionResult::CreateIntervalFieldOverflow(CONV_RANGE_UNKNOWN);
    }
    AutoPtr<ConversionResult> result;
    uint8_t* structure = PrepareCIntervalStruct(io_target, kind, in_isNumber && in_split.IsNegative, result);
    if (structure == nullptr) {
        return result;
    }
    IntervalFields fields;
    bool isStorable = false;
    result =
        NumToIntervalRules::ToField(in_isNumber, in_split, kind, metadata.GetLength(),
                                    ClampFractionalPrecision(metadata.GetPrecision()), fields, isStorable);
    if (isStorable) {
        fields.StoreCStruct(kind, structure);
    }
    return result;
}

template class NumToCIntervalCvt<int8_t>;
template class NumToCIntervalCvt<uint8_t>;
template class NumToCIntervalCvt<int16_t>;
template class NumToCIntervalCvt<uint16_t>;
template class NumToCIntervalCvt<int32_t>;
template class NumToCIntervalCvt<uint32_t>;
template class NumToCIntervalCvt<int64_t>;
template class NumToCIntervalCvt<uint64_t>;
template class NumToCIntervalCvt<float>;
template class NumToCIntervalCvt<double>;
template class NumToCIntervalCvt<TDWExactNumericType>;

}  // namespace Orvex::Support
