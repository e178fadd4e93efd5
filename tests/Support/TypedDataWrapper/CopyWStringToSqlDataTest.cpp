#include "Support/TypedDataWrapper/CopyWStringToSqlData.h"

#include <string>

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlucode.h>

#include "Support/InvalidOperationException.h"
#include "Support/Platform.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "TypeMetadataFixture.h"

namespace Orvex::Support {
namespace {

class CopyWStringToSqlDataTest : public TypeMetadataFixture {
protected:
    AutoPtr<SqlData> Cell(int16_t in_sqlType, int32_t in_attached = 0) {
        m_metadata =
            SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(in_sqlType, false, in_attached);
        m_metadata->SetLengthOrIntervalPrecision(4);
        return SqlDataFactory::GetInstance().CreateNewSqlData(m_metadata.get());
    }

    static std::string Bytes(SqlData& in_cell) {
        return std::string(static_cast<const char*>(in_cell.GetBuffer()), in_cell.GetLength());
    }

    AutoPtr<SqlTypeMetadata> m_metadata;
};

// The fixture makes narrow columns latin1 and wide ones UTF-16LE; both paths go through the real
// converters, with and without a Platform.
TEST_F(CopyWStringToSqlDataTest, StoresTheTextInTheCellsEncoding) {
    const orvex_wstring text(u"h\u00e9llo w\u00f6rld");
    for (bool withPlatform : {false, true}) {
        SCOPED_TRACE(withPlatform);
        AutoPtr<Platform> platform(withPlatform ? new Platform(false) : nullptr);
        AutoPtr<SqlData> narrow = Cell(SQL_VARCHAR);
        ASSERT_EQ(m_metadata->GetEncoding(), ENC_LATIN1);
        narrow->SetNull(true);
        CopyWStringToSqlData(text, *narrow);
        EXPECT_FALSE(narrow->IsNull());
        EXPECT_EQ(Bytes(*narrow), "h\xe9llo w\xf6rld");

        AutoPtr<SqlData> wide = Cell(SQL_WVARCHAR);
        ASSERT_EQ(m_metadata->GetEncoding(), ENC_UTF16_LE);
        CopyWStringToSqlData(text, *wide);
        EXPECT_EQ(Bytes(*wide), std::string("h\0\xe9\0l\0l\0o\0 \0w\0\xf6\0r\0l\0d\0", 22));
    }
}

TEST_F(CopyWStringToSqlDataTest, NullSetsTheFlagAndEmptyClearsIt) {
    AutoPtr<SqlData> cell = Cell(SQL_VARCHAR);
    CopyWStringToSqlData(orvex_wstring("abc"), *cell);
    CopyWStringToSqlData(orvex_wstring(), *cell);
    EXPECT_TRUE(cell->IsNull());
    EXPECT_EQ(cell->GetLength(), 3u);
    CopyWStringToSqlData(orvex_wstring(""), *cell);
    EXPECT_FALSE(cell->IsNull());
    EXPECT_EQ(cell->GetLength(), 0u);
}

TEST_F(CopyWStringToSqlDataTest, AttachedCellRefusesLikeSetLength) {
    AutoPtr<SqlData> cell = Cell(SQL_WVARCHAR, 1);
    EXPECT_THROW(CopyWStringToSqlData(orvex_wstring("abc"), *cell), InvalidOperationException);
}

}  // namespace
}  // namespace Orvex::Support
