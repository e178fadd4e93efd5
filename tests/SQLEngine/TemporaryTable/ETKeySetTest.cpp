#include "SQLEngine/TemporaryTable/ETKeySet.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/SEInvalidArgumentException.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/TemporaryTable/ETBinaryCellComparator.h"
#include "SQLEngine/TemporaryTable/ETCellComparatorT.h"
#include "SQLEngine/TemporaryTable/ETRowComparator.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "tests/SQLEngine/DSIExt/ErrorExpectations.h"

namespace Orvex::SQLEngine {
namespace {

using Testing::ExpectError;

template <class T>
int32_t CompareValues(T left, T right) {
    ETCellComparatorT<T> comparator;
    return comparator.Compare(&left, sizeof(T), &right, sizeof(T));
}

TEST(ETCellComparator, NumbersCompareByValueAndFloatsTotally) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(CompareValues<double>(nan, nan), 0);
    EXPECT_EQ(CompareValues<double>(nan, std::numeric_limits<double>::infinity()), 1);
    EXPECT_EQ(CompareValues<double>(-1.0, nan), -1);
    EXPECT_EQ(CompareValues<double>(-0.0, 0.0), 0);
    EXPECT_EQ(CompareValues<float>(std::numeric_limits<float>::quiet_NaN(), 1.0f), 1);
    EXPECT_EQ(CompareValues<unsigned char>(0xFF, 0x01), 1);
    EXPECT_EQ(CompareValues<signed char>(-1, 1), -1);
    EXPECT_EQ(CompareValues<unsigned long long>(~0ULL, 1), 1);
    EXPECT_EQ(CompareValues<long long>(-5, -5), 0);
}

TEST(ETCellComparator, BinaryValuesCompareBytewiseWithAPrefixFirst) {
    ETBinaryCellComparator comparator;
    const unsigned char ab[] = {0x61, 0x62};
    const unsigned char abc[] = {0x61, 0x62, 0x63};
    const unsigned char abd[] = {0x61, 0x62, 0x64};
    const unsigned char high[] = {0xFF};
    EXPECT_LT(comparator.Compare(ab, 2, abc, 3), 0);
    EXPECT_GT(comparator.Compare(abd, 3, abc, 3), 0);
    EXPECT_EQ(comparator.Compare(abc, 3, abc, 3), 0);
    EXPECT_GT(comparator.Compare(high, 1, abc, 3), 0);
    EXPECT_EQ(comparator.Compare(ab, 0, abc, 0), 0);
}

// Two-column rows laid out as the block store does: flag at 0, a fixed value at 4, a variable length
// at 4 and its bytes at 8.
struct KeyRows {
    static constexpr uint64_t kIntCell = 0;
    static constexpr uint64_t kTextCell = 8;
    static constexpr uint64_t kRowSize = 24;

    void Add(const int32_t* key, const char* text) {
        std::vector<uint8_t> row(kRowSize, 0);
        if (key != nullptr) {
            row[kIntCell] = 1;
            std::memcpy(&row[kIntCell + 4], key, 4);
        }
        const uint32_t length = static_cast<uint32_t>(std::strlen(text));
        row[kTextCell] = 1;
        std::memcpy(&row[kTextCell + 4], &length, 4);
        std::memcpy(&row[kTextCell + 8], text, length);
        m_bytes.insert(m_bytes.end(), row.begin(), row.end());
    }
    uint64_t Row(uint64_t i) const { return i * kRowSize; }

    std::vector<uint8_t> m_bytes;
};

TEST(ETKeySet, UnsignedTypesAndVariableCellsChooseTheirComparators) {
    auto& types = Support::SqlTypeMetadataFactory::GetInstance();
    Support::AutoPtr<Support::SqlTypeMetadata> integer = types.CreateNewSqlTypeMetadata(4, true, 0);
    Support::AutoPtr<Support::SqlTypeMetadata> binary = types.CreateNewSqlTypeMetadata(-3, false, 0);
    ETKeyColumnInfo intKey;
    intKey.m_columnOffset = KeyRows::kIntCell;
    intKey.m_type = integer.get();
    ETKeyColumnInfo textKey;
    textKey.m_columnOffset = KeyRows::kTextCell;
    textKey.m_type = binary.get();
    textKey.m_isAscending = false;
    ETKeySet keys({intKey, textKey}, nullptr, 1);
    ASSERT_EQ(keys.GetEntries().size(), 2u);
    EXPECT_FALSE(keys.GetEntries()[0].m_isVariableLength);
    EXPECT_TRUE(keys.GetEntries()[1].m_isVariableLength);

    KeyRows rows;
    const int32_t big = -1;  // 0xFFFFFFFF: the largest unsigned value
    const int32_t one = 1;
    rows.Add(&big, "a");
    rows.Add(&one, "ab");
    rows.Add(&one, "a");
    rows.Add(nullptr, "a");
    ETRowComparator comparator(keys);
    comparator.SetLeftBase(rows.m_bytes.data());
    comparator.SetRightBase(rows.m_bytes.data());
    EXPECT_TRUE(comparator.Less(rows.Row(1), rows.Row(0)));
    EXPECT_TRUE(comparator.Less(rows.Row(1), rows.Row(2)));  // descending text: "ab" first
    EXPECT_TRUE(comparator.Less(rows.Row(3), rows.Row(1)));  // NULL low, ascending: first
    EXPECT_FALSE(comparator.Less(rows.Row(1), rows.Row(1)));
    EXPECT_FALSE(comparator.Equals(rows.Row(1), rows.Row(2)));
    EXPECT_TRUE(comparator.Equals(rows.Row(3), rows.Row(3)));
}

TEST(ETKeySet, RefusesWhatItCannotCompare) {
    auto& types = Support::SqlTypeMetadataFactory::GetInstance();
    Support::AutoPtr<Support::SqlTypeMetadata> bit = types.CreateNewSqlTypeMetadata(-7, false, 0);
    Support::AutoPtr<Support::SqlTypeMetadata> odd = types.CreateNewSqlTypeMetadata(-7, false, 0);
    odd->SetSqlType(-150);
    ETKeyColumnInfo key;
    key.m_type = odd.get();
    ExpectError<SESqlErrorException>([&] { ETKeySet keys({key}, nullptr, 0); }, "InvalidSqlDataType");
    key.m_type = nullptr;
    ExpectError<SEInvalidArgumentException>([&] { ETKeySet keys({key}, nullptr, 0); }, "InvalidArgument");
    key.m_type = bit.get();
    ExpectError<SEInvalidArgumentException>([&] { ETKeySet keys({}, nullptr, 0); }, "InvalidArgument");
    ExpectError<SEInvalidArgumentException>([&] { ETKeySet keys({key}, nullptr, 3); }, "InvalidArgument");
    ExpectError<SEInvalidArgumentException>([] { ETKeySet keys(nullptr, 0); }, "InvalidArgument");
}

}  // namespace
}  // namespace Orvex::SQLEngine
