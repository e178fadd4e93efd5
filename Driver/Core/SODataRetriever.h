// SODataRetriever: reads the values of one result column out of the server's row blocks.
#pragma once

#include <cstdint>

namespace Orvex::Support {
class SqlData;
}  // namespace Orvex::Support

namespace Orvex::SparkODBC {

class SODataRetriever {
public:
    virtual ~SODataRetriever() = default;

    // Copies the value of the row from the byte offset on, at most maxLength bytes (-1: no limit);
    // true when part of the value remains after this call.
    virtual bool RetrieveData(Support::SqlData& out_data, int64_t in_row, int64_t in_offset,
                              int64_t in_maxLength) = 0;
};

}  // namespace Orvex::SparkODBC
