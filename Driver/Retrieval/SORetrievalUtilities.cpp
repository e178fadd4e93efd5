#include "Driver/Retrieval/SORetrievalUtilities.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Driver/Retrieval/SORetrievalErrors.h"
#include "Support/ErrorException.h"
#include "Support/NumberConversionInvalidDataException.h"
#include "Support/SupportException.h"
#include "Support/TypedDataWrapper/IWarningListener.h"
#include "Support/TypedDataWrapper/NumberConverter.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"

namespace Orvex::SparkODBC {

namespace {

constexpr int32_t kSORetrievalUtilitiesDriverComponentId = 100;

// Every power of ten an unsigned 128-bit integer holds: 10^0 to 10^38.
constexpr size_t kPowersOfTenCount = 39;
constexpr std::array<unsigned __int128, kPowersOfTenCount> kPowersOfTen = [] {
    std::array<unsigned __int128, kPowersOfTenCount> powers{};
    unsigned __int128 power = 1;
    for (unsigned __int128& entry : powers) {
        entry = power;
        power *= 10;
    }
    return powers;
}();
static_assert(kPowersOfTen[kPowersOfTenCount - 1] / 10 == kPowersOfTen[kPowersOfTenCount - 2]);

// For a value of W words, of which W - 1 hold its magnitude, the fewest decimal places whose power
// of ten lies above every such magnitude (10^k > 2^(16 x (W - 1))); none below two words, and values
// of more words are rare enough for the exact test.
constexpr int32_t kNoPlaces = INT32_MAX;
constexpr std::array<int32_t, 9> kPlacesAboveWords = {kNoPlaces, kNoPlaces, 5, 10, 15, 20, 25, 29, 34};

constexpr bool PlacesAboveWordsHold() {
    for (size_t words = 2; words < kPlacesAboveWords.size(); ++words) {
        const unsigned __int128 bound = static_cast<unsigned __int128>(1) << (16 * (words - 1));
        const auto places = static_cast<size_t>(kPlacesAboveWords[words]);
        if (!(kPowersOfTen[places] > bound && kPowersOfTen[places - 1] < bound)) {
            return false;
        }
    }
    return true;
}
static_assert(PlacesAboveWordsHold());

// The exact test of a value whose words leave the answer open: its unscaled digits against the power
// of ten, or counted where they are wider than 128 bits.
bool UnscaledBelowPowerOfTen(const Support::TDWExactNumericType& in_value, int32_t in_places) {
    __int128 unscaled = 0;
    if (!in_value.GetNarrowUnscaled(unscaled)) {
        // Its whole digits against those the column leaves room for.
        const int32_t fraction = in_value.Exponent < 0 ? -static_cast<int32_t>(in_value.Exponent) : 0;
        return in_value.GetSign() == 2 || in_value.GetPrecision() - fraction <= in_places + in_value.Exponent;
    }
    const unsigned __int128 magnitude =
        unscaled < 0 ? -static_cast<unsigned __int128>(unscaled) : static_cast<unsigned __int128>(unscaled);
    if (in_places <= 0) {
        return magnitude == 0;
    }
    // Every 128-bit magnitude lies below 10^39.
    return in_places >= static_cast<int32_t>(kPowersOfTenCount) ||
           magnitude < kPowersOfTen[static_cast<size_t>(in_places)];
}

// A value needs no more whole digits than the column's precision leaves beside its scale: its
// magnitude U x 10^Exponent lies below 10^(precision - scale), so U below 10^(precision - scale -
// Exponent). The value's word count bounds U already for nearly every value, so that a fetch pays a
// comparison per value rather than counting digits; a column of unknown precision takes any.
bool FitsWholeDigits(const Support::TDWExactNumericType& in_value, const Support::SqlTypeMetadata& in_type) {
    const int32_t precision = static_cast<int32_t>(in_type.GetPrecision());
    if (precision <= 0) {
        return true;
    }
    const int32_t places = precision - in_type.GetScale() - in_value.Exponent;
    if (in_value.WordCount < kPlacesAboveWords.size() && places >= kPlacesAboveWords[in_value.WordCount]) {
        return true;
    }
    return UnscaledBelowPowerOfTen(in_value, places);
}

}  // namespace

bool CopyStringChunkToSqlData(const char* in_image, uint64_t in_length, Support::SqlData& out_data,
                              int64_t in_offset, int64_t in_maxLength) {
    const uint64_t offset = in_offset < 0 ? 0 : static_cast<uint64_t>(in_offset);
    const uint64_t rest = offset < in_length ? in_length - offset : 0;
    uint64_t chunk = rest;
    bool more = false;
    if (in_maxLength >= 0 && rest > static_cast<uint64_t>(in_maxLength)) {
        chunk = static_cast<uint64_t>(in_maxLength);
        more = true;
    }
    // A cell length is 32 bits: a longer value goes out in pieces of at most that size.
    if (chunk > UINT32_MAX) {
        chunk = UINT32_MAX;
        more = true;
    }
    out_data.SetLength(static_cast<uint32_t>(chunk));
    if (chunk > 0) {
        std::memcpy(out_data.GetBuffer(), in_image + offset, chunk);
    }
    return more;
}

int64_t GetTColumnSize(const apache::hive::service::cli::thrift::TRowSet& in_rowSet) {
    if (in_rowSet.columns.empty()) {
        return 0;
    }
    int64_t count = 0;
    if (!SOVisitColumn(in_rowSet.columns.front(), [&count](const auto& in_list) {
            count = static_cast<int64_t>(in_list.values.size());
        })) {
        SOThrowRetrievalError("HS2ResultColNotSetError");
    }
    return count;
}

bool RetrieveDecimalValue(const char* in_text, size_t in_length, Support::SqlData& out_data, int64_t in_row,
                          uint16_t in_column, const Support::SqlTypeMetadata& in_columnType,
                          Support::IWarningListener* in_listener) {
    Support::TDWExactNumericType value;
    value.Parse(in_text, in_length, true);
    const int16_t scale = in_columnType.GetScale();
    if (in_listener != nullptr && value.Exponent < 0 && -static_cast<int32_t>(value.Exponent) > scale) {
        // Diagnostics number columns from 1.
        in_listener->PostWarning(Support::DIAG_FRACTIONAL_TRUNCATION, kSORetrievalUtilitiesDriverComponentId,
                                 Support::orvex_wstring(u"QuarnDecimalRightTruncationWarning"), in_row,
                                 static_cast<int32_t>(in_column) + 1);
        value.TruncateToScale(scale);
    }
    // A server may type a result by other values than those it holds (a literal's digits, an earlier
    // execution's): one too large for the column is no value of it.
    if (!FitsWholeDigits(value, in_columnType)) {
        // Diagnostics number columns from 1.
        const int32_t column = static_cast<int32_t>(in_column) + 1;
        throw Support::ErrorException(Support::DIAG_NUMERIC_OUT_OF_RANGE, Support::SUPPORT_COMPONENT_ID,
                                      u"NumericValOutOfRange",
                                      {Support::NumberConverter::ConvertInt32ToWString(column),
                                       Support::NumberConverter::ConvertInt64ToWString(in_row)},
                                      in_row, column);
    }
    *static_cast<Support::TDWExactNumericType*>(out_data.GetBuffer()) = value;
    return false;
}

bool RetrieveDecimalText(const char* in_text, size_t in_length, Support::SqlData& out_data, int64_t in_row,
                         uint16_t in_column, const Support::SqlTypeMetadata& in_columnType,
                         Support::IWarningListener* in_listener) {
    try {
        return RetrieveDecimalValue(in_text, in_length, out_data, in_row, in_column, in_columnType,
                                    in_listener);
    } catch (const Support::SupportException&) {
        // Its parser's error names no text; the application learns which one is no number.
        SOThrowTextIsNoNumber(Support::NumberConversionInvalidDataException(
            u"StrToNumConvFailed", {Support::orvex_wstring(in_text, static_cast<int32_t>(in_length))}));
    }
}

void SOThrowRowSetShapeError(uint16_t in_column) {
    SOThrowRetrievalError(
        "QuarnRowSetShapeError",
        {Support::NumberConverter::ConvertUInt32ToWString(static_cast<uint32_t>(in_column) + 1)});
}

}  // namespace Orvex::SparkODBC
