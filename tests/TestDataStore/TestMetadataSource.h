// TestMetadataSource: catalog rows of the test data store, each a map from metadata column tag to value.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "DSI/DSIMetadataSource.h"
#include "Support/orvex_wstring.h"
#include "TestDataStore/RowCursor.h"

namespace Orvex::TestDataStore {

class TestMetadataSource : public DSI::DSIMetadataSource {
public:
    // A value of a catalog row: text, or a number written in the cell's own integer width.
    struct Value {
        bool isText = false;
        Support::orvex_wstring text;
        int64_t number = 0;

        Value(const char16_t* in_text) : isText(true), text(in_text) {}
        Value(int64_t in_number) : number(in_number) {}
    };
    // A tag that a row lacks reads NULL.
    using Row = std::map<int32_t, Value>;

    TestMetadataSource(const DSI::DSIMetadataRestrictions& in_restrictions, std::vector<Row> in_rows);

    void CloseCursor() override { m_cursor.Reset(); }
    bool GetMetadata(int32_t in_tag, Support::SqlData* io_data, int64_t in_offset,
                     int64_t in_maxSize) override;
    bool Move(uint32_t in_direction, int64_t in_offset) override;

    // The rows of the store's catalog functions.
    static std::vector<Row> TableRows();
    static std::vector<Row> ColumnRows();
    static std::vector<Row> TypeInfoRows();

private:
    std::vector<Row> m_rows;
    RowCursor m_cursor;
};

}  // namespace Orvex::TestDataStore
