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
        {"BinaryBytes", {-2}, {KeyBytes("\x01")}, {KeyBytes("\xff")}, -1},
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
