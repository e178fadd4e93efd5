#include "DSI/TemporaryTable/LongDataCacheTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "DSI/ColumnBuilder.h"
#include "DSI/PropertyDriver.h"
#include "DSI/TemporaryTable/LongDataTables.h"
#include "DSI/TemporaryTable/StorageFixture.h"
#include "Support/AttributeData.h"
#include "Support/IBinaryFile.h"
#include "Support/InvalidArgumentException.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"

namespace Orvex::DSI {
namespace {

using Support::AutoPtr;
using Support::SqlData;
using namespace Testing;

// The cache of a table whose columns 1 and 3 hold long data.
class CacheTest : public StorageFixture, public ::testing::WithParamInterface<uint16_t> {
protected:
    void SetUp() override {
        StorageFixture::SetUp();
        UseBudget(GetParam(), 16 << 20);
        m_owning = MakeColumns({{kInteger, u"id", 0},
                                {kLongVarChar, u"notes", 0},
                                {kVarChar, u"v", 5},
                                {kLongVarBinary, u"blob", 0}});
        m_info = MakeLongDataInfo(*m_owning, true, 4);
        m_cache = static_cast<PieceCache*>(m_info->m_longDataCache.get());
        m_value =
            Support::SqlDataFactory::GetInstance().CreateNewSqlData(m_owning->GetColumn(1)->GetMetadata());
    }
    void TearDown() override {
        m_info.reset();
        StorageFixture::TearDown();
    }

    void Cache(uint16_t in_column, const std::string& in_bytes) {
        m_cache->AppendRow(true);
        m_cache->Offer(in_bytes);
        EXPECT_FALSE(m_cache->CacheData(in_column, in_column, m_value.get()));
    }

    std::string Read(uint16_t in_column, int64_t in_offset, int64_t in_maxSize, bool& out_more) {
        m_value->SetNull(false);
        out_more = m_cache->RetrieveData(in_column, m_value.get(), in_offset, in_maxSize);
        return std::string(static_cast<const char*>(m_value->GetBuffer()), m_value->GetLength());
    }

    static std::string Bytes(size_t in_count, char in_first) {
        std::string bytes(in_count, in_first);
        for (size_t i = 0; i < in_count; ++i) {
            bytes[i] = static_cast<char>(in_first + i % 50);
        }
        return bytes;
    }

    AutoPtr<DSIResultSetColumns> m_owning;
    AutoPtr<TemporaryTableInfo> m_info;
    PieceCache* m_cache = nullptr;
    AutoPtr<SqlData> m_value;
};

TEST_P(CacheTest, CopiesOnlyTheLongColumns) {
    AutoPtr<LongDataCacheColumns> columns = LongDataCacheTable::CreateCacheColumns(*m_owning);
    ASSERT_EQ(columns->m_columns->GetColumnCount(), 2);
    EXPECT_EQ(columns->GetCacheColumn(1), 0);
    EXPECT_EQ(columns->GetCacheColumn(3), 1);
    EXPECT_EQ(columns->GetCacheColumn(2), LongDataCacheColumns::NOT_CACHED);
    Support::orvex_wstring name;
    columns->m_columns->GetColumn(1)->GetName(name);
    EXPECT_EQ(name, Support::orvex_wstring(u"blob"));
    EXPECT_EQ(columns->m_columns->GetColumn(1)->GetMetadata()->GetSqlType(), kLongVarBinary);
}

TEST_P(CacheTest, ReadsAValueInPiecesFromAnyOffset) {
    const std::string value = Bytes(2500, 'A');
    Cache(1, value);
    bool more = false;
    EXPECT_EQ(Read(1, 0, 1000, more), value.substr(0, 1000));
    EXPECT_TRUE(more);
    EXPECT_EQ(Read(1, 1000, 1000, more), value.substr(1000, 1000));
    EXPECT_TRUE(more);
    EXPECT_EQ(Read(1, 2000, 1000, more), value.substr(2000));
    EXPECT_FALSE(more);
    EXPECT_EQ(Read(1, 300, -1, more), value.substr(300));
    EXPECT_FALSE(more);
    EXPECT_EQ(Read(1, 2500, -1, more), "");
    EXPECT_FALSE(more);
    EXPECT_EQ(Read(1, 9999, 10, more), "");
    EXPECT_FALSE(more);
}

TEST_P(CacheTest, ValuesFollowOneAnotherInTheFile) {
    const std::string first = Bytes(700, 'a');
    const std::string second = Bytes(900, 'K');
    Cache(1, first);
    bool more = false;
    EXPECT_EQ(Read(1, 0, -1, more), first);
    Cache(3, second);
    Cache(1, "");
    EXPECT_EQ(Read(1, 0, -1, more), "");
    EXPECT_FALSE(more);
    const uint64_t rowZero = 0;
    const uint64_t rowOne = 1;
    ASSERT_TRUE(m_cache->GotoBookmark(&rowOne));
    EXPECT_EQ(Read(3, 0, -1, more), second);
    ASSERT_TRUE(m_cache->GotoBookmark(&rowZero));
    EXPECT_EQ(Read(1, 0, -1, more), first);
    EXPECT_EQ(m_cache->GetBookmarkSize(), 8);
}

TEST_P(CacheTest, LargeValueComesInChunks) {
    const std::string value = Bytes(3000000, '0');
    Cache(3, value);
    EXPECT_EQ(m_cache->Pieces(), (std::vector<size_t>{1048576, 1048576, 902848}));
    bool more = false;
    EXPECT_EQ(Read(3, 0, -1, more), value);
}

TEST_P(CacheTest, ColumnWithoutLongDataIsAnInvalidArgument) {
    m_cache->AppendRow(true);
    EXPECT_THROW(m_cache->CacheData(2, 2, m_value.get()), Support::InvalidArgumentException);
    EXPECT_THROW(m_cache->RetrieveData(0, m_value.get(), 0, -1), Support::InvalidArgumentException);
}

TEST_P(CacheTest, CacheFileFollowsTheStrategy) {
    AutoPtr<Support::IBinaryFile> file = LongDataCacheTable::CreateCacheFile();
    if (GetParam() == 1) {
        EXPECT_EQ(file->GetFileName(), Support::orvex_wstring(u"MemoryFile"));
        EXPECT_TRUE(SwapFiles().empty());
    } else {
        const std::vector<std::string> files = SwapFiles();
        ASSERT_EQ(files.size(), 2u);
        for (const std::string& name : files) {
            EXPECT_EQ(name.rfind("swp", 0), 0u);
            EXPECT_EQ(ModeOf(name), 0600);
        }
    }
    file.reset();
    m_info.reset();
    EXPECT_TRUE(SwapFiles().empty());
}

INSTANTIATE_TEST_SUITE_P(Strategies, CacheTest, ::testing::Values(1, 2));

TEST(LongDataCacheTable, ChunkSizeComesFromTheDriver) {
    EXPECT_EQ(LongDataCacheTable::GetChunkSize(), 1048576);
    for (const int32_t property : {0, -5, 4096}) {
        std::map<int32_t, AutoPtr<Support::AttributeData>> properties;
        properties[9] = Support::AttributeData::MakeNewInt32(property);
        PropertyDriver driver(std::move(properties));
        EXPECT_EQ(LongDataCacheTable::GetChunkSize(), property > 0 ? property : 1048576);
    }
}

}  // namespace
}  // namespace Orvex::DSI
