#include "SQLEngine/TemporaryTable/Indexes/ETIndexComparator.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/SEInvalidArgumentException.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/DSIExt/DSIExtCustomBehaviorProvider.h"
#include "SQLEngine/DSIExt/ICellComparatorFactory.h"
#include "SQLEngine/TemporaryTable/Indexes/ETIndexKey.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "tests/SQLEngine/DSIExt/ErrorExpectations.h"
#include "tests/SQLEngine/TemporaryTable/Indexes/IndexKeyTestSupport.h"

namespace Orvex::SQLEngine::IndexTesting {
namespace {

using Support::AutoPtr;
using Testing::ExpectError;

struct ComparatorCase {
    const char* name;
    std::vector<int16_t> types;
    std::vector<KeyValue> left;
    std::vector<KeyValue> right;
    int expectedSign;
};

TEST(ETIndexComparator, OrdersColumnByColumnWithNullFirst) {
    const ComparatorCase cases[] = {
        {"NullTiesThenValue", {4, 4}, {KeyNull(), KeyInt(5)}, {KeyNull(), KeyInt(7)}, -1},
        {"TwoNulls", {4}, {KeyNull()}, {KeyNull()}, 0},
        {"ValueAfterNull", {4}, {KeyInt(3)}, {KeyNull()}, 1},
        {"NullBeforeNegative", {4}, {KeyNull()}, {KeyInt(-100)}, -1},
        {"FirstColumnDecides", {4, 4}, {KeyInt(2), KeyInt(1)}, {KeyInt(1), KeyInt(9)}, 1},
        {"TrailingBlanksCarryNoWeight", {12}, {KeyBytes("ab")}, {KeyBytes("ab  ")}, 0},
        {"CharOrder", {1}, {KeyBytes("ab")}, {KeyBytes("b")}, -1},
        {"BinaryPrefixFirst", {-3}, {KeyBytes("ab")}, {KeyBytes("ab ")}, -1},
        {"ThirdColumnDecides",
         {4, 4, 12},
         {KeyInt(1), KeyNull(), KeyBytes("a")},
         {KeyInt(1), KeyNull(), KeyBytes("b")},
         -1},
        {"BinaryBytes", {-2}, {KeyBytes("\x01")}, {KeyBytes("\xff")}, -1},
        {"BigIntBySignedValue",
         {-5},
         {KeyBytes(std::string(8, '\xff'))},
         {KeyBytes(std::string("\x01\0\0\0\0\0\0\0", 8))},
         -1},
        {"SmallIntBySignedValue",
         {5},
         {KeyBytes(std::string("\0\x80", 2))},
         {KeyBytes(std::string("\xff\x7f", 2))},
         -1},
        {"DoubleByValue",
         {8},
         {KeyBytes(std::string("\0\0\0\0\0\0\xf0\xbf", 8))},
         {KeyBytes(std::string(8, '\0'))},
         -1},
    };
    DSIExtCustomBehaviorProvider provider;
    for (const ComparatorCase& c : cases) {
        SCOPED_TRACE(c.name);
        KeyTypes types(c.types);
        ETIndexComparator comparator(types.types, types.collations, &provider);
        AutoPtr<ETIndexKey> left = MakeKey(c.left);
        AutoPtr<ETIndexKey> right = MakeKey(c.right);
        const int32_t result = comparator.Compare(*left, *right);
        EXPECT_EQ((result > 0) - (result < 0), c.expectedSign);
        const int32_t reversed = comparator.Compare(*right, *left);
        EXPECT_EQ((reversed > 0) - (reversed < 0), -c.expectedSign);
    }
}

TEST(ETIndexKey, SegmentsKeepTheirOwnBytesWhateverTheirLength) {
    const std::string longer = "twenty bytes of text";
    const std::string other = "TWENTY BYTES OF TEXT";
    for (uint16_t segment : {0, 2}) {
        SCOPED_TRACE(segment);
        ETIndexKey key(3);
        std::string value = longer;
        key.SetSegment(segment, value.data(), 20);
        value[0] = 'X';
        const void* first = key.GetSegment(segment).m_data;
        EXPECT_EQ(std::string(static_cast<const char*>(first), 20), longer);
        // The same length again: the same bytes, overwritten.
        key.SetSegment(segment, other.data(), 20);
        EXPECT_EQ(key.GetSegment(segment).m_data, first);
        EXPECT_EQ(std::string(static_cast<const char*>(first), 20), other);
        key.SetSegment(segment, "abcd", 4);
        EXPECT_EQ(std::string(static_cast<const char*>(key.GetSegment(segment).m_data), 4), "abcd");
        key.SetSegment(segment, "", 0);
        EXPECT_NE(key.GetSegment(segment).m_data, nullptr);
        EXPECT_EQ(key.GetSegment(segment).m_length, 0);
        key.SetNull(segment);
        EXPECT_EQ(key.GetSegment(segment).m_data, nullptr);
        key.SetSegment(segment, longer.data(), 20);
    }
}

// Orders INTEGER cells backwards, to show that the data source's comparator wins over the engine's.
class ReversedIntegerFactory : public ICellComparatorFactory {
public:
    class Reversed : public ICellComparator {
    public:
        int32_t Compare(const void* left, uint32_t, const void* right, uint32_t) override {
            int32_t l = 0;
            int32_t r = 0;
            std::memcpy(&l, left, 4);
            std::memcpy(&r, right, 4);
            return (l < r) - (r < l);
        }
    };
    AutoPtr<ICellComparator> CreateCellComparator(const Support::SqlTypeMetadata& type) override {
        return AutoPtr<ICellComparator>(type.GetSqlType() == 4 ? new Reversed() : nullptr);
    }
};

class ReversingProvider : public DSIExtCustomBehaviorProvider {
public:
    ReversingProvider() {
        SetCellComparatorFactory(AutoPtr<ICellComparatorFactory>(new ReversedIntegerFactory()));
    }
};

TEST(ETIndexComparator, TakesTheProvidersComparatorAndRefusesUnknownTypes) {
    ReversingProvider reversing;
    KeyTypes types({4, 12});
    ETIndexComparator comparator(types.types, types.collations, &reversing);
    EXPECT_GT(comparator.Compare(*MakeKey({KeyInt(1), KeyBytes("a")}), *MakeKey({KeyInt(2), KeyBytes("a")})),
              0);
    EXPECT_LT(comparator.Compare(*MakeKey({KeyInt(1), KeyBytes("a")}), *MakeKey({KeyInt(1), KeyBytes("b")})),
              0);

    DSIExtCustomBehaviorProvider provider;
    KeyTypes odd({4, 4});
    odd.owned[1]->SetSqlType(0);
    ExpectError<SESqlErrorException>([&] { ETIndexComparator bad(odd.types, odd.collations, &provider); },
                                     "InvalidSqlDataType",
                                     {"UNKNOWN", "TemporaryTable\\Indexes\\ETIndexComparator", "341"});
    ExpectError<SEInvalidArgumentException>(
        [&] { ETIndexComparator none(types.types, types.collations, nullptr); }, "InvalidArgument");
}

}  // namespace
}  // namespace Orvex::SQLEngine::IndexTesting
