// CNumericToNumCvt: an application's SQL_NUMERIC_STRUCT parameter into an integer, approximate or BIT
// value, through the exact value it stands for.
#pragma once

#include <sqltypes.h>

#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/Conversions/ConvertNumericStructToExactNumeric.h"
#include "Support/TypedDataWrapper/Conversions/FramedCToSqlConverter.h"
#include "Support/TypedDataWrapper/Conversions/NumToNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumericValueAccess.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"

namespace Orvex::Support {

// Which scale the structure's magnitude is read with: the parameter descriptor's, or the structure's
// own scale byte.
enum class CNumericScale { Descriptor, Structure };

// Rule is an exact-source rule of NumToNumCvt (ExactToNumberRule, ExactToBitRule).
template <class Rule, CNumericScale Scale>
class CNumericToNumCvt final : public FramedCToSqlConverter<CNumericToNumCvt<Rule, Scale>> {
public:
    AutoPtr<ConversionResult> ConvertValue(SqlCData& in_source, SqlData& io_target) {
        SQL_NUMERIC_STRUCT parameter;
        if (!ReadCValue(in_source, parameter)) {
            return ConversionFrame::CreateInvalidInputLength();
        }
        const int16_t scale = Scale == CNumericScale::Descriptor
                                  ? in_source.GetMetadata().GetScale()
                                  : static_cast<int16_t>(static_cast<SQLSCHAR>(parameter.scale));
        TDWExactNumericType value;
        if (AutoPtr<ConversionResult> refused =
                ConvertNumericStructToExactNumeric(parameter, scale, value, nullptr)) {
            return refused;
        }
        return NumToNumCvt<Rule>::ToSql(value, io_target);
    }
};

}  // namespace Orvex::Support
