#include "Support/TypedDataWrapper/Conversions/FixedValueImage.h"

#include <array>
#include <cstring>
#include <iterator>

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

namespace Orvex::Support {
namespace {

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "images are the little-endian memory form");

enum class Layout : uint8_t {
    None,
    // The value's bytes as they are.
    Plain,
    // TDWTime without the two padding bytes before the fraction.
    Time,
    // Fields, then a flag byte at flagOffset, then padding up to the size.
    Flagged,
    // TDWExactNumericType: plain out, checked in.
    Exact,
};

struct FixedValueImageRow {
    TDWType type;
    uint8_t imageSize;
    uint8_t valueSize;
    Layout layout;
    uint8_t flagOffset;
};

template <class T>
constexpr FixedValueImageRow Flagged(TDWType in_type, size_t in_flagOffset) {
    return FixedValueImageRow{in_type, sizeof(T), sizeof(T), Layout::Flagged,
                              static_cast<uint8_t>(in_flagOffset)};
}

constexpr size_t kTimeImageSize = 10;
static_assert(offsetof(TDWTime, Hour) == 0 && offsetof(TDWTime, Minute) == 2 &&
              offsetof(TDWTime, Second) == 4 && offsetof(TDWTime, Fraction) == 8 && sizeof(TDWTime) == 12);
static_assert(sizeof(TDWExactNumericType) == FixedValueImage::MAX_SIZE);

constexpr FixedValueImageRow kFixedValueImageRows[] = {
    {TDW_SQL_BIT, 1, 1, Layout::Plain, 0},
    {TDW_SQL_NUMERIC, sizeof(TDWExactNumericType), sizeof(TDWExactNumericType), Layout::Exact, 0},
    {TDW_SQL_DECIMAL, sizeof(TDWExactNumericType), sizeof(TDWExactNumericType), Layout::Exact, 0},
    {TDW_SQL_STINYINT, 1, 1, Layout::Plain, 0},
    {TDW_SQL_UTINYINT, 1, 1, Layout::Plain, 0},
    {TDW_SQL_SSMALLINT, 2, 2, Layout::Plain, 0},
    {TDW_SQL_USMALLINT, 2, 2, Layout::Plain, 0},
    {TDW_SQL_SINTEGER, 4, 4, Layout::Plain, 0},
    {TDW_SQL_UINTEGER, 4, 4, Layout::Plain, 0},
    {TDW_SQL_SBIGINT, 8, 8, Layout::Plain, 0},
    {TDW_SQL_UBIGINT, 8, 8, Layout::Plain, 0},
    {TDW_SQL_REAL, sizeof(float), sizeof(float), Layout::Plain, 0},
    {TDW_SQL_FLOAT, sizeof(double), sizeof(double), Layout::Plain, 0},
    {TDW_SQL_DOUBLE, sizeof(double), sizeof(double), Layout::Plain, 0},
    {TDW_SQL_TYPE_DATE, sizeof(TDWDate), sizeof(TDWDate), Layout::Plain, 0},
    {TDW_SQL_TYPE_TIME, kTimeImageSize, sizeof(TDWTime), Layout::Time, 0},
    {TDW_SQL_TYPE_TIMESTAMP, sizeof(TDWTimestamp), sizeof(TDWTimestamp), Layout::Plain, 0},
    Flagged<TDWSingleFieldInterval>(TDW_SQL_INTERVAL_DAY, offsetof(TDWSingleFieldInterval, IsNegative)),
    Flagged<TDWDayHourInterval>(TDW_SQL_INTERVAL_DAY_TO_HOUR, offsetof(TDWDayHourInterval, IsNegative)),
    Flagged<TDWDayMinuteInterval>(TDW_SQL_INTERVAL_DAY_TO_MINUTE, offsetof(TDWDayMinuteInterval, IsNegative)),
    Flagged<TDWDaySecondInterval>(TDW_SQL_INTERVAL_DAY_TO_SECOND, offsetof(TDWDaySecondInterval, IsNegative)),
    Flagged<TDWSingleFieldInterval>(TDW_SQL_INTERVAL_HOUR, offsetof(TDWSingleFieldInterval, IsNegative)),
    Flagged<TDWHourMinuteInterval>(TDW_SQL_INTERVAL_HOUR_TO_MINUTE,
                                   offsetof(TDWHourMinuteInterval, IsNegative)),
    Flagged<TDWHourSecondInterval>(TDW_SQL_INTERVAL_HOUR_TO_SECOND,
                                   offsetof(TDWHourSecondInterval, IsNegative)),
    Flagged<TDWSingleFieldInterval>(TDW_SQL_INTERVAL_MINUTE, offsetof(TDWSingleFieldInterval, IsNegative)),
    Flagged<TDWMinuteSecondInterval>(TDW_SQL_INTERVAL_MINUTE_TO_SECOND,
                                     offsetof(TDWMinuteSecondInterval, IsNegative)),
    Flagged<TDWSingleFieldInterval>(TDW_SQL_INTERVAL_MONTH, offsetof(TDWSingleFieldInterval, IsNegative)),
    Flagged<TDWSecondInterval>(TDW_SQL_INTERVAL_SECOND, offsetof(TDWSecondInterval, IsNegative)),
    Flagged<TDWSingleFieldInterval>(TDW_SQL_INTERVAL_YEAR, offsetof(TDWSingleFieldInterval, IsNegative)),
    Flagged<TDWYearMonthInterval>(TDW_SQL_INTERVAL_YEAR_TO_MONTH, offsetof(TDWYearMonthInterval, IsNegative)),
    Flagged<TDWGuid>(TDW_SQL_GUID, offsetof(TDWGuid, HasValue)),
};
static_assert(std::size(kFixedValueImageRows) == 31,
              "BIT, the two exact, eight integer, three approximate, three datetime, "
              "thirteen interval types and GUID");

// Indexed by type, so that the per-value lookup is one load.
constexpr std::array<FixedValueImageRow, TDW_SQL_NOTYPE> MakeIndex() {
    std::array<FixedValueImageRow, TDW_SQL_NOTYPE> index{};
    for (size_t i = 0; i < index.size(); ++i) {
        index[i] = FixedValueImageRow{static_cast<TDWType>(i), 0, 0, Layout::None, 0};
    }
    for (const FixedValueImageRow& row : kFixedValueImageRows) {
        index[row.type] = row;
    }
    return index;
}

constexpr std::array<FixedValueImageRow, TDW_SQL_NOTYPE> kIndex = MakeIndex();

const FixedValueImageRow& Find(TDWType in_type) {
    static const FixedValueImageRow none{TDW_SQL_NOTYPE, 0, 0, Layout::None, 0};
    return (in_type >= 0 && in_type < TDW_SQL_NOTYPE) ? kIndex[in_type] : none;
}

constexpr uint16_t kSignWordPositive = 0x0000;
constexpr uint16_t kFixedValueImageSignWordNegative = 0xFFFF;
// The exponent range of a parsed literal: a 16-bit exponent of either sign.
constexpr int16_t kLowestExponent = -32767;

bool ReadExact(const uint8_t* in_image, void* io_value) {
    TDWExactNumericType value;
    std::memcpy(&value, in_image, sizeof value);
    if (value.Status != 0 || value.WordCount < 2 || value.WordCount > TDWExactNumericType::MAX_WORDS ||
        value.Exponent < kLowestExponent) {
        return false;
    }
    const uint16_t sign = value.Words[value.WordCount - 1];
    if (sign != kSignWordPositive && sign != kFixedValueImageSignWordNegative) {
        return false;
    }
    // Words above the count are not part of the number; leave none behind for code that reads a
    // fixed span of words.
    for (uint16_t i = value.WordCount; i < TDWExactNumericType::MAX_WORDS; ++i) {
        value.Words[i] = 0;
    }
    value.Normalize();
    std::memcpy(io_value, &value, sizeof value);
    return true;
}

}  // namespace

size_t FixedValueImage::GetSize(TDWType in_type) {
    return Find(in_type).imageSize;
}

size_t FixedValueImage::GetValueSize(TDWType in_type) {
    return Find(in_type).valueSize;
}

size_t FixedValueImage::Write(TDWType in_type, const void* in_value, uint8_t* out_image) {
    const FixedValueImageRow& row = Find(in_type);
    const uint8_t* value = static_cast<const uint8_t*>(in_value);
    switch (row.layout) {
    case Layout::None:
        return 0;
    case Layout::Plain:
    case Layout::Exact:
        std::memcpy(out_image, value, row.imageSize);
        break;
    case Layout::Time:
        std::memcpy(out_image, value, offsetof(TDWTime, Second) + sizeof(uint16_t));
        std::memcpy(out_image + 6, value + offsetof(TDWTime, Fraction), sizeof(uint32_t));
        break;
    case Layout::Flagged:
        std::memcpy(out_image, value, row.flagOffset);
        out_image[row.flagOffset] = value[row.flagOffset] != 0 ? 1 : 0;
        std::memset(out_image + row.flagOffset + 1, 0, row.imageSize - row.flagOffset - 1u);
        break;
    }
    return row.imageSize;
}

bool FixedValueImage::Read(TDWType in_type, const uint8_t* in_image, void* io_value) {
    const FixedValueImageRow& row = Find(in_type);
    uint8_t* value = static_cast<uint8_t*>(io_value);
    switch (row.layout) {
    case Layout::None:
        return false;
    case Layout::Plain:
        std::memcpy(value, in_image, row.imageSize);
        return true;
    case Layout::Exact:
        return ReadExact(in_image, io_value);
    case Layout::Time:
        std::memcpy(value, in_image, offsetof(TDWTime, Second) + sizeof(uint16_t));
        std::memset(value + offsetof(TDWTime, Second) + sizeof(uint16_t), 0, 2);
        std::memcpy(value + offsetof(TDWTime, Fraction), in_image + 6, sizeof(uint32_t));
        return true;
    case Layout::Flagged:
        std::memcpy(value, in_image, row.flagOffset);
        // A bool holding anything but 0 or 1 would be undefined to read.
        value[row.flagOffset] = in_image[row.flagOffset] != 0 ? 1 : 0;
        std::memset(value + row.flagOffset + 1, 0, row.imageSize - row.flagOffset - 1u);
        return true;
    }
    return false;
}

}  // namespace Orvex::Support
