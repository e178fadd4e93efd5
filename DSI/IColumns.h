// IColumns: an indexed collection of column descriptions.
#pragma once

#include <cstdint>

namespace Orvex::Support {
class ILogger;
}  // namespace Orvex::Support

namespace Orvex::DSI {

class IColumn;

class IColumns {
public:
    virtual ~IColumns() = default;

    // 0-based; the collection keeps ownership.
    virtual IColumn* GetColumn(uint16_t in_index) = 0;
    virtual uint16_t GetColumnCount() = 0;
    // At trace level: an entrance line, then every column's own lines in order.
    virtual void LogColumns(Support::ILogger* in_logger) = 0;
};

}  // namespace Orvex::DSI
