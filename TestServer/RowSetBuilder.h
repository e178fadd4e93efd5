// RowSetBuilder: turns result rows into their wire forms: HiveServer2 blocks, row-based (protocol
// below V6) or columnar (V6 and later), and HiveServer1 text rows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "TestServer/HiveType.h"

namespace Orvex::TestServer {

class ResultSet;

class RowSetBuilder {
public:
    // Moves up to maxRows rows from the cursor into rowSet (whose startRowOffset the caller sets),
    // each column in the member its wire type travels in. rowSet may hold an earlier block with no
    // rows: its columns' buffers are reused. Returns the number of rows moved.
    static int64_t Fill(ResultSet& results, const std::vector<HiveType>& wireTypes, int64_t maxRows,
                        bool columnar, hs2::TRowSet& rowSet);

    // The current row as HiveServer1 text: fields separated by tabs, NULL as "NULL".
    static std::string TextRow(const ResultSet& results);
};

}  // namespace Orvex::TestServer
