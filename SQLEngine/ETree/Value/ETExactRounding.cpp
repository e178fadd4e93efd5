#include "SQLEngine/ETree/Value/ETExactRounding.h"

#include <sqlext.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "Support/AutoArrayPtr.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/Conversions/CharToNumReaders.h"
#include "Support/TypedDataWrapper/Conversions/ConvertToNarrowCharBuffer.h"
#include "Support/TypedDataWrapper/Conversions/IntegerKindVisitors.h"
#include "Support/TypedDataWrapper/Conversions/NumToNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumericValueAccess.h"
#include "Support/TypedDataWrapper/Conversions/ShortestExactNumeric.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"

namespace Orvex::SQLEngine {

using Support::AutoPtr;
using Support::ConversionResult;
using Support::SqlData;
using Support::SqlTypeMetadata;
using Support::TDWExactNumericType;

namespace {

bool IsIntegerType(const SqlTypeMetadata& type) {
    return Support::SqlDataTypeUtilities::GetInstance().IsIntegerType(type.GetSqlType());
}

// Calls action with a value of the C++ type an integer SQL type is held in.
template <class Action>
void WithIntegerKind(const SqlTypeMetadata& type, const Action& action) {
    Support::VisitSqlIntegerKind<bool>(type.GetTDWType(), [&action](auto kind) {
        action(kind);
        return true;
    });
}

AutoPtr<ConversionResult> ReadText(SqlData& source, TDWExactNumericType& out_value) {
    const SqlTypeMetadata& type = *source.GetMetadata();
    const char* text = "";
    std::size_t length = 0;
    Support::AutoArrayPtr<char> narrowed;
    if (type.IsWideCharacter()) {
        if (source.GetLength() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
            return ConversionResult::CreateInvalidCharValForCast();
        }
        Support::ConvertToNarrowCharBuffer(narrowed, source.GetBuffer(),
                                           static_cast<int32_t>(source.GetLength()), type.GetEncoding());
        if (narrowed.IsNull()) {
            return ConversionResult::CreateInvalidCharValForCast();
        }
        text = narrowed.Get();
        length = narrowed.GetLength() - 1;
    } else if (source.GetLength() > 0) {
        text = static_cast<const char*>(source.GetBuffer());
        length = source.GetLength();
    }
    int16_t digits = 0;
    return Support::CharToNumReaders::ParseCharToExactNumeric(text, length, out_value, digits);
}

template <class Float>
AutoPtr<ConversionResult> ReadApproximate(SqlData& source, TDWExactNumericType& out_value) {
    Float value{};
    if (!Support::ReadCellValue(source, value)) {
        return Support::CreateNoRoom();
    }
    if (!std::isfinite(value)) {
        return ConversionResult::CreateNumericValOutOfRange(
            std::isnan(value) ? Support::CONV_RANGE_UNKNOWN : Support::RangeSide(value < 0));
    }
    out_value = Support::ShortestExactNumeric(value);
    return nullptr;
}

// The source as an exact value, or why it has none.
AutoPtr<ConversionResult> ReadExact(SqlData& source, TDWExactNumericType& out_value) {
    const SqlTypeMetadata& type = *source.GetMetadata();
    if (type.IsExactNumeric()) {
        out_value = *static_cast<const TDWExactNumericType*>(source.GetBuffer());
        return nullptr;
    }
    if (type.IsApproximateNumeric()) {
        return type.GetSqlType() == SQL_REAL ? ReadApproximate<float>(source, out_value)
                                             : ReadApproximate<double>(source, out_value);
    }
    if (type.IsCharacter() || type.IsWideCharacter()) {
        return ReadText(source, out_value);
    }
    AutoPtr<ConversionResult> result;
    WithIntegerKind(type, [&source, &out_value, &result](auto kind) {
        decltype(kind) value{};
        if (!Support::ReadCellValue(source, value)) {
            result = Support::CreateNoRoom();
        }
        out_value = TDWExactNumericType(value);
    });
    return result;
}

}  // namespace

bool ETExactRounding::Applies(const SqlData& source, const SqlData& target) {
    const SqlTypeMetadata* from = source.GetMetadata();
    const SqlTypeMetadata* to = target.GetMetadata();
    if (source.IsNull() || from == nullptr || to == nullptr) {
        return false;
    }
    const bool exactTarget = to->IsExactNumeric() && target.GetLength() == sizeof(TDWExactNumericType);
    if (!exactTarget && !IsIntegerType(*to)) {
        return false;
    }
    if (from->IsExactNumeric()) {
        return source.GetLength() == sizeof(TDWExactNumericType);
    }
    return from->IsApproximateNumeric() || from->IsCharacter() || from->IsWideCharacter() ||
           (exactTarget && IsIntegerType(*from));
}

bool ETExactRounding::MayApply(const SqlTypeMetadata& source, const SqlTypeMetadata& target) {
    if (!target.IsExactNumeric() && !IsIntegerType(target)) {
        return false;
    }
    return source.IsExactNumeric() || source.IsApproximateNumeric() || source.IsCharacter() ||
           source.IsWideCharacter() || (target.IsExactNumeric() && IsIntegerType(source));
}

AutoPtr<ConversionResult> ETExactRounding::Convert(SqlData& source, SqlData& target) {
    TDWExactNumericType value;
    if (AutoPtr<ConversionResult> refused = ReadExact(source, value)) {
        return refused;
    }
    const SqlTypeMetadata& type = *target.GetMetadata();
    const int16_t scale = type.IsExactNumeric() ? type.GetScale() : 0;
    if (value.IsValid() && -static_cast<int32_t>(value.Exponent) > scale) {
        // The servers the engine answers for keep an integer's whole part and round a DECIMAL.
        if (type.IsExactNumeric()) {
            value.Round(scale);
        } else {
            value.TruncateToScale(0);
        }
    }
    target.SetNull(false);
    if (type.IsExactNumeric()) {
        target.SetFullLength(sizeof(TDWExactNumericType));
        return value.FitToPrecisionAndScale(static_cast<int16_t>(value.GetPrecision()),
                                            *static_cast<TDWExactNumericType*>(target.GetBuffer()), type);
    }
    AutoPtr<ConversionResult> result;
    WithIntegerKind(type, [&value, &target, &result](auto kind) {
        result = Support::NumToNumCvt<Support::ExactToNumberRule<decltype(kind)>>::ToSql(value, target);
    });
    return result;
}

}  // namespace Orvex::SQLEngine
