// The test server's typed table read in row form (protocols below V6) and in columnar form (V6 and
// later), through the server's own result schema and the retrievers it selects: both give the same
// cells.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Driver/Core/SOConnectionSettings.h"
#include "Driver/Core/SOHiveResultSetUtilities.h"
#include "Driver/Retrieval/SODataRetrieverFactory.h"
#include "Driver/Retrieval/SORetrievalUtilities.h"
#include "Driver/Retrieval/SOServerTypeMapping.h"
#include "RetrievalTestCells.h"
#include "TestServer/TestServerClients.h"

namespace Orvex::SparkODBC::RetrievalTesting {
namespace {

using TestServer::Testing::Hs2Session;

class RetrievalDifferentialTest : public TestServer::Testing::TestServerTest {
protected:
    // Every cell of the query as its target receives it, reading blocks of a few rows.
    std::vector<std::vector<std::string>> ReadAll(hs2::TProtocolVersion::type in_version,
                                                  const std::string& in_sql) {
        Hs2Session session(server->Hs2Port(), in_version);
        const hs2::TOperationHandle operation = session.Run(in_sql);
        hs2::TGetResultSetMetadataResp metadata;
        metadata.schema = session.Schema(operation);
        const bool columnar = in_version >= hs2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V6;

        SOConnectionSettings settings;
        BlockFixture fixture;
        std::vector<Support::AutoPtr<DSI::DSIResultSetColumn>> columns;
        std::vector<Support::AutoPtr<Support::SqlData>> cells;
        std::vector<Support::AutoPtr<SODataRetriever>> retrievers;
        std::vector<Support::AutoPtr<SOColumnPreparer>> preparers;
        for (uint16_t c = 0; c < metadata.schema.columns.size(); ++c) {
            const auto& entry = metadata.schema.columns[c].typeDesc.types.front().primitiveEntry;
            const int16_t sqlType = GetSqlTypeForServerType(entry.type, settings);
            columns.push_back(SOHiveResultSetUtilities::CreateColumn("", "", "", "c", sqlType, settings));
            Support::SqlTypeMetadata* type = columns.back()->GetMetadata();
            cells.push_back(Support::SqlDataFactory::GetInstance().CreateNewSqlData(type));
            const SOValueKind kind = GetColumnValueType(metadata, c);
            retrievers.push_back(columnar
                                     ? CreateColumnarDataRetriever(&fixture.cursor, kind, type, nullptr, c)
                                     : CreateRowBasedDataRetriever(&fixture.cursor, kind, type, nullptr, c));
            if (columnar) {
                preparers.push_back(CreateColumnPreparer(kind, type->GetTDWType(), &fixture.block, c));
            }
        }
        std::vector<std::vector<std::string>> rows;
        for (;;) {
            fixture.block.fetchResponse = session.Fetch(operation, 2);
            const auto& results = fixture.block.fetchResponse.results;
            fixture.block.rowCount =
                columnar ? GetTColumnSize(results) : static_cast<int64_t>(results.rows.size());
            if (fixture.block.rowCount == 0) {
                return rows;
            }
            for (auto& preparer : preparers) {
                preparer->PrepareColumn();
            }
            for (int64_t r = 0; r < fixture.block.rowCount; ++r) {
                fixture.cursor.currentRow = r;
                std::vector<std::string> row;
                for (size_t c = 0; c < retrievers.size(); ++c) {
                    cells[c]->SetNull(false);
                    EXPECT_FALSE(retrievers[c]->RetrieveData(*cells[c], r + 1, 0, -1));
                    row.push_back(Render(*cells[c]));
                }
                rows.push_back(row);
            }
        }
    }
};

TEST_F(RetrievalDifferentialTest, RowAndColumnarResultsGiveTheSameCells) {
    const std::string sql = "SELECT * FROM all_types ORDER BY id";
    const auto rowBased = ReadAll(hs2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V5, sql);
    const auto columnar = ReadAll(hs2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V8, sql);
    ASSERT_EQ(rowBased.size(), 5U);
    EXPECT_EQ(rowBased, columnar);

    // A few cells by hand, so that agreeing on wrong values does not pass: booleans, extremes, text
    // with multi-byte characters, a date, binary bytes and the NULL row.
    const std::vector<std::string>& first = columnar[0];
    EXPECT_EQ(first[1], "1");
    EXPECT_EQ(first[4], "3");
    EXPECT_EQ(first[8], "1234.5678");
    EXPECT_EQ(first[10], "hello");
    EXPECT_EQ(first[13], "2024-2-29");
    EXPECT_EQ(first[15], "\xDE\xAD\xBE\xEF");
    EXPECT_EQ(columnar[1][5], "-9223372036854775808");
    EXPECT_EQ(columnar[2][10], "Grüße, 世界 🎉");
    std::vector<std::string> nullRow(first.size(), "NULL");
    nullRow[0] = "4";
    EXPECT_EQ(columnar[3], nullRow);
}

}  // namespace
}  // namespace Orvex::SparkODBC::RetrievalTesting
