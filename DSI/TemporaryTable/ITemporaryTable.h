// ITemporaryTable: a result whose rows are appended and written cell by cell before they are read.
#pragma once

#include <cstdint>

#include "DSI/IResult.h"

namespace Orvex::DSI {

class ITemporaryTable : public IResult {
public:
    // With in_makeCurrent the new row becomes the one WriteData and RetrieveData address.
    virtual void AppendRow(bool in_makeCurrent) = 0;
    // True when the value was cut to fit its cell.
    virtual bool WriteData(uint16_t in_column, Support::SqlData* in_value, uint64_t in_offset) = 0;
    // The part of a long value beyond the bytes kept in the row, for tables without a long-data cache.
    virtual bool RetrieveLongData(uint16_t in_column, Support::SqlData* io_value, int64_t in_offset,
                                  int64_t in_maxSize) = 0;
    // Called after a long-data cell of the current row was written.
    virtual void WriteLongData(uint16_t in_column, uint16_t in_sourceColumn, Support::SqlData* in_value,
                               uint64_t in_offset) = 0;
};

}  // namespace Orvex::DSI
