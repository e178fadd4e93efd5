#include "Support/TypedDataWrapper/SqlCDataPool.h"

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include "Support/InvalidArgumentException.h"

namespace Orvex::Support {
namespace {

TEST(SqlCData, NewValueDescribesItsCTypeWithEmptyBufferFields) {
    SqlCData value(SQL_C_SLONG);
    EXPECT_EQ(value.GetMetadata().GetCType(), SQL_C_SLONG);
    EXPECT_EQ(value.GetMetadata().GetTDWType(), TDW_SQL_C_SLONG);
    EXPECT_EQ(value.GetDataPointer(), nullptr);
    EXPECT_EQ(value.GetBuffer(), nullptr);
    EXPECT_EQ(value.GetLength(), 0);
    EXPECT_EQ(value.GetOffset(), 0);
    EXPECT_EQ(value.GetConvertedLength(), 0);
    EXPECT_FALSE(value.IsNull());
    EXPECT_EQ(value.GetBufferCapacity(), 4u);
}

TEST(SqlCData, ResetKeepsOnlyTheLength) {
    SqlCData value(SQL_C_CHAR);
    char buffer[32];
    value.SetDataPointer(buffer);
    value.SetOffset(8);
    value.SetLength(12);
    value.SetConvertedLength(11);
    value.SetNull(true);
    EXPECT_EQ(value.GetBuffer(), reinterpret_cast<uint8_t*>(buffer + 8));
    value.Reset();
    EXPECT_EQ(value.GetDataPointer(), nullptr);
    EXPECT_EQ(value.GetOffset(), 0);
    EXPECT_EQ(value.GetConvertedLength(), 0);
    EXPECT_FALSE(value.IsNull());
    EXPECT_EQ(value.GetLength(), 12);

    value.SetDataPointer(buffer);
    value.ClearDataPointer();
    EXPECT_EQ(value.GetBuffer(), nullptr);
}

TEST(SqlCDataPool, HandsOutTheMostRecentlyReturnedValueFirst) {
    SqlCDataPool pool;
    AutoPtr<SqlCData> a = pool.Get(SQL_C_CHAR);
    AutoPtr<SqlCData> b = pool.Get(SQL_C_CHAR);
    ASSERT_TRUE(a && b);
    SqlCData* first = a.get();
    SqlCData* second = b.get();
    pool.Return(a);
    pool.Return(b);
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(b, nullptr);
    AutoPtr<SqlCData> again = pool.Get(SQL_C_CHAR);
    EXPECT_EQ(again.get(), second);
    AutoPtr<SqlCData> last = pool.Get(SQL_C_CHAR);
    EXPECT_EQ(last.get(), first);
    AutoPtr<SqlCData> fresh = pool.Get(SQL_C_CHAR);
    EXPECT_NE(fresh.get(), first);
    EXPECT_NE(fresh.get(), second);
}

TEST(SqlCDataPool, ReusedValueIsRetypedAndCleared) {
    SqlCDataPool pool;
    char buffer[8];
    struct Case {
        int16_t nextType;
        int16_t precision;
        int16_t scale;
        uint64_t length;
    };
    // Re-used for the same C type it keeps what the application set; for another type it takes that
    // type's defaults.
    for (const Case& c : {Case{SQL_C_LONG, 7, 2, 5}, Case{SQL_C_NUMERIC, 38, 0, 0}}) {
        SCOPED_TRACE(c.nextType);
        AutoPtr<SqlCData> value = pool.Get(SQL_C_LONG);
        value->GetMetadata().SetLength(5);
        value->GetMetadata().SetPrecision(7);
        value->GetMetadata().SetScale(2);
        value->SetDataPointer(buffer);
        value->SetOffset(4);
        value->SetLength(99);
        value->SetConvertedLength(3);
        value->SetNull(true);
        pool.Return(value);

        AutoPtr<SqlCData> reused = pool.Get(c.nextType);
        EXPECT_EQ(reused->GetMetadata().GetCType(), c.nextType);
        EXPECT_EQ(reused->GetMetadata().GetPrecision(), c.precision);
        EXPECT_EQ(reused->GetMetadata().GetScale(), c.scale);
        if (c.nextType == SQL_C_LONG) {
            EXPECT_EQ(reused->GetMetadata().GetLength(), c.length);
        }
        EXPECT_EQ(reused->GetLength(), 99);
        EXPECT_EQ(reused->GetDataPointer(), nullptr);
        EXPECT_EQ(reused->GetOffset(), 0);
        EXPECT_EQ(reused->GetConvertedLength(), 0);
        EXPECT_FALSE(reused->IsNull());
        pool.Return(reused);
    }
}

TEST(SqlCDataPool, UnknownCTypeThrowsAndNullReturnIsIgnored) {
    SqlCDataPool pool;
    EXPECT_THROW(pool.Get(12345), InvalidArgumentException);
    AutoPtr<SqlCData> none;
    pool.Return(none);
    AutoPtr<SqlCData> value = pool.Get(SQL_C_SHORT);
    ASSERT_NE(value, nullptr);
}

TEST(SqlCDataPool, ProcessPoolIsMadeOnceAndCanBeReplaced) {
    SqlCDataPool& pool = SqlCDataPool::GetInstance();
    EXPECT_EQ(&SqlCDataPool::GetInstance(), &pool);
    AutoPtr<SqlCData> value = pool.Get(SQL_C_DEFAULT);
    pool.Return(value);
    SqlCDataPool::DeleteInstance();
    AutoPtr<SqlCData> fresh = SqlCDataPool::GetInstance().Get(SQL_C_BIT);
    EXPECT_NE(fresh, nullptr);
    SqlCDataPool::DeleteInstance();
}

}  // namespace
}  // namespace Orvex::Support
