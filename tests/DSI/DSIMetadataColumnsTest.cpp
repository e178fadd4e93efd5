#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DSI/BadColumnException.h"
#include "DSI/CatalogResultSchemas.h"
#include "DSI/DSIMetadataColumn.h"
#include "DSI/DSIMetadataColumns.h"
#include "FakeObjectChain.h"
#include "RecordingLogger.h"

namespace Orvex::DSI {
namespace {

using Support::orvex_wstring;

class DSIMetadataColumnsTest : public testing::Test {
protected:
    DSIMetadataColumnsTest() {
        BuildMetadataSchema(&m_chain.statement, DSI_TABLES_METADATA, m_columns);
        BuildPrimaryKeysSchema(&m_chain.statement, m_extraSource);
        m_extra.assign(m_extraSource.begin(), m_extraSource.begin() + 2);
    }
    ~DSIMetadataColumnsTest() override {
        for (DSIMetadataColumn* column : m_columns) {
            delete column;
        }
        for (DSIMetadataColumn* column : m_extraSource) {
            delete column;
        }
    }

    Testing::FakeObjectChain m_chain;
    std::vector<DSIMetadataColumn*> m_columns;
    std::vector<DSIMetadataColumn*> m_extraSource;
    std::vector<IColumn*> m_extra;
};

TEST_F(DSIMetadataColumnsTest, StandardColumnsThenExtraOnes) {
    DSIMetadataColumns view(m_columns, m_extra);
    EXPECT_EQ(view.GetColumnCount(), 7);
    EXPECT_EQ(view.GetColumn(4), m_columns[4]);
    EXPECT_EQ(view.GetColumn(6), m_extra[1]);
    try {
        view.GetColumn(7);
        FAIL() << "no exception";
    } catch (const BadColumnException& e) {
        EXPECT_EQ(e.GetMessageKeyOrText(), orvex_wstring(u"InvalidColumnNum"));
        EXPECT_EQ(e.GetMessageParams(), std::vector<orvex_wstring>{orvex_wstring(u"7")});
    }
}

TEST_F(DSIMetadataColumnsTest, LogsEveryColumnInOrder) {
    DSIMetadataColumns view(m_columns, m_extra);
    Testing::RecordingLogger logger(Support::LOG_TRACE);
    view.LogColumns(&logger);
    ASSERT_EQ(logger.Lines().size(), 1u + 7 * 3);
    EXPECT_EQ(logger.Lines()[0], "DSIMetadataColumns::LogColumns: +++++ enter +++++");
    EXPECT_EQ(logger.Lines()[2], "DSIColumn::LogColumn: \tName: TABLE_CAT");
    EXPECT_EQ(logger.Lines()[20], "DSIColumn::LogColumn: \tName: TABLE_SCHEM");

    Testing::RecordingLogger quiet(Support::LOG_INFO);
    view.LogColumns(&quiet);
    EXPECT_TRUE(quiet.Lines().empty());
}

}  // namespace
}  // namespace Orvex::DSI
