// IResult: one result of an execution, either a row set read through a cursor or a row count.
#pragma once

#include <cstdint>

namespace Orvex::Support {
class SqlData;
}  // namespace Orvex::Support

namespace Orvex::DSI {

class IColumns;

enum ResultType : int32_t {
    RESULT_TYPE_ROW_COUNT = 0,
    RESULT_TYPE_ROW_SET = 1,
};

// Values 5 and above 6 name no direction; each result rejects the directions it does not support.
enum FetchDirection : uint32_t {
    FETCH_FIRST = 0,
    FETCH_LAST = 1,
    FETCH_NEXT = 2,
    FETCH_PRIOR = 3,
    // The offset is the 0-based row number.
    FETCH_ABSOLUTE = 4,
    // Offset rows forward, backward when negative.
    FETCH_RELATIVE = 6,
};

// The only cursor type with a fixed meaning.
constexpr uint32_t CURSOR_TYPE_FORWARD_ONLY = 0;

// Before the first Move the cursor stands before the first row. A row-count result rejects every
// cursor and data operation.
class IResult {
public:
    virtual ~IResult() = default;

    // Drops the current row and the rows.
    virtual void CloseCursor() = 0;
    // A result may skip fetching columns the consumer will not read.
    virtual void SetDataNeeded(uint16_t in_column, bool in_isNeeded) = 0;
    // True when the result does not track the marks.
    virtual bool GetDataNeeded(uint16_t in_column) = 0;
    // Writes the current row's value of the column into the cell (its null flag for NULL). Character
    // and binary values are copied from in_offset bytes into the value, at most in_maxSize bytes, -1
    // meaning the whole rest. True when more of the value remains after what was written.
    virtual bool RetrieveData(uint16_t in_column, Support::SqlData* io_data, int64_t in_offset,
                              int64_t in_maxSize) = 0;
    virtual bool MarkCell(uint16_t in_column) = 0;
    // A ResultType value.
    virtual int32_t GetResultType() = 0;
    virtual bool HasRowCount() = 0;
    // Rows in the result or affected by the statement; -1 when not known.
    virtual int64_t GetRowCount() = 0;
    // Owned by the result; null for a row count.
    virtual IColumns* GetSelectColumns() = 0;
    virtual void SetCursorType(uint32_t in_cursorType) = 0;
    // A hint that results may ignore.
    virtual void SetFetchRowsetSize(uint64_t in_rowsetSize) = 0;
    // A FetchDirection value. True when the cursor stands on a row afterwards.
    virtual bool Move(uint32_t in_direction, int64_t in_offset) = 0;
};

}  // namespace Orvex::DSI
